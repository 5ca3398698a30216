// Text labels: measuring, auto-size, the visible-character limit, right-to-left text, tags, fonts and the
// picture cache.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "RenderTestSupport.h"
#include "platform/Screenshot.h"
#include "platform/TextLabel.h"

namespace {

using platform::Color;
using platform::TextAlignment;
using platform::TextLabel;
using platform::Vec2;

// Shared stage for the label tests: one render world, plus a list of the labels a test has added.
// Tests measure labels through their own getters, or draw frames and read pixels back. The pixel
// arithmetic below rests on the screen's centre being column 640 and on 100 pixels to a world
// unit.
class TextLabelTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
    // use a world without a window.
    void SetUp() override { ASSERT_TRUE(w.window) << w.error; }

    // Puts a new label on its own object, named by its position in the list, and leaves it active
    // at the origin. Labels therefore overlap in a frame unless the others are switched off, which
    // is what DrawAlone is for. The list holds plain pointers, and the world keeps the objects.
    TextLabel& Add(std::string text, float size = 36) {
        auto& object = w.world.CreateObject("Label" + std::to_string(labels_.size()));
        labels_.push_back(&object.AddComponent<TextLabel>(std::move(text), std::string(platform::Fonts::kRegular), size));
        return *labels_.back();
    }

    // The label drawn alone, white on black.
    std::shared_ptr<platform::Texture> DrawAlone(TextLabel& label) {
        w.camera->SetClearColor(0x000000FFu);
        // The switches stay as they are set here after the call. A later plain Draw still shows
        // this label alone, together with whatever labels have been added since.
        for (auto* other : labels_) other->GetGameObject().SetActive(other == &label);
        return w.Draw();
    }

    // Counts pixels whose red is above one half. On a white-on-black frame one channel is enough,
    // and the faint pixels of smoothed letter edges drop out.
    static int LitPixels(const platform::Texture& frame) {
        int lit = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                if (frame.PixelAt(x, y).r > 0.5f) ++lit;
        return lit;
    }

    render_test::RenderWorld w;
    std::vector<TextLabel*> labels_;
};

TEST_F(TextLabelTest, RenderedSizeGrowsWithTheText) {
    float lastWidth = 0;
    // The texts are listed from narrow to wide, so comparing each with the one before is enough.
    // Starting from zero also demands that the narrowest has some width.
    for (const char* text : {"i", "ii", "Hello", "Hello, world", "Hello, wide world of cartoons"}) {
        const float width = Add(text).RenderedWidth();
        EXPECT_GT(width, lastWidth) << text;
        lastWidth = width;
    }
    auto& one = Add("Line");
    auto& two = Add("Line\nLine");
    // A second line of the same letters adds height and no width. The factor of 1.8 in place of 2
    // leaves room for lines set a little closer than the height of a lone line.
    EXPECT_NEAR(one.RenderedWidth(), two.RenderedWidth(), 1e-4);
    EXPECT_GT(two.RenderedHeight(), one.RenderedHeight() * 1.8f);
    // A bigger size measures bigger; an empty text measures nothing.
    EXPECT_GT(Add("Line", 72).RenderedWidth(), one.RenderedWidth() * 1.8f);
    EXPECT_EQ(Add("").RenderedWidth(), 0.0f);
    EXPECT_EQ(Add("").RenderedHeight(), 0.0f);
}

TEST_F(TextLabelTest, WordWrapKeepsLinesInsideTheBox) {
    auto& label = Add("one two three four five six seven eight nine ten");
    // Taken before there is a box, so this is the natural width of the whole text on one line. The
    // overflow check further down expects exactly this width back.
    const float single = label.RenderedWidth();
    // A height of zero sets no limit: the wrapped text may grow downwards, and the check below
    // wants it taller than two lines.
    label.SetRectSize({2.0f, 0});
    EXPECT_LE(label.RenderedWidth(), 2.0f + 1e-3f);
    EXPECT_GT(label.RenderedHeight(), Add("one").RenderedHeight() * 2);
    // Unwrapped, the line ends in an ellipsis inside the box, or runs past it when told to overflow.
    label.SetWordWrap(false);
    // Nothing has set the overflow mode yet, so this checks the default one, which cuts the line
    // short and reports it as truncated.
    EXPECT_LE(label.RenderedWidth(), 2.0f + 1e-3f);
    EXPECT_TRUE(label.IsTruncated());
    label.SetOverflow(platform::TextOverflow::Overflow);
    EXPECT_NEAR(label.RenderedWidth(), single, 1e-4);
    EXPECT_FALSE(label.IsTruncated());
    // One word longer than the box breaks between its letters.
    auto& longWord = Add("abcdefghijklmnopqrstuvwxyz");
    longWord.SetRectSize({1.0f, 0});
    EXPECT_LE(longWord.RenderedWidth(), 1.0f + 1e-3f);
    // Breaking the word over several lines neither adds nor loses characters: 26 letters stay 26.
    EXPECT_EQ(longWord.CharacterCount(), 26);
}

