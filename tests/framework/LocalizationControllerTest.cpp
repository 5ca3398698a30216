/*
 * Runs the language controller on localization files written to a scratch folder, with recording
 * doubles for the log and the analytics properties. A test prepares a LanguageApp by writing
 * settings and tables and setting preferences, locale or override, and only then calls Start,
 * which binds everything and loads a scene. After that it reads codes, texts, preferences and
 * recorded lines, or changes the language and reads again. Two codes are followed and may differ:
 * the current one is bound to the app's supported list, the raw one to the codes known to servers.
 */
#include "framework/GoogleSheetsLocalizationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FileManager.h"
#include "framework/IAnalyticsUserProperties.h"
#include "framework/IDebugService.h"
#include "framework/LocalizationLanguage.h"
#include "framework/LocalizationLanguagesSettingsData.h"
#include "platform/Locale.h"
#include "platform/ResourceStore.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace {

namespace fs = std::filesystem;
using framework::GoogleSheetsLocalizationController;
using framework::ILocalizationController;
using testing::ElementsAre;

// Keeps each line with whether it was logged in a colour.
class RecordingDebugService final : public framework::IDebugService {
public:
    struct Line {
        std::string text;
        bool coloured = false;
    };
    LogEvent& OnRawLog() override { return raw_; }
    LogEvent& OnLog() override { return log_; }
    void Log(std::string_view message) override { Add(std::string(message), false); }
    void Log(std::string_view message, const platform::Color&) override { Add(std::string(message), true); }
    // Tag and message are kept as one string, "tag: message", so an expected line has to include
    // the tag.
    void Log(std::string_view tag, std::string_view message) override { Add(std::string(tag) + ": " + std::string(message), false); }
    void Log(std::string_view tag, std::string_view message, const platform::Color&) override {
        Add(std::string(tag) + ": " + std::string(message), true);
    }
    void Initialize() override {}
    void Dispose() override {}
    std::vector<Line> lines;

private:
    // All four Log overloads end here. The line is stored before raw_ is raised, so a handler
    // already finds it in lines; log_ is not raised at all.
    void Add(std::string text, bool coloured) {
        lines.push_back({text, coloured});
        raw_.Raise(text);
    }
    LogEvent raw_, log_;
};

class RecordingUserProperties final : public framework::IAnalyticsUserProperties {
public:
    platform::Event<framework::AnalyticsUserPropertyId>& OnUserPropertyUpdated() override { return updated_; }
    // Appends without looking at earlier entries, so reporting the same value twice shows up as
    // two entries.
    void SetPropertyValue(framework::AnalyticsUserPropertyId id, std::string_view value) override {
        set.push_back(platform::EnumToString(id) + "=" + std::string(value));
    }
    std::string GetPropertyValue(framework::AnalyticsUserPropertyId) const override { return {}; }
    std::vector<std::string> set;

private:
    platform::Event<framework::AnalyticsUserPropertyId> updated_;
};

// The keys are spelled out here and not taken from the controller, so renaming one there fails
// these tests. A rename would also lose the choice stored by earlier runs.
constexpr const char* kCodePrefs = "SAVED_LANGUAGE_CODE";
constexpr const char* kManualPrefs = "SAVED_LANGUAGE_IS_MANUAL";

