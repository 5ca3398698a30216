/*
 * Couples the mixer's master volume to the controller's show and close events through
 * SetGameSound. Inject has to run before Initialize, which uses the stored controller pointer
 * unchecked, as the handlers do the mixer and the debug service. The handlers capture this, so
 * Dispose must drop the subscriptions before the object goes away.
 */
#include "pymo/ads/AdvertismentSoundSwitcher.h"

#include <fmt/format.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/AudioMixer.h"
#include "platform/Container.h"
#include "pymo/ads/AdvertismentController.h"

namespace pymo::mediation {

void AdvertismentSoundSwitcher::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    _advertismentController = &container.Resolve<AdvertismentController>();
    _mixer = &container.Resolve<platform::AudioMixer>();
}

void AdvertismentSoundSwitcher::Initialize() {
    _subscriptions += _advertismentController->OnClosed.Subscribe([this](const std::string&, AdType adType) {
        if (adType != AdType::Banner) SetGameSound(true);
    });
    _subscriptions += _advertismentController->OnShowed.Subscribe([this](const std::string&, AdType adType) {
        if (adType != AdType::Banner) SetGameSound(false);
    });
}

void AdvertismentSoundSwitcher::Dispose() { _subscriptions.Clear(); }

void AdvertismentSoundSwitcher::SetGameSound(bool on) {
    // The level is absolute, not a saved one put back, so two close events in a row still leave it
    // at 1.
    _mixer->SetMasterVolume(on ? 1.0f : 0.0f);
    _debugService->Log(framework::DebugServiceTagConsts::ADS, fmt::format("AdvertismentSoundSwitcher SetGameSound = {0}", on ? "True" : "False"));
}

}  // namespace pymo::mediation
