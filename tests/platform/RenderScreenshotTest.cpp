// A whole scene drawn headless at 1280x720 and compared with the committed reference picture.
//
// The Arabic line is prepared the way the framework prepares it for a right-to-left label: the visual
// string (FriBiDi's log2vis with Arabic shaping, base direction right-to-left) read backwards. The label
// then draws it reversed, so the eye sees the visual string: joined letters, reading from the right.
//
// RENDER_UPDATE_REFERENCE=1 rewrites the reference from this run.

#include <fribidi.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/ProgressBar.h"
#include "platform/Screenshot.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"

namespace {

using platform::Color;
using platform::SlicedSprite;
using platform::Sprite;
using platform::TextAlignment;
using platform::TextLabel;
using platform::Vec2;
using platform::Vec3;

// Takes UTF-8 text in reading order and returns UTF-8 ready for a label with right-to-left
// switched on. Using it on a label without that setting would show the line backwards.
std::string PreparedRightToLeft(std::string_view logical) {
    const std::u32string text = platform::DecodeUtf8(logical);
    std::vector<FriBidiChar> in(text.begin(), text.end()), visual(text.size() + 1, 0);
    // Passed by pointer because FriBidi can write the resolved direction back into it.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // The three null arguments are the position maps and embedding levels, which are not needed
    // here.
    fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, visual.data(), nullptr, nullptr, nullptr);
    std::string prepared;
    // The index is tested before it is decremented, so the body sees size - 1 down to 0, an empty
    // text skips the loop, and the extra slot at the end of visual is not read.
    for (std::size_t i = in.size(); i-- > 0;) platform::AppendUtf8(prepared, visual[i]);
    return prepared;
}

// The world keeps the object; the returned reference lets the caller change font, box or alignment
// afterwards. Sorting order 2 is set so that text lies above the panel it shares a place with.
TextLabel& AddLabel(platform::World& world, const char* name, Vec3 at, std::string text, float size, Color color) {
    auto& object = world.CreateObject(name);
    object.GetTransform().SetLocalPosition(at);
    auto& label = object.AddComponent<TextLabel>(std::move(text), std::string(platform::Fonts::kRegular), size);
    label.SetColor(color);
    label.SetSortingOrder(2);
    return label;
}

// Fills the world with a fixed scene for both the reference comparison and the window comparison.
// A visible change to a position, text, colour or order here calls for a rewritten reference
// picture, while the window test draws the scene twice and compares the results with each other.
void BuildScene(render_test::RenderWorld& w) {
    auto& world = w.world;
    // Colour bytes run red, green, blue, alpha from the highest down, so the final FF is full
    // opacity.
    w.camera->SetClearColor(0x87CEEBFFu);

    auto& circle = world.CreateObject("Circle");
    circle.GetTransform().SetLocalPosition({-4.6f, 2.1f, 0});
    circle.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    circle.AddComponent<Sprite>("Test", "circle");

    auto& grey = world.CreateObject("GreyCircle");
    grey.GetTransform().SetLocalPosition({-3.0f, 2.1f, 0});
    auto& greySprite = grey.AddComponent<Sprite>("Test", "circle");
    // Same frame as the first circle, so the two differ by the material and the scale.
    greySprite.SetMaterial(platform::SpriteMaterial::Grayscale(1.0f));

    auto& star = world.CreateObject("Star");
    star.GetTransform().SetLocalPosition({-1.8f, 2.1f, 0});
    star.GetTransform().SetLocalEulerAngles({0, 0, 20});
    star.AddComponent<Sprite>("Test", "star").SetColor(Color{1, 1, 1, 0.8f});

    auto& panel = world.CreateObject("Panel");
    panel.GetTransform().SetLocalPosition({2.9f, 1.0f, 0});
    panel.AddComponent<SlicedSprite>("Test", "panel", Vec2{560, 330});

    AddLabel(world, "English", {2.9f, 2.1f, 0}, "Hello, cartoons!", 40, Color::FromRgba32(30, 30, 90));
    AddLabel(world, "Russian", {2.9f, 1.2f, 0}, "Привет, мультики!", 40, Color::FromRgba32(140, 20, 20));
    auto& arabic = AddLabel(world, "Arabic", {2.9f, 0.3f, 0}, PreparedRightToLeft("مرحبا بالأطفال"), 44, Color::FromRgba32(10, 100, 30));
    // Replaces the regular font that AddLabel chose for this line.
    arabic.SetFont(std::string(platform::Fonts::kArabic));
    arabic.SetRightToLeft(true);
    arabic.SetRectSize({5.0f, 0.8f});
    arabic.SetAlignment(TextAlignment::Right);

    auto& tagged = AddLabel(world, "Tagged", {-3.4f, 0.3f, 0}, "Tap <sprite name=\"star\"> to <color=#D01010>play</color>", 36, Color::Black());
    // The sprite tag in the text gives only a frame name, so the label needs an atlas in which to
    // look up star.
    tagged.SetSpriteAtlas("Test");

    auto& wrapped = AddLabel(world, "Wrapped", {-3.4f, -0.8f, 0}, "A long line of text that wraps inside its box", 28, Color::FromRgba32(60, 0, 90));
    // The 4 unit width is what forces this line to wrap; the text has no line breaks of its own.
    wrapped.SetRectSize({4.0f, 1.2f});
    wrapped.SetAlignment(TextAlignment::TopLeft);

    auto& button = world.CreateObject("Button");
    button.GetTransform().SetLocalPosition({-3.4f, -2.5f, 0});
    button.AddComponent<SlicedSprite>("Test", "button", Vec2{360, 110});
    // A child with no position of its own sits at the button's origin and would move along with
    // it. Order 1 is set to lift the caption over the button's art.
    auto& caption = button.CreateChild("Caption");
    auto& captionLabel = caption.AddComponent<TextLabel>("Play", std::string(platform::Fonts::kBold), 44);
    captionLabel.SetSortingOrder(1);

    auto& bar = world.CreateObject("Progress");
    bar.GetTransform().SetLocalPosition({2.9f, -2.5f, 0});
    platform::ProgressBar::Create(bar, "Test", "bar_bg", "bar_fill", 500, 48).SetValue(0.6f);
}

