/*
 * Drives the banner rotation from the tick: Show opens the gate, then Tick adds up frame time and
 * asks the master to show or hide a banner at each full interval. Initialize has to run first,
 * because Tick does nothing without the pause object made there. While the rotation is off or
 * paused the timer keeps its value, so afterwards only the rest of the interval is waited out.
 */
#include "pymo/ads/AdvertismentBannerController.h"

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "framework/ui/PopupManager.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "pymo/ads/BuildSettings.h"
#include "pymo/ads/IAdBehavior.h"

namespace pymo::mediation {

void AdvertismentBannerController::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    _buildSettings = &container.Resolve<pymo::BuildSettings>();
    _masterAdBehavior = container.TryResolve<IAdBehavior>();
    _popupManager = &container.Resolve<framework::PopupManager>();
    _time = &container.GetWorld().GetTime();
}

void AdvertismentBannerController::Initialize() {
    _debugService->Log(framework::DebugServiceTagConsts::ADS, "AdvertismentBannerController start initialize");
    // May arrive before or after Show: SetRotationState ignores it until Show has run, and Show
    // switches the rotation on itself.
    if (_masterAdBehavior) _masterInit = _masterAdBehavior->OnAdvertismentInit().Subscribe([this](const std::string&) { SetRotationState(true); });
    _bannerPause = std::make_unique<AdvertismentBannerPause>(*_popupManager, _masterAdBehavior);
}

void AdvertismentBannerController::Dispose() { _masterInit.Reset(); }

void AdvertismentBannerController::Show() {
    const auto& build = *_buildSettings;
    // The _initiated test also keeps a repeated call from restarting a rotation that
    // SetRotationState(false) has stopped.
    if (build.BuildType == pymo::BuildType::Premium || !build.AdsEnabled || build.IsUnlockAll || _initiated) return;
    _debugService->Log(framework::DebugServiceTagConsts::ADS, "Banner show", platform::Color::Red());
    _initiated = true;
    SetRotationState(true);
}

void AdvertismentBannerController::SetRotationState(bool state) {
    if (!_initiated) return;
    _rotationEnabled = state;
    _debugService->Log(framework::DebugServiceTagConsts::ADS, state ? "Banner rotation statred" : "Banner rotation stoped",
                       platform::Color::Red());
}

void AdvertismentBannerController::Tick() {
    if (!_rotationEnabled || !_bannerPause || _bannerPause->Paused()) return;
    _timer += static_cast<float>(_time->DeltaTime());
    if (_timer < BannerRotationTime) return;
    // The overshoot is dropped: 32.9 plus a frame of 0.3 gives 33.2, and the next interval still
    // starts from 0, not 0.2.
    _timer = 0;
    if (!_masterAdBehavior) return;
    if (_masterAdBehavior->IsAvailable(AdType::Banner))
        _masterAdBehavior->Show(AdType::Banner, "");
    else
        _masterAdBehavior->Hide(AdType::Banner);
}

}  // namespace pymo::mediation
