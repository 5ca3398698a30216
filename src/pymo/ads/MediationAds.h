#pragma once
// One ad format's zones in server priority order, with the waterfall that loads them: the banner,
// interstitial and rewarded ad types that the mediation controller makes from the server's data.

#include <memory>
#include <optional>
#include <string>

#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationSettings.h"

namespace platform {
class Container;
}

namespace pymo::mediation {

class MediationWaterfall;

class AbstractMediationAds {
public:
    AbstractMediationAds(std::shared_ptr<const ZoneList> zones, AdType adType, float timeout);
    virtual ~AbstractMediationAds();
    AbstractMediationAds(const AbstractMediationAds&) = delete;
    AbstractMediationAds& operator=(const AbstractMediationAds&) = delete;

    void Inject(platform::Container& container);

    // Made on first use by the container, over this ad type's own zone list.
    MediationWaterfall& Waterfall();
    const MediationWaterfallSettings& WaterfallSettings();

    // Any zone is loaded.
    [[nodiscard]] bool IsAvailable() const;
    // The first loaded zone in priority order, or none.
    [[nodiscard]] IAdsZone* GetAdsZone() const;
    // Starts the waterfall when asked by hand or when the format caches by itself.
    void Load(bool isManual);
    // Once per frame, from the mediation controller.
    void Tick();

    [[nodiscard]] const ZoneList& Zones() const { return *_zones; }
    [[nodiscard]] AdType GetAdType() const { return _adType; }
    [[nodiscard]] float Timeout() const { return _timeout; }

protected:
    template <class Zone>
    [[nodiscard]] Zone* FirstLoaded() const {
        return dynamic_cast<Zone*>(GetAdsZone());
    }

private:
    platform::Container* _diContainer = nullptr;
    std::shared_ptr<const ZoneList> _zones;
    std::shared_ptr<MediationWaterfall> _waterfall;
    std::optional<MediationWaterfallSettings> _waterfallSettings;
    AdType _adType;
    float _timeout;
};

class MediationBanner final : public AbstractMediationAds {
public:
    MediationBanner(std::shared_ptr<const ZoneList> zones, float timeout) : AbstractMediationAds(std::move(zones), AdType::Banner, timeout) {}

    // Hides the banner on screen, then shows the first loaded banner zone, if any.
    void Show();
    // Shows this zone as the banner on screen (for the developer tools); a null zone does nothing.
    void ShowZone(IBannerZone* zone);
    void Hide();
    void Pause(bool status);
    // The banner zone on screen, or none.
    [[nodiscard]] IBannerZone* ShowedBannerZone() const { return _showedBannerZone; }

private:
    IBannerZone* _showedBannerZone = nullptr;
};

class MediationInterstitial final : public AbstractMediationAds {
public:
    MediationInterstitial(std::shared_ptr<const ZoneList> zones, float timeout)
        : AbstractMediationAds(std::move(zones), AdType::Interstitial, timeout) {}

    // The first loaded zone's ad; nothing when none is loaded.
    void Show(const std::string& tag);
    void ShowZone(IInterstitialZone* zone, const std::string& tag);
};

class MediationReward final : public AbstractMediationAds {
public:
    MediationReward(std::shared_ptr<const ZoneList> zones, float timeout) : AbstractMediationAds(std::move(zones), AdType::Rewarded, timeout) {}

    void Show(const std::string& tag);
    void ShowZone(IRewardZone* zone, const std::string& tag);
};

}  // namespace pymo::mediation
