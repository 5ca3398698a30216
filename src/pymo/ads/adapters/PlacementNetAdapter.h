#pragma once
// Network 12, PlacementNet: initialised once with the app's game id, it loads and shows ads by placement id.
// The library has one banner slot: the network loads one banner at a time, a new banner takes the slot
// from the one before, and a zone's banner counts as loaded only while the slot holds it.

#include <memory>
#include <string>
#include <vector>

#include "pymo/ads/AbstractAdsZone.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/sdk/PlacementNetSdk.h"

namespace pymo::mediation {

class PlacementNetBannerZone;

class PlacementNetAdapter final : public AbstractMediationNetworkAdapter {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::PlacementNet; }

    [[nodiscard]] adsdk::placementnet::PlacementNetAds& Sdk() const { return *_sdk; }
    [[nodiscard]] static adsdk::placementnet::BannerPosition ToSdkPosition(BannerPosition position);

    // A banner zone's load started (true) or ended (false).
    void ChangeBannerLoadStatus(PlacementNetBannerZone& zone, bool status);
    [[nodiscard]] bool IsAnyBannerLoadStarted() const { return !_loadStartedBanners.empty(); }

    // The zone whose banner the library's slot holds, or none.
    [[nodiscard]] PlacementNetBannerZone* BannerOwner() const { return _bannerOwner; }
    // The slot now holds the zone's banner: the banner of the zone that held it before is gone.
    void TakeBannerSlot(PlacementNetBannerZone& zone);
    // The slot's banner was destroyed.
    void ReleaseBannerSlot();
    // A zone that goes away leaves the lists.
    void Forget(PlacementNetBannerZone& zone);

protected:
    void Init() override;

private:
    adsdk::placementnet::PlacementNetAds* _sdk = nullptr;
    std::vector<PlacementNetBannerZone*> _loadStartedBanners;
    PlacementNetBannerZone* _bannerOwner = nullptr;
};

class PlacementNetBannerZone final : public AbstractAdsZone<PlacementNetAdapter, IBannerZone> {
public:
    using AbstractAdsZone::AbstractAdsZone;
    ~PlacementNetBannerZone() override;

    [[nodiscard]] bool IsLoaded() const override { return _isLoaded; }
    void Load() override;
    void Show() override;
    void Hide() override;
    void Pause(bool status) override;
    void Dispose() override {}

    // The slot no longer holds this zone's banner.
    void BannerLost() { _isLoaded = false; }

private:
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

    bool _isLoaded = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Interstitial and rewarded zones hear the library's callbacks for their placement id, whatever its case.
template <class ZoneInterface>
class PlacementNetFullScreenZone : public AbstractAdsZone<PlacementNetAdapter, ZoneInterface> {
    using Base = AbstractAdsZone<PlacementNetAdapter, ZoneInterface>;

public:
    PlacementNetFullScreenZone(platform::Handle<PlacementNetAdapter> adapter, MediationZoneDataProxy zoneData);

    [[nodiscard]] bool IsLoaded() const override;
    // A failed load is noticed only by the waterfall's time-out: the library's error names no placement.
    void Load() override;
    void Show(const std::string& tag) override;
    void Dispose() override {}

protected:
    virtual void OnFinished(adsdk::placementnet::ShowResult result) = 0;

private:
    class Listener;
    [[nodiscard]] bool IsMine(const std::string& placementId) const;

    std::shared_ptr<Listener> _listener;
};

class PlacementNetInterstitialZone final : public PlacementNetFullScreenZone<IInterstitialZone> {
public:
    using PlacementNetFullScreenZone::PlacementNetFullScreenZone;

protected:
    void OnFinished(adsdk::placementnet::ShowResult result) override;
};

class PlacementNetRewardZone final : public PlacementNetFullScreenZone<IRewardZone> {
public:
    using PlacementNetFullScreenZone::PlacementNetFullScreenZone;

protected:
    // A reward only for an ad watched to its end; the close in any case.
    void OnFinished(adsdk::placementnet::ShowResult result) override;
};

}  // namespace pymo::mediation
