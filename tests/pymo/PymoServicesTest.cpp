// The monetization mode, the video channel and the parental view in the cross-promotion canvas, over the
// SDK as its installer binds them and records that the test puts into the data holder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/IAnalyticsUserProperties.h"
#include "framework/IMonetizationController.h"
#include "framework/ui/MathParentalControl.h"
#include "framework/ui/ParentalControlSettings.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/TextLabel.h"
#include "platform/UrlOpener.h"
#include "pymo/MonetizationController.h"
#include "pymo/PymoParentalControl.h"
#include "pymo/PymoTestProject.h"
#include "pymo/YoutubeController.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

namespace {

using framework::AnalyticsUserPropertyId;
using pymo::MonetizationType;

// Keeps each property value it is given, in order and with repeats, so a test can compare the full
// list of reports. It raises no update event, and reading a property back gives an empty text.
class RecordingUserProperties final : public framework::IAnalyticsUserProperties {
public:
    platform::Event<AnalyticsUserPropertyId>& OnUserPropertyUpdated() override { return updated; }
    void SetPropertyValue(AnalyticsUserPropertyId id, std::string_view value) override { set.emplace_back(id, std::string(value)); }
    std::string GetPropertyValue(AnalyticsUserPropertyId) const override { return {}; }

    platform::Event<AnalyticsUserPropertyId> updated;
    std::vector<std::pair<AnalyticsUserPropertyId, std::string>> set;
};

pymo::MonetizationSetting Setting(std::string language, MonetizationType type) { return {.LanguageCode = std::move(language), .MonetizationType = type}; }

// Starts a project whose services are bound to objects owned by the fixture. What the services
// report or open thus ends up in properties and opened, where the tests look.
class PymoServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is set before Start, and it binds the fixture's own members, so tests can
        // change or inspect them while the project runs.
        project.extraBindings = [this](platform::Container& c) {
            c.Bind<framework::IAnalyticsUserProperties>().To<RecordingUserProperties>().FromInstance(properties);
            c.BindInstance(opener);
            c.BindInstance(gateSettings);
            c.BindInterfacesAndSelfTo<framework::MathParentalControl, framework::IParentalControl>();
            c.Bind<pymo::crosspromo::CrosspromoAdsViewController>().FromNewComponentOnNewGameObject("Canvas");
        };
        project.Start();
        project.Settle();
        // Throws away whatever was reported during start-up, so a test sees only the reports it
        // causes.
        properties.set.clear();
    }

    pymo::MonetizationController& Monetization() { return project.Project().Resolve<pymo::MonetizationController>(); }
    // Puts a complete new record into the holder, replacing the former one. An absent fallback and
    // an empty list are both allowed, and together they make a record with no usable entry.
    void Monetize(std::optional<pymo::MonetizationSetting> fallback, std::vector<pymo::MonetizationSetting> list) {
        pymo::MonetizationData record;
        record.Default = std::move(fallback);
        record.List = std::move(list);
        project.Holder().SetMonetizationData(record);
    }

    pymo_testing::PymoTestProject project;
    RecordingUserProperties properties;
    // Off for the plain services tests, so the parental gate is not forced on there; the parental
    // view's fixture turns it on.
    framework::ParentalControlSettings gateSettings{.IsParentalControlForcedOn = false};
    std::vector<std::string> opened;
    // Notes the address instead of opening anything and returns true, so the calling code sees a
    // successful opening.
    platform::UrlOpener opener{[this](const std::string& address) {
                                   opened.push_back(address);
                                   return true;
                               },
                               "https://store.invalid/{0}"};
};