TEST_F(TextLabelTest, AutoSizeShrinksToTheBoxWithinItsLimits) {
    // The box is in world units, the limits are font sizes. The two flags say whether the chosen
    // size must sit exactly on a limit; with both false it must lie strictly between them.
    struct Case {
        const char* text;
        Vec2 box;
        float min, max;
        bool atMax, atMin;
    };
    // The same long caption appears twice. In the 4 by 1 box it has to settle between 10 and 40,
    // while in the 0.5 by 0.2 box even 18 is too large, so it stops at that minimum.
    const Case cases[] = {
        {"Short", {4, 1}, 10, 40, true, false},
        {"A much longer caption that cannot fit at forty pixels", {4, 1}, 10, 40, false, false},
        {"A much longer caption that cannot fit at forty pixels", {0.5f, 0.2f}, 18, 40, false, true},
        {"Wrapped words shrink until every line fits the box height", {3, 0.9f}, 8, 60, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& label = Add(c.text);
        label.SetRectSize(c.box);
        label.SetFontSizeMin(c.min);
        label.SetFontSizeMax(c.max);
        label.SetAutoSize(true);
        const float size = label.EffectiveFontSize();
        EXPECT_GE(size, c.min);
        EXPECT_LE(size, c.max);
        // Comparing the two truths checks both directions: a row marked false fails if the size
        // lands on the limit, just as a row marked true fails if it does not.
        EXPECT_EQ(size == c.max, c.atMax);
        EXPECT_EQ(size == c.min, c.atMin);
        // At the minimum size the text may be larger than its box, because the limit wins over the
        // fit. The fit is therefore checked just for the other rows.
        if (!c.atMin) {
            EXPECT_LE(label.RenderedWidth(), c.box.x + 0.01f);
            EXPECT_LE(label.RenderedHeight(), c.box.y + 0.01f);
            // The largest size that fits: one pixel more does not.
            if (!c.atMax) {
                // This label has a fixed size and the same box. Text that does not fit can be cut
                // back until it measures inside the box, so the truncation flag has to be asked as
                // well as the width and height.
                auto& bigger = Add(c.text, size + 1);
                bigger.SetRectSize(c.box);
                EXPECT_TRUE(bigger.IsTruncated() || bigger.RenderedWidth() > c.box.x + 0.005f || bigger.RenderedHeight() > c.box.y + 0.005f);
            }
        }
    }
    // Switched off, the set size holds.
    auto& fixed = Add("A much longer caption that cannot fit at forty pixels", 40);
    // The same caption and box made auto-size go below 40 in the second row, so getting 40 here
    // shows that the box alone does not shrink the text.
    fixed.SetRectSize({4, 1});
    EXPECT_EQ(fixed.EffectiveFontSize(), 40.0f);
}

TEST_F(TextLabelTest, MaxVisibleCharactersHidesTheRestWithoutMovingWhatShows) {
    auto& label = Add("ABCDEFGH", 48);
    // With left alignment the text starts at the label's origin, column 640, so the column where a
    // letter begins can be worked out from the width of the letters before it.
    label.SetAlignment(TextAlignment::Left);
    const auto full = DrawAlone(label);
    label.SetMaxVisibleCharacters(4);
    const auto half = DrawAlone(label);
    // Zero is a real limit that hides the whole text; it does not stand for "no limit".
    label.SetMaxVisibleCharacters(0);
    const auto none = DrawAlone(label);
    EXPECT_EQ(LitPixels(*none), 0);
    EXPECT_GT(LitPixels(*half), 0);
    EXPECT_LT(LitPixels(*half), LitPixels(*full));
    // Left of where "E" starts the two pictures agree; right of it the limited one is dark.
    const int split = 640 + static_cast<int>(Add("ABCD", 48).RenderedWidth() * 100) - 1;
    // If "ABCD" measured 1.20 units, split would be 640 + 120 - 1 = 759. Columns up to 758 must
    // match and columns from 762 must be dark. The three between are skipped, as the edges of "D"
    // and "E" may share them.
    for (int y = 300; y < 420; ++y) {
        // An assertion stops at the first wrong pixel, where an expectation would report thousands
        // of them.
        for (int x = 600; x < split; ++x) ASSERT_EQ(half->PixelAt(x, y), full->PixelAt(x, y)) << x << "," << y;
        for (int x = split + 3; x < 1000; ++x) ASSERT_LE(half->PixelAt(x, y).r, 0.01f) << x << "," << y;
    }
    // The count is that of the whole text, even now that the limit is zero and nothing shows.
    EXPECT_EQ(label.CharacterCount(), 8);
}

// A right-to-left label shows its string read backwards: the same picture as the reversed string drawn
// left to right. Wrapping fills the top line with the string's first words.
TEST_F(TextLabelTest, RightToLeftDrawsTheStringReversed) {
    struct Case {
        const char* given;
        const char* seen;
    };
    // A written line break is turned round with the letters, so "ab\ncd" has "dc" on its top line,
    // unlike a wrapped text. In the last row the tags are not reversed as letters: the colour
    // still covers the same two letters, now at the left.
    for (const Case& c : {Case{"abc def", "fed cba"}, Case{"ab\ncd", "dc\nba"}, Case{"12 <color=#FF0000>xy</color>", "<color=#FF0000>yx</color> 21"}}) {
        SCOPED_TRACE(c.given);
        auto& rtl = Add(c.given);
        rtl.SetRightToLeft(true);
        auto& ltr = Add(c.seen);
        EXPECT_NEAR(rtl.RenderedWidth(), ltr.RenderedWidth(), 1e-4);
        const auto a = DrawAlone(rtl);
        const auto b = DrawAlone(ltr);
        // Both labels stand at the origin with the same settings, so their frames must match to
        // the last bit of every channel, with no tolerance for smoothing.
        EXPECT_EQ(platform::Screenshot::Compare(*a, *b).maxChannelDifference, 0);
    }
}

// With the limit, a right-to-left label shows the start of its string: the right end of what it draws.
TEST_F(TextLabelTest, RightToLeftVisibleLimitRevealsFromTheRight) {
    auto& label = Add("abcdefgh", 48);
    label.SetRightToLeft(true);
    label.SetMaxVisibleCharacters(4);
    const auto frame = DrawAlone(label);
    // These have to be the bounds of the whole text, hidden letters included. Bounds of the
    // visible part alone would put the middle inside the lit letters.
    const platform::Rect bounds = label.TextBounds();
    const int left = 640 + static_cast<int>(bounds.x * 100), right = 640 + static_cast<int>(bounds.XMax() * 100);
    // Bounds from -1.2 to 1.2 units give columns 520 and 760, and a middle of 640. Four of eight
    // letters need not take exactly half the width, hence the three columns of slack when pixels
    // are sorted into left and right.
    const int middle = (left + right) / 2;
    int litLeft = 0, litRight = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = left - 5; x < right + 5; ++x)
            if (frame->PixelAt(x, y).r > 0.5f) ++(x < middle - 3 ? litLeft : litRight);
    EXPECT_EQ(litLeft, 0);
    EXPECT_GT(litRight, 100);
}

