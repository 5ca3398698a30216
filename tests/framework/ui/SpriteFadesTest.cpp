/*
 * Checks the helpers that fade alpha, colour, grayscale, visible text and gradients on sprites and
 * labels, and the universal sprites built over them. A helper given a positive time registers a
 * tween with the engine, which then writes to its target on each update; given no time it applies
 * the end value at once and returns no tween. The fixture holds one sprite, one label and one
 * engine, and Run() moves that engine by hand, so values can be compared at exact moments. The
 * same alpha and colour checks run over a table of helper families, which keeps their behaviour
 * alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/SpriteFades.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextLabel.h"
#include "platform/Texture.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using framework::Gradient;
using framework::PlainSpriteExtensions;
using framework::TextLabelExtensions;
using framework::ToolkitSpriteExtensions;
using platform::Color;
using platform::Renderable;
using platform::Tween;
using platform::TweenAction;
using platform::TweenEngine;

// Compares channel by channel with a small tolerance, because repeated 0.1 s steps add up rounding
// errors. `where` tells apart several checks in one test.
void ExpectColor(Color actual, Color expected, const std::string& where = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << where;
}

// The order of the members matters: the world reports errors into `errors`, which is declared
// before it and so outlives it, and the tweens are destroyed before the world that holds their
// targets.
class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        // Loading takes two steps: LoadScene queues the scene and this call makes it active, so
        // objects are created only afterwards.
        world.ProcessPendingSceneLoad();
        auto& object = world.CreateObject("Fader");
        sprite = &object.AddComponent<platform::Sprite>();
        label = &object.CreateChild("Title").AddComponent<platform::TextLabel>("Hello");
    }
    void TearDown() override { world.Shutdown(); }
    // Advances the tweens alone, in steps of 0.1 s.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest step, so a product such as 0.3 * 10 that falls just
        // short of 3 still gives three updates. Finer times than 0.1 s are rounded to whole steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) tweens.Update(0.1);
    }

    std::vector<std::string> errors;
    platform::World world{[this](std::string_view e) { errors.emplace_back(e); }};
    TweenEngine tweens;
    platform::Sprite* sprite = nullptr;
    platform::TextLabel* label = nullptr;
};

// Every alpha and colour form, over the renderable it drives.
struct FadeForm {
    // Both functions receive the sprite and the label, so helpers for either type fit one
    // signature; `onLabel` tells the test which of the two to inspect. An empty optional means
    // that no tween was started.
    const char* name;
    bool onLabel;
    std::function<std::optional<Tween>(TweenEngine&, platform::Sprite&, platform::TextLabel&, float, float, TweenAction)> alpha;
    std::function<std::optional<Tween>(TweenEngine&, platform::Sprite&, platform::TextLabel&, Color, float, TweenAction)> color;
};

// The generic lambdas leave the unused renderable unnamed, and the type of the one they pass on
// selects the overload. A new helper family needs only another row here to go through the three
// table-driven tests.
std::vector<FadeForm> Forms() {
    return {
        {"plain sprite", false,
         [](auto& e, auto& s, auto&, float a, float t, TweenAction cb) { return PlainSpriteExtensions::SetAlpha(e, s, a, t, cb); },
         [](auto& e, auto& s, auto&, Color c, float t, TweenAction cb) { return PlainSpriteExtensions::SetColor(e, s, c, t, cb); }},
        {"toolkit sprite", false,
         [](auto& e, auto& s, auto&, float a, float t, TweenAction cb) { return ToolkitSpriteExtensions::SetAlpha(e, s, a, t, cb); },
         [](auto& e, auto& s, auto&, Color c, float t, TweenAction cb) { return ToolkitSpriteExtensions::SetColor(e, s, c, t, cb); }},
        {"toolkit text mesh", true,
         [](auto& e, auto&, auto& l, float a, float t, TweenAction cb) { return ToolkitSpriteExtensions::SetAlpha(e, l, a, t, cb); },
         [](auto& e, auto&, auto& l, Color c, float t, TweenAction cb) { return ToolkitSpriteExtensions::SetColor(e, l, c, t, cb); }},
        {"text label", true,
         [](auto& e, auto&, auto& l, float a, float t, TweenAction cb) { return TextLabelExtensions::SetAlpha(e, l, a, t, cb); },
         [](auto& e, auto&, auto& l, Color c, float t, TweenAction cb) { return TextLabelExtensions::SetColor(e, l, c, t, cb); }},
    };
}

TEST_F(FadeTest, AlphaFadesLinearlyFromTheCurrentAlphaAndNeverTouchesTheOtherChannels) {
    for (const auto& form : Forms()) {
        SCOPED_TRACE(form.name);
        // One branch is cast to the shared base because a conditional expression needs a common
        // type, and Sprite and TextLabel are siblings.
        Renderable& target = form.onLabel ? static_cast<Renderable&>(*label) : *sprite;
        // Starts at 0.8 rather than 1 to show that the fade begins at the current alpha: half way
        // to 0 must be 0.4, not 0.5.
        target.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        int completions = 0;
        auto tween = form.alpha(tweens, *sprite, *label, 0.0f, 1.0f, [&] { ++completions; });
        ASSERT_TRUE(tween.has_value());
        // Creating the tween must not write to the target yet; the first change comes with an
        // update.
        ExpectColor(target.GetColor(), {0.2f, 0.4f, 0.6f, 0.8f}, "0 s");
        Run(0.5);
        ExpectColor(target.GetColor(), {0.2f, 0.4f, 0.6f, 0.4f}, "0.5 s");
        EXPECT_EQ(completions, 0);
        Run(0.5);
        ExpectColor(target.GetColor(), {0.2f, 0.4f, 0.6f, 0.0f}, "1 s");
        EXPECT_EQ(completions, 1);
        // The caller's tween value is only a reference to the running tween, and it reports not
        // alive once the end is reached.
        EXPECT_FALSE(tween->IsAlive());
    }
}

TEST_F(FadeTest, ColourTweensAllFourChannelsTogether) {
    for (const auto& form : Forms()) {
        SCOPED_TRACE(form.name);
        Renderable& target = form.onLabel ? static_cast<Renderable&>(*label) : *sprite;
        target.SetColor({0, 0, 0, 1});
        auto tween = form.color(tweens, *sprite, *label, {1, 0.5f, 0, 0}, 1.0f, {});
        ASSERT_TRUE(tween.has_value());
        Run(0.5);
        // Half way from (0, 0, 0, 1) to (1, 0.5, 0, 0) each channel has gone half its own
        // distance, alpha downwards while red and green rise.
        ExpectColor(target.GetColor(), {0.5f, 0.25f, 0, 0.5f});
        Run(0.5);
        ExpectColor(target.GetColor(), {1, 0.5f, 0, 0});
    }
}

TEST_F(FadeTest, NoTimeChangesAtOnceReturnsNothingAndCallsBack) {
    for (const auto& form : Forms()) {
        SCOPED_TRACE(form.name);
        Renderable& target = form.onLabel ? static_cast<Renderable&>(*label) : *sprite;
        target.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        int completions = 0;
        EXPECT_FALSE(form.alpha(tweens, *sprite, *label, 0.25f, 0.0f, [&] { ++completions; }).has_value());
        ExpectColor(target.GetColor(), {0.2f, 0.4f, 0.6f, 0.25f});
        // A negative time is treated like zero. The callback still runs, so callers may rely on it
        // whether or not a tween was made.
        EXPECT_FALSE(form.color(tweens, *sprite, *label, Color::Red(), -1.0f, [&] { ++completions; }).has_value());
        ExpectColor(target.GetColor(), Color::Red());
        EXPECT_EQ(completions, 2);
        // Nothing is left in the engine, so a later update cannot overwrite the value that was set
        // at once.
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

TEST_F(FadeTest, FadesAreKeyedByTheirTargetAndDieQuietlyWithIt) {
    int completions = 0;
    sprite->SetAlpha(1);
    (void)ToolkitSpriteExtensions::SetAlpha(tweens, *sprite, 0, 1, [&] { ++completions; });
    (void)TextLabelExtensions::SetAlpha(tweens, *label, 0, 1, [&] { ++completions; });
    Run(0.3);
    // The key is the address of the renderable: exactly one tween is removed, and the label's fade
    // goes on. The killed fade keeps the alpha it had reached, about 0.7 after 0.3 s, and does not
    // call back.
    EXPECT_EQ(tweens.KillTarget(sprite), 1);
    const float kept = sprite->GetColor().a;
    Run(1);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, kept);
    EXPECT_EQ(completions, 1);  // the label's fade alone

    auto& other = world.CreateObject("Gone").AddComponent<platform::TextLabel>("x");
    auto tween = TextLabelExtensions::SetAlpha(tweens, other, 0, 1, [&] { ++completions; });
    other.GetGameObject().Destroy();
    // Runs a world frame so that the destruction is carried out before the tweens move again.
    world.Frame(0.016);
    Run(1);  // must not write to the destroyed label
    EXPECT_FALSE(tween->IsAlive());
    // Still 1: a fade whose target has gone ends without its callback, so code that must run in
    // any case cannot depend on it.
    EXPECT_EQ(completions, 1);
}

// Starting a fade does not replace an earlier one on the same target. The short fade reaches 0
// after 0.5 s, the long one keeps writing until 1 s, and its end value of 0.5 remains.
TEST_F(FadeTest, TwoFadesOnOneTargetBothRunAndTheLaterFinishWins) {
    sprite->SetColor(Color::White());
    (void)PlainSpriteExtensions::SetAlpha(tweens, *sprite, 0.0f, 0.5f);
    (void)PlainSpriteExtensions::SetAlpha(tweens, *sprite, 0.5f, 1.0f);
    Run(1);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-4f);
}

TEST_F(FadeTest, GrayscaleTweensTheFactorOnlyOnTheGrayscaleMaterial) {
    // The factor lives in the material, so the sprite needs this material before the helper has
    // anything to animate.
    sprite->SetMaterial(platform::SpriteMaterial::Grayscale(0));
    int completions = 0;
    auto tween = PlainSpriteExtensions::SetGrayscale(tweens, *sprite, 1, 1, [&] { ++completions; });
    ASSERT_TRUE(tween.has_value());
    Run(0.5);
    EXPECT_NEAR(sprite->Material().GetFloat(platform::SpriteMaterial::kGrayscaleFactor), 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(sprite->Material().GetFloat(platform::SpriteMaterial::kGrayscaleFactor), 1);
    EXPECT_EQ(completions, 1);
    // Without a time the factor is written directly, here going back from 1 to 0.25.
    EXPECT_FALSE(PlainSpriteExtensions::SetGrayscale(tweens, *sprite, 0.25f, 0).has_value());
    EXPECT_FLOAT_EQ(sprite->Material().GetFloat(platform::SpriteMaterial::kGrayscaleFactor), 0.25f);
    EXPECT_TRUE(errors.empty());

    label->SetColor(Color::White());
    // The label's material has no such factor. The helper then starts no tween, does not add the
    // factor, and reports one error naming the object, "Title".
    EXPECT_FALSE(PlainSpriteExtensions::SetGrayscale(tweens, *label, 1, 1).has_value());
    EXPECT_FALSE(label->Material().HasFloat(platform::SpriteMaterial::kGrayscaleFactor));
    EXPECT_EQ(tweens.Count(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Title"), std::string::npos);
}

TEST_F(FadeTest, TypewriterShowsCountCharactersAfterTheTime) {
    label->SetText("Hello world");
    // The tween starts from the current count, so hiding all characters first makes it run from 0
    // to 10.
    label->SetMaxVisibleCharacters(0);
    int completions = 0;
    auto tween = TextLabelExtensions::SetMaxVisibleCharacters(tweens, *label, 10, 1, [&] { ++completions; });
    ASSERT_TRUE(tween.has_value());
    Run(0.5);
    // Half the time shows half of the ten requested characters. The text has eleven, so even at
    // the end the last one stays hidden.
    EXPECT_EQ(label->MaxVisibleCharacters(), 5);
    Run(0.5);
    EXPECT_EQ(label->MaxVisibleCharacters(), 10);
    EXPECT_EQ(completions, 1);
    // With no time the count is set at once, and it may also go down, here from 10 to 3.
    EXPECT_FALSE(TextLabelExtensions::SetMaxVisibleCharacters(tweens, *label, 3, 0, [&] { ++completions; }).has_value());
    EXPECT_EQ(label->MaxVisibleCharacters(), 3);
    EXPECT_EQ(completions, 2);
}

TEST_F(FadeTest, GradientSetsAFirstKeyAtZeroAtOnceAndSharesTheTimeBetweenTheRest) {
    // Key positions are fractions of the whole time: over 2 s the key at 0.5 is reached after 1 s
    // and the key at 1 after 2 s. The key at 0 leaves no time to tween, so its colour is set
    // before the first update.
    Gradient gradient{{{Color::White(), 0}, {Color::Red(), 0.5f}, {Color::Blue(), 1}}};
    label->SetColor(Color::Black());
    int completions = 0;
    auto sequence = TextLabelExtensions::SetGradientColor(tweens, *label, gradient, 2, [&] { ++completions; });
    ExpectColor(label->GetColor(), Color::White(), "at once");
    Run(1);
    ExpectColor(label->GetColor(), Color::Red(), "1 s");
    // The intermediate key does not call back; only the end of the whole sequence does.
    EXPECT_EQ(completions, 0);
    Run(1);
    ExpectColor(label->GetColor(), Color::Blue(), "2 s");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsAlive());
}

// A first key after 0 gets its own segment from the current colour: with a total of 1 s, black
// turns to the first colour in 0.2 s and the step to blue takes the other 0.8 s.
TEST_F(FadeTest, GradientWhoseFirstKeyIsLateTweensToItFirst) {
    const Color first{0.2f, 0.8f, 0.2f, 1};
    Gradient gradient{{{first, 0.2f}, {Color::Blue(), 1}}};
    label->SetColor(Color::Black());
    auto sequence = TextLabelExtensions::SetGradientColor(tweens, *label, gradient, 1);
    // The late first key does not lengthen the sequence: 0.2 s and 0.8 s add up to the requested
    // time.
    EXPECT_NEAR(sequence.Duration(), 1.0, 1e-6);
    ExpectColor(label->GetColor(), Color::Black(), "nothing at once");
    Run(0.2);
    ExpectColor(label->GetColor(), first, "0.2 s");
    Run(0.8);
    ExpectColor(label->GetColor(), Color::Blue(), "1 s");
}

TEST_F(FadeTest, KillingTheLabelsTweensStopsItsGradient) {
    Gradient gradient{{{Color::White(), 0}, {Color::Red(), 1}}};
    int completions = 0;
    auto sequence = TextLabelExtensions::SetGradientColor(tweens, *label, gradient, 1, [&] { ++completions; });
    Run(0.3);
    // Killing by label is enough to end the sequence, although the caller holds it as a separate
    // value. At least one is asked for, so the test does not depend on how many tweens make up a
    // gradient.
    EXPECT_GE(tweens.KillTarget(label), 1);
    Run(1);
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_EQ(completions, 0);
}

// Universal sprites.

std::shared_ptr<platform::SpriteAtlas> TestAtlas(const std::string& name) {
    // Two 2x2 pictures side by side fill the 4x2 texture, the second starting at x = 2.
    std::vector<platform::SpriteFrame> frames = {{"flag_en", 0, 0, 2, 2}, {"flag_ru", 2, 0, 2, 2}};
    return std::make_shared<platform::SpriteAtlas>(name, platform::Texture::Blank(4, 2), 100.0f, frames);
}

TEST_F(FadeTest, PlainUniversalSpriteSwitchesOnlyToPicturesOfItsList) {
    sprite->SetSprite("Menu", "flag_en");
    // The list pairs an atlas with a picture name. "flag_ru" occurs twice, so the order of the
    // list decides which atlas is used.
    auto& universal = world.ActiveScene()->GetContainer().InstantiateComponent<framework::PlainUniversalSprite>(
        sprite->GetGameObject(), std::vector<framework::SpritePicture>{{"Flags", "flag_ru"}, {"Other", "flag_ru"}});
    // A name missing from the list leaves both the atlas and the picture as they were.
    universal.SetSprite("flag_de");
    EXPECT_EQ(sprite->AtlasName(), "Menu");
    EXPECT_EQ(sprite->SpriteName(), "flag_en");
    universal.SetSprite("flag_ru");
    EXPECT_EQ(sprite->AtlasName(), "Flags");  // the first match
    EXPECT_EQ(sprite->SpriteName(), "flag_ru");
}

TEST_F(FadeTest, ToolkitUniversalSpriteSwitchesWithinItsOwnAtlas) {
    auto& sliced = world.CreateObject("Button").AddComponent<platform::SlicedSprite>();
    sliced.SetAtlas(TestAtlas("Flags"));
    (void)sliced.SetSprite("flag_en");
    auto& universal = world.CreateObject("Holder").AddComponent<framework::ToolkitUniversalSprite>();
    // The component sits on another object than the sprite it drives, so the target has to be
    // given explicitly.
    universal.SetTarget(&sliced);
    // An unknown name is ignored, and the picture already shown stays.
    universal.SetSprite("flag_xx");
    EXPECT_EQ(sliced.SpriteName(), "flag_en");
    universal.SetSprite("flag_ru");
    EXPECT_EQ(sliced.SpriteName(), "flag_ru");
}

TEST_F(FadeTest, UniversalSpritesFadeThroughTheInjectedEngineOrAtOnceWithoutOne) {
    platform::World project;
    // Binds the fixture's engine in this second world, so Run() also moves the fades started
    // there.
    project.SetProjectInstaller([this](platform::Container& c) { c.BindInstance(tweens); });
    project.RegisterScene("Test", [](platform::Scene&) {});
    ASSERT_TRUE(project.LoadScene("Test"));
    project.ProcessPendingSceneLoad();
    auto& object = project.CreateObject("Dim");
    auto& dim = object.AddComponent<platform::Sprite>();
    // Created through the container, which injects the engine. No target is set: the component
    // drives the sprite on its own object.
    auto& universal = project.ActiveScene()->GetContainer().InstantiateComponent<framework::ToolkitUniversalSprite>(object);
    universal.SetColor(Color{0, 0, 0, 0});
    auto fade = universal.SetAlpha(0.6f, 1);
    ASSERT_TRUE(fade.has_value());
    Run(0.5);
    // From alpha 0 to 0.6 in 1 s, half the time gives 0.3, and black stays black.
    ExpectColor(universal.GetColor(), {0, 0, 0, 0.3f});
    Run(0.5);
    ExpectColor(dim.GetColor(), {0, 0, 0, 0.6f});
    EXPECT_FALSE(universal.SetAlpha(0, 0).has_value());
    EXPECT_FLOAT_EQ(dim.GetColor().a, 0);
    // Shut down here, while the fixture's engine that it was bound to still exists.
    project.Shutdown();

    // Added directly instead of through the container, so no engine is injected. The requested
    // second is then ignored, and the colour applies at once with no tween returned.
    auto& plain = world.CreateObject("Plain").AddComponent<framework::PlainUniversalSprite>();
    plain.SetTarget(sprite);
    EXPECT_FALSE(plain.SetColor(Color::Green(), 1).has_value());  // no engine: at once
    ExpectColor(sprite->GetColor(), Color::Green());
}

}  // namespace
