/*
 * Checks how a name is split over two lines, first as plain strings and then as laid out on a
 * label with real fonts. The second test loads the fonts, binds them into a test project and
 * injects them into a label the size of a tab. Each name is then split, set and measured on that
 * same label, so its size limits and wrapping are set once, before the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/StringExtensions.h"
#include "framework/ui/BalancedLines.h"
#include "platform/Fonts.h"
#include "platform/ResourceStore.h"
#include "platform/TextLabel.h"
#include "support/TestProject.h"

namespace {

TEST(BalancedLinesTest, TheBlankNearestTheMiddleBreaksTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // "Cuentos de invierno" has 19 characters with blanks at 7 and 10; 10 is nearer the middle, so
    // the break goes there and replaces the blank. A blank at either end is no break, and text
    // that already has a newline stays as it is.
    for (const auto& k : {Case{"New", "New"}, Case{"Forest Friends", "Forest\nFriends"}, Case{"Морские приключения", "Морские\nприключения"},
                          Case{"Aventuras en el mar", "Aventuras\nen el mar"}, Case{"Cuentos de invierno", "Cuentos de\ninvierno"},
                          Case{"مغامرات في البحر", "مغامرات\nفي البحر"}, Case{" lead", " lead"}, Case{"trail ", "trail "},
                          Case{"Two\nlines already", "Two\nlines already"}, Case{"", ""}})
        EXPECT_EQ(framework::BalancedLines(k.text), k.expected) << k.text;
}

// Every season name of the sample catalogue, on a tab's label as the menu lays it out, stays inside the tab at
// a size a child can read.
TEST(BalancedLinesTest, EverySeasonNameFitsItsTabWithoutCuttingAWord) {
    platform::ResourceStore resources(std::vector<std::filesystem::path>{APP_SOURCE_RESOURCES, APP_GENERATED_RESOURCES});
    platform::Fonts fonts(resources);
    ASSERT_TRUE(fonts.Ready());
    testing_support::TestProject project;
    // The container is given the fonts object itself, which is declared before the project and so
    // outlives it.
    project.SetInstaller([&fonts](platform::Container& c) { c.BindInstance(fonts); });
    project.world.RegisterScene("MainMenu", [](platform::Scene&) {});
    project.Load("MainMenu");
    auto& label = project.world.CreateObject("Name").AddComponent<platform::TextLabel>("", std::string(platform::Fonts::kBold), 34.0f);
    project.Project().InjectGameObject(label.GetGameObject());
    const platform::Vec2 tab{2.2f, 0.8f};
    label.SetRectSize(tab);
    // With wrapping off, the newline from BalancedLines is the only break, and a long name has to
    // shrink instead.
    label.SetWordWrap(false);
    label.SetAutoSize(true);
    label.SetFontSizeMin(12);
    label.SetFontSizeMax(34);
    for (const std::string name : {"Forest Friends", "Sea Adventures", "Winter Tales", "Лесные друзья", "Морские приключения", "Зимние сказки",
                                   "Amigos del bosque", "Aventuras en el mar", "Cuentos de invierno", "أصدقاء الغابة", "مغامرات في البحر",
                                   "حكايات الشتاء"}) {
        // Arabic letters start with bytes 0xD8 to 0xDB in UTF-8, the Cyrillic names here with
        // 0xD0, and Latin ones lie below 0x80. The cast matters because a signed char would make
        // such bytes negative.
        const bool arabic = static_cast<unsigned char>(name[0]) >= 0xD8;
        const std::string lines = framework::BalancedLines(name);
        label.SetRightToLeft(arabic);
        label.SetText(arabic ? framework::StringExtensions::FixArabicString(lines) : lines);
        EXPECT_LE(label.RenderedWidth(), tab.x + 1e-3f) << name;
        EXPECT_LE(label.RenderedHeight(), tab.y + 1e-3f) << name;
        // Stricter than the minimum of 12 set above: a name that fits only by shrinking below 20
        // fails.
        EXPECT_GE(label.EffectiveFontSize(), 20.0f) << name << ": too small to read";
    }
}

}  // namespace
