// The second composition: the real app with --with-sdk against the stand-in configuration servers, and the
// shipped composition, which has no part of the services SDK.

#include "app/SdkComposition.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "framework/BackButtonController.h"
#include "framework/COPPA.h"
#include "framework/IBackButtonListiner.h"
#include "framework/IMonetizationController.h"
#include "framework/devtools/DebugPanel.h"
#include "framework/LevelChanger.h"
#include "framework/FileManager.h"
#include "platform/World.h"
#include "pymo/PymoController.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/MediationController.h"
#include "pymo/ads/MediationWaterfall.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "support/ScratchFolder.h"
#include "support/TestConfigServer.h"

namespace {

// Builds each application from command-line arguments, so the flags are parsed on the same path as
// in a real run. All applications of one test share its scratch folder.
class SdkComposition : public ::testing::Test {
protected:
    // Offline, so that the video library's steps wait on no content server; the services SDK does not ask
    // the device's network flag, as its client never does.
    std::unique_ptr<app::Application> Make(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"--headless", "--virtual-time", "--offline", "--data-dir", (folder.Path() / "data").string(),
                                              "--config-dir", (folder.Path() / "config").string()};
        // The test's own flags follow the common ones.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto parsed = app::ParseAppOptions(arguments);
        // An ASSERT cannot stand here, because it returns without a value and this function has a
        // result. If the parse failed, the std::get below throws and ends the test.
        EXPECT_TRUE(std::holds_alternative<app::AppOptions>(parsed)) << std::get<std::string>(parsed);
        return std::make_unique<app::Application>(std::get<app::AppOptions>(parsed));
    }
    // The limit is app time since the start, not a duration. A second wait in the same test
    // therefore needs a larger number than the first, as with 30 and then 45 below.
    bool RunUntil(app::Application& application, const std::function<bool()>& done, double seconds) {
        auto& time = application.GetWorld().GetTime();
        while (!done() && time.TimeSinceStart() < seconds) application.Frame(1.0 / 60);
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }
    // The path is relative to the cache folder inside the data folder that Make passes to the
    // application.
    [[nodiscard]] bool Cached(const std::string& path) const {
        return std::filesystem::exists(folder.Path() / "data" / framework::FileManager::CacheFolderName / path);
    }

    testing_support::ScratchFolder folder{"sdk-composition"};
};

TEST_F(SdkComposition, TheShippedCompositionHasNoPartOfTheSdk) {
    auto application = Make({});
    ASSERT_TRUE(application->Start());
    auto& project = application->GetWorld().ProjectContainer();
    // TryResolve gives null for a type with no binding, so the absence can be checked without an
    // error.
    EXPECT_EQ(project.TryResolve<pymo::PymoDataHolder>(), nullptr);
    EXPECT_EQ(project.TryResolve<pymo::PymoController>(), nullptr);
    EXPECT_EQ(project.TryResolve<pymo::mediation::MediationController>(), nullptr);
    EXPECT_EQ(project.TryResolve<pymo::crosspromo::CrosspromoController>(), nullptr);
    // The listener is looked up under its id, the one by which the back button controller knows
    // the cross-promotion view.
    EXPECT_EQ(project.TryResolve<framework::IBackButtonListiner>(framework::BackButtonController::CrosspromoAdViewId), nullptr);
}

// The debug panel's modules that read the SDK's hooks are left out of a composition without it.
TEST_F(SdkComposition, TheDebugPanelListsTheSdkModulesOnlyWithTheSdk) {
    // Runs during both rounds, but only the round with the SDK is given its address.
    testing_support::TestConfigServer server;
    ASSERT_TRUE(server.IsRunning());
    // The shipped composition goes first, so it runs before the SDK has written to the folders
    // that both rounds share.
    for (bool withSdk : {false, true}) {
        SCOPED_TRACE(withSdk ? "with the SDK" : "shipped");
        std::vector<std::string> options = {"--dev-tools"};
        if (withSdk)
            options.insert(options.end(), {"--with-sdk", "--config-host", server.ConfigHost(), "--config-connect", server.Address(), "--config-ca",
                                           server.CaFile()});
        auto application = Make(options);
        ASSERT_TRUE(application->Start());
        application->Frame(1.0 / 60);
        auto& project = application->GetWorld().ProjectContainer();
        std::vector<std::string> names;
        for (const auto& module : project.Resolve<framework::DebugPanel>().Modules()) names.push_back(module->ModuleName());
        // Asked of the container instead of being taken from withSdk, since the Settings module
        // depends on this binding. The check at the end of the loop makes sure that the shipped
        // composition lacks it.
        const bool monetization = project.HasBinding(typeid(framework::IMonetizationController));
        std::vector<std::string> expected;
        // The list is built in the panel's order, which the comparison checks too. Shipped, it is
        // Analytics, Scenes, Popups, Custome Module Example; with the SDK, AppInfo comes first,
        // and Settings follows Analytics if monetization is bound.
        if (withSdk) expected.push_back("AppInfo");
        expected.push_back("Analytics");
        if (monetization) expected.push_back("Settings");
        expected.insert(expected.end(), {"Scenes", "Popups", "Custome Module Example"});
        EXPECT_EQ(names, expected);
        if (!withSdk) EXPECT_FALSE(monetization);
    }
}

