#include "framework/CultureLocalizationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/LanguageManager.h"
#include "platform/Locale.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

using framework::CultureLocalizationController;
using platform::LocalizationPackageData;

constexpr const char* kSaved = "SAVED_LANGUAGE_CODE";

// Each culture's one text names its own code; "en" is the default.
LocalizationPackageData Package(const std::vector<std::string>& codes) {
    LocalizationPackageData data;
    data.defaultLanguage = "en";
    for (const auto& code : codes) {
        platform::LocalizationCulture culture;
        culture.languageCode = code;
        culture.texts["hello"] = "hello in " + code;
        culture.templates["Banner"] = "Localization/Prefabs/" + code + "/Banner";
        data.cultures.push_back(std::move(culture));
    }
    return data;
}

struct CultureApp {
    CultureApp(const std::vector<std::string>& codes, const std::string& device, const std::string& saved)
        : locale(device), manager(Package(codes), locale) {
        if (!saved.empty()) preferences.SetString(kSaved, saved);
        controller = std::make_unique<CultureLocalizationController>(manager, preferences);
    }
    platform::FixedLocaleProvider locale;
    platform::LanguageManager manager;
    platform::MemoryPreferenceStore preferences;
    std::unique_ptr<CultureLocalizationController> controller;
};

TEST(CultureLocalizationControllerTest, DetectionTable) {
    struct Row {
        std::vector<std::string> supported;
        std::string device;
        std::string saved;
        std::string language;
        std::string stored;  // "" when nothing is stored
    };
    const std::vector<Row> rows = {
        {{"en", "es", "ru"}, "ru_RU", "es", "es", "es"},    // the stored choice wins over the device
        {{"en", "ru"}, "en_US", "xx", "en", "en"},          // a stored code that is not supported is passed over
        {{"en", "ru"}, "de_DE", "xx", "en", "xx"},          //   ... and left as it was when nothing else is found
        {{"en", "pt-BR", "pt"}, "pt_BR", "", "pt-BR", "pt-BR"},  // the device's full culture first
        {{"en", "pt"}, "pt_BR", "", "pt", "pt"},            //   then its language alone
        {{"en", "ru"}, "uk_UA", "", "ru", "ru"},            // Ukrainian falls back to Russian
        {{"en", "ru"}, "be_BY", "", "ru", "ru"},            // and Belarusian
        {{"en", "es"}, "uk_UA", "", "en", ""},              // without Russian: the default, nothing stored
        {{"en", "zh-CN"}, "zh_TW", "", "zh-CN", "zh-CN"},   // any Chinese falls back to zh-CN
        {{"en", "zh-CN", "zh-TW"}, "zh_TW", "", "zh-TW", "zh-TW"},
        {{"en", "ru"}, "zh", "", "en", ""},
        {{"en", "ru"}, "de_DE", "", "en", ""},              // another language: the default, nothing stored
        {{"en", "ru"}, "", "", "en", ""},                   // a device that names no language
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.device + " saved:" + row.saved);
        CultureApp s(row.supported, row.device, row.saved);
        EXPECT_EQ(s.controller->CurrentLanguageCode(), row.language);
        EXPECT_EQ(s.controller->CurrentRawLanguageCode(), row.language);
        EXPECT_EQ(s.preferences.GetString(kSaved, ""), row.stored);
        EXPECT_EQ(s.controller->GetText("hello"), "hello in " + row.language);
    }
}

TEST(CultureLocalizationControllerTest, ChangesStoreTheChoiceAndAnnounceIt) {
    CultureApp s({"en", "ru", "ar"}, "de_DE", "");
    std::vector<std::string> announced;
    auto token = s.controller->OnLocalizationChange().Subscribe([&](const std::string& code) { announced.push_back(code); });

    s.controller->LocalizationChange("fr", true);  // unsupported: nothing changes, nothing is stored
    EXPECT_EQ(s.controller->CurrentLanguageCode(), "en");
    EXPECT_FALSE(s.preferences.HasKey(kSaved));
    EXPECT_TRUE(announced.empty());

    s.controller->LocalizationChange("ar", true);
    EXPECT_EQ(s.controller->CurrentLanguageCode(), "ar");
    EXPECT_TRUE(s.controller->IsArabic());
    EXPECT_EQ(s.preferences.GetString(kSaved, ""), "ar");
    EXPECT_EQ(announced, std::vector<std::string>{"ar"});
    EXPECT_EQ(s.controller->GetLocalizedTemplate("Banner"), "Localization/Prefabs/ar/Banner");
    EXPECT_EQ(s.controller->GetLocalizedTemplate("Nothing"), std::nullopt);
    EXPECT_TRUE(s.controller->HasText("hello"));
    EXPECT_FALSE(s.controller->HasText("bye"));
    EXPECT_EQ(s.controller->GetText("bye"), "");
    EXPECT_EQ(s.controller->DefaultLanguageCode(), "en");
    // The device's language whatever the current one is.
    EXPECT_EQ(s.controller->GetLanguageCode(), "en");

    // The package's own change is announced too.
    s.manager.ChangeLanguage("ru");
    EXPECT_EQ(announced, (std::vector<std::string>{"ar", "ru"}));
}

TEST(CultureLocalizationControllerTest, ThePackageReadsFromJson) {
    const auto data = platform::json::FromText<LocalizationPackageData>(R"({
        "DefaultLanguage": "ru",
        "Cultures": [{"LanguageCode": "ru", "EnglishName": "Russian", "Texts": {"hello": "привет"}, "Templates": {}}]
    })");
    ASSERT_TRUE(data);
    platform::FixedLocaleProvider locale("en_GB");
    platform::LanguageManager manager(*data, locale);
    ASSERT_NE(manager.CurrentlyLoadedCulture(), nullptr);
    EXPECT_EQ(manager.CurrentlyLoadedCulture()->englishName, "Russian");
    EXPECT_EQ(manager.GetTextValue("hello"), "привет");
    EXPECT_TRUE(manager.IsLanguageSupported("RU"));
    EXPECT_FALSE(manager.ChangeLanguage("en"));
}

}  // namespace