TEST_F(TextLabelTest, ArabicLettersNotYetShapedAreJoinedByTheFontLibrary) {
    const std::string word = "\u0645\u0631\u062D\u0628\u0627";  // marhaban, in reading order
    auto& joined = Add(word, 40);
    joined.SetFont(std::string(platform::Fonts::kArabic));
    // The same letters one by one, each in its isolated form.
    float isolated = 0;
    // The word is split into code points, not bytes, since each of these letters takes two bytes
    // in UTF-8. Each goes into a label of its own, where it has no neighbour to join with.
    for (char32_t c : platform::DecodeUtf8(word)) {
        std::string one;
        platform::AppendUtf8(one, c);
        auto& letter = Add(one, 40);
        letter.SetFont(std::string(platform::Fonts::kArabic));
        isolated += letter.RenderedWidth();
    }
    // Without joining, the word would be about as wide as the sum of its separate letters. Asking
    // for at least a tenth less tells the two apart.
    EXPECT_LT(joined.RenderedWidth(), isolated * 0.9f);
}

// Works on the layout function directly, without a window, so the text of each line can be read
// and not just its picture.
TEST(TextLayoutTest, RightToLeftWrapPutsTheFirstWordsOnTheTopLineEachReadFromTheRight) {
    platform::ResourceStore store(platform::ResourceStore::BuildRoots());
    platform::Fonts fonts(store);
    auto face = fonts.Face(platform::Fonts::kRegular);
    ASSERT_TRUE(face);
    platform::TextLayoutInput in;
    in.text = "one two three";
    in.face = *face;
    in.pixelSize = 30;
    in.rightToLeft = true;
    in.alignment = platform::HorizontalAlignment::Right;
    // Copied before the box width is set, so the first words are measured with the same font, size
    // and direction but with no box to wrap them.
    platform::TextLayoutInput measure = in;
    measure.text = "one two";
    // The box is as wide as the first two words plus two pixels against rounding. The third word
    // cannot fit beside them and has to start a second line.
    in.boxWidth = platform::LayOutText(measure, fonts).width + 2;
    const auto layout = platform::LayOutText(in, fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    auto textOf = [](const platform::LaidOutLine& line) {
        std::string s;
        for (const auto& p : line.pieces) s += p.utf8;
        return s;
    };
    // The pieces hold the letters in the order they are drawn from the left, so "one two" comes
    // out as "owt eno". The space at the break belongs to neither line.
    EXPECT_EQ(textOf(layout.lines[0]), "owt eno");
    EXPECT_EQ(textOf(layout.lines[1]), "eerht");
    // Right-aligned in the box.
    EXPECT_NEAR(layout.lines[1].x + layout.lines[1].width, in.boxWidth, 0.01f);
}

TEST_F(TextLabelTest, TagsColourAndAddSpritesAndUnknownTagsShowAsWritten) {
    struct Case {
        const char* text;
        bool rightToLeft;
        int characters;
    };
    // A recognised colour tag counts nothing and a sprite counts as one character: "go " is 3, the
    // sprite 1 and " now" 4, which makes 8. Tags that are not understood count letter by letter:
    // "<b>x</b>" is 3 + 1 + 4 = 8. The last two rows share one string: reversed it is a colour tag
    // around two letters, and as written it is 25 plain characters.
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", false, 3},
        {"<color=red>x</color>", false, 1},
        {"<b>x</b>", false, 8},
        {"<color=#nothex>x", false, 16},
        {"1 < 2 > 0", false, 9},
        {"go <sprite name=\"star\"> now", false, 8},
        {"go <sprite=\"Test\" name=\"star\">", false, 4},
        {">roloc/<ba>0000FF#=roloc<", true, 2},  // reversed by right-to-left preparation
        {">roloc/<ba>0000FF#=roloc<", false, 25},
    };
    for (const auto& c : cases) {
        auto& label = Add(c.text);
        label.SetRightToLeft(c.rightToLeft);
        EXPECT_EQ(label.CharacterCount(), c.characters) << c.text;
    }

    // A coloured word is drawn in its colour while the rest keeps the label's.
    auto& coloured = Add("<color=#FF0000>RRRR</color>WWWW", 48);
    // Starts the text at column 640, which is where the scan below begins.
    coloured.SetAlignment(TextAlignment::Left);
    coloured.SetColor(Color::White());
    auto frame = DrawAlone(coloured);
    int red = 0, white = 0;
    for (int y = 330; y < 390; ++y)
        for (int x = 640; x < 1000; ++x) {
            const Color p = frame->PixelAt(x, y);
            // Smoothed edges of white letters are grey, with equal channels, so they cannot pass
            // as red. Dim edges of red letters fall under 0.9 and count as neither.
            if (p.r > 0.9f && p.g < 0.1f) ++red;
            if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++white;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);

    // An inline sprite takes room in the line and is drawn.
    auto& withSprite = Add("a<sprite name=\"red\">b", 40);
    // The tag gives just the sprite's name, so the atlas has to come from the label.
    withSprite.SetSpriteAtlas("Test");
    // The sprite must add more than 0.2 units, or 20 pixels, to the width of the two letters
    // alone.
    EXPECT_GT(withSprite.RenderedWidth(), Add("ab", 40).RenderedWidth() + 0.2f);
    w.camera->SetClearColor(0x000000FFu);
    frame = DrawAlone(withSprite);
    int spritePixels = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 560; x < 720; ++x) {
            const Color p = frame->PixelAt(x, y);
            // The letters are white, so a pure red pixel here can come from nothing but the
            // sprite.
            if (p.r > 0.9f && p.g < 0.1f && p.b < 0.1f) ++spritePixels;
        }
    EXPECT_GT(spritePixels, 200);
}

