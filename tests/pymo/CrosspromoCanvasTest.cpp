// The cross-promotion canvas as the app's template builds it: scaling for the screen, the banner at the
// safe area's edge, what is shown and what input it blocks, the back key, the rewarded countdown on the
// wall clock and the big-icon gift's taps.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../framework/FakeDeviceServices.h"
#include "../video/PlayerTestWorld.h"
#include "framework/DeviceInfo.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"
#include "platform/WallClock.h"
#include "pymo/crosspromo/CrosspromoActionButton.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoRewardedView.h"
#include "scenes/CrosspromoCanvasTemplate.h"
#include "support/TestProject.h"

namespace {

using pymo::AdType;
using pymo::MediationNetwork;
using pymo::crosspromo::CrosspromoAdsViewController;
using pymo::crosspromo::CrosspromoShowArguments;
using Events = std::vector<std::string>;

// Builds the cross-promotion canvas from its template inside a test project, then drives it
// through show, hide, click and back-key calls while checking views, layout and input blocking.
// Frames and wall time move separately: the fixture's helpers decide whether a step runs frames,
// advances the manual clock or does both, which is how time in the background is told apart from
// time on screen. The canvas reports through its show, hide and click signals, and the fixture
// turns these into one ordered list of strings. A test first shows something, lets time pass, and
// then compares that list and the views' flags.
constexpr const char* kCanvasTemplate = "Test/CrosspromoCanvas";

class CanvasTest : public testing::Test {
protected:
    void SetUp() override { Start(1280, 720); }
    // Before the services below the project go.
    void TearDown() override {
        // The handlers capture this fixture and are attached to the canvas's signals, so they are
        // dropped while the canvas still exists.
        subscriptions.Clear();
        project.world.Shutdown();
    }