TEST_F(SdkComposition, WithTheSdkTheAppFillsTheDataHolderFromTheServersAndCachesTheRecords) {
    testing_support::TestConfigServer server;
    ASSERT_TRUE(server.IsRunning());
    // Set before the application starts, so that the very first request to cdn already fails and
    // each record has to come from the second server.
    server.SetFault("cdn", config_server::Fault::ServerError);
    auto application = Make({"--with-sdk", "--config-host", server.ConfigHost(), "--config-connect", server.Address(), "--config-ca",
                             server.CaFile()});
    ASSERT_TRUE(application->Start());
    auto& project = application->GetWorld().ProjectContainer();
    const auto errors = project.Validate();
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto& holder = project.Resolve<pymo::PymoDataHolder>();
    // Read straight after Start, before a frame has run.
    EXPECT_TRUE(holder.GetMonetizationData()) << "the shipped copy, before any request";

    // The records arrive independently, so the wait covers the mediation data and all three
    // cross-promotion parts. The cross-promotion pointer is tested before its members because it
    // can still be null.
    ASSERT_TRUE(RunUntil(*application, [&holder] {
        const auto* crosspromo = holder.GetCrosspromoData();
        return holder.GetMediationData() && crosspromo && crosspromo->BackFillData && crosspromo->FeaturedData && crosspromo->IconData;
    }, 30));
    EXPECT_EQ(holder.BundleId(), "org.kidscartoons.app");
    EXPECT_EQ(holder.CategoryId(), "kids");
    EXPECT_EQ(holder.GetAppInfoData()->CommonInfo->AppName, "Cartoon Club");
    // This value comes from the served record, so it shows that the download has reached the
    // holder.
    EXPECT_EQ(holder.GetMediationData()->AdaptersData->BlockNetAdapterData->AppId, "block-served");
    // The cache files end in .dat, while the requests for the same records in the log end in
    // .json.
    for (const char* path : {"PYMO/PlatformData.dat", "PYMO/AppInfo.dat", "PYMO/MonetizationData.dat", "PYMO/MediationData.dat",
                             "PYMO/Crosspromo/CrosspromoBackFill.dat", "PYMO/Crosspromo/CrosspromoFeatured.dat",
                             "PYMO/Crosspromo/CrosspromoIcon.dat"})
        EXPECT_TRUE(Cached(path)) << path;
    // Every record of the app was refused by cdn first and then given by pymo (the promoted apps' records
    // and media follow on their own).
    const auto log = server.RequestLog();
    // The app's own records carry its bundle id in the path; the platform and cross-promotion
    // records are matched by file name alone.
    for (const char* record : {"PlatformData.json", "org.kidscartoons.app/AppInfo.json", "org.kidscartoons.app/MonetizationData.json",
                               "org.kidscartoons.app/MediationData.json", "CrosspromoBackFill.json", "CrosspromoFeatured.json",
                               "CrosspromoIcon.json"}) {
        // Counts the log lines that start with the server's label and end with the record's path.
        // The space after the label keeps a longer label with the same beginning from matching.
        auto asked = [&log, record](const std::string& label) {
            return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
                return line.starts_with(label + " ") && line.ends_with(record);
            });
        };
        // Exactly one request per server: the refusal is not retried on cdn, and the answer from
        // pymo is not asked for twice.
        EXPECT_EQ(asked("cdn"), 1) << record;
        EXPECT_EQ(asked("pymo"), 1) << record;
    }
    // Stopped while the test's server is still running, since the server goes away only at the end
    // of the scope.
    application->Stop();
}

// The shipped records switch the outside networks off, so the mediation makes only the ad types, whose
// waterfalls find nothing to load; it waits for the user's age first.
TEST_F(SdkComposition, WithTheSdkTheMediationStartsOnTheShippedRecordsOnceTheAgeIsKnown) {
    // The terms are answered; the age is not, so the logo waits on the age window.
    auto application = Make({"--with-sdk", "--config-connect", "127.0.0.1:9", "--preference", "TERMSOFUSE_ANSWERED=0"});
    // No configuration server is started here, so the records have to be the shipped ones.
    ASSERT_TRUE(application->Start());
    auto& project = application->GetWorld().ProjectContainer();
    auto& mediation = project.Resolve<pymo::mediation::MediationController>();
    auto& holder = project.Resolve<pymo::PymoDataHolder>();
    // Waits for the mediation data first, so that a missing record cannot be the reason why the
    // mediation has not started below.
    ASSERT_TRUE(RunUntil(*application, [&holder] { return holder.GetMediationData() != nullptr; }, 30));
    auto& world = application->GetWorld();
    // The logo would not move on without an age, so the test asks for the menu itself.
    project.Resolve<framework::LevelChanger>().StartLoadLevel(framework::LevelId::MainMenu, false);
    ASSERT_TRUE(RunUntil(*application, [&world] { return world.ActiveSceneName() == "MainMenu"; }, 45));
    EXPECT_FALSE(mediation.Initiated()) << "no age yet, even at a scene load";

    project.Resolve<framework::COPPA>().SetAge(6);
    // No frame runs in between: setting the age starts the mediation within the call.
    EXPECT_TRUE(mediation.Initiated());
    // Both ad types must exist before the loop below reads the zones through the pointer.
    ASSERT_NE(mediation.MediationInterstitial(), nullptr);
    ASSERT_NE(mediation.MediationReward(), nullptr);
    // Only the cross-promotion's zones: the outside networks are switched off.
    std::vector<pymo::MediationNetwork> networks;
    for (const auto& zone : mediation.MediationInterstitial()->Zones()) networks.push_back(zone->ZoneData().Network);
    // The order counts as well: the featured zone stands before the back fill.
    EXPECT_EQ(networks, (std::vector{pymo::MediationNetwork::CrosspromoFeatured, pymo::MediationNetwork::CrosspromoBackFill}));
    application->Stop();
}

}  // namespace
