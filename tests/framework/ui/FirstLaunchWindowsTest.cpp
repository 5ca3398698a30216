/*
 * Runs the windows of the logo scene as a first launch and later ones would meet them: logo
 * animation, terms, consent and age. LogoWorld binds fakes for consent and the keyboard, and
 * BuildLogoScene builds the windows and fills LogoScene with pointers to them, so Start has to run
 * before those are used. LogoController shows the windows in list order and skips those that are
 * not needed; RunChain follows it and Answer clicks through. KeypadWorld holds the age window with
 * number keys, outside any chain. The remaining tests time the covering screen, the steps that
 * wait for the chain and the LogoSwitcher routine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/BuildSettings.h"
#include "framework/COPPA.h"
#include "framework/GameOperationsRunner.h"
#include "framework/IAskForConsent.h"
#include "framework/LevelChanger.h"
#include "framework/MobileTextInput.h"
#include "framework/ui/TextLabelInput.h"
#include "framework/ui/UniversalSprite.h"
#include "framework/ui/logo/AgeKeypad.h"
#include "framework/ui/logo/KeypadWindowVerifyAge.h"
#include "framework/ui/logo/LogoButtons.h"
#include "framework/ui/logo/LogoCompleteLoader.h"
#include "framework/ui/logo/LogoController.h"
#include "framework/ui/logo/LogoOperation.h"
#include "framework/ui/logo/LogoSwitcher.h"
#include "framework/ui/logo/UnFadeLoadScreen.h"
#include "framework/ui/logo/WindowAskForConsent.h"
#include "framework/ui/logo/WindowLogoAnimation.h"
#include "framework/ui/logo/WindowVerifyAge.h"
#include "framework/ui/logo/WindowsTermsOfUse.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/InterfaceItem.h"
#include "platform/Sprite.h"
#include "platform/SpriteAnimator.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"
#include "support/FakeScreenKeyboard.h"
#include "support/TestProject.h"

namespace {

using framework::BuildType;
namespace Screens = framework::Logo::DefaultScreens;
namespace Keypad = framework::Logo::DefaultScreens::Age;

// A consent store whose answer the test sets.
class ConsentStore final : public framework::IAskForConsent {
public:
    platform::Event<bool>& OnConsentAnswer() override { return answered; }
    bool ConsentExists() const override { return exists; }
    bool ConsentResult() const override { return result; }
    void SetConsentResult(bool r) override {
        exists = true;
        result = r;
    }
    // Forgets that an answer was given but leaves result as it was, so ConsentResult means
    // something just while exists is true.
    void ClearValues() override { exists = false; }
    bool exists = false;
    bool result = false;
    platform::Event<bool> answered;
};

// The logo scene's windows in their shipped order: the logo animation, the terms, the consent question and
// the typed age; each window's root object is named after it.
struct LogoScene {
    // Plain pointers to objects that the scene owns. BuildLogoScene sets them again whenever the
    // Logo scene loads, so a pointer copied out before a reload must not be used after it.
    framework::LogoController* controller = nullptr;
    framework::WindowLogoAnimation* logo = nullptr;
    framework::WindowsTermsOfUse* terms = nullptr;
    framework::WindowAskForConsent* consent = nullptr;
    Screens::WindowVerifyAge* age = nullptr;
    framework::TextLabelInput* ageField = nullptr;
    Screens::ButtonAcceptAge* ageAccept = nullptr;
    Screens::ButtonAccept* termsAccept = nullptr;
    Screens::ButtonAccept* consentAccept = nullptr;
    platform::GameObject* consentStart = nullptr;
    platform::GameObject* consentAgree = nullptr;
    platform::GameObject* consentDisagree = nullptr;
};

// Makes an object that can be clicked: the collider and the interface item are in place before the
// caller adds its button component, whose UiItem and Collider the tests then use.
platform::GameObject& Tappable(platform::GameObject& parent, const std::string& name) {
    auto& object = parent.CreateChild(name);
    object.AddComponentDormant<platform::Collider>(platform::Vec2{1, 1});
    object.AddComponentDormant<platform::InterfaceItem>();
    return object;
}

// Builds the scene that LogoWorld registers under the name Logo. The delay goes to the logo window
// and sets how long it stays after its trigger at 0.1 s.
void BuildLogoScene(platform::Scene& scene, LogoScene& s, double logoDelay) {
    auto& windows = scene.CreateRoot("Windows");
    auto& logoObject = scene.CreateRoot("Logo");
    auto& animator = logoObject.AddComponentDormant<platform::Animator>();
    animator.AddClip({"show", {}});
    animator.AddTrigger("showLogo", "show");
    // Hidden at first, so that a test can see the logo window show it.
    logoObject.SetActive(false);
    auto& circleObject = scene.CreateRoot("Circle");
    circleObject.AddComponentDormant<platform::Sprite>("Logo", "LogoCircle_0");
    auto& circle = circleObject.AddComponentDormant<platform::SpriteAnimator>();
    circle.AddClip({"Circle", {"LogoCircle_0", "LogoCircle_1"}, 8, true});
    s.logo = &windows.CreateChild("LogoAnimation").AddComponentDormant<framework::WindowLogoAnimation>();
    s.logo->Setup(&animator, &circle, logoDelay);

    auto& termsRoot = windows.CreateChild("Terms");
    s.terms = &termsRoot.AddComponentDormant<framework::WindowsTermsOfUse>();
    auto& termsWindow = termsRoot.CreateChild("Window");
    // The component sits on the root and is handed the child named Window, which is the part that
    // gets hidden; a test looks it up by that name.
    s.terms->SetWindow(&termsWindow);
    s.termsAccept = &Tappable(termsWindow, "Accept").AddComponentDormant<Screens::ButtonAccept>(s.terms);

    auto& consentRoot = windows.CreateChild("Consent");
    s.consent = &consentRoot.AddComponentDormant<framework::WindowAskForConsent>();
    auto& consentWindow = consentRoot.CreateChild("Window");
    s.consentStart = &consentWindow.CreateChild("Start");
    s.consentAgree = &consentWindow.CreateChild("Agree");
    s.consentDisagree = &consentWindow.CreateChild("Disagree");
    // The three lists are the pages of the question: before an answer, after a yes and after a no.
    // The accept button below is a child of the window itself, so it belongs to no page and does
    // not switch with them.
    s.consent->SetPages(&consentWindow, {s.consentStart}, {s.consentAgree}, {s.consentDisagree});
    Tappable(*s.consentStart, "Yes").AddComponentDormant<Screens::ButtonConsentResult>(s.consent, true);
    Tappable(*s.consentStart, "No").AddComponentDormant<Screens::ButtonConsentResult>(s.consent, false);
    s.consentAccept = &Tappable(consentWindow, "Continue").AddComponentDormant<Screens::ButtonAccept>(s.consent);

    auto& ageRoot = windows.CreateChild("Age");
    s.age = &ageRoot.AddComponentDormant<Screens::WindowVerifyAge>();
    auto& ageWindow = ageRoot.CreateChild("Window");
    auto& field = Tappable(ageWindow, "Field");
    auto& fieldText = field.CreateChild("Text").AddComponentDormant<platform::TextLabel>();
    s.ageField = &field.AddComponentDormant<framework::TextLabelAgeInput>();
    s.ageField->SetInputField(&fieldText);
    auto& accept = Tappable(ageWindow, "Accept");
    auto& acceptPicture = accept.AddComponentDormant<platform::Sprite>("Common", "ButtonOk");
    auto& acceptSprite = accept.AddComponentDormant<framework::ToolkitUniversalSprite>();
    acceptSprite.SetTarget(&acceptPicture);
    // The button gets the sprite so that it can draw itself at half strength while there is no age
    // to accept; the alpha of the picture behind it is what the tests read.
    s.ageAccept = &accept.AddComponentDormant<Screens::ButtonAcceptAge>(s.age, &acceptSprite);
    s.age->Setup(&ageWindow, s.ageField, s.ageAccept);

    s.controller = &scene.CreateRoot("LogoController").AddComponentDormant<framework::LogoController>();
    // The order of this list is the order in which the chain offers the windows.
    s.controller->SetWindows({s.logo, s.terms, s.consent, s.age});
}

class LogoWorld {
public:
    // The bindings use this object's own settings, consent and keyboard, so a test changes them on
    // the LogoWorld and the scene sees it. Stored answers decide which windows are needed, so the
    // tests put them in before the chain runs.
    explicit LogoWorld(BuildType build = BuildType::Freemium, double logoDelay = 2.0) {
        settings.buildType = build;
        tweens.AttachTo(project.world);
        project.SetInstaller([this](platform::Container& c) {
            c.BindInstance(settings);
            c.Bind<framework::IAskForConsent>().To<ConsentStore>().FromInstance(consent);
            c.Bind<framework::COPPA>().AsSingle();
            c.Bind<platform::IScreenKeyboard>().To<platform::IScreenKeyboard>().FromInstance(keyboard);
            c.BindInterfacesAndSelfTo<framework::MobileTextInput, framework::ITextInput>();
            c.BindInstance(tweens);
            c.Bind<framework::LevelChanger>().AsSingle();
        });
        // The builder fills s, so its pointers are null until Start, and a later load of Logo
        // fills them anew.
        project.world.RegisterScene("Logo", [this, logoDelay](platform::Scene& scene) { BuildLogoScene(scene, s, logoDelay); });
        project.world.RegisterScene("MainMenu", [](platform::Scene&) {});
    }
    void Start() {
        project.Load("Logo");
        project.frames.Frames(1);
    }
    framework::COPPA& Coppa() { return project.Project().Resolve<framework::COPPA>(); }
    // Runs the chain and answers each window as a family would, recording the windows in the order shown.
    std::vector<std::string> RunChain(double timeout = 30) {
        std::vector<std::string> shown;
        bool ended = false;
        // Subscribed before the first window is shown, because the chain can end inside
        // ShowNextWindow.
        auto token = s.controller->OnEnd.Subscribe([&] { ended = true; });
        s.controller->ShowNextWindow();
        framework::AbstractLogoWindow* last = nullptr;
        // Looks at the chain every 0.1 s of game time. A window is answered once, when it first
        // appears as the current one; without last, the logo would be recorded again and again
        // during the 2.1 s or so that it stays up with the default delay. The timeout turns a
        // stuck chain into a failed check instead of an endless loop.
        for (double waited = 0; !ended && waited < timeout; waited += 0.1) {
            auto* current = s.controller->CurrentWindow();
            if (current && current != last) {
                last = current;
                Answer(*current, shown);
            }
            project.frames.RunFor(0.1);
        }
        EXPECT_TRUE(ended) << "the chain did not end";
        return shown;
    }
    // Windows are told apart by address, so the pointers in s must belong to the scene now loaded.
    // A window that matches none of them is left alone and not recorded.
    void Answer(framework::AbstractLogoWindow& window, std::vector<std::string>& shown) {
        if (&window == s.logo) {
            shown.emplace_back("logo");  // ends by itself
        } else if (&window == s.terms) {
            shown.emplace_back("terms");
            s.termsAccept->UiItem()->SimulateClick();
        } else if (&window == s.consent) {
            shown.emplace_back("consent");
            // Child 0 of the start page is the Yes button, the first one that BuildLogoScene adds.
            // The answer is given before Continue is clicked, the order a user would follow.
            s.consentStart->Child(0)->GetComponent<platform::InterfaceItem>()->SimulateClick();
            s.consentAccept->UiItem()->SimulateClick();
        } else if (&window == s.age) {
            shown.emplace_back("age");
            // The field picks up the keyboard's text during a frame; without one the accept button
            // would still be off when it is clicked.
            keyboard.text = "6";
            project.frames.Frames(1);
            s.ageAccept->UiItem()->SimulateClick();
        }
    }

    framework::BuildSettings settings;
    ConsentStore consent;
    testing_support::FakeScreenKeyboard keyboard;
    testing_support::TestProject project;
    platform::TweenEngine tweens;
    LogoScene s;
};

TEST(LogoControllerTest, WindowChainFollowsTheBuildAndWhatIsStored) {
    struct Case {
        BuildType build;
        bool termsAnswered;
        bool consentExists;
        bool ageExists;
        std::vector<std::string> shown;
    };
    // With the terms answered, consent stored and no age, Freemium shows the logo and then the age
    // window; Premium shows the logo alone even when nothing is stored.
    const std::vector<Case> cases{
        {BuildType::Freemium, false, false, false, {"logo", "terms", "consent", "age"}},
        {BuildType::Freemium, false, true, false, {"logo", "terms", "age"}},
        {BuildType::Freemium, false, true, true, {"logo", "terms"}},
        {BuildType::Freemium, true, false, false, {"logo", "consent", "age"}},
        {BuildType::Freemium, true, true, false, {"logo", "age"}},
        {BuildType::Freemium, true, true, true, {"logo"}},
        {BuildType::AdsOnly, false, true, false, {"logo", "terms", "age"}},
        {BuildType::Premium, false, false, false, {"logo"}},
        {BuildType::Premium, true, true, true, {"logo"}},
    };
    for (const auto& k : cases) {
        LogoWorld w(k.build);
        // The stored value 0 means answered. The check further down reads the key with 1 as its
        // default, so a key that was never written fails it.
        if (k.termsAnswered) w.project.preferences.SetInt("TERMSOFUSE_ANSWERED", 0);
        if (k.ageExists) w.project.preferences.SetInt("USER_AGE", 9);
        w.consent.exists = k.consentExists;
        w.Start();
        const std::string row = platform::EnumToString(k.build) + (k.termsAnswered ? " terms answered" : " terms pending") +
                                (k.consentExists ? ", consent" : ", no consent") + (k.ageExists ? ", age" : ", no age");
        EXPECT_EQ(w.RunChain(), k.shown) << row;
        // Whether an answer was stored beforehand or given in the chain, it must be there at the
        // end. Premium is left out, as its chain asks nothing.
        if (k.build != BuildType::Premium) {
            EXPECT_EQ(w.project.preferences.GetInt("TERMSOFUSE_ANSWERED", 1), 0) << row;
            EXPECT_TRUE(w.Coppa().AgeExists()) << row;
            EXPECT_TRUE(w.consent.exists) << row;
        }
    }
}

TEST(LogoControllerTest, TheNextVisitOffersOnlyTheLogoAgain) {
    LogoWorld w;
    w.Start();
    EXPECT_EQ(w.RunChain(), (std::vector<std::string>{"logo", "terms", "consent", "age"}));
    EXPECT_EQ(w.Coppa().UserAge(), 6);
    (void)w.project.world.LoadScene("Logo");
    // The reload has built new windows and refilled s, so RunChain works on the new controller,
    // while the preferences and the consent store carry over.
    w.project.frames.Frames(2);
    EXPECT_EQ(w.RunChain(), std::vector<std::string>{"logo"}) << "the windows are new at each visit; the answers are stored";
}

TEST(LogoControllerTest, AnEmptyListOrNothingNeededEndsInsideTheCall) {
    LogoWorld w;
    w.Start();
    w.s.controller->SetWindows({});
    int ends = 0;
    auto token = w.s.controller->OnEnd.Subscribe([&] { ++ends; });
    w.s.controller->ShowNextWindow();
    // No frame has run since the call, so OnEnd was raised inside ShowNextWindow, and once.
    EXPECT_EQ(ends, 1);
}

TEST(WindowLogoAnimationTest, TriggerAtATenthOfASecondEndAfterTheDelay) {
    constexpr double kDelay = 2.5;
    LogoWorld w(BuildType::Premium, kDelay);
    w.Start();
    auto& animator = *w.project.world.Find("Logo")->GetComponent<platform::Animator>();
    auto& circle = *w.project.world.Find("Circle")->GetComponent<platform::SpriteAnimator>();
    std::optional<double> triggeredAt, endedAt;
    const double start = w.project.frames.Now();
    auto t1 = animator.TriggerSet.Subscribe([&](const std::string& t) {
        EXPECT_EQ(t, "showLogo");
        triggeredAt = w.project.frames.Now() - start;
    });
    auto t2 = w.s.logo->OnEnd.Subscribe([&] { endedAt = w.project.frames.Now() - start; });
    w.s.controller->ShowNextWindow();
    EXPECT_TRUE(animator.GetGameObject().ActiveSelf()) << "shown at once";
    EXPECT_FALSE(circle.IsPlaying());
    // The window needs 0.1 + 2.5 = 2.6 s; running 3.0 s leaves room for the end and for what is
    // hidden after it.
    w.project.frames.RunFor(kDelay + 0.5);
    ASSERT_TRUE(triggeredAt && endedAt);
    // A wait ends on a frame, so it can be late by up to one frame of 1/60 s. The end follows two
    // waits in a row and gets a margin of two frames.
    EXPECT_NEAR(*triggeredAt, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(*endedAt, 0.1 + kDelay, 2.0 / 60 + 1e-6);
    EXPECT_TRUE(circle.IsPlaying("Circle"));
    EXPECT_FALSE(animator.GetGameObject().ActiveSelf()) << "the animator's object goes after the end";
    EXPECT_TRUE(w.s.logo->WasShowed());
}

TEST(WindowVerifyAgeTest, TheFieldKeepsAPlainNumberAndOnlyAnAgeCanBeAccepted) {
    LogoWorld w;
    // Terms and consent count as answered, which leaves the logo and the age window in the chain.
    w.project.preferences.SetInt("TERMSOFUSE_ANSWERED", 0);
    w.consent.exists = true;
    w.Start();
    // Ending the logo window by hand marks it as done without its delay, so the next call goes
    // straight to the age window.
    w.s.logo->End();
    w.s.controller->ShowNextWindow();
    ASSERT_EQ(w.s.controller->CurrentWindow(), w.s.age);
    w.project.frames.Frames(1);
    ASSERT_TRUE(w.s.ageField->IsActivated()) << "the field takes the keyboard when the window shows";
    EXPECT_FALSE(w.s.ageAccept->Collider()->Enabled());
    EXPECT_FLOAT_EQ(w.s.ageAccept->GetGameObject().GetComponent<platform::Sprite>()->GetColor().a, 0.5f) << "half seen until an age is typed";

    struct Case {
        const char* typed;
        const char* shown;
        bool acceptOn;
    };
    // The cases run on one window, so each text replaces the one before, and the empty text has to
    // switch the button off again after a valid 6. A leading zero is dropped (07 becomes 7), a
    // letter leaves nothing, and a third digit is cut (123 becomes 12).
    for (const auto& k : {Case{"6", "6", true}, Case{"", "", false}, Case{"x", "", false}, Case{"07", "7", true}, Case{"12", "12", true},
                          Case{"123", "12", true}}) {
        w.keyboard.text = k.typed;
        w.project.frames.Frames(1);
        EXPECT_EQ(w.s.ageField->Text(), k.shown) << "typed \"" << k.typed << "\"";
        EXPECT_EQ(w.s.ageAccept->Collider()->Enabled(), k.acceptOn) << "typed \"" << k.typed << "\"";
        const float alpha = w.s.ageAccept->GetGameObject().GetComponent<platform::Sprite>()->GetColor().a;
        EXPECT_FLOAT_EQ(alpha, k.acceptOn ? 1.0f : 0.5f) << "typed \"" << k.typed << "\"";
    }
    EXPECT_FALSE(w.Coppa().AgeExists()) << "nothing is stored before the accept";
    w.keyboard.text = "6";
    w.project.frames.Frames(1);
    w.s.ageAccept->UiItem()->SimulateClick();
    EXPECT_EQ(w.Coppa().UserAge(), 6);
    EXPECT_FALSE(w.keyboard.active) << "the keyboard closes";
    EXPECT_FALSE(w.s.age->GetGameObject().Find("Window")->ActiveSelf());
}

TEST(WindowAskForConsentTest, AnAnswerShowsItsPageAndIsStored) {
    for (bool yes : {true, false}) {
        LogoWorld w;
        w.Start();
        EXPECT_TRUE(w.s.consentStart->ActiveSelf());
        EXPECT_FALSE(w.s.consentAgree->ActiveSelf());
        EXPECT_FALSE(w.s.consentDisagree->ActiveSelf());
        // Called directly, with no chain running; the page and the stored answer change inside the
        // call.
        w.s.consent->ConsentGetResult(yes);
        EXPECT_FALSE(w.s.consentStart->ActiveSelf());
        EXPECT_EQ(w.s.consentAgree->ActiveSelf(), yes);
        EXPECT_EQ(w.s.consentDisagree->ActiveSelf(), !yes);
        EXPECT_TRUE(w.consent.exists);
        EXPECT_EQ(w.consent.result, yes);
    }
}

// The keypad window alone, with its keys.
class KeypadWorld {
public:
    // Opens the window through Show with no controller, so a new KeypadWorld is ready for typing.
    KeypadWorld() {
        project.SetInstaller([](platform::Container& c) { c.Bind<framework::COPPA>().AsSingle(); });
        project.world.RegisterScene("Logo", [this](platform::Scene& scene) {
            auto& root = scene.CreateRoot("AgeKeypad");
            window = &root.AddComponentDormant<Keypad::WindowVerifyAge>();
            auto& panel = root.CreateChild("Window");
            auto& label = panel.CreateChild("Value").AddComponentDormant<platform::TextLabel>();
            view = &panel.AddComponentDormant<Keypad::AgeInputView>(&label);
            // Keys are added in the order of their digits, so keys[d] is the key for d; Type
            // relies on this.
            for (int digit = 0; digit < 10; ++digit)
                keys.push_back(&Tappable(panel, "Key" + std::to_string(digit)).AddComponentDormant<Keypad::AgeInputButton>(view, digit));
            auto& resetObject = Tappable(panel, "Reset");
            reset = &resetObject.AddComponentDormant<Keypad::AgeResetButton>(view);
            reset->SetLooks(&resetObject.CreateChild("On"), &resetObject.CreateChild("Off"));
            auto& acceptObject = Tappable(panel, "Accept");
            accept = &acceptObject.AddComponentDormant<Keypad::AgeAcceptButton>(window);
            accept->SetLooks(&acceptObject.CreateChild("On"), &acceptObject.CreateChild("Off"));
            window->Setup(&panel, view, accept);
            panel.SetActive(false);
        });
        project.Load("Logo");
        project.frames.Frames(1);
        window->Show();
    }
    // The text may hold just the characters 0 to 9, since a character minus '0' is used as the
    // index: '7' gives keys[7].
    void Type(const std::string& digits) {
        for (char d : digits) keys[static_cast<std::size_t>(d - '0')]->UiItem()->SimulateClick();
    }
    framework::COPPA& Coppa() { return project.Project().Resolve<framework::COPPA>(); }

    testing_support::TestProject project;
    Keypad::WindowVerifyAge* window = nullptr;
    Keypad::AgeInputView* view = nullptr;
    std::vector<Keypad::AgeInputButton*> keys;
    Keypad::AgeResetButton* reset = nullptr;
    Keypad::AgeAcceptButton* accept = nullptr;
};

TEST(AgeKeypadTest, KeepsAtMostTwoDigitsWithoutALeadingZero) {
    struct Case {
        const char* keys;
        const char* value;
        int age;
    };
    // In 07 the 7 takes the place of the zero, in 00 the second zero changes nothing, and in 700
    // the third key is ignored because two digits are already there. A single 0 is a full value:
    // it is not empty and can be accepted.
    for (const auto& k : {Case{"123", "12", 12}, Case{"07", "7", 7}, Case{"0", "0", 0}, Case{"00", "0", 0}, Case{"5", "5", 5},
                          Case{"99", "99", 99}, Case{"700", "70", 70}}) {
        KeypadWorld w;
        w.Type(k.keys);
        EXPECT_EQ(w.view->Text(), k.value) << k.keys;
        EXPECT_EQ(w.view->Value(), k.age) << k.keys;
        EXPECT_FALSE(w.view->IsEmpty()) << k.keys;
        EXPECT_TRUE(w.accept->Collider()->Enabled()) << k.keys;
        EXPECT_TRUE(w.reset->Collider()->Enabled()) << k.keys;
        EXPECT_EQ(w.project.world.Find("AgeKeypad/Window/Value")->GetComponent<platform::TextLabel>()->Text(), k.value) << k.keys;
    }
}

TEST(AgeKeypadTest, ResetEmptiesAndAcceptingZeroStoresAnAge) {
    KeypadWorld w;
    w.Type("4");
    w.reset->UiItem()->SimulateClick();
    EXPECT_TRUE(w.view->IsEmpty());
    // Empty differs from 0: here both accept and reset are off, while after typing 0 below accept
    // is on.
    EXPECT_FALSE(w.accept->Collider()->Enabled());
    EXPECT_FALSE(w.reset->Collider()->Enabled());
    EXPECT_FALSE(w.project.world.Find("AgeKeypad/Window/Accept/On")->ActiveSelf());
    EXPECT_TRUE(w.project.world.Find("AgeKeypad/Window/Accept/Off")->ActiveSelf());

    w.Type("0");
    EXPECT_TRUE(w.project.world.Find("AgeKeypad/Window/Accept/On")->ActiveSelf());
    w.accept->UiItem()->SimulateClick();
    EXPECT_TRUE(w.Coppa().AgeExists());
    EXPECT_EQ(w.Coppa().UserAge(), 0);
    EXPECT_FALSE(w.window->NeedToShow()) << "an age of 0 is an answer: the window is not offered again";
    EXPECT_FALSE(w.project.world.Find("AgeKeypad/Window")->ActiveSelf());
}

// The covering screen and the window step in a runner, on the tween engine.
TEST(LogoStepsTest, CoverFadesAndItsStepCompletesAtOnePointOneSeconds) {
    testing_support::TestProject project;
    platform::TweenEngine tweens;
    tweens.AttachTo(project.world);
    project.SetInstaller([&](platform::Container& c) { c.BindInstance(tweens); });
    project.world.RegisterScene("Logo", [](platform::Scene& scene) {
        auto& cover = scene.CreateRoot("Cover");
        // Position and alphas start out different from what the checks after loading expect, which
        // shows that the component moves itself to the origin and makes its sprites opaque.
        cover.GetTransform().SetLocalPosition({3, 4, 5});
        auto& sky = cover.CreateChild("Sky").AddComponentDormant<platform::Sprite>("Common", "White");
        auto& cloud = cover.CreateChild("Cloud").AddComponentDormant<platform::Sprite>("Common", "White");
        sky.SetAlpha(0.2f);
        cloud.SetAlpha(0);
        cover.AddComponentDormant<framework::UnFadeLoadScreen>().SetSprites({&sky, &cloud});
    });
    project.Load("Logo");
    auto& cover = *project.world.Find("Cover");
    auto alpha = [&](const char* name) { return cover.Find(name)->GetComponent<platform::Sprite>()->GetColor().a; };
    EXPECT_EQ(cover.GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(alpha("Sky"), 1.0f) << "opaque from the first frame";
    EXPECT_EQ(alpha("Cloud"), 1.0f);

    auto& step = *cover.GetComponent<framework::UnFadeLoadScreen>();
    std::optional<double> completedAt;
    auto token = step.OnComplete.Subscribe([&] { completedAt = project.frames.Now(); });
    const double start = project.frames.Now();
    step.Execute();
    project.frames.RunFor(0.5);
    EXPECT_NEAR(alpha("Sky"), 0.5f, 0.05f);
    // This makes 1.05 s in all: the fade is over but the step, which completes at 1.1 s, is not.
    // The 0.1 s further down takes it to 1.15 s.
    project.frames.RunFor(0.55);
    EXPECT_NEAR(alpha("Sky"), 0.0f, 1e-3);
    EXPECT_FALSE(completedAt) << "the step waits for 1.1 s";
    EXPECT_TRUE(cover.ActiveSelf());
    project.frames.RunFor(0.1);
    ASSERT_TRUE(completedAt);
    EXPECT_NEAR(*completedAt - start, 1.1, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(cover.ActiveSelf()) << "the covering screen goes with its object";
}

TEST(LogoStepsTest, TheWindowStepCompletesWhenTheChainEnds) {
    // Premium leaves the logo alone in the chain, which ends 0.1 + 1.0 = 1.1 s after Execute: not
    // yet at 1.0 s, done at 1.2 s.
    LogoWorld w(BuildType::Premium, 1.0);
    w.Start();
    auto& step = w.project.world.Find("LogoController")->AddComponent<framework::LogoOperation>(w.s.controller);
    int completed = 0;
    auto token = step.OnComplete.Subscribe([&] { ++completed; });
    step.Execute();
    w.project.frames.RunFor(1.0);
    EXPECT_EQ(completed, 0);
    w.project.frames.RunFor(0.2);
    EXPECT_EQ(completed, 1);
}

TEST(LogoStepsTest, TheRunnerLessLoaderLoadsItsSceneAfterTheWindows) {
    LogoWorld w(BuildType::Premium, 1.0);
    w.Start();
    // Nothing calls Execute or ShowNextWindow here: the loader starts the chain by itself and
    // loads MainMenu when it ends, at about 1.1 s.
    w.project.world.ActiveScene()->GetContainer().InstantiateComponent<framework::LogoCompleteLoader>(
        *w.project.world.Find("LogoController"), w.s.controller, framework::LevelId::MainMenu, false);
    w.project.frames.RunFor(1.0);
    EXPECT_EQ(w.project.world.ActiveSceneName(), "Logo");
    w.project.frames.RunFor(0.3);
    EXPECT_EQ(w.project.world.ActiveSceneName(), "MainMenu");
}

TEST(LogoSwitcherTest, TheRoutineOpensTheCurtainsAndFinishesAfterItsSteps) {
    testing_support::TestProject project;
    platform::TweenEngine tweens;
    tweens.AttachTo(project.world);
    project.SetInstaller([&](platform::Container& c) { c.BindInstance(tweens); });
    project.world.RegisterScene("Logo", [](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Switcher");
        framework::LogoSwitcher::Parts parts;
        parts.logoAeroplan = &root.CreateChild("Plane");
        parts.loadScreenFull = &root.CreateChild("Full");
        parts.curtainL = &root.CreateChild("CurtainL");
        parts.curtainR = &root.CreateChild("CurtainR");
        parts.light = &root.CreateChild("Light").AddComponentDormant<platform::Sprite>("Common", "White");
        // Starts invisible, so that the final alpha of 1 shows the light was faded in.
        parts.light->SetAlpha(0);
        root.AddComponentDormant<framework::LogoSwitcher>().SetParts(parts);
    });
    project.Load("Logo");
    auto& switcher = *project.world.Find("Switcher")->GetComponent<framework::LogoSwitcher>();
    switcher.StartAnim();
    project.frames.RunFor(1);
    EXPECT_TRUE(project.world.Find("Switcher/Plane")->ActiveSelf());
    EXPECT_FALSE(project.world.Find("Switcher/Full")->ActiveSelf());
    // At 7.5 s after StartAnim the routine is still running; 0.3 s later, at 7.8 s, it is done, so
    // the flag turns between those two.
    project.frames.RunFor(6.5);
    EXPECT_FALSE(switcher.IsAnimationFinished);
    project.frames.RunFor(0.3);
    EXPECT_TRUE(switcher.IsAnimationFinished);
    // The curtains and the light are read two seconds after the flag was seen, so a movement that
    // outlasts the routine has time to finish.
    project.frames.RunFor(2);
    EXPECT_NEAR(project.world.Find("Switcher/CurtainL")->GetTransform().LocalPosition().x, -17, 1e-3);
    EXPECT_NEAR(project.world.Find("Switcher/CurtainR")->GetTransform().LocalPosition().x, 17, 1e-3);
    EXPECT_NEAR(project.world.Find("Switcher/Light")->GetComponent<platform::Sprite>()->GetColor().a, 1, 1e-3);
}

}  // namespace
