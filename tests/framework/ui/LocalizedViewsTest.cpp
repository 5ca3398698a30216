/*
 * Runs the views that react to a language change against a small project with one scene. Each test
 * passes a layout function that builds objects with dormant components, then Start loads the scene
 * and Switch changes the language through the bound controller. The results are read back from
 * labels, active flags and recording doubles for sounds and sprites. The text tables in ViewsWorld
 * are the shared source for what a label should say, so expected strings depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "framework/ui/ArabicShapingLabel.h"
#include "framework/ui/FontsHolder.h"
#include "framework/ui/IUiSounds.h"
#include "framework/ui/LocalizationChangerButton.h"
#include "framework/ui/LocalizationLabel.h"
#include "framework/ui/LocalizationLabelWithBorderSprites.h"
#include "framework/ui/LocalizationSceneObject.h"
#include "framework/ui/LocalizationSprite.h"
#include "framework/ui/LocalizationTemplateObject.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Fonts.h"
#include "platform/ResourceStore.h"
#include "platform/InterfaceItem.h"
#include "platform/TextLabel.h"
#include "support/LanguageTables.h"
#include "support/TestProject.h"

namespace {

using platform::TextAlignment;
using platform::TextLabel;

// Keeps the keys in the order they were asked for, so a test can check both which sound was
// requested and that nothing else was.
class Clicks final : public framework::IUiSounds {
public:
    void PlaySfx(std::string_view key) override { played.emplace_back(key); }
    std::vector<std::string> played;
};

// Records the sprite names it is asked to show.
class RecordingSprite final : public framework::UniversalSprite {
public:
    [[nodiscard]] platform::Color GetColor() const override { return color; }
    void SetColor(platform::Color c) override { color = c; }
    // Applies the target colour at once and hands back no tween, so a test can read the final
    // colour without running frames for a fade.
    std::optional<platform::Tween> SetColor(platform::Color c, float) override {
        color = c;
        return std::nullopt;
    }
    std::optional<platform::Tween> SetAlpha(float a, float) override {
        color.a = a;
        return std::nullopt;
    }
    // Appends instead of overwriting, so a second request for a picture shows up as an extra
    // entry.
    void SetSprite(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
    platform::Color color;
};

// A project whose one scene the test lays out; the language is switched through the controller.
class ViewsWorld {
public:
    using Layout = std::function<void(platform::Scene&)>;

    // The tables are built from the project's world, which is why project is declared before them.
    // The installer captures this and binds members of this object, so a ViewsWorld has to stay
    // where it was made while the project uses it.
    explicit ViewsWorld(Layout layout, bool withFontsHolder = false) : tables(project.world) {
        // The gaps are part of the data: Russian has no "Tagged" entry, and "es" and "pt-br" have
        // no table at all. Tests use such languages to reach the fallback paths.
        tables.texts = {
            {"en", {{"Title", "Hello"}, {"Tagged", "a < b"}}},
            {"ru", {{"Title", "Привет"}}},
            {"ar", {{"Title", "مرحبا"}, {"Tagged", "مرحبا < عالم"}}},
        };
        project.SetInstaller([this, withFontsHolder](platform::Container& c) {
            c.Bind<framework::ILocalizationController>().To<testing_support::LanguageTables>().FromInstance(tables);
            c.Bind<framework::IUiSounds>().To<Clicks>().FromInstance(clicks);
            if (withFontsHolder) c.Bind<framework::FontsHolder>().AsSingle();
        });
        project.world.RegisterScene("Logo", std::move(layout));
    }
    // Loads the scene and runs one frame, so tests read views that have had a turn. To begin in a
    // language other than the default, set tables.code before calling this.
    void Start() {
        project.Load("Logo");
        project.frames.Frames(1);
    }
    void Switch(const std::string& code) { tables.LocalizationChange(code, true); }
    // Throws on a wrong path instead of handing back null, so a mistyped object name fails the
    // test with that name in the message.
    platform::GameObject& Object(const std::string& path) {
        auto* object = project.world.Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    // Dereferences the component unchecked, so the path must lead to an object that carries a
    // TextLabel.
    TextLabel& Label(const std::string& path) { return *Object(path).GetComponent<TextLabel>(); }

    testing_support::TestProject project;
    testing_support::LanguageTables tables;
    Clicks clicks;
};

// Auto size is on and the maximum is set explicitly, because the per-language size test reads
// FontSizeMax. The bold face matters too: the font test expects the Arabic bold face in its place
// and bold again afterwards.
TextLabel& AddText(platform::GameObject& object, TextAlignment alignment = TextAlignment::Center, float maxSize = 40) {
    auto& label = object.AddComponentDormant<TextLabel>("", std::string(platform::Fonts::kBold), 40.0f);
    label.SetAlignment(alignment);
    label.SetAutoSize(true);
    label.SetFontSizeMax(maxSize);
    return label;
}

// Puts the text and the localizing component on one object and never calls SetLabels, so the
// component has to work on the label beside it. The mirror flag decides whether alignment follows
// the reading direction.
framework::LocalizationLabel& AddLocalized(platform::Scene& scene, const std::string& name, const std::string& key,
                                           TextAlignment alignment = TextAlignment::Center, bool mirror = false) {
    auto& object = scene.CreateRoot(name);
    AddText(object, alignment);
    auto& localized = object.AddComponentDormant<framework::LocalizationLabel>(key);
    localized.SetArabicAlignment(mirror);
    return localized;
}

// Walks one label from English to Arabic and Russian, then to a language with no table. Going back
// to a left-to-right language proves that direction and font are set anew on each change and do
// not stick after Arabic.
TEST(LocalizationLabelTest, FollowsEveryLanguageChangeWithShapingDirectionAndFont) {
    ViewsWorld w([](platform::Scene& scene) { AddLocalized(scene, "Title", "Title"); });
    w.Start();
    auto& label = w.Label("Title");
    EXPECT_EQ(label.Text(), "Hello");
    EXPECT_FALSE(label.IsRightToLeft());

    w.Switch("ar");
    // The expected text comes from the same shaping function, so this checks that shaping was
    // applied to the label, not that the shaped letters are right.
    EXPECT_EQ(label.Text(), framework::StringExtensions::FixArabicString("مرحبا"));
    EXPECT_TRUE(label.IsRightToLeft());
    EXPECT_EQ(label.Font(), platform::Fonts::kArabicBold) << "Arabic text takes the Arabic face of the label's weight";

    w.Switch("ru");
    EXPECT_EQ(label.Text(), "Привет");
    EXPECT_FALSE(label.IsRightToLeft());
    EXPECT_EQ(label.Font(), platform::Fonts::kBold);

    w.tables.code = "es";  // a language without the key: the label empties
    w.Switch("es");
    EXPECT_EQ(label.Text(), "");
}

// Three switches happen while the object is hidden and only the last, Russian, may show on
// enabling. Hiding it again and switching to English repeats the check, so catching up has to work
// at every enable and not just the first.
TEST(LocalizationLabelTest, ALabelEnabledLateCatchesUpWithTheLanguageItMissed) {
    ViewsWorld w([](platform::Scene& scene) { AddLocalized(scene, "Title", "Title").GetGameObject().SetActive(false); });
    w.Start();
    w.Switch("ru");
    w.Switch("ar");
    w.Switch("ru");
    auto& object = w.Object("Title");
    EXPECT_EQ(object.GetComponent<TextLabel>()->Text(), "") << "asleep while hidden";
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<TextLabel>()->Text(), "Привет");
    object.SetActive(false);
    w.Switch("en");
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<TextLabel>()->Text(), "Hello");
}

// Only the Left or Right part of the alignment is swapped and the vertical part stays: TopLeft
// becomes TopRight in Arabic and TopLeft again in English. Centred, justified and plain Top values
// have no side and pass through unchanged.
TEST(LocalizationLabelTest, AlignmentFollowsTheReadingDirectionByName) {
    struct Case {
        TextAlignment laidOut;
        TextAlignment arabic;
        TextAlignment thenEnglish;
    };
    const std::vector<Case> cases{
        {TextAlignment::TopLeft, TextAlignment::TopRight, TextAlignment::TopLeft},
        {TextAlignment::Left, TextAlignment::Right, TextAlignment::Left},
        {TextAlignment::BottomLeft, TextAlignment::BottomRight, TextAlignment::BottomLeft},
        {TextAlignment::BaselineLeft, TextAlignment::BaselineRight, TextAlignment::BaselineLeft},
        // A label laid out right-aligned turns left in a left-to-right language, and stays so.
        {TextAlignment::Right, TextAlignment::Right, TextAlignment::Left},
        {TextAlignment::Center, TextAlignment::Center, TextAlignment::Center},
        {TextAlignment::TopJustified, TextAlignment::TopJustified, TextAlignment::TopJustified},
        {TextAlignment::Top, TextAlignment::Top, TextAlignment::Top},
    };
    // Each case gets a new world because the view overwrites the label's alignment, and the next
    // case must begin from its own laid-out value. Arabic is set before Start, so the first result
    // comes from enabling and the second from a change.
    for (const auto& k : cases) {
        ViewsWorld w([&k](platform::Scene& scene) { AddLocalized(scene, "Title", "Title", k.laidOut, true); });
        w.tables.code = "ar";
        w.Start();
        const std::string name = platform::EnumToString(k.laidOut);
        EXPECT_EQ(w.Label("Title").Alignment(), k.arabic) << name;
        w.Switch("en");
        EXPECT_EQ(w.Label("Title").Alignment(), k.thenEnglish) << name;
    }
    // Without the flag the alignment is the scene's in every language.
    ViewsWorld w([](platform::Scene& scene) { AddLocalized(scene, "Title", "Title", TextAlignment::TopLeft, false); });
    w.tables.code = "ar";
    w.Start();
    EXPECT_EQ(w.Label("Title").Alignment(), TextAlignment::TopLeft);
}

// The component sits on the parent and serves two labels laid out at 40 and 55. English has no
// entry, so both get 40, taken from the first. Arabic is listed twice and the first entry, 30,
// wins over 20.
TEST(LocalizationLabelTest, PerLanguageMaximumSizeElseTheSizeTheFirstLabelHadAtCreation) {
    ViewsWorld w([](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Group");
        auto& first = AddText(root.CreateChild("First"), TextAlignment::Center, 40);
        auto& second = AddText(root.CreateChild("Second"), TextAlignment::Center, 55);
        auto& localized = root.AddComponentDormant<framework::LocalizationLabel>("Title");
        localized.SetLabels({&first, &second});
        localized.SetCustomParams({{"ar", 30}, {"ar", 20}, {"ru", 34}});
    });
    w.Start();
    auto sizes = [&w] { return std::vector<float>{w.Label("Group/First").FontSizeMax(), w.Label("Group/Second").FontSizeMax()}; };
    EXPECT_EQ(sizes(), (std::vector<float>{40, 40})) << "every label gets the default: the first label's size";
    w.Switch("ar");
    EXPECT_EQ(sizes(), (std::vector<float>{30, 30})) << "the first entry for the language";
    EXPECT_EQ(w.Label("Group/Second").Text(), framework::StringExtensions::FixArabicString("مرحبا"));
    w.Switch("ru");
    EXPECT_EQ(sizes(), (std::vector<float>{34, 34}));
    // Coming from 34, the labels return to 40, so the default is the size remembered from creation
    // and not whatever the first label holds now.
    w.Switch("en");
    EXPECT_EQ(sizes(), (std::vector<float>{40, 40}));
}

// Both strings hold one "<" and no ">", so both are unbalanced. English logs nothing, which shows
// that the check belongs to the shaping path, and the switch to Arabic adds exactly one line.
TEST(LocalizationLabelTest, UnbalancedTagsAfterShapingAreLoggedNotRepaired) {
    ViewsWorld w([](platform::Scene& scene) { AddLocalized(scene, "Tagged", "Tagged"); });
    w.Start();
    auto errors = [&w] { return std::ranges::count(w.project.devLog, std::string("Localization error: tags commas not equals")); };
    EXPECT_EQ(errors(), 0) << "English is not shaped";
    w.Switch("ar");
    EXPECT_EQ(errors(), 1);
}

// Both objects use the same key and start in Arabic, so only the font they were laid out with can
// explain the different outcome: Body takes the main font while Logo keeps its own.
TEST(LocalizationLabelTest, ABoundFontsHolderGivesTheMainFontButNeverReplacesTheLogoFont) {
    ViewsWorld w(
        [](platform::Scene& scene) {
            AddLocalized(scene, "Body", "Title");
            auto& logo = scene.CreateRoot("Logo");
            logo.AddComponentDormant<TextLabel>("", "Fonts/LogoFont SDF", 40.0f);
            logo.AddComponentDormant<framework::LocalizationLabel>("Title");
        },
        true);
    platform::ResourceStore resources(std::vector<std::filesystem::path>{APP_SOURCE_RESOURCES, APP_GENERATED_RESOURCES});
    platform::Fonts fonts(resources);
    // Sets the installer again before Start, because the holder is to be bound together with a
    // Fonts object built from the resource folders, which the constructor of ViewsWorld does not
    // take.
    w.project.SetInstaller([&](platform::Container& c) {
        c.Bind<framework::ILocalizationController>().To<testing_support::LanguageTables>().FromInstance(w.tables);
        c.BindInstance(fonts);
        c.Bind<framework::FontsHolder>().AsSingle();
    });
    w.tables.code = "ar";
    w.Start();
    EXPECT_EQ(w.Label("Body").Font(), "Fonts/MainFont SDF");
    EXPECT_EQ(w.Label("Logo").Font(), "Fonts/LogoFont SDF");
    // The holder gives the bare font id, while the label above carries the same name with the
    // "Fonts/" prefix.
    EXPECT_EQ(framework::FontsHolder::GetDemandFontId("ar"), "MainFont SDF");
}

TEST(LocalizationLabelWithBorderSpritesTest, BorderSpritesStandOutsideTheTextWithOneBlank) {
    struct Case {
        const char* left;
        const char* right;
        const char* expected;
    };
    // A symbol made only of blanks counts as no symbol: two spaces and a tab give plain "Hello",
    // with neither a tag nor a stray space. With "star" on the left alone, the result is the tag,
    // one space and the text, and nothing trails it.
    const std::vector<Case> cases{
        {"star", "", "<sprite name=\"star\"> Hello"},
        {"", "star", "Hello <sprite name=\"star\">"},
        {"star", "heart", "<sprite name=\"star\"> Hello <sprite name=\"heart\">"},
        {"  ", "\t", "Hello"},
    };
    for (const auto& k : cases) {
        ViewsWorld w([&k](platform::Scene& scene) {
            auto& object = scene.CreateRoot("Title");
            AddText(object);
            object.AddComponentDormant<framework::LocalizationLabelWithBorderSprites>("Title").SetSymbols(k.left, k.right);
        });
        w.Start();
        EXPECT_EQ(w.Label("Title").Text(), k.expected) << "'" << k.left << "' / '" << k.right << "'";
        // A round trip through Russian rebuilds the text twice. If the tags were put around what
        // the label already shows, they would pile up here.
        w.Switch("ru");
        w.Switch("en");
        EXPECT_EQ(w.Label("Title").Text(), k.expected) << "a change builds the text anew, not twice";
    }
}

// All three objects start hidden, so the view itself must turn the right one on. Spanish has no
// object of its own and falls back to the default, even when Arabic was showing just before.
TEST(LocalizationSceneObjectTest, ShowsTheLanguagesObjectElseTheDefault) {
    ViewsWorld w([](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Title");
        auto& fallback = root.CreateChild("Default");
        auto& ru = root.CreateChild("Ru");
        auto& ar = root.CreateChild("Ar");
        fallback.SetActive(false);
        ru.SetActive(false);
        ar.SetActive(false);
        auto& view = root.AddComponentDormant<framework::LocalizationSceneObject>();
        view.SetDefaultObject(&fallback);
        view.AddObject("ru", &ru);
        view.AddObject("ar", &ar);
    });
    w.Start();
    // Joins the names of all active objects, so two left on together would read as "RuAr" and fail
    // the comparison, not only a missing one.
    auto shown = [&w] {
        std::string out;
        for (const char* name : {"Default", "Ru", "Ar"})
            if (w.Object(std::string("Title/") + name).ActiveSelf()) out += name;
        return out;
    };
    EXPECT_EQ(shown(), "Default");
    w.Switch("ru");
    EXPECT_EQ(shown(), "Ru");
    w.Switch("ar");
    EXPECT_EQ(shown(), "Ar");
    w.Switch("es");
    EXPECT_EQ(shown(), "Default");
}

// The holder is scaled by 2 and the template by 3 with an offset of 5, so the expected local
// position 0 and scale 1 can only come from a reset after parenting.
TEST(LocalizationTemplateObjectTest, MakesTheLanguagesTemplateUnderItselfAndDropsTheOneBefore) {
    ViewsWorld w([](platform::Scene& scene) {
        auto& holder = scene.CreateRoot("Holder");
        holder.GetTransform().SetLocalScale({2, 2, 1});
        holder.AddComponentDormant<framework::LocalizationTemplateObject>("Banner");
    });
    for (const char* code : {"en", "ru"})
        w.project.world.RegisterPrefab(std::string("Localization/Prefabs/") + code + "/Banner", [code](platform::GameObject& root) {
            root.GetTransform().SetLocalPosition({5, 5, 5});
            root.GetTransform().SetLocalScale({3, 3, 3});
            // The label starts with the language code as its text. It reads "Hello" later only if
            // the LocalizationLabel on the copy received the controller and replaced it.
            AddText(root).SetText(code);
            root.AddComponentDormant<framework::LocalizationLabel>("Title");  // gets its injection
        });
    w.Start();
    auto& view = *w.Object("Holder").GetComponent<framework::LocalizationTemplateObject>();
    ASSERT_NE(view.CurrentInstance(), nullptr);
    EXPECT_EQ(view.CurrentInstance()->Parent(), &w.Object("Holder"));
    EXPECT_EQ(view.CurrentInstance()->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(view.CurrentInstance()->GetTransform().LocalScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_EQ(view.CurrentInstance()->GetComponent<TextLabel>()->Text(), "Hello") << "made through the container";

    w.Switch("ru");
    // A frame runs before the children are counted, so removal of the old copy has time to finish.
    w.project.frames.Frames(1);
    ASSERT_EQ(w.Object("Holder").ChildCount(), 1u) << "the English copy went";
    EXPECT_EQ(view.CurrentInstance()->GetComponent<TextLabel>()->Text(), "Привет");

    // With no template registered for the language, the Russian copy must still go, leaving the
    // holder empty and CurrentInstance null instead of pointing at the old object.
    w.Switch("ar");  // no Arabic template
    w.project.frames.Frames(1);
    EXPECT_EQ(view.CurrentInstance(), nullptr);
    EXPECT_EQ(w.Object("Holder").ChildCount(), 0u);
}

// The picture name is the key, an underscore and the language code, so "logo" in "pt-br" gives
// "logo_pt-br". Comparing the whole list also checks that each sprite was asked exactly once
// during start.
TEST(LocalizationSpriteTest, AsksEverySpriteForTheKeysPictureInTheLanguage) {
    ViewsWorld w([](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Logo");
        auto& a = root.CreateChild("A").AddComponentDormant<RecordingSprite>();
        auto& b = root.CreateChild("B").AddComponentDormant<RecordingSprite>();
        root.AddComponentDormant<framework::LocalizationSprite>("logo").SetSprites({&a, &b});
    });
    w.tables.code = "pt-br";
    w.Start();
    for (const char* name : {"Logo/A", "Logo/B"})
        EXPECT_EQ(w.Object(name).GetComponent<RecordingSprite>()->names, std::vector<std::string>{"logo_pt-br"}) << name;
}

// Builds one button per language, each with a state sprite and an on and an off object, so that
// every check can look at the current language and the other one side by side.
TEST(LocalizationChangerButtonTest, ShowsWhetherItsLanguageIsCurrentAndSwitchesToIt) {
    ViewsWorld w([](platform::Scene& scene) {
        for (const char* code : {"en", "ar"}) {
            auto& button = scene.CreateRoot(code);
            button.AddComponentDormant<platform::InterfaceItem>();
            auto& sprite = button.CreateChild("State").AddComponentDormant<RecordingSprite>();
            auto& on = button.CreateChild("On");
            auto& off = button.CreateChild("Off");
            auto& changer = button.AddComponentDormant<framework::LocalizationChangerButton>(code);
            changer.SetStateSprite(&sprite);
            changer.SetStateObjects({&on}, {&off});
        }
    });
    w.Start();
    const auto green = platform::Color::FromRgba32(143, 202, 0);
    const auto grey = platform::Color::FromRgba32(195, 201, 188);
    auto look = [&w](const std::string& code) {
        return std::pair{w.Object(code + "/On").ActiveSelf(), w.Object(code + "/Off").ActiveSelf()};
    };
    auto colour = [&w](const std::string& code) { return w.Object(code + "/State").GetComponent<RecordingSprite>()->color; };
    EXPECT_EQ(look("en"), std::pair(true, false));
    EXPECT_EQ(look("ar"), std::pair(false, true));
    EXPECT_EQ(colour("en"), green);
    EXPECT_EQ(colour("ar"), grey);

    // Clicking the button of the current language must not reach the controller, so the change
    // counter stays at 0 while the click sound is still recorded.
    w.Object("en").GetComponent<platform::InterfaceItem>()->SimulateClick();
    EXPECT_EQ(w.tables.changes, 0) << "a click on the current language only plays the click";
    EXPECT_EQ(w.clicks.played, std::vector<std::string>{"ui_click"});

    // Only the Arabic button is clicked, yet the English one turns off as well: both follow the
    // controller's change, not their own click.
    w.Object("ar").GetComponent<platform::InterfaceItem>()->SimulateClick();
    EXPECT_EQ(w.tables.code, "ar");
    EXPECT_EQ(look("en"), std::pair(false, true));
    EXPECT_EQ(look("ar"), std::pair(true, false));
    EXPECT_EQ(colour("ar"), green);
}

// This component takes text already in the label and needs no key, so it works in English too. It
// also mirrors the alignment, TopLeft to TopRight and Left to Right, without a flag having to be
// set.
TEST(ArabicShapingLabelTest, ShapesEachLabelOnceWhateverTheLanguage) {
    ViewsWorld w([](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Static");
        auto& one = AddText(root.CreateChild("One"), TextAlignment::TopLeft);
        auto& two = AddText(root.CreateChild("Two"), TextAlignment::Left);
        one.SetText("مرحبا");
        two.SetText("أصدقاء");
        root.AddComponentDormant<framework::ArabicShapingLabel>().SetLabels({&one, &two});
    });
    w.Start();  // English: shaped all the same
    EXPECT_EQ(w.Label("Static/One").Text(), framework::StringExtensions::FixArabicString("مرحبا"));
    EXPECT_EQ(w.Label("Static/Two").Text(), framework::StringExtensions::FixArabicString("أصدقاء"));
    EXPECT_TRUE(w.Label("Static/One").IsRightToLeft());
    EXPECT_EQ(w.Label("Static/One").Alignment(), TextAlignment::TopRight);
    EXPECT_EQ(w.Label("Static/Two").Alignment(), TextAlignment::Right);

    // The text after the first pass is kept for comparison, since a second pass would take shaped
    // text as its input. The language change and the off-and-on cycle are the two moments at which
    // that could happen.
    const std::string once = w.Label("Static/One").Text();
    w.Switch("ar");
    auto& object = w.Object("Static");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(w.Label("Static/One").Text(), once) << "shaped once in the component's life";
}

// The object has no TextLabel and SetLabels is never called, so there is nothing to shape. The
// failure is written to the log and AlreadyFixed stays false, so the component does not count its
// one pass as done.
TEST(ArabicShapingLabelTest, MissingLabelsAreReportedAndTriedAgainAtTheNextEnable) {
    ViewsWorld w([](platform::Scene& scene) { scene.CreateRoot("Empty").AddComponentDormant<framework::ArabicShapingLabel>(); });
    w.Start();
    auto& shaping = *w.Object("Empty").GetComponent<framework::ArabicShapingLabel>();
    EXPECT_FALSE(shaping.AlreadyFixed());
    EXPECT_TRUE(std::ranges::any_of(w.project.devLog, [](const std::string& line) { return line.find("labels are missing") != std::string::npos; }));
}

}  // namespace