// Shipped resources in a scratch folder and a project whose language controller reads them.
class LanguageApp {
public:
    // Files must be written before Start. The parent folders are created first because ofstream
    // does not create them, and the temporary stream closes, and so flushes, at the end of its
    // statement.
    void WriteFile(const std::string& relative, const std::string& text) {
        fs::path file = folder_.Path() / "resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Optional: without this call there is no settings file, which one test uses on purpose.
    void WriteSettings(const std::string& defaultCode, bool autoDetect, const std::vector<std::string>& supported) {
        WriteFile("Localization/Settings/LanguagesSettings.json",
                  platform::json::ToText(framework::LocalizationLanguagesSettingsData{defaultCode, autoDetect, supported}, 2));
    }
    // A table whose every text names its language: "Hello" reads "Hello/ru".
    void WriteTable(const std::string& code, const std::string& languageCodeInFile = {}) {
        framework::LocalizationLanguage table(languageCodeInFile.empty() ? code : languageCodeInFile,
                                              {{"Hello", "Hello/" + code}, {"Blank", ""}});
        WriteFile("Localization/Text/" + code + ".json", platform::json::ToText(table, 2));
    }
    // en, ru, es and ar, each with its table; default en.
    void WriteStandardData(bool autoDetect) {
        WriteSettings("en", autoDetect, {"en", "ru", "es", "ar"});
        for (const char* code : {"en", "ru", "es", "ar"}) WriteTable(code);
    }

    // Call it once, after files, preferences, locale and flags are set. The resource store is made
    // first because the file manager is built on it, and both exist before the installer binds
    // them.
    GoogleSheetsLocalizationController& Start() {
        resources_ = std::make_unique<platform::ResourceStore>(std::vector<fs::path>{folder_.Path() / "resources"});
        files_ = std::make_unique<framework::FileManager>(folder_.Path() / "data", *resources_);
        project.SetInstaller(
            [this](platform::Container& c) {
                // The project is told below to leave the developer log to this installer, so the
                // recording service is the one bound.
                c.Bind<framework::IDebugService>().To<RecordingDebugService>().FromInstance(debug);
                c.BindInstance(*files_);
                c.Bind<platform::ILocaleProvider>().To<platform::FixedLocaleProvider>().FromInstance(locale);
                // Left unbound unless the test sets it, as are the user properties below. The
                // controller has to start without either.
                if (languageOverride) c.BindInstance(*languageOverride);
                if (withUserProperties)
                    c.Bind<framework::IAnalyticsUserProperties>().To<RecordingUserProperties>().FromInstance(userProperties);
                c.Bind<ILocalizationController>().To<GoogleSheetsLocalizationController>().NonLazy();
            },
            testing_support::TestProject::DeveloperLog::LeftToInstaller);
        project.world.RegisterScene("Test", [](platform::Scene&) {});
        project.Load("Test");
        // The cast holds because the installer above binds the interface to exactly this class.
        return static_cast<GoogleSheetsLocalizationController&>(project.Project().Resolve<ILocalizationController>());
    }

    // Keeps the order of logging and leaves out plain lines, so tests compare only the messages
    // logged in a colour.
    [[nodiscard]] std::vector<std::string> ColouredLines() const {
        std::vector<std::string> out;
        for (const auto& line : debug.lines)
            if (line.coloured) out.push_back(line.text);
        return out;
    }

    RecordingDebugService debug;
    RecordingUserProperties userProperties;
    bool withUserProperties = false;
    // Tests that do not replace it run on a Russian device, which is why "ru" is the detected code
    // in so many expectations.
    platform::FixedLocaleProvider locale{platform::DeviceLocale{"ru", "RU"}};
    std::optional<platform::LanguageOverride> languageOverride;

private:
    // Declared before the store and the file manager that use its paths, so it is destroyed after
    // them.
    testing_support::ScratchFolder folder_{"lang-test"};
    std::unique_ptr<platform::ResourceStore> resources_;
    std::unique_ptr<framework::FileManager> files_;

public:
    testing_support::TestProject project;  // declared last: torn down first
};

// An absent optional means that the preference key does not exist, which is a different case from
// an empty code or a false flag.
struct StartCase {
    bool autoDetect;
    std::optional<std::string> stored;
    std::optional<bool> manual;
    std::string current;
    std::string raw;
};

// A stored code is restored only with auto-detection off and only while it is supported. The raw
// code follows the restored one only if the user picked it: "es" with the flag off gives current
// "es" and raw "ru", with the flag on both are "es".
TEST(LocalizationControllerTest, StartingLanguageFromAutoDetectionStoredCodeAndManualFlag) {
    // The device speaks Russian; "es" or "fr" was stored by an earlier run.
    const StartCase cases[] = {
        {true, std::nullopt, std::nullopt, "ru", "ru"},
        {true, "es", false, "ru", "ru"},
        // With auto-detection on even a hand-picked language is not restored.
        {true, "es", true, "ru", "ru"},
        {false, std::nullopt, std::nullopt, "ru", "ru"},
        {false, "es", false, "es", "ru"},
        {false, "es", true, "es", "es"},
        {false, "fr", true, "ru", "ru"},  // no longer supported: the detected code, stored
        {false, "", false, "ru", "ru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "auto " << c.autoDetect << ", stored " << c.stored.value_or("(none)") << ", manual "
                                        << (c.manual ? (*c.manual ? "1" : "0") : "(none)"));
        LanguageApp app;
        app.WriteStandardData(c.autoDetect);
        // Written before Start because the controller chooses its language while the project
        // loads.
        if (c.stored) app.project.preferences.SetString(kCodePrefs, *c.stored);
        if (c.manual) app.project.preferences.SetInt(kManualPrefs, *c.manual ? 1 : 0);
        auto& controller = app.Start();

        EXPECT_EQ(controller.CurrentLanguageCode(), c.current);
        EXPECT_EQ(controller.GetText("Hello"), "Hello/" + c.current);
        EXPECT_EQ(controller.CurrentRawLanguageCode(), c.raw);
        // The chosen code replaces the stored one. With auto-detection on, a stored "es" is "ru"
        // after the start.
        EXPECT_EQ(app.project.preferences.GetString(kCodePrefs), c.current);
        // Starting never marks the choice as the user's own.
        EXPECT_EQ(app.project.preferences.HasKey(kManualPrefs), c.manual.has_value());
    }
}

TEST(LocalizationControllerTest, RawCodeFollowsAHandPickedLanguageOnlyWithinTheServerCodes) {
    LanguageApp app;
    // This device matches nothing in either list, so the current code and the raw code each show
    // their own fallback.
    app.locale = platform::FixedLocaleProvider(platform::DeviceLocale{"sw", "KE"});
    app.WriteSettings("ar", false, {"en", "de", "ar", "fa-ir"});
    for (const char* code : {"en", "de", "ar", "fa-ir"}) app.WriteTable(code);
    auto& controller = app.Start();

    EXPECT_EQ(controller.CurrentLanguageCode(), "ar");  // nothing detected: the default
    // "ar" is a server code too, but it came from the default and not from the user, so the raw
    // code stays with the detection's "en".
    EXPECT_EQ(controller.CurrentRawLanguageCode(), "en");

    controller.LocalizationChange("de", true);
    EXPECT_EQ(controller.CurrentRawLanguageCode(), "de");
    EXPECT_EQ(app.project.preferences.GetInt(kManualPrefs), 1);

    controller.LocalizationChange("fa-ir", true);
    // The fallback after a manual choice is the app's default, "ar" in these settings, and not the
    // "en" that detection gives.
    EXPECT_EQ(controller.CurrentRawLanguageCode(), "ar");  // supported, but no server code: the default

    // Once the user chose, the flag stays, whoever changes the language later.
    controller.LocalizationChange("en", false);
    EXPECT_EQ(app.project.preferences.GetInt(kManualPrefs), 1);
    // This change was not manual, yet the raw code follows it because the flag stored earlier
    // still counts.
    EXPECT_EQ(controller.CurrentRawLanguageCode(), "en");
}

TEST(LocalizationControllerTest, RightToLeftExactlyForArabicAndIranianPersian) {
    LanguageApp app;
    app.WriteSettings("en", false, {"en", "ar", "fa-ir", "fa", "he"});
    for (const char* code : {"en", "ar", "fa-ir", "fa", "he"}) app.WriteTable(code);
    auto& controller = app.Start();
    // The whole code is compared, so "fa" does not pass for "fa-ir".
    const std::map<std::string, bool> cases = {{"en", false}, {"ar", true}, {"fa-ir", true}, {"fa", false}, {"he", false}};
    for (const auto& [code, rtl] : cases) {
        controller.LocalizationChange(code, true);
        EXPECT_EQ(controller.IsArabic(), rtl) << code;
    }
}

TEST(LocalizationControllerTest, MissingAndEmptyTextsGiveEmptyTextAndRedLines) {
    LanguageApp app;
    app.WriteStandardData(false);
    auto& controller = app.Start();
    // Drops whatever was logged during the start, so only lines from the calls below are compared.
    app.debug.lines.clear();

    EXPECT_TRUE(controller.HasText("Hello"));
    EXPECT_EQ(controller.GetText("Hello"), "Hello/ru");
    EXPECT_TRUE(app.debug.lines.empty());

    EXPECT_FALSE(controller.HasText("Nope.Key"));
    EXPECT_EQ(controller.GetText("Nope.Key"), "");
    // A missing key leaves two lines, one for the key and one for the empty result. The blank key
    // below leaves only the second.
    EXPECT_THAT(app.ColouredLines(),
                ElementsAre("Missing text with key: Nope.Key", "Empty localized text with key: Nope.Key, languageCode: ru"));

    app.debug.lines.clear();
    // HasText tells whether the key is there, not whether its text has content.
    EXPECT_TRUE(controller.HasText("Blank"));
    EXPECT_EQ(controller.GetText("Blank"), "");
    EXPECT_THAT(app.ColouredLines(), ElementsAre("Empty localized text with key: Blank, languageCode: ru"));
}

TEST(LocalizationControllerTest, LanguageWithoutTableKeepsItsCodeAndAnEmptyTable) {
    LanguageApp app;
    app.WriteSettings("en", false, {"en", "ru"});
    app.WriteTable("en");  // the Russian table is missing, and the device speaks Russian
    auto& controller = app.Start();

    // The code stays "ru" although no table was found; there is no switch to the default language.
    EXPECT_EQ(controller.CurrentLanguageCode(), "ru");
    EXPECT_EQ(controller.GetText("Hello"), "");
    EXPECT_FALSE(controller.HasText("Hello"));
    EXPECT_FALSE(app.ColouredLines().empty());
    // Only the first line is compared, since the GetText call above can add lines of its own.
    EXPECT_EQ(app.ColouredLines().front(), "Missing text table for language: ru (Localization/Text/ru.json)");

    controller.LocalizationChange("en", true);
    EXPECT_EQ(controller.GetText("Hello"), "Hello/en");
    // Going back to the language without a table must drop the English texts. If the old table
    // stayed, this would read "Hello/en".
    controller.LocalizationChange("ru", true);
    EXPECT_EQ(controller.CurrentLanguageCode(), "ru");
    EXPECT_EQ(controller.GetText("Hello"), "");
}

TEST(LocalizationControllerTest, WithoutSettingsNothingIsSupportedAndNothingBreaks) {
    LanguageApp app;
    // The table matches the device, but with no settings "ru" is not a supported code, so the
    // table is not used. The raw code does not need the settings and is still "ru".
    app.WriteTable("ru");
    auto& controller = app.Start();
    EXPECT_EQ(controller.CurrentLanguageCode(), "");
    EXPECT_EQ(controller.DefaultLanguageCode(), "");
    EXPECT_EQ(controller.GetText("Hello"), "");
    EXPECT_EQ(controller.CurrentRawLanguageCode(), "ru");
}

TEST(LocalizationControllerTest, TheTablesOwnCodeBecomesTheCurrentCode) {
    LanguageApp app;
    app.WriteSettings("en", false, {"en", "es"});
    app.WriteTable("en");
    app.WriteTable("es", "es-419");
    auto& controller = app.Start();
    controller.LocalizationChange("es", true);
    EXPECT_EQ(controller.CurrentLanguageCode(), "es-419");
    // The requested code is stored, not the one from the table. "es-419" is not in the supported
    // list, so storing it would lose the choice at the next start.
    EXPECT_EQ(app.project.preferences.GetString(kCodePrefs), "es");
}

TEST(LocalizationControllerTest, ChangeIsStoredReportedAndAnnouncedEvenForTheSameLanguage) {
    LanguageApp app;
    app.withUserProperties = true;
    app.WriteStandardData(false);
    auto& controller = app.Start();
    // Starting reports the language once, before any change is asked for.
    EXPECT_THAT(app.userProperties.set, ElementsAre("Language=ru"));

    std::vector<std::string> heard;
    // The token is kept in a variable so that the subscription lasts for the changes below.
    auto token = controller.OnLocalizationChange().Subscribe([&](const std::string& code) {
        // Handlers run inside the change, with the new table already in place.
        heard.push_back(code + ":" + controller.GetText("Hello"));
    });
    controller.LocalizationChange("es", true);
    // The same language again still counts as a change: it is announced and reported a second
    // time.
    controller.LocalizationChange("es", false);
    // The fallback is the device's "ru" and not the default "en", and the code stored afterwards
    // is "ru" as well.
    controller.LocalizationChange("fr", false);  // unsupported: the detected language
    EXPECT_THAT(heard, ElementsAre("es:Hello/es", "es:Hello/es", "ru:Hello/ru"));
    EXPECT_EQ(app.project.preferences.GetString(kCodePrefs), "ru");
    EXPECT_THAT(app.userProperties.set, ElementsAre("Language=ru", "Language=es", "Language=es", "Language=ru"));

    controller.Initialize();
    EXPECT_EQ(app.userProperties.set.back(), "Language=ru");
}

TEST(LocalizationControllerTest, DetectedLanguageFollowsTheDeviceWhateverTheCurrentOne) {
    LanguageApp app;
    app.WriteStandardData(false);
    auto& controller = app.Start();
    controller.LocalizationChange("ar", true);
    // GetLanguageCode gives the detected language, not the one in use, so picking "ar" leaves it
    // alone. The default comes from the settings.
    EXPECT_EQ(controller.GetLanguageCode(), "ru");
    EXPECT_EQ(controller.DefaultLanguageCode(), "en");
}

// code is the text as typed for the override; the other two fields are the expected results.
struct OverrideCase {
    std::string code;
    std::string current;
    std::string raw;
};

TEST(LocalizationControllerTest, CommandLineLanguageStandsForTheDevicesAndWinsOverTheStoredChoice) {
    // The override goes through the same steps as a device locale. "es_US" is split into language
    // and region, giving raw "es-mx", and the app falls back to "es" because it has no "es-mx".
    // "AR" shows that case does not matter.
    const OverrideCase cases[] = {
        {"es", "es", "es"},
        {"AR", "ar", "ar"},
        {"es_US", "es", "es-mx"},
        {"uk", "ru", "uk"},  // remapped as a Ukrainian device would be
        {"fr", "en", "fr"},  // unsupported: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LanguageApp app;
        app.WriteStandardData(false);
        // With auto-detection off, this stored code would be restored if there were no override.
        // Three of the rows would then fail with "ru" as the current code besides the "fr" one.
        app.project.preferences.SetString(kCodePrefs, "ru");
        // Must be set before Start, which binds the override only if it holds a value.
        app.languageOverride = platform::LanguageOverride{c.code};
        auto& controller = app.Start();
        EXPECT_EQ(controller.CurrentLanguageCode(), c.current);
        EXPECT_EQ(controller.GetLanguageCode(), c.current);
        // The raw code follows the override even though no manual flag is stored.
        EXPECT_EQ(controller.CurrentRawLanguageCode(), c.raw);
    }
}

TEST(LocalizationControllerTest, LocalizedTemplateOfTheCurrentLanguageOrNoneWithAnEngineError) {
    LanguageApp app;
    app.WriteStandardData(false);
    // Only the Russian variant exists. The path holds the language code and then the template
    // name, so "Banner" is found only while "ru" is current.
    app.project.world.RegisterPrefab("Localization/Prefabs/ru/Banner", [](platform::GameObject&) {});
    std::vector<std::string> errors;
    auto token = app.project.engineLog.OnMessage.Subscribe([&](platform::LogLevel level, const std::string& text) {
        // Other log levels are left out, so the count below is a count of errors.
        if (level == platform::LogLevel::Error) errors.push_back(text);
    });
    auto& controller = app.Start();

    EXPECT_EQ(controller.GetLocalizedTemplate("Banner"), "Localization/Prefabs/ru/Banner");
    EXPECT_TRUE(errors.empty());

    controller.LocalizationChange("en", true);
    // No other language's template is used instead. The caller gets none, and the single error
    // names both the template and the language code.
    EXPECT_EQ(controller.GetLocalizedTemplate("Banner"), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::AllOf(testing::HasSubstr("Banner"), testing::HasSubstr("\"en\"")));
}

}  // namespace
