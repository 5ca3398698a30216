/*
 * Drives the one canvas that all cross-promotion views share. Show and Hide pick the view by
 * format; the Push methods first bring the canvas's active flag and the input block in line with
 * what is shown, then raise the event. The layout part fits scaled objects to the screen's
 * orientation and puts the banner's holder at the top or bottom edge, inside the safe area. The
 * banner stays hidden until the end of the first frame, when PrepareBanner has placed it. The back
 * key goes to the first full-screen view found shown.
 */
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

#include <algorithm>

#include "framework/DeviceInfo.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "pymo/ads/MediationSettings.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoRewardedView.h"

namespace pymo::crosspromo {

namespace {

// MakeHandle needs a reference, so a missing part is turned into an empty handle here.
template <class T>
platform::Handle<T> HandleOf(T* component) {
    return component ? platform::Component::MakeHandle(*component) : platform::Handle<T>();
}

}  // namespace

void CrosspromoAdsViewController::Inject(platform::Container& container) {
    _deviceInfo = container.TryResolve<framework::DeviceInfo>();
    _inputBlock = container.TryResolve<framework::InputBlockManager>();
    _input = container.TryResolve<platform::Input>();
}

void CrosspromoAdsViewController::SetParts(Parts parts) {
    _camera = HandleOf(parts.camera);
    _bannersRoot = parts.bannersRoot ? parts.bannersRoot->GetHandle() : platform::Handle<platform::GameObject>();
    _bannerView = HandleOf(parts.bannerView);
    _interstitialView = HandleOf(parts.interstitialView);
    _rewardedView = HandleOf(parts.rewardedView);
    _bigIconView = HandleOf(parts.bigIconView);
    _scaledObjects = std::move(parts.scaledObjects);
    // The casts give the four pointers one type for the list. Missing parts are skipped, so a
    // canvas may be set up with only some of its views.
    for (AbstractCrosspromoAdView* view : {static_cast<AbstractCrosspromoAdView*>(parts.bannerView),
                                           static_cast<AbstractCrosspromoAdView*>(parts.interstitialView),
                                           static_cast<AbstractCrosspromoAdView*>(parts.rewardedView),
                                           static_cast<AbstractCrosspromoAdView*>(parts.bigIconView)})
        if (view) view->SetController(this);
}

CrosspromoBannerView* CrosspromoAdsViewController::BannerView() const { return _bannerView.Get(); }
CrosspromoInterstitialView* CrosspromoAdsViewController::InterstitialView() const { return _interstitialView.Get(); }
CrosspromoRewardedView* CrosspromoAdsViewController::RewardedView() const { return _rewardedView.Get(); }
CrosspromoBigIconView* CrosspromoAdsViewController::BigIconView() const { return _bigIconView.Get(); }

// ----- layout -----

platform::Vec2 CrosspromoAdsViewController::Screen() const {
    const auto& screen = GetWorld().GetScreen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

// The reference size is kept for landscape, and its sides are swapped for any other screen. A
// square screen counts as portrait.
platform::Vec2 CrosspromoAdsViewController::ReferenceFor(float screenWidth, float screenHeight) {
    if (screenWidth > screenHeight) return ReferenceResolution;
    return {ReferenceResolution.y, ReferenceResolution.x};
}

// Landscape screens keep the full size. Otherwise the object shrinks with the screen's
// width-to-height ratio: at 9:16 and a coefficient of 1, an object as wide as
// ReferenceResolution.x gets 0.5625. One half as wide would get 1.125, which the clamp cuts to 1,
// so nothing is ever enlarged. The early returns also keep a zero height or width out of the
// divisions.
float CrosspromoAdsViewController::GetScale(float referenceWidth, float scaleCoef, float screenWidth, float screenHeight) {
    if (screenHeight <= 0 || screenWidth / screenHeight > 1) return 1;
    if (referenceWidth <= 0) return 1;
    return std::clamp(scaleCoef * ReferenceResolution.x * (screenWidth / screenHeight) / referenceWidth, 0.0f, 1.0f);
}

// In canvas pixels: the camera's extents are in world units and are multiplied by the pixels per
// unit. Without a camera the reference size is used, which makes the ratio in PrepareBanner 1.
platform::Vec2 CrosspromoAdsViewController::CanvasSize() const {
    const auto screen = Screen();
    if (auto* camera = _camera.Get()) {
        const auto extents = camera->ScreenExtents(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return {extents.width * platform::Camera::kPixelsPerUnit, extents.height * platform::Camera::kPixelsPerUnit};
    }
    return ReferenceFor(screen.x, screen.y);
}

void CrosspromoAdsViewController::ApplyOrientation() {
    const auto screen = Screen();
    const auto reference = ReferenceFor(screen.x, screen.y);
    if (auto* camera = _camera.Get()) camera->SetDesignResolution(static_cast<int>(reference.x), static_cast<int>(reference.y));
    for (const auto& scaled : _scaledObjects) {
        auto* object = scaled.Transform.Get();
        // A scaled object may be gone by now; the others still get their scale.
        if (!object) continue;
        const float scale = GetScale(scaled.PixelWidth, scaled.ScaleCoef, screen.x, screen.y);
        object->GetTransform().SetLocalScale({scale, scale, 1});
    }
}

// The shift in canvas pixels that moves the banner off the unsafe strip: up for the bottom edge,
// down for the top. The safe area's y is measured from the top. On a screen 2400 high with a safe
// area at y 100 and 2250 high, and a canvas 1200 high, the bottom shift is 50 / 2400 * 1200 = 25
// and the top shift is -50.
float CrosspromoAdsViewController::GetSafeAreaOffset() const {
    const auto screen = Screen();
    if (screen.y <= 0) return 0;
    const platform::Rect safe = framework::DeviceInfo::SafeArea();
    // An unknown safe area (before the first frame of device information) is the whole screen.
    if (safe.width <= 0 || safe.height <= 0) return 0;
    const float canvasHeight = CanvasSize().y;
    if (_bannerPosition == mediation::BannerPosition::Bottom)
        return (screen.y - safe.y - safe.height) / screen.y * canvasHeight;
    return -(safe.y / screen.y * canvasHeight);
}

// Sets scale and position together, then marks the banner as prepared, which lets the later events
// and SetBannerPause act on it. If the holder is missing, the mark stays off.
void CrosspromoAdsViewController::PrepareBanner() {
    auto* root = _bannersRoot.Get();
    if (!root) return;
    // Compares the canvas height with the reference height: 1200 against 1000 gives 1.2 times
    // kBannerScale.
    _screenCoef = CanvasSize().y / ReferenceFor(Screen().x, Screen().y).y * kBannerScale;
    // The banner stands on its edge: the holder's origin is the middle of the banner's edge at the screen's.
    if (auto* banner = _bannerView.Get()) {
        const float half = banner->ImageBox().y / 2;
        auto position = banner->GetTransform().LocalPosition();
        // The banner's centre is moved by half its box, up for the bottom edge and down for the
        // top. Scaling the holder then grows the banner away from the screen's edge and not across
        // it.
        position.y = _bannerPosition == mediation::BannerPosition::Bottom ? half : -half;
        banner->GetTransform().SetLocalPosition(position);
    }
    root->GetTransform().SetLocalScale({_screenCoef, _screenCoef, 1});
    RefreshBannerPos();
    _bannerPrepared = true;
}

void CrosspromoAdsViewController::RefreshBannerPos() {
    auto* root = _bannersRoot.Get();
    if (!root) return;
    const bool bottom = _bannerPosition == mediation::BannerPosition::Bottom;
    const float side = bottom ? -1.0f : 1.0f;
    // The canvas's origin is its middle, so an edge lies half the height away. With a height of
    // 1200 and a shift of 25, the bottom holder goes to 25 - 600 = -575 pixels; with a shift of
    // -50, the top one goes to 550. The result is divided into world units below.
    const float y = GetSafeAreaOffset() + CanvasSize().y * 0.5f * side;
    const auto position = root->GetTransform().LocalPosition();
    root->GetTransform().SetLocalPosition({0, y / platform::Camera::kPixelsPerUnit, position.z});
}

// ----- life -----

void CrosspromoAdsViewController::OnEnable() {
    // The device events are dropped while the canvas is disabled, so the orientation is applied
    // anew each time it is enabled.
    ApplyOrientation();
    if (_bannerPrepared) RefreshBannerPos();
    // Cleared before subscribing, so that there is one set of handlers however often the canvas is
    // enabled.
    _deviceEvents.Clear();
    if (!_deviceInfo) return;
    _deviceEvents += _deviceInfo->OnScreenOrientationChange.Subscribe([this](platform::ScreenOrientation) {
        ApplyOrientation();
        // A turn changes the canvas size, so the banner's scale has to be worked out again as well
        // as its place.
        if (_bannerPrepared) PrepareBanner();
    });
    _deviceEvents += _deviceInfo->OnSafeAreaChange.Subscribe([this] {
        // A new safe area only moves the banner; its scale does not depend on it.
        if (_bannerPrepared) RefreshBannerPos();
    });
}

void CrosspromoAdsViewController::OnDisable() { _deviceEvents.Clear(); }

void CrosspromoAdsViewController::Start() {
    auto* root = _bannersRoot.Get();
    if (!root) return;
    // Hidden until it is placed, so the banner is not seen at its scene position for a frame.
    root->SetActive(false);
    // The canvas knows its size once the frame has laid it out.
    Steps().EndOfFrame([this] {
        PrepareBanner();
        // Applies a pause requested before this step, which SetBannerPause had only stored.
        if (auto* banners = _bannersRoot.Get()) banners->SetActive(!_bannerPaused);
    });
}

void CrosspromoAdsViewController::Update() {
    // BackButtonClick consumes the key, so a scene's handler running later in the frame sees nothing.
    if (_input && _input->BackKeyUp() && ActivateForBackButton()) BackButtonClick();
}

void CrosspromoAdsViewController::OnDestroy() {
    // Takes back this canvas's own input block; otherwise it would outlive the canvas if a
    // full-screen view was open at the time.
    if (_inputBlock) _inputBlock->SetInputState(this, true);
}

// ----- showing -----

AbstractAdTypeView* CrosspromoAdsViewController::ViewOf(AdType adType) const {
    switch (adType) {
        case AdType::Banner: return _bannerView.Get();
        case AdType::Interstitial: return _interstitialView.Get();
        case AdType::Rewarded: return _rewardedView.Get();
        default: return nullptr;
    }
}

void CrosspromoAdsViewController::Show(AdType adType, MediationNetwork mediationNetwork, CrosspromoShowArguments arguments) {
    // The source passed as a parameter overrides whatever the arguments carried. Units recognise
    // their own events by it.
    arguments.Network = mediationNetwork;
    if (auto* view = ViewOf(adType)) view->Show(arguments);
}

void CrosspromoAdsViewController::Hide(AdType adType) {
    if (auto* view = ViewOf(adType)) view->Hide();
}

void CrosspromoAdsViewController::ShowBigIcon(std::shared_ptr<platform::Texture> sprite, const std::string& description,
                                              std::function<void()> clickCallback, std::function<void()> hideCallback) {
    if (auto* view = _bigIconView.Get()) view->ShowBigIcon(std::move(sprite), description, std::move(clickCallback), std::move(hideCallback));
    // The big icon has no ad format and so no show event of its own here; the canvas and the input
    // block are updated directly.
    RefreshState();
}

void CrosspromoAdsViewController::HideBigIcon() {
    auto* view = _bigIconView.Get();
    if (!view) return;
    view->Hide();
    // The callback runs after the hide, so it does not start while the view is still waiting to be
    // hidden.
    view->RunCloseCallback();
}

void CrosspromoAdsViewController::SetBannerPause(bool status) {
    _bannerPaused = status;
    // Before the start step has placed the banner, the holder stays hidden; the step shows it.
    if (!_bannerPrepared) return;
    if (auto* root = _bannersRoot.Get()) root->SetActive(!status);
}

// The banner is left out on purpose of the test: it leaves the game playable and does not claim
// the back key.
bool CrosspromoAdsViewController::IsFullScreenShown() const {
    auto shown = [](const AbstractCrosspromoAdView* view) { return view && view->IsShowed(); };
    return shown(_interstitialView.Get()) || shown(_rewardedView.Get()) || shown(_bigIconView.Get());
}

bool CrosspromoAdsViewController::BlocksInput() const { return _inputBlock && _inputBlock->IsBlockedBy(this); }

// Works everything out from the views' current flags, so it can be called repeatedly and in any
// order. A banner alone keeps the canvas active but leaves input on; a full-screen view or the
// parental gate also blocks input.
void CrosspromoAdsViewController::RefreshState() {
    const bool fullScreen = IsFullScreenShown();
    const auto* parental = _parentalControlView.Get();
    // The gate's own flag is read, not its state in the hierarchy. Under an inactive canvas the
    // latter would be false, and the canvas could not be switched on for it.
    const bool parentalShown = parental && parental->ActiveSelf();
    const auto* banner = _bannerView.Get();
    const bool bannerShown = banner && banner->IsShowed();
    GetGameObject().SetActive(bannerShown || fullScreen || parentalShown);
    if (_inputBlock) _inputBlock->SetInputState(this, !(fullScreen || parentalShown));
}

void CrosspromoAdsViewController::PushClickEvent(AdType adType, MediationNetwork mediationNetwork) { OnClick.Raise(adType, mediationNetwork); }

void CrosspromoAdsViewController::PushShowEvent(AdType adType, MediationNetwork mediationNetwork) {
    // Done before the event, so listeners find the canvas and the input block already up to date.
    // The hide event keeps the same order.
    RefreshState();
    OnShow.Raise(adType, mediationNetwork);
}

void CrosspromoAdsViewController::PushHideEvent(AdType adType, MediationNetwork mediationNetwork) {
    RefreshState();
    OnHide.Raise(adType, mediationNetwork);
}

void CrosspromoAdsViewController::SetParentalControlView(platform::GameObject* view, std::function<void()> show) {
    _parentalControlView = view ? view->GetHandle() : platform::Handle<platform::GameObject>();
    _showParentalControlView = std::move(show);
}

void CrosspromoAdsViewController::ShowPymoParentControl() {
    if (_showParentalControlView) _showParentalControlView();
}

// ----- the back key -----

bool CrosspromoAdsViewController::ActivateForBackButton() const { return IsFullScreenShown(); }

void CrosspromoAdsViewController::BackButtonClick() {
    // The key is this canvas's now; nothing else in the frame may act on it too.
    if (_input) _input->ConsumeKeyUp(platform::Input::kBackKey);
    for (AbstractCrosspromoAdView* view : {static_cast<AbstractCrosspromoAdView*>(_bigIconView.Get()),
                                           static_cast<AbstractCrosspromoAdView*>(_rewardedView.Get()),
                                           static_cast<AbstractCrosspromoAdView*>(_interstitialView.Get())}) {
        if (!view || !view->IsShowed()) continue;
        if (view->BackButtonEnabled()) view->BackButtonAction();
        // Only the first shown view counts, in the order big icon, rewarded, interstitial. If the
        // big icon is shown with its back button off, a rewarded view shown at the same time does
        // not get the key either.
        return;
    }
}

// Passes another back-key route on to the same canvas test and action that Update uses. Holding a
// handle rather than a pointer lets both methods check that the canvas is still there. Without
// one, the listener does not claim the key.
void CrosspromoBackButtonListener::Inject(platform::Container& container) {
    if (auto* canvas = container.TryResolve<CrosspromoAdsViewController>()) _canvas = platform::Component::MakeHandle(*canvas);
}

bool CrosspromoBackButtonListener::ActivateForBackButton() const {
    auto* canvas = _canvas.Get();
    return canvas && canvas->ActivateForBackButton();
}

void CrosspromoBackButtonListener::BackButtonClick() {
    if (auto* canvas = _canvas.Get()) canvas->BackButtonClick();
}

}  // namespace pymo::crosspromo