TEST_F(TextLabelTest, FontsSwapAndMissingGlyphsComeFromAFallback) {
    auto& regular = Add("Cartoons");
    auto& bold = Add("Cartoons");
    bold.SetFont(std::string(platform::Fonts::kBold));
    EXPECT_GT(bold.RenderedWidth(), regular.RenderedWidth());
    auto& missing = Add("Cartoons");
    // A font that cannot be found must not leave the label empty. It measures the same as the
    // regular font, which shows which one stands in.
    missing.SetFont("Fonts/NoSuchFont");
    EXPECT_NEAR(missing.RenderedWidth(), regular.RenderedWidth(), 1e-4);
    // The Arabic font has no Latin letters: they come from the regular font, at the same width.
    auto& latinInArabic = Add("Cartoons");
    latinInArabic.SetFont(std::string(platform::Fonts::kArabic));
    EXPECT_NEAR(latinInArabic.RenderedWidth(), regular.RenderedWidth(), 1e-4);
}

TEST_F(TextLabelTest, AlignmentPlacesTheTextInItsRectangleAndMirrorsByName) {
    auto& label = Add("Text");
    label.SetRectSize({4, 2});
    const float width = label.RenderedWidth();
    struct Case {
        TextAlignment alignment;
        float left;
        float top;
    };
    const float height = label.RenderedHeight();
    // The 4 by 2 rectangle spans -2 to 2 across and -1 to 1 upwards, with y growing up. For a text
    // 0.9 wide and 0.5 high, BottomRight puts the left edge at 2 - 0.9 = 1.1 and the top at -1 +
    // 0.5 = -0.5.
    const Case cases[] = {
        {TextAlignment::TopLeft, -2, 1},
        {TextAlignment::Center, -width / 2, height / 2},
        {TextAlignment::BottomRight, 2 - width, -1 + height},
    };
    for (const auto& c : cases) {
        label.SetAlignment(c.alignment);
        const platform::Rect r = label.TextBounds();
        EXPECT_NEAR(r.x, c.left, 0.01f) << platform::EnumToString(c.alignment);
        EXPECT_NEAR(r.YMax(), c.top, 0.01f) << platform::EnumToString(c.alignment);
    }
    // Every name with "Left" has its "Right" twin and back, so callers can mirror through names.
    for (auto alignment : platform::EnumValues<TextAlignment>()) {
        std::string name = platform::EnumToString(alignment);
        for (auto [from, to] : {std::pair<std::string, std::string>{"Left", "Right"}, {"Right", "Left"}}) {
            // Names with neither word in them have no twin and are passed over. For the rest one
            // word is swapped, so that "TopLeft" becomes "TopRight".
            if (auto at = name.find(from); at != std::string::npos) {
                std::string mirrored = name;
                mirrored.replace(at, from.size(), to);
                auto twin = platform::EnumFromName<TextAlignment>(mirrored);
                ASSERT_TRUE(twin) << mirrored;
                // Mirroring may change the side but not the height, so both twins must share their
                // vertical part.
                EXPECT_EQ(platform::VerticalOf(*twin), platform::VerticalOf(alignment));
            }
        }
    }
}

