/*
 * Opens the big-icon screen once every condition holds. TryToShow gathers the picture, record and
 * canvas first and changes nothing until all are there; then it pauses the banner, reports the
 * show to the icon placement and gives the canvas two callbacks, one for a click and one for
 * closing. Inject has to run before the other methods, as it creates the stored switch they read.
 */
#include "pymo/crosspromo/BigIconController.h"

#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "pymo/LoadPaths.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/ads/AdvertismentBannerController.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"
#include "pymo/crosspromo/IconController.h"

namespace pymo::crosspromo {

void BigIconController::Inject(platform::Container& container) {
    _container = &container;
    _available = std::make_unique<framework::SerializedPrefsBool>(container.Resolve<platform::IPreferenceStore>(),
                                                                   std::string(BigIconAvailablePrefs), false);
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _bannerController = container.TryResolve<mediation::AdvertismentBannerController>();
    _crosspromoController = container.TryResolve<CrosspromoController>();
    _crosspromoLoadManager = container.TryResolve<CrosspromoLoadManager>();
}

void BigIconController::SetAvailable(bool state) { _available->Value(state); }

bool BigIconController::Available() const { return _available->Value(); }

// Does nothing when there is no banner controller or it has no pause object, so callers need not
// check.
void BigIconController::PauseBanner(bool paused) {
    auto* pause = _bannerController ? _bannerController->BannerPause() : nullptr;
    if (!pause) return;
    if (paused)
        pause->Pause();
    else
        pause->Resume();
}

bool BigIconController::TryToShow(std::function<void()> hideCallback) {
    if (!Available() || !_crosspromoController || !_crosspromoController->Initialized() || !_crosspromoLoadManager) return false;
    auto& icons = _crosspromoController->Icon();
    if (!icons.IsAvailable(CrosspromoIconType::Big)) return false;
    const std::string bundleId = icons.CurrentAppBundleId();
    auto picture = _crosspromoLoadManager->LoadSprite(LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big));
    auto record = _crosspromoLoadManager->GetAppInfo(bundleId);
    auto* canvas = _container->TryResolve<CrosspromoAdsViewController>();
    // Last exit before any side effect: on false the banner keeps running, no show is reported and
    // `hideCallback` is not called.
    if (!picture || !record || !canvas) return false;
    std::string description;
    // Missing texts do not stop the screen; it opens with an empty description.
    if (record->AppLocalizationData)
        if (const auto* entry = ChooseLocalization(*record->AppLocalizationData, _localizationController->CurrentRawLanguageCode()))
            description = entry->IconDesciption;
    // Paired with PauseBanner(false) in the close callback below, which is the only place here
    // that resumes the banner.
    PauseBanner(true);
    icons.Show(CrosspromoIconType::Big);
    auto* controller = _crosspromoController;
    canvas->ShowBigIcon(
        std::move(picture), description,
        [canvas, controller] {
            // The screen is hidden before the click is passed on to the placement. The lambdas
            // hold plain pointers, so the canvas and both controllers must outlive the open
            // screen.
            canvas->HideBigIcon();
            controller->Icon().Click(CrosspromoIconType::Big);
        },
        [this, canvas, hideCallback = std::move(hideCallback)] {
            PauseBanner(false);
            if (hideCallback) hideCallback();
            // The canvas refreshes after `hideCallback`, so whatever the callback changed is
            // already in place.
            canvas->RefreshState();
        });
    return true;
}

}  // namespace pymo::crosspromo
