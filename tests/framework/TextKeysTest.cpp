// The shipped text tables against the code: every key that the code or the scene data asks for exists in
// every table. The source tree is scanned when the test runs, so new code is covered without an edit here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/LocalizationLanguage.h"
#include "framework/LocalizationLanguagesSettingsData.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;
using framework::LocalizationLanguage;

const fs::path kResources = APP_SOURCE_RESOURCES;
const fs::path kSources = kResources.parent_path() / "src";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key -> the first file that uses it.
using KeyUses = std::map<std::string, std::string>;

void Collect(const fs::path& folder, const std::set<std::string>& extensions, const std::regex& pattern, bool keysOnly,
             KeyUses& uses) {
    if (!fs::exists(folder)) return;
    // A text key: dotted words, no spaces or slashes (which sound names and paths have, or lack the dot).
    static const std::regex keyShape(R"(^[A-Za-z0-9_]+(\.[A-Za-z0-9_]+)+$)");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
        const std::string text = ReadAll(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
            std::string key = (*it)[1].str();
            if (keysOnly && !std::regex_match(key, keyShape)) continue;
            uses.emplace(key, fs::relative(entry.path(), kSources).string());
        }
    }
}

KeyUses KeysUsedByTheCode() {
    KeyUses uses;
    // GetText("Key") and HasText("Key") anywhere in the code.
    static const std::regex call(R"re(\b(?:GetText|HasText)\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    Collect(kSources, {".cpp", ".h"}, call, false, uses);
    // Scene data: a key given to a localized view ("SetKey(...)", "key = ...", "\"_key\": ...").
    static const std::regex sceneKey(R"re([Kk]ey\w*"?\s*[:=(]\s*"([^"\\]+)")re");
    Collect(kSources / "scenes", {".cpp", ".h", ".json"}, sceneKey, true, uses);
    return uses;
}

std::map<std::string, LocalizationLanguage> ShippedTables() {
    std::map<std::string, LocalizationLanguage> tables;
    for (const auto& entry : fs::directory_iterator(kResources / "Localization" / "Text")) {
        if (entry.path().extension() != ".json") continue;
        auto table = platform::json::FromText<LocalizationLanguage>(ReadAll(entry.path()));
        EXPECT_TRUE(table.has_value()) << entry.path() << " is not a text table";
        if (table) tables.emplace(entry.path().stem().string(), std::move(*table));
    }
    return tables;
}

TEST(TextKeysTest, EveryKeyTheCodeAsksForIsInEveryTable) {
    const KeyUses used = KeysUsedByTheCode();
    // The scan itself works: the internet check's dialog keys are found.
    ASSERT_TRUE(used.count("Common.Allert.Attention")) << "scanned " << kSources;
    ASSERT_TRUE(used.count("InternetLost.Transition"));

    const auto tables = ShippedTables();
    ASSERT_FALSE(tables.empty());
    for (const auto& [code, table] : tables) {
        std::vector<std::string> missing;
        for (const auto& [key, file] : used)
            if (!table.TextValues.count(key)) missing.push_back(key + " (" + file + ")");
        EXPECT_THAT(missing, testing::IsEmpty()) << "missing from the \"" << code << "\" table";
    }
}

TEST(TextKeysTest, TablesAgreeWithTheSettingsAndWithEachOther) {
    auto settings = platform::json::FromText<framework::LocalizationLanguagesSettingsData>(
        ReadAll(kResources / "Localization" / "Settings" / "LanguagesSettings.json"));
    ASSERT_TRUE(settings.has_value());
    const auto tables = ShippedTables();

    EXPECT_THAT(settings->SupportedLanguages, testing::Contains(settings->DefaultLanguageCode));
    for (const auto& code : settings->SupportedLanguages) {
        auto it = tables.find(code);
        ASSERT_NE(it, tables.end()) << "no table for the supported language " << code;
        // The table's own code becomes the current language: it must be the one it is filed under.
        EXPECT_EQ(it->second.LanguageCode, code);
    }

    const auto& reference = tables.at(settings->DefaultLanguageCode).TextValues;
    for (const auto& [code, table] : tables) {
        std::vector<std::string> missing, empty;
        for (const auto& [key, text] : reference)
            if (!table.TextValues.count(key)) missing.push_back(key);
        for (const auto& [key, text] : table.TextValues)
            if (text.empty()) empty.push_back(key);
        EXPECT_THAT(missing, testing::IsEmpty()) << "keys of the default table missing from \"" << code << "\"";
        EXPECT_THAT(empty, testing::IsEmpty()) << "empty texts in \"" << code << "\"";
    }
}

}  // namespace
