/*
 * Feeds fixed device locales to the two language definitions and compares the codes they pick.
 * AppLanguageDefinition chooses among the supported codes in its settings and ends at the default
 * given there, while RawLanguageDefinition goes by its own list, so one device can give two
 * different codes. The second test covers the plain lookup in both lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AppLanguageDefinition.h"
#include "framework/RawLanguageDefinition.h"
#include "platform/Locale.h"

namespace {

using framework::AppLanguageDefinition;
using framework::LocalizationLanguagesSettings;
using framework::LocalizationLanguagesSettingsData;
using framework::RawLanguageDefinition;
using platform::DeviceLocale;
using platform::FixedLocaleProvider;

// The first three fields are inputs, the last two the expected results. For a fr/CA device and an
// app with only "en" and "fr", the app code is "fr" while the raw code keeps the region, "fr-ca".
struct DetectionCase {
    DeviceLocale device;
    std::vector<std::string> supported;
    std::string defaultCode;
    std::string appCode;
    std::string rawCode;
};

// The default code is left out, so the two "sw" rows get the same text and differ only in the
// expected value.
std::string Describe(const DetectionCase& c) {
    std::string text = "device " + c.device.Identifier() + ", supported";
    for (const auto& code : c.supported) text += " " + code;
    return text;
}

TEST(LanguageDefinitionTest, DeviceLanguageAgainstTheSupportedList) {
    // The device's own code wins over its substitute: "uk" gives "ru" only while "uk" is not in
    // the list. An empty list with an empty default gives an empty app code, and the raw code is
    // still detected.
    const DetectionCase cases[] = {
        // US Spanish is read as Latin American Spanish.
        {{"es", "US"}, {"en", "es-mx"}, "en", "es-mx", "es-mx"},
        {{"es", "US"}, {"en", "es"}, "en", "es", "es-mx"},
        {{"ES", "us"}, {"en", "es-mx"}, "en", "es-mx", "es-mx"},
        // Hong Kong reads the traditional tables.
        {{"zh", "HK"}, {"en", "zh-tw"}, "en", "zh-tw", "zh"},
        {{"zh", "HK"}, {"en", "zh"}, "en", "zh", "zh"},
        {{"zh", "TW"}, {"en", "zh-tw"}, "en", "zh-tw", "zh-tw"},
        // The old code for Hebrew.
        {{"iw", "IL"}, {"en", "he"}, "en", "he", "he"},
        {{"he", "IL"}, {"en", "he"}, "en", "he", "he"},
        // Ukrainian and Belarusian devices get Russian when only Russian is there.
        {{"uk", "UA"}, {"en", "ru"}, "en", "ru", "uk"},
        {{"ua", ""}, {"en", "ru"}, "en", "ru", "en"},
        {{"be", "BY"}, {"en", "ru"}, "en", "ru", "be"},
        {{"uk", "UA"}, {"en", "ru", "uk"}, "en", "uk", "uk"},
        {{"uk", "UA"}, {"en"}, "en", "en", "uk"},
        // The phone's old code for Indonesian.
        {{"in", "ID"}, {"en", "id"}, "en", "id", "en"},
        {{"in", "ID"}, {"en", "in", "id"}, "en", "in", "en"},
        {{"id", "ID"}, {"en", "id"}, "en", "id", "id"},
        // A region the app lacks falls back to the language alone.
        {{"fr", "CA"}, {"en", "fr"}, "en", "fr", "fr-ca"},
        {{"fr", "CA"}, {"en", "fr-ca"}, "en", "fr-ca", "fr-ca"},
        {{"pt", "BR"}, {"en", "pt-br"}, "en", "pt-br", "pt-br"},
        {{"pt", "PT"}, {"en", "pt-br"}, "en", "en", "pt"},
        // Nothing matches: the settings' default, and "en" for servers.
        {{"sw", "KE"}, {"en", "ru"}, "en", "en", "en"},
        {{"sw", "KE"}, {"en", "ru"}, "ru", "ru", "en"},
        {{"", ""}, {"en", "ru"}, "ru", "ru", "en"},
        {{"de", "DE"}, {}, "", "", "de"},
    };
    for (const auto& c : cases) {
        FixedLocaleProvider locale(c.device);
        // The auto-detection flag is false in every row and the device is still consulted, so
        // GetLanguageCode does not depend on that flag.
        AppLanguageDefinition app(LocalizationLanguagesSettings(LocalizationLanguagesSettingsData{c.defaultCode, false, c.supported}), locale);
        RawLanguageDefinition raw(locale);
        EXPECT_EQ(app.GetLanguageCode(), c.appCode) << Describe(c);
        EXPECT_EQ(raw.GetLanguageCode(), c.rawCode) << Describe(c);
    }
}

TEST(LanguageDefinitionTest, SupportIsAnExactComparison) {
    FixedLocaleProvider locale(DeviceLocale{"en", "US"});
    AppLanguageDefinition app(LocalizationLanguagesSettings(LocalizationLanguagesSettingsData{"en", false, {"en", "pt-br"}}), locale);
    // Neither case nor region is adjusted here. Detection is looser: an "ES"/"us" device does
    // match "es-mx".
    EXPECT_TRUE(app.IsLanguageSupported("pt-br"));
    EXPECT_FALSE(app.IsLanguageSupported("pt-BR"));
    EXPECT_FALSE(app.IsLanguageSupported("pt"));
    EXPECT_FALSE(app.IsLanguageSupported(""));

    RawLanguageDefinition raw(locale);
    // Adding or removing a raw code has to be matched here.
    EXPECT_EQ(RawLanguageDefinition::RawLanguages.size(), 29u);
    for (const char* code : {"ru", "kk", "en-gb", "es-cl", "hi", "ms", "vi", "he"}) EXPECT_TRUE(raw.IsLanguageSupported(code)) << code;
    // An app may support a code such as "fa-ir" that is not in this list. "EN" fails by its case
    // alone.
    for (const char* code : {"fa-ir", "ar-eg", "nl", "EN"}) EXPECT_FALSE(raw.IsLanguageSupported(code)) << code;
}

}  // namespace
