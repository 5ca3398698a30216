#pragma once
// Mutes the game while an interstitial or rewarded ad is on screen: the game's master volume of the mixer
// goes to 0 when such an ad shows and back to 1 when it closes. The video player has its own output and is
// not touched.

#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/PymoEnums.h"

namespace framework {
class IDebugService;
}
namespace platform {
class AudioMixer;
class Container;
}  // namespace platform

namespace pymo::mediation {

class AdvertismentController;

class AdvertismentSoundSwitcher final : public platform::IInitializable, public platform::IDisposable {
public:
    void Inject(platform::Container& container);
    void Initialize() override;
    void Dispose() override;

private:
    void SetGameSound(bool on);

    framework::IDebugService* _debugService = nullptr;
    AdvertismentController* _advertismentController = nullptr;
    platform::AudioMixer* _mixer = nullptr;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::mediation