TEST_F(TextLabelTest, ThePictureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    auto& plain = Add("Cached");
    auto& tagged = Add("<color=#00FF00>Cached</color>");
    (void)w.Draw();
    (void)w.Draw();
    // Two frames but one picture: the second frame reuses what the first one made.
    EXPECT_EQ(plain.RasterCount(), 1u);
    EXPECT_EQ(tagged.RasterCount(), 1u);
    // Fading only changes how the picture is drawn.
    plain.SetAlpha(0.5f);
    tagged.SetAlpha(0.25f);
    plain.GetTransform().SetLocalScale({2, 2, 1});
    (void)w.Draw();
    EXPECT_EQ(plain.RasterCount(), 1u);
    EXPECT_EQ(tagged.RasterCount(), 1u);
    // The colour is baked in beside tag colours (and everywhere on a software renderer, as here).
    tagged.SetColor(Color{0, 0, 1, 0.25f});
    plain.SetColor(Color{1, 0, 0, 0.5f});
    (void)w.Draw();
    EXPECT_EQ(tagged.RasterCount(), 2u);
    EXPECT_EQ(plain.RasterCount(), 2u);
    plain.SetText("Changed");
    (void)w.Draw();
    EXPECT_EQ(plain.RasterCount(), 3u);
    plain.SetText("Changed");  // the same text again
    (void)w.Draw();
    EXPECT_EQ(plain.RasterCount(), 3u);
    // The limit is part of the picture, because hidden letters are left out when it is made, so
    // changing it costs a new one.
    plain.SetMaxVisibleCharacters(3);
    (void)w.Draw();
    EXPECT_EQ(plain.RasterCount(), 4u);
    EXPECT_EQ(tagged.RasterCount(), 2u);
}

