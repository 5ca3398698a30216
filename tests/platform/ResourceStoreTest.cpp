/*
 * Checks how resources are found by path across several root folders. A fixture writes small files
 * into two roots and one file beside them, and its tests build a store over those roots and ask
 * for names with and without extensions. Files have to be written before the store is made, since
 * it does not notice later ones. A separate table covers the cutting of extensions on its own.
 */
#include "platform/ResourceStore.h"

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ResourceStore;

using testing_support::ScratchFolder;

// Binary mode keeps the bytes exactly as given, and the stream closes within the statement, so a
// store built next sees the whole file.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// At most one ending is cut, and only a known one: "Menu.x1.png" loses ".png", but "Menu.x1" stays
// whole because "x1" belongs to the name.
TEST(StripResourceExtension, CutsOnlyRealExtensions) {
    struct Row {
        std::string_view path;
        std::string_view expected;
    };
    const std::vector<Row> rows = {
        {"Configs/PopupsConfig.json", "Configs/PopupsConfig"},
        {"Localization/Text/en", "Localization/Text/en"},
        {"Menu.x1", "Menu.x1"},
        {"Menu.x1.png", "Menu.x1"},
        {"Archive.tar.json", "Archive.tar"},
        {"Art.v2/Logo", "Art.v2/Logo"},  // the dot is in a folder name
        {"Sounds/Click.ogg", "Sounds/Click"},
        {"Data.JSON", "Data.JSON"},  // the list is lower case
        {"NoDot", "NoDot"},
        {".json", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(platform::StripResourceExtension(row.path), row.expected) << row.path;
}

class ResourceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(first_ / "Configs/PopupsConfig.json", "first popups");
        WriteFile(first_ / "Configs/Version", "1.2.3");
        WriteFile(first_ / "Menu.x1.png", "png bytes");
        WriteFile(first_ / "Menu.x1.json", "menu json");
        WriteFile(first_ / "Localization/Text/en.txt", "english");
        WriteFile(second_ / "Configs/PopupsConfig.json", "second popups");
        WriteFile(second_ / "Generated/Atlas.json", "generated");
        WriteFile(folder_.Path() / "outside.txt", "secret");
    }

    // The third root is never created, so the tests that use this store also show that a missing
    // root does no harm.
    ResourceStore MakeStore() { return ResourceStore({first_, second_, folder_.Path() / "missing-root"}); }

    // Declared before the two roots, whose initialisers call its Path().
    ScratchFolder folder_;
    fs::path first_ = folder_.Path() / "resources";
    fs::path second_ = folder_.Path() / "generated";
};

TEST_F(ResourceStoreTest, FindsByExtensionlessPath) {
    auto store = MakeStore();
    EXPECT_EQ(store.LoadText("Localization/Text/en"), "english");
    EXPECT_EQ(store.LoadText("Configs/Version"), "1.2.3");
    EXPECT_EQ(store.LoadText("Generated/Atlas"), "generated");
    EXPECT_TRUE(store.Exists("Configs/PopupsConfig"));
    EXPECT_FALSE(store.Exists("Configs/Missing"));
    EXPECT_EQ(store.LoadText("Configs/Missing"), std::nullopt);
    EXPECT_FALSE(store.Exists("Configs"));  // folders are not resources
}

TEST_F(ResourceStoreTest, EarlierRootWins) {
    EXPECT_EQ(MakeStore().LoadText("Configs/PopupsConfig"), "first popups");
}

TEST_F(ResourceStoreTest, DottedNamesAndExtensions) {
    auto store = MakeStore();
    // Without an extension text comes before pictures; with one, only that file answers.
    EXPECT_EQ(store.LoadText("Menu.x1"), "menu json");
    EXPECT_EQ(store.LoadText("Menu.x1.png"), "png bytes");
    EXPECT_EQ(store.FilePath("Menu.x1.png"), first_ / "Menu.x1.png");
    EXPECT_FALSE(store.Exists("Menu.x1.ogg"));
    // "x1" is part of the name, so a shortened "Menu" must not match "Menu.x1.json".
    EXPECT_FALSE(store.Exists("Menu"));
}

TEST_F(ResourceStoreTest, IndexIsTakenAtConstruction) {
    auto store = MakeStore();
    WriteFile(first_ / "Late.json", "late");
    EXPECT_FALSE(store.Exists("Late"));
}

// outside.txt really exists one level above the first root, so a refusal here cannot be mistaken
// for a missing file. The absolute path is refused even though it names a file inside a root.
TEST_F(ResourceStoreTest, EscapingPathsAreRefused) {
    auto store = MakeStore();
    const std::string absoluteInside = (first_ / "Configs/Version").string();
    for (std::string_view path : {std::string_view("../outside"), std::string_view("../outside.txt"),
                                  std::string_view("Configs/../../outside"), std::string_view("/etc/passwd"),
                                  std::string_view(absoluteInside), std::string_view()})
        EXPECT_FALSE(store.Exists(path)) << path;
    EXPECT_EQ(store.LoadText("../outside"), std::nullopt);
}

}  // namespace