// The cases cover, in turn, an entry for the language, a language without one, and an override. In
// the last, both the default and the entry say CustomPriority1, so AdsPriority can only come from
// the forced value 1. A forced value of 0 is Unknown, which means no override.
TEST_F(PymoServicesTest, TheModeIsTheLanguagesEntryElseTheDefaultAndAForcedModeWinsAndIsReported) {
    struct Case {
        const char* language;
        std::optional<pymo::MonetizationSetting> fallback;
        std::vector<pymo::MonetizationSetting> list;
        int forced;
        MonetizationType expected;
    };
    const Case cases[] = {
        {"en", Setting("", MonetizationType::AdsPriority), {Setting("en", MonetizationType::CustomPriority1)}, 0, MonetizationType::CustomPriority1},
        {"de", Setting("", MonetizationType::AdsPriority), {Setting("en", MonetizationType::CustomPriority1)}, 0, MonetizationType::AdsPriority},
        {"en", Setting("", MonetizationType::CustomPriority1), {Setting("en", MonetizationType::CustomPriority1)}, 1, MonetizationType::AdsPriority},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        project.language.code = c.language;
        // Set in each round, also to 0, because the controller is shared by all cases and would
        // otherwise keep the override of an earlier one.
        Monetization().SetForcedType(static_cast<MonetizationType>(c.forced));
        // Cleared after the override and before the record, so a report caused by SetForcedType is
        // not counted with those of the new record.
        properties.set.clear();
        Monetize(c.fallback, c.list);
        EXPECT_EQ(Monetization().MonetizationType(), c.expected);
        // Each round must end with exactly one report, carrying the mode in force and not the one
        // in the record. The second and third cases both give AdsPriority, so an unchanged mode is
        // reported again.
        const std::vector<std::pair<AnalyticsUserPropertyId, std::string>> reported{
            {AnalyticsUserPropertyId::MonetizationType, platform::EnumToString(c.expected)}};
        EXPECT_EQ(properties.set, reported);
    }
}

TEST_F(PymoServicesTest, ARecordWithoutAnEntryKeepsTheModeAndAClearedOverrideFallsBackToTheRecord) {
    Monetize(Setting("", MonetizationType::CustomPriority1), {});
    // This record has no default and only a French entry, so it offers nothing for the current
    // language. The mode from the record before it must stay instead of dropping to Unknown.
    Monetize(std::nullopt, {Setting("fr", MonetizationType::AdsPriority)});
    EXPECT_EQ(Monetization().MonetizationType(), MonetizationType::CustomPriority1);

    auto& controls = project.Project().Resolve<framework::IMonetizationController>();
    // No new record follows the override, so the read below shows that the getter itself takes the
    // forced mode into account.
    controls.SetForcedType(MonetizationType::AdsPriority);
    EXPECT_EQ(controls.MonetizationType(), MonetizationType::AdsPriority) << "the override takes effect at the next read";
    // The override is also written to the preferences as the enum's number, 1 for AdsPriority. The
    // fallback passed to GetInt is 0, so a value that was never stored would fail here.
    EXPECT_EQ(project.Project().Resolve<platform::IPreferenceStore>().GetInt(pymo::MonetizationController::DebugMonetizationTypePrefsName, 0), 1);
    // Unknown clears the override. The mode from the last usable record was kept underneath and
    // shows again without a new record.
    controls.SetForcedType(MonetizationType::Unknown);
    EXPECT_EQ(controls.MonetizationType(), MonetizationType::CustomPriority1);
}

TEST_F(PymoServicesTest, TheChannelIsTheLanguagesOwnAddressElseTheCommonOneAndAPartialRecordOpensNothing) {
    // Builds a record with chosen parts missing. A null common leaves out CommonInfo altogether,
    // which differs from an empty address, and withLocalizations set to false leaves out the whole
    // localization part and not just its entries.
    auto appRecord = [](std::optional<std::string> common, std::vector<std::pair<std::string, std::string>> entries, bool withLocalizations = true) {
        pymo::AppInfoData record;
        if (common) record.CommonInfo = pymo::CommonInfo{.YouTubeUrl = *common};
        if (withLocalizations) {
            // The optional starts out empty and has to be given a value before the loop reaches
            // into its list.
            record.AppLocalizationData.emplace();
            for (auto& [language, url] : entries) record.AppLocalizationData->List.push_back({.LanguageCode = language, .YouTubeUrl = url});
            // The default entry is never consulted.
            record.AppLocalizationData->Default = pymo::AppLocalization{.LanguageCode = "xx", .YouTubeUrl = "https://video.invalid/default"};
        }
        return record;
    };
    struct Case {
        const char* name;
        const char* language;
        pymo::AppInfoData record;
        std::optional<std::string> expected;
    };
    // An entry with an empty address counts as no entry, so "de" gets the common one. The two
    // parts are independent: without CommonInfo the "en" entry still works, while "de" has nowhere
    // to go and gives no address.
    const Case cases[] = {
        {"own entry", "en", appRecord("https://video.invalid/common", {{"en", "https://video.invalid/en"}}), "https://video.invalid/en"},
        {"no entry", "de", appRecord("https://video.invalid/common", {{"en", "https://video.invalid/en"}}), "https://video.invalid/common"},
        {"empty entry", "de", appRecord("https://video.invalid/common", {{"de", ""}}), "https://video.invalid/common"},
        {"no localizations", "de", appRecord("https://video.invalid/common", {}, false), "https://video.invalid/common"},
        {"no common part", "de", appRecord(std::nullopt, {{"en", "https://video.invalid/en"}}), std::nullopt},
        {"no common part, own entry", "en", appRecord(std::nullopt, {{"en", "https://video.invalid/en"}}), "https://video.invalid/en"},
    };
    auto& channel = project.Project().Resolve<pymo::YoutubeController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project.language.code = c.language;
        project.Holder().SetAppInfoData(c.record);
        opened.clear();
        EXPECT_EQ(channel.GetChannelUrl(), c.expected);
        channel.TransitionToChannel();
        // Opening must use the very address GetChannelUrl returned, once, and must open nothing
        // when there was none.
        EXPECT_EQ(opened, c.expected ? std::vector<std::string>{*c.expected} : std::vector<std::string>{});
    }

    // The record has a common address that would open when online, so an empty list below can only
    // be due to the lost connection.
    project.Holder().SetAppInfoData(appRecord("https://video.invalid/common", {}));
    project.internet.online = false;
    opened.clear();
    channel.TransitionToChannel();
    EXPECT_TRUE(opened.empty()) << "offline, nothing opens";
}