TEST_F(TextLabelTest, ALabelWhollyOffTheScreenMakesNoPictureUntilItComesOn) {
    // The screen spans 12.8 x 7.2 units about the origin.
    auto& moved = Add("Season 12");
    moved.GetTransform().SetLocalPosition({30, 0, 0});
    auto& reference = Add("Season 12");
    const auto expected = DrawAlone(reference);
    // DrawAlone left just the reference active. Turning the others on and the reference off leaves
    // the far-away label as the standing one, so it takes part in every frame the loop draws.
    for (auto* other : labels_) other->GetGameObject().SetActive(true);
    reference.GetGameObject().SetActive(false);
    struct Case {
        const char* what;
        platform::Vec3 at;
        bool made;
    };
    // The edges lie at 6.4 across and 3.6 up and down. The label at 7.0 has its middle 0.6 past
    // the right edge, yet its left end reaches back on screen, and the one at -3.8 has its middle
    // 0.2 below the bottom edge. Such labels must be drawn, so a test on the middle point alone
    // would be wrong.
    const Case cases[] = {
        {"far right, along a strip", {30, 0, 0}, false},
        {"far left", {-30, 0, 0}, false},
        {"above", {0, 9, 0}, false},
        {"below", {0, -9, 0}, false},
        {"its left end just on at the right edge", {7.0f, 0, 0}, true},
        {"its top just on at the bottom edge", {0, -3.8f, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& label = Add("Season 12");
        label.GetTransform().SetLocalPosition(c.at);
        (void)w.Draw();
        EXPECT_EQ(label.RasterCount(), c.made ? 1u : 0u);
        // Switched off so that the final frame holds the moved label and nothing else; otherwise
        // it could not match the reference.
        label.GetGameObject().SetActive(false);
    }
    EXPECT_EQ(moved.RasterCount(), 0u);
    moved.GetTransform().SetLocalPosition({0, 0, 0});
    const auto drawn = w.Draw();
    EXPECT_EQ(moved.RasterCount(), 1u);
    ASSERT_TRUE(expected && drawn);
    // Compares the raw bytes of the whole frame. The length comes from one frame's pitch and
    // height, so both must have the same layout in memory, which holds as they are captured from
    // one window.
    EXPECT_EQ(SDL_memcmp(expected->Surface()->pixels, drawn->Surface()->pixels, static_cast<std::size_t>(drawn->Surface()->pitch) * drawn->Height()), 0)
        << "come on, it draws as one that was never off";
}

}  // namespace

// --- Texts that do not fit ---------------------------------------------------------------------------------

namespace {

struct LayoutFixture {
    // The store has to stay declared above the fonts: members are built in the order they are
    // declared, and the fonts are built from the store.
    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    platform::Fonts fonts{store};

    // Leaves the box unset, so a caller that wants wrapping or cutting fills it in afterwards. A
    // font that is not found becomes face 0 and does not stop the test.
    platform::TextLayoutInput Input(std::string_view text, std::string_view font = platform::Fonts::kRegular, int px = 40) {
        platform::TextLayoutInput in;
        in.text = text;
        in.face = fonts.Face(font).value_or(0);
        in.pixelSize = px;
        in.alignment = platform::HorizontalAlignment::Center;
        return in;
    }
};

// Joins the pieces with nothing between lines, so words on both sides of a wrap run together. That
// is enough for looking at the end of a text or at a single line.
std::string TextOf(const platform::TextLayoutResult& layout) {
    std::string s;
    for (const auto& line : layout.lines)
        for (const auto& p : line.pieces) s += p.utf8;
    return s;
}

// Adds whole phrases of 14 characters until the length is reached, so the result may be a little
// longer: asking for 5000 gives 358 phrases, or 5012 characters.
std::string Words(std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "Sea adventure ";
    return s;
}

}  // namespace

TEST(TextLayoutOverflow, TextPastItsBoxEndsInAnEllipsisInsideIt) {
    LayoutFixture f;
    struct Case {
        const char* what;
        std::string text;
        float boxWidth, boxHeight;
        bool wrap;
    };
    // The rows overflow in different ways: at spaces, inside a word, to the side, and downwards
    // through lines that are nearly all empty.
    const std::vector<Case> cases = {
        {"many words in a card title", Words(5000), 580, 130, true},
        {"one endless word", std::string(5000, 'w'), 580, 130, true},
        {"an unwrapped line", Words(5000), 580, 130, false},
        {"many short lines", std::string(2000, '\n') + "x", 580, 130, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = f.Input(c.text);
        in.boxWidth = c.boxWidth;
        in.boxHeight = c.boxHeight;
        in.wordWrap = c.wrap;
        const auto layout = platform::LayOutText(in, f.fonts);
        ASSERT_FALSE(layout.lines.empty());
        EXPECT_TRUE(layout.truncated);
        EXPECT_LE(layout.width, c.boxWidth + 0.5f);
        EXPECT_LE(layout.height, c.boxHeight + 0.5f);
        const std::string shown = TextOf(layout);
        // The ellipsis takes three bytes in UTF-8, so the last three bytes are the whole
        // character.
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    }
    // What fits is left alone.
    auto in = f.Input("Sea Adventures");
    in.boxWidth = 580;
    in.boxHeight = 130;
    const auto fits = platform::LayOutText(in, f.fonts);
    EXPECT_FALSE(fits.truncated);
    EXPECT_EQ(TextOf(fits), "Sea Adventures");
}

TEST(TextLayoutOverflow, AHostileTextCostsNoMoreThanAScreenful) {
    // Once hung the app for minutes with gigabytes of memory: a 200,000 character episode name.
    LayoutFixture f;
    const std::string word(200000, 'w');
    const std::string words = Words(200000);
    // Goes through pointers because a braced list of strings would copy both 200,000 character
    // texts.
    for (const std::string* text : {&word, &words}) {
        for (bool wrap : {true, false}) {
            auto in = f.Input(*text);
            in.wordWrap = wrap;
            // Zero means no limit on that side. With no box to stop them, the texts must be
            // stopped by the layout's own ceiling, which the width and height checks below name.
            in.boxWidth = wrap ? 580.0f : 0.0f;  // a wrapped label with no height, and a label with no box at all
            const auto layout = platform::LayOutText(in, f.fonts);
            EXPECT_TRUE(layout.truncated);
            EXPECT_LE(layout.width, platform::kMaxTextPixels + 0.5f);
            EXPECT_LE(layout.height, platform::kMaxTextPixels + 0.5f);
            const auto picture = platform::RasteriseText(layout, f.fonts, 1 << 30, std::nullopt, nullptr);
            ASSERT_TRUE(picture.texture);
            EXPECT_LE(picture.texture->Width() * picture.texture->Height(), 4200 * 4200);
        }
    }
    // Tags are searched a short way only: a text of "<" alone is still plain text.
    const std::string openers(100000, '<');
    auto in = f.Input(openers);
    in.boxWidth = 580;
    in.boxHeight = 130;
    // Each "<" could open a tag, so a search to the end of the text from every one would take time
    // growing with the square of its length.
    EXPECT_TRUE(platform::LayOutText(in, f.fonts).truncated);
}

TEST(TextLabelScale, AutoSizeFitsAtTheScaleTheTextIsDrawnAt) {
    // The menu's tabs once wrapped "Sea Adventures" as "Sea / Adventure / s" at these window sizes.
    struct Tab {
        Vec2 box;
        float max;
    };
    // The design size is 2048 by 1152. A window of 1280 by 720 is 0.625 of it both ways, while
    // 1024 by 768 is 0.5 across and about 0.667 down, so the sizes cover both the same shape and a
    // narrower one.
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{800, 600}, std::pair{1280, 720}}) {
        for (const Tab& tab : {Tab{{2.2f, 0.8f}, 34}, Tab{{2.3f, 0.84f}, 36}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(tab.max));
            // A new world for each combination, so no layout or picture made at another scale can
            // be reused.
            render_test::RenderWorld w(width, height);
            ASSERT_TRUE(w.window) << w.error;
            w.camera->SetDesignResolution(2048, 1152);
            w.camera->SetAutoScale(platform::AutoScale::FitVisible);
            auto& label = w.world.CreateObject("Tab").AddComponent<TextLabel>("Sea Adventures", std::string(platform::Fonts::kBold), tab.max);
            label.SetRectSize(tab.box);
            label.SetAutoSize(true);
            label.SetFontSizeMin(20);
            label.SetFontSizeMax(tab.max);
            (void)w.Draw();
            // This is the layout the frame really used, at the window's scale, so it has to be
            // read after the draw. Measuring the label without drawing would not show a wrap that
            // appears just at this scale.
            const auto* drawn = label.DrawnLayout();
            ASSERT_NE(drawn, nullptr);
            EXPECT_FALSE(drawn->brokeWords);
            EXPECT_FALSE(drawn->truncated);
            // Two lines are allowed, since the name may wrap at its space. A third would mean a
            // word had been split.
            EXPECT_LE(drawn->lines.size(), 2u);
            EXPECT_LE(drawn->width, drawn->alignWidth + 0.5f);
        }
    }
}

