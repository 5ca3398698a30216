#pragma once
// Banner rotation: once switched on, every 33 seconds of game time the banner on screen is replaced by the
// best loaded banner zone (or hidden when none is loaded), except while the banner pause holds it.

#include <memory>

#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/ads/AdvertismentBannerPause.h"

namespace framework {
class IDebugService;
class PopupManager;
}  // namespace framework
namespace platform {
class Container;
class Time;
}  // namespace platform
namespace pymo {
struct BuildSettings;
}

namespace pymo::mediation {

class IAdBehavior;

class AdvertismentBannerController final : public platform::IInitializable, public platform::ITickable, public platform::IDisposable {
public:
    static constexpr float BannerRotationTime = 33;

    void Inject(platform::Container& container);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Starts the rotation in a build that shows banners; once.
    void Show();
    // Ignored until Show has run.
    void SetRotationState(bool state);

    [[nodiscard]] bool RotationEnabled() const { return _rotationEnabled; }
    [[nodiscard]] float Timer() const { return _timer; }
    // Made by Initialize.
    [[nodiscard]] AdvertismentBannerPause* BannerPause() const { return _bannerPause.get(); }

private:
    framework::IDebugService* _debugService = nullptr;
    const pymo::BuildSettings* _buildSettings = nullptr;
    IAdBehavior* _masterAdBehavior = nullptr;
    framework::PopupManager* _popupManager = nullptr;
    const platform::Time* _time = nullptr;

    bool _initiated = false;
    bool _rotationEnabled = false;
    // Starts full, so the first step of a rotation shows a banner at once.
    float _timer = BannerRotationTime;
    std::unique_ptr<AdvertismentBannerPause> _bannerPause;
    platform::Subscription _masterInit;
};

}  // namespace pymo::mediation