// Draws the scene once, then either rewrites the reference or compares with it. The comparison
// allows small differences, so the drawing need not match the stored picture bit for bit.
TEST(RenderScreenshotTest, SceneMatchesTheReferencePicture) {
    render_test::RenderWorld w;
    ASSERT_TRUE(w.window) << w.error;
    BuildScene(w);
    auto frame = w.Draw();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 1280);
    ASSERT_EQ(frame->Height(), 720);

    const std::filesystem::path reference = std::filesystem::path(APP_TEST_DATA) / "render" / "scene_1280x720.png";
    const char* update = std::getenv("RENDER_UPDATE_REFERENCE");
    // Only the exact value 1 rewrites the picture; an unset variable, 0 or any other text runs the
    // comparison.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(frame->SavePng(reference));
        // Ends the test here, so a rewriting run is reported as skipped and not as a passed
        // comparison.
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    auto expected = platform::Texture::Load(reference);
    ASSERT_TRUE(expected) << "no reference picture at " << reference << " (run with RENDER_UPDATE_REFERENCE=1)";

    const auto diff = platform::Screenshot::Compare(*frame, *expected, 24);
    // These limits repeat the expectations below; keep them equal, or a failing run may leave no
    // pictures. A fraction of 0.004 of 1280 * 720 = 921600 pixels allows up to 3686 differing
    // pixels.
    if (diff.meanAbsoluteDifference > 1.0 || diff.differingPixelFraction > 0.004) {
        // Left beside the test binary for a look.
        (void)frame->SavePng("render_scene_actual.png");
        if (auto image = platform::Screenshot::DifferenceImage(*frame, *expected)) (void)image->SavePng("render_scene_difference.png");
    }
    EXPECT_TRUE(diff.sameSize);
    EXPECT_LE(diff.meanAbsoluteDifference, 1.0);
    EXPECT_LE(diff.differingPixelFraction, 0.004);
}

// A real window on the offscreen video driver with the software renderer draws the same pixels.
TEST(RenderScreenshotTest, WindowedSoftwareRendererMatchesHeadless) {
    render_test::RenderWorld headless;
    ASSERT_TRUE(headless.window) << headless.error;
    BuildScene(headless);
    // Read first, as the picture the windowed run has to reproduce.
    auto expected = headless.Draw();

    render_test::RenderWorld windowed;
    platform::WindowOptions options;
    options.softwareOnly = true;
    options.vsync = false;
#if defined(__SANITIZE_ADDRESS__)
    // The video driver loads libraries that keep what they allocate until the process ends.
    __lsan::ScopedDisabler videoDriverAllocations;
#endif
    auto opened = platform::Window::Open(options);
    // A machine that cannot open a window skips the test and reports the reason.
    if (!opened.window) GTEST_SKIP() << "no video driver here: " << opened.error;
    // The renderer was built on the old window, so it goes before the next line replaces that
    // window. The new window is then attached to the world, and a new renderer is built on it with
    // the same fonts and collections.
    windowed.renderer.reset();
    windowed.window = std::move(opened.window);
    windowed.window->Attach(windowed.world);
    windowed.renderer = std::make_unique<platform::RenderSystem>(*windowed.window, windowed.fonts.get(), windowed.collections.get());
    ASSERT_EQ(windowed.window->DrawableWidth(), 1280);
    BuildScene(windowed);
    auto frame = windowed.Draw();
    ASSERT_TRUE(frame);
    windowed.window->Present();
    const auto diff = platform::Screenshot::Compare(*frame, *expected);
    // No tolerance here, unlike the reference test: a single channel off by one fails.
    EXPECT_EQ(diff.maxChannelDifference, 0) << "on " << windowed.window->RendererName();
}

// The same frame whether it is read through the window or saved as a screenshot file.
TEST(RenderScreenshotTest, SavedScreenshotHoldsTheCurrentFrame) {
    render_test::RenderWorld w(320, 200);
    ASSERT_TRUE(w.window) << w.error;
    w.camera->SetClearColor(0x336699FFu);
    // Update and Render are called directly, so the frame stays in the window for Save to read.
    w.world.Update(1.0 / 60.0);
    w.renderer->Render(w.world);
    // The test does not create the shots folder itself, so Save has to manage when the parent
    // folder is not there.
    const auto file = w.folder.Path() / "shots" / "frame.png";
    std::string error;
    ASSERT_TRUE(platform::Screenshot::Save(*w.window, file, &error)) << error;
    auto saved = platform::Texture::Load(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 320);
    EXPECT_EQ(saved->Height(), 200);
    // The middle of a 320 by 200 picture. Nothing was added to the scene, so the pixel must hold
    // the clear colour, with red from the highest byte, 0x33.
    const Color c = saved->PixelAt(160, 100);
    EXPECT_EQ(Color::ChannelByte(c.r), 0x33);
    EXPECT_EQ(Color::ChannelByte(c.g), 0x66);
    EXPECT_EQ(Color::ChannelByte(c.b), 0x99);
}

}  // namespace
