#pragma once
// The root of ad mediation. Once the server's mediation data is published and the user's age is known, it
// has the factory make the network adapters that the data enables, makes one ad type per format that the
// data lists, starts the adapters, and then runs the caching pass: every 30 to 60 seconds each format's
// waterfall is started.

#include <map>
#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/ads/MediationAds.h"

namespace framework {
class COPPA;
class IDebugService;
class IInternetConnection;
class LevelChanger;
}  // namespace framework
namespace platform {
class Random;
}

namespace pymo {
class PymoDataHolder;
struct BuildSettings;
}  // namespace pymo

namespace pymo::mediation {

class INativeAdsService;
class MediationFactory;

class MediationController final : public platform::Component,
                                  public platform::IInitializable,
                                  public platform::ITickable,
                                  public platform::IDisposable {
public:
    static constexpr float kCacheRepeatMin = 30;
    static constexpr float kCacheRepeatMax = 60;

    // Raised at every caching pass.
    platform::Event<> OnCache;

    void Inject(platform::Container& container) override;
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    void SetWaterfallState(bool state) { _waterfallState = state; }
    // While false, waterfalls do not advance and the caching pass loads nothing (the developer tools' switch).
    [[nodiscard]] bool WaterfallState() const { return _waterfallState; }
    // The period drawn at the last caching pass.
    [[nodiscard]] float CacheRepeateTime() const { return _cacheRepeateTime; }
    [[nodiscard]] bool IsTestMode() const { return false; }
    [[nodiscard]] bool Initiated() const { return _initiated; }

    [[nodiscard]] pymo::mediation::MediationBanner* MediationBanner() const { return _mediationBanner.get(); }
    [[nodiscard]] pymo::mediation::MediationInterstitial* MediationInterstitial() const { return _mediationInterstitial.get(); }
    [[nodiscard]] pymo::mediation::MediationReward* MediationReward() const { return _mediationReward.get(); }
    // The banner zone on screen, or none.
    [[nodiscard]] IBannerZone* CurrentBanner() const;
    // The ad type of a format, or none.
    [[nodiscard]] AbstractMediationAds* AdsOf(AdType adType) const;

private:
    void MediationDataUpdatedHandler();
    void StartLoadHandler();
    void CoppaAgeUpdateHandler();
    // Waits for the age when it is not known yet.
    void InitWhenAgeKnown();
    void Init();
    void CachePass();

    framework::COPPA* _coppa = nullptr;
    framework::IDebugService* _debugService = nullptr;
    const pymo::BuildSettings* _buildSettings = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    MediationFactory* _mediationFactory = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    platform::Random* _random = nullptr;
    INativeAdsService* _nativeAdsService = nullptr;

    bool _initiated = false;
    std::map<AdType, AbstractMediationAds*> _mediationAds;
    std::shared_ptr<pymo::mediation::MediationBanner> _mediationBanner;
    std::shared_ptr<pymo::mediation::MediationInterstitial> _mediationInterstitial;
    std::shared_ptr<pymo::mediation::MediationReward> _mediationReward;
    bool _waterfallState = true;
    float _cacheRepeateTime = 0;

    platform::Subscription _mediationDataUpdated;
    platform::Subscription _startLoad;
    platform::Subscription _ageUpdate;
};

}  // namespace pymo::mediation