    // The world's screen and the fake device get the same size, because the canvas is checked
    // against both pixel insets and canvas height. The prefab and the installer must be in place
    // before the scene loads, since the container builds the canvas from them. Tests change the
    // insets later by writing to the device directly.
    void Start(int width, int height, platform::SafeAreaInsets insets = {}) {
        project.world.GetScreen().SetSize(width, height);
        device.width = width;
        device.height = height;
        device.insets = insets;
        tweens.AttachTo(project.world);
        project.world.RegisterPrefab(kCanvasTemplate, [](platform::GameObject& root) {
            scenes::BuildCrosspromoCanvas(root, [](platform::GameObject& object) -> platform::VideoPlayer& {
                return object.AddComponentDormant<player_testing::FakeVideoPlayer>(player_testing::FakeVideo{0, 60'000});
            });
        });
        project.SetInstaller([this](platform::Container& c) {
            c.BindInstance(tweens);
            c.BindInstance(input);
            c.BindInstance(ui);
            c.Bind<platform::IWallClock>().To<platform::IWallClock>().FromInstance(clock);
            c.Bind<platform::IDeviceServices>().To<platform::IDeviceServices>().FromInstance(device);
            c.BindInterfacesAndSelfTo<framework::DeviceInfo>()
                .FromMethod([](platform::Container& c) { return std::make_shared<framework::DeviceInfo>(c.Resolve<platform::IDeviceServices>()); })
                .NonLazy();
            // Blocks input through the same interface manager the fixture holds, so a test can see
            // a block by asking `ui` whether input is enabled.
            c.Bind<framework::InputBlockManager>().FromMethod(
                [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
            c.Bind<CrosspromoAdsViewController>().FromComponentInNewPrefab(kCanvasTemplate);
        });
        project.world.RegisterScene("Empty", [](platform::Scene&) {});
        project.Load("Empty");
        canvas = &project.Project().Resolve<CrosspromoAdsViewController>();
        subscriptions += canvas->OnShow.Subscribe([this](AdType type, MediationNetwork network) { Note("show", type, network); });
        subscriptions += canvas->OnHide.Subscribe([this](AdType type, MediationNetwork network) { Note("hide", type, network); });
        subscriptions += canvas->OnClick.Subscribe([this](AdType type, MediationNetwork network) { Note("click", type, network); });
        project.frames.Frames(2);
    }

    // Gives entries such as "show Banner CrosspromoBackFill", the form the expected lists are
    // written in.
    void Note(const char* what, AdType type, MediationNetwork network) {
        events.push_back(std::string(what) + " " + std::string(platform::EnumToString(type)) + " " +
                         std::string(platform::EnumToString(network)));
    }
    void Show(AdType type, CrosspromoShowArguments arguments = {}) {
        canvas->Show(type, MediationNetwork::CrosspromoBackFill, std::move(arguments));
    }
    // Names a cached video file, without which a rewarded show skips the rewarded view and goes
    // straight to the gift.
    void ShowRewardedVideo() {
        CrosspromoShowArguments arguments;
        arguments.VideoFromCache = true;
        arguments.Video = "/cache/Rewarded.mp4";
        arguments.Description = "Letter Train";
        Show(AdType::Rewarded, arguments);
    }
    // Two frames let the injected key reach the canvas. The wall clock stands still here, so a
    // back key does not shorten the rewarded countdown.
    void BackKey() {
        inject.Key("escape");
        project.frames.Frames(2);
    }
    // Runs the app's frames while the wall clock keeps pace.
    void Run(double seconds) {
        // Rounded rather than cut off, so a product that lands just under a whole number does not
        // lose a frame: 3.2 seconds gives 192 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so the frame already sees the new time. Sixty
            // steps make 1.00002 seconds, which keeps the clock a hair ahead of the frame count
            // and not behind it.
            clock.Advance(std::chrono::microseconds(16'667));
            project.frames.Frames(1);
        }
    }
    // The app in the background for `seconds` of wall time (no frames run meanwhile).
    void Away(double seconds) {
        // The clock jumps between pause and resume, so only code that compares wall times can
        // notice the gap. The single frame after the resume lets the views catch up before a test
        // reads them.
        project.world.SendApplicationPause(true);
        clock.Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
        project.world.SendApplicationPause(false);
        project.frames.Frames(1);
    }
    // Tells whether the canvas object itself is switched on, which is separate from a view's own
    // IsShowed flag.
    [[nodiscard]] bool Active() const { return canvas->GetGameObject().ActiveSelf(); }
    [[nodiscard]] std::string TimerText() const {
        // Takes the first text label found under the rewarded view, inactive ones included, so the
        // countdown label has to come before other labels in the template.
        return canvas->RewardedView()->GetGameObject().GetComponentInChildren<platform::TextLabel>(true)->Text();
    }

    // Declared first because the input and interface managers are built from its world. It is
    // therefore destroyed last, after the services bound into it, which is why TearDown shuts the
    // world down while they are still alive.
    testing_support::TestProject project;
    device_testing::FakeDeviceServices device;
    platform::ManualWallClock clock;
    platform::TweenEngine tweens;
    platform::Input input{project.world};
    platform::InputInjector inject{input};
    platform::InterfaceManager ui{project.world, input};
    // Set by Start and owned by the project, so it must not be used after the world has shut down.
    CrosspromoAdsViewController* canvas = nullptr;
    Events events;
    platform::SubscriptionSet subscriptions;
};

TEST(CrosspromoCanvasLayout, TheReferenceTurnsWithTheScreenAndPortraitScalesFitTheWidth) {
    struct Row {
        float width, height, pixelWidth, scaleCoef, scale;
    };
    // The portrait results agree with a canvas 2048 units high whose width follows the screen:
    // 768x1024 gives 2048 * 768 / 1024 = 1536 units, and 1536 / 2048 = 0.75, halved to 0.375 by a
    // coefficient of 0.5. For 720x1280 the width is 1152, so 4096 pixels shrink to 0.28125, while
    // 1000 pixels already fit and stay at 1 instead of growing.
    for (const Row& row : {Row{1280, 720, 1000, 1, 1}, Row{720, 1280, 1000, 1, 1}, Row{720, 1280, 4096, 1, 0.28125f},
                           Row{768, 1024, 2048, 1, 0.75f}, Row{768, 1024, 2048, 0.5f, 0.375f}, Row{1000, 1000, 2048, 1, 1}}) {
        EXPECT_FLOAT_EQ(CrosspromoAdsViewController::GetScale(row.pixelWidth, row.scaleCoef, row.width, row.height), row.scale)
            << row.width << "x" << row.height << " " << row.pixelWidth;
    }
    EXPECT_EQ(CrosspromoAdsViewController::ReferenceFor(1280, 720), (platform::Vec2{2048, 1152}));
    EXPECT_EQ(CrosspromoAdsViewController::ReferenceFor(720, 1280), (platform::Vec2{1152, 2048}));
    // A square screen counts as portrait.
    EXPECT_EQ(CrosspromoAdsViewController::ReferenceFor(1000, 1000), (platform::Vec2{1152, 2048}));
}

TEST_F(CanvasTest, TheBannerStandsOnTheSafeAreasBottomEdgeAndOnlyTheStartShowsItsHolder) {
    auto* root = canvas->BannersRoot();
    ASSERT_NE(root, nullptr);
    // The canvas starts with its first show; the holder waits for the end of that frame to be placed.
    Show(AdType::Banner);
    // Lifting the pause must not show a holder that has no position yet, or the banner would
    // appear in the wrong place for a frame.
    canvas->SetBannerPause(false);
    EXPECT_FALSE(root->ActiveSelf()) << "not yet placed";
    project.frames.Frames(1);
    EXPECT_TRUE(root->ActiveSelf()) << "shown by the start step";
    const float canvasHeight = canvas->CanvasSize().y;
    // In landscape the reference height is 1152, so the coefficient follows the actual canvas
    // height relative to it.
    EXPECT_FLOAT_EQ(canvas->ScreenCoef(), canvasHeight / 1152 * 0.8f);
    EXPECT_FLOAT_EQ(canvas->GetSafeAreaOffset(), 0);
    // Positions are measured from the canvas centre, so minus half the height is the bottom edge.
    // The factor of 100 turns the transform's units into canvas units.
    EXPECT_NEAR(root->GetTransform().LocalPosition().y * 100, -canvasHeight / 2, 1e-3);

    canvas->SetBannerPause(true);
    EXPECT_FALSE(root->ActiveSelf());
    device.insets.bottom = 36;
    project.frames.Frames(2);
    // Insets are in screen pixels and are converted by share of the height: 36 of 720 is a
    // twentieth, which lifts the banner from -0.5 to -0.45 of the canvas height.
    EXPECT_FLOAT_EQ(canvas->GetSafeAreaOffset(), 36.0f / 720 * canvasHeight);
    EXPECT_NEAR(root->GetTransform().LocalPosition().y * 100, 36.0f / 720 * canvasHeight - canvasHeight / 2, 1e-3);
    EXPECT_FALSE(root->ActiveSelf()) << "a safe-area change moves the paused banner but does not show it";
    canvas->SetBannerPause(false);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(CanvasTest, AtTheTopTheInsetPushesTheBannerDown) {
    canvas->SetBannerPosition(pymo::mediation::BannerPosition::Top);
    device.insets.top = 72;
    project.frames.Frames(2);
    const float canvasHeight = canvas->CanvasSize().y;
    // At the top the offset turns negative: 72 of 720 pixels is a tenth, so the banner goes from
    // 0.5 down to 0.4 of the canvas height.
    EXPECT_FLOAT_EQ(canvas->GetSafeAreaOffset(), -(72.0f / 720 * canvasHeight));
    // Nothing has been shown in this test, so the placement is asked for explicitly.
    canvas->RefreshBannerPos();
    EXPECT_NEAR(canvas->BannersRoot()->GetTransform().LocalPosition().y * 100, canvasHeight / 2 - 72.0f / 720 * canvasHeight, 1e-3);
}

TEST_F(CanvasTest, TheCanvasShowsWhileAViewIsUpAndBlocksInputOnlyForFullScreenViews) {
    EXPECT_FALSE(Active());
    Show(AdType::Banner);
    EXPECT_TRUE(Active());
    EXPECT_FALSE(canvas->BlocksInput());
    EXPECT_FALSE(canvas->ActivateForBackButton()) << "a banner never takes the back key";
    Show(AdType::Interstitial);
    EXPECT_TRUE(canvas->BlocksInput());
    EXPECT_TRUE(canvas->ActivateForBackButton());
    EXPECT_FALSE(ui.InputEnabled());
    // Hiding the full-screen view gives input back at once, but the canvas stays on because the
    // banner still needs it.
    canvas->Hide(AdType::Interstitial);
    EXPECT_TRUE(Active()) << "the banner is still shown";
    EXPECT_FALSE(canvas->BlocksInput());
    EXPECT_TRUE(ui.InputEnabled());
    canvas->Hide(AdType::Banner);
    EXPECT_FALSE(Active());
    // A type without a view neither activates the canvas nor adds an event, as the list below
    // confirms.
    canvas->Show(AdType::Unknown, MediationNetwork::CrosspromoBackFill, {});
    EXPECT_FALSE(Active());
    EXPECT_EQ(events, (Events{"show Banner CrosspromoBackFill", "show Interstitial CrosspromoBackFill", "hide Interstitial CrosspromoBackFill",
                              "hide Banner CrosspromoBackFill"}));
}

TEST_F(CanvasTest, IsShowedIsTheViewsOwnFlagWhateverTheCanvasDoes) {
    Show(AdType::Interstitial);
    canvas->GetGameObject().SetActive(false);
    EXPECT_TRUE(canvas->InterstitialView()->IsShowed());
    // The state is worked out again from the views' flags, so the canvas that was switched off by
    // hand comes back.
    canvas->RefreshState();
    EXPECT_TRUE(Active());
}

TEST_F(CanvasTest, TheInterstitialIgnoresTheBackKeyUntilItsCloseButtonHasScaledIn) {
    Show(AdType::Interstitial);
    // The two back presses bracket the moment the close button becomes usable: the first comes at
    // 3.2 seconds and is ignored, the second a little after 3.5 and closes the view.
    Run(3.2);
    BackKey();
    EXPECT_TRUE(canvas->InterstitialView()->IsShowed());
    Run(0.3);
    BackKey();
    EXPECT_FALSE(canvas->InterstitialView()->IsShowed());
    EXPECT_FALSE(Active());
    EXPECT_EQ(events.back(), "hide Interstitial CrosspromoBackFill");
    BackKey();
    EXPECT_EQ(events.size(), 2u) << "nothing full-screen: the canvas leaves the key alone";
}

TEST_F(CanvasTest, AClickOnTheInterstitialReportsItThenHidesIt) {
    Show(AdType::Interstitial);
    canvas->InterstitialView()->Click();
    // No frame runs between the click and this check, so both events are raised within the call,
    // the click first.
    EXPECT_EQ(events, (Events{"show Interstitial CrosspromoBackFill", "click Interstitial CrosspromoBackFill",
                              "hide Interstitial CrosspromoBackFill"}));
}

TEST_F(CanvasTest, TheRewardedCountdownRunsOnTheWallClockAcrossTheBackground) {
    struct Row {
        double away;
        std::string label;
        bool closable;
    };
    // The countdown starts at 30 and 5 seconds pass on screen. Ten seconds away leave 30 - 5 - 10
    // = 15, while 40 seconds use up the remaining 25 and go straight to the closable state. Both
    // rows use the same canvas, so the first must leave everything hidden for the second.
    for (const Row& row : {Row{10, "15", false}, Row{40, "X", true}}) {
        SCOPED_TRACE(row.away);
        ShowRewardedVideo();
        auto* view = canvas->RewardedView();
        EXPECT_EQ(TimerText(), "30");
        Run(5);
        EXPECT_EQ(TimerText(), "25");
        EXPECT_FALSE(view->CloseButton()->Interactable());
        BackKey();
        EXPECT_TRUE(view->IsShowed()) << "no way out during the countdown";
        Away(row.away);
        EXPECT_EQ(TimerText(), row.label);
        EXPECT_EQ(view->CloseButton()->Interactable(), row.closable);
        EXPECT_EQ(view->BackButtonEnabled(), row.closable);
        // Covers the 15 seconds left in the first row with a small margin. In the second row the
        // countdown is already over and must stay so.
        Run(15.2);
        EXPECT_EQ(TimerText(), "X");
        EXPECT_TRUE(view->CloseButton()->Interactable());
        // The back key then leads to the end screen: the gift, without a hide of the rewarded view yet.
        events.clear();
        BackKey();
        EXPECT_FALSE(view->IsShowed());
        EXPECT_TRUE(canvas->BigIconView()->IsShowed());
        EXPECT_TRUE(Active());
        EXPECT_EQ(events, Events{});
        // Only here does the rewarded ad count as hidden, so a listener waiting for the hide event
        // waits through the gift as well.
        canvas->HideBigIcon();
        EXPECT_EQ(events, Events{"hide Rewarded CrosspromoBackFill"}) << "the gift's close hides the rewarded ad";
        EXPECT_FALSE(Active());
        EXPECT_TRUE(ui.InputEnabled());
    }
}

TEST_F(CanvasTest, ARewardedShowWithoutAVideoGoesStraightToTheGift) {
    Show(AdType::Rewarded);
    EXPECT_FALSE(canvas->RewardedView()->IsShowed());
    // No frame has run since the show, so the gift takes over within the same call.
    EXPECT_TRUE(canvas->BigIconView()->IsShowed());
    EXPECT_TRUE(canvas->BlocksInput());
}

TEST_F(CanvasTest, TheChildsTapAndTheAutomaticTapsShareTheCountAndTheGiftOpensOnTheThird) {
    int clicks = 0;
    int closes = 0;
    canvas->ShowBigIcon(nullptr, "Letter Train", [&clicks] { ++clicks; }, [&closes] { ++closes; });
    auto* view = canvas->BigIconView();
    Run(1);
    view->Click();  // the child's tap
    EXPECT_EQ(view->ClickCounter(), 1);
    BackKey();
    EXPECT_TRUE(view->IsShowed()) << "no way out before the gift opens";
    // By now about 3.1 seconds have passed, and one automatic tap has joined the child's tap. The
    // next half second brings the third, which enables the back key, although the gift is checked
    // as opened only later.
    Run(2.1);
    EXPECT_EQ(view->ClickCounter(), 2);
    Run(0.5);
    EXPECT_EQ(view->ClickCounter(), 3);
    EXPECT_TRUE(view->BackButtonEnabled());
    Run(0.6);
    EXPECT_EQ(view->ClickCounter(), 3) << "the tap at 4 s does nothing";
    Run(1.5);
    EXPECT_TRUE(view->Opened());
    EXPECT_TRUE(view->Button()->Interactable());
    // The same call that counted a tap before the opening now runs the click action instead.
    view->Click();
    EXPECT_EQ(clicks, 1) << "after opening a tap is the click action";
    BackKey();
    EXPECT_FALSE(view->IsShowed());
    EXPECT_EQ(closes, 1);
}

}  // namespace