// The canvas with the gate's view inside it, as the canvas's scene data makes it.
class PymoParentalViewTest : public PymoServicesTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which starts the project, so that the gate is forced on
        // from the beginning.
        gateSettings.IsParentalControlForcedOn = true;
        PymoServicesTest::SetUp();
        auto& c = project.Project();
        canvas = &c.Resolve<pymo::crosspromo::CrosspromoAdsViewController>();
        gate = &c.Resolve<framework::MathParentalControl>();
        auto& viewObject = canvas->GetGameObject().CreateChild("ParentalView");
        // Deactivated before the view is added, so the view starts out closed and only Show brings
        // it up.
        viewObject.SetActive(false);
        auto& title = viewObject.CreateChild("Title").AddComponent<platform::TextLabel>();
        question = &viewObject.CreateChild("Question").AddComponent<platform::TextLabel>();
        // Made through the container, unlike the plain labels: nothing here hands the gate to the
        // view, so it has to get it from there.
        view = &c.InstantiateComponent<pymo::PymoParentalControlView>(viewObject);
        view->SetLabels(&title, question);
        // The canvas gets the view's object together with a callback to show it, so it can open
        // the view without knowing its class.
        canvas->SetParentalControlView(&viewObject, [this] { view->Show(); });
    }
    // Gives a digit that differs from the answer, wrapping at the end: 4 becomes 5 and 9 becomes
    // 0. It dereferences the current question, so it may be called only while the gate has one.
    [[nodiscard]] int WrongAnswer() const { return (gate->CurrentQuestion()->Answer + 1) % 10; }

    pymo::crosspromo::CrosspromoAdsViewController* canvas = nullptr;
    framework::MathParentalControl* gate = nullptr;
    pymo::PymoParentalControlView* view = nullptr;
    platform::TextLabel* question = nullptr;
};

TEST_F(PymoParentalViewTest, AWrongAnswerAsksAgainAndARightOneClosesTheViewAndRunsTheTransitionOnce) {
    int ran = 0;
    // With the gate forced on, the transition is held back instead of being run at once, and the
    // Pymo mode brings up the view in the canvas.
    gate->ControlTransition([&ran] { ++ran; }, framework::ParentalControlShowMode::Pymo);
    ASSERT_TRUE(view->IsShowed());
    EXPECT_TRUE(canvas->GetGameObject().ActiveSelf()) << "the canvas stays up while the view is shown";
    EXPECT_EQ(question->Text(), gate->Question());

    // A copy, because the label's text is replaced as soon as the wrong number is picked.
    const std::string first = question->Text();
    gate->PickNumber(WrongAnswer());
    EXPECT_TRUE(view->IsShowed());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(question->Text(), gate->Question());
    EXPECT_NE(question->Text(), first) << "a new question";

    // The answer is fetched again because the wrong pick changed the question. This pick runs the
    // held transition and closes both the view and the canvas.
    gate->PickNumber(gate->CurrentQuestion()->Answer);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(view->IsShowed());
    EXPECT_FALSE(canvas->GetGameObject().ActiveSelf());
    // A right answer given after closing must not run the transition a second time, so the count
    // stays at 1.
    gate->PickNumber(gate->CurrentQuestion()->Answer);
    EXPECT_EQ(ran, 1) << "the view no longer listens once closed";
}

}  // namespace