TEST(TextLayoutArabic, NoGlyphIsCutToTheLineBox) {
    // Reh, zain and waw reach below the line; a letter from a fallback font reaches further still.
    LayoutFixture f;
    // The text mixes Arabic and Latin letters and is laid out once with each kind of font leading,
    // so letters borrowed from another font are covered as well.
    for (std::string_view font : {platform::Fonts::kBold, platform::Fonts::kArabicBold}) {
        SCOPED_TRACE(font);
        auto in = f.Input("\u0627\u0644\u0645\u0637\u0631 \u0632\u0648 Hg", font, 44);
        const auto layout = platform::LayOutText(in, f.fonts);
        const auto picture = platform::RasteriseText(layout, f.fonts, 1 << 30, std::nullopt, nullptr);
        ASSERT_TRUE(picture.texture);
        // All the ink the font library draws for each piece reaches the picture.
        double expected = 0;
        for (const auto& line : layout.lines)
            for (const auto& piece : line.pieces) {
                TTF_Font* ttf = f.fonts.Get(piece.face, layout.pixelSize);
                ASSERT_NE(ttf, nullptr);
                // Direction and script are settings kept on the font object, which pieces of the
                // same face and size share. They are set again before each piece so that it is not
                // shaped with the settings of the one before.
                TTF_SetFontDirection(ttf, piece.shapeRightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                TTF_SetFontScriptName(ttf, piece.script.c_str());
                SDL_Surface* raw = TTF_RenderUTF8_Blended(ttf, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255});
                ASSERT_NE(raw, nullptr);
                // In this format alpha is the top byte of the pixel, so shifting by 24 gives the
                // ink. A pixel with alpha 128 adds about 0.5 to the sum.
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                for (int y = 0; y < argb->h; ++y)
                    for (int x = 0; x < argb->w; ++x)
                        expected += (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x] >> 24) / 255.0;
                SDL_FreeSurface(argb);
                SDL_FreeSurface(raw);
            }
        double drawn = 0;
        for (int y = 0; y < picture.texture->Height(); ++y)
            for (int x = 0; x < picture.texture->Width(); ++x) drawn += picture.texture->PixelAt(x, y).a;
        // The sums are compared, not the positions: cut-off ink would lower the drawn total. The
        // slack is 0.2 percent, so 10 in a total of 5000.
        EXPECT_NEAR(drawn, expected, expected * 0.002);
        // The picture may start above the line box and end below it, but must cover it whole. Its
        // top is measured from the top of the layout, so zero or less is at or above that edge.
        EXPECT_LE(picture.top, 0.0f);
        EXPECT_GE(picture.top + static_cast<float>(picture.texture->Height()), layout.height);
    }
}

TEST(TextLayoutArabic, LinesOfAFontWithTallMetricsStandAsCloseAsTheirLetters) {
    // The Arabic font declares room for stacked marks, twice its letters' height.
    LayoutFixture f;
    // The top of the second line serves as the distance between lines. If the text does not make
    // two lines the answer is 0, which fails the checks below.
    auto pitch = [&f](std::string_view text, std::string_view font) {
        auto in = f.Input(text, font, 40);
        const auto layout = platform::LayOutText(in, f.fonts);
        return layout.lines.size() == 2 ? layout.lines[1].top : 0.0f;
    };
    const float latin = pitch("Hello\nworld", platform::Fonts::kRegular);
    const float arabic = pitch("\u0645\u0631\u062D\u0628\u0627\n\u0623\u0647\u0644\u0627", platform::Fonts::kArabic);
    ASSERT_GT(latin, 0.0f);
    // With a Latin distance of 50 pixels the Arabic one must lie between 45 and 70; twice the
    // letters' height would go past that.
    EXPECT_LT(arabic, latin * 1.4f);
    EXPECT_GT(arabic, latin * 0.9f);
}
