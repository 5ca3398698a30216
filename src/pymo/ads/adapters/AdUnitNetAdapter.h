/*
 * Connects one ad library to the mediation through an adapter and three kinds of zone. The adapter
 * points to the library's entry object, and the zones are typed on that adapter. The banner zone
 * inherits its show, hide and pause handling from BannerViewsZone, while the two full-screen zones
 * build on AdObjectZone; each zone supplies its own Load.
 */
#pragma once
// Network 11, AdUnitNet: one library object per load.

#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/adapters/AdObjectZone.h"
#include "pymo/ads/adapters/BannerViewsZone.h"
#include "pymo/ads/sdk/AdUnitNetSdk.h"

namespace pymo::mediation {

class AdUnitNetAdapter final : public AbstractMediationNetworkAdapter {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::AdUnitNet; }

    // The pointer starts null and is dereferenced unchecked, so call this only once it has been
    // set.
    [[nodiscard]] adsdk::adunitnet::MobileAds& Sdk() const { return *_sdk; }
    [[nodiscard]] adsdk::adunitnet::AdRequest Request() const { return {}; }
    [[nodiscard]] static adsdk::adunitnet::AdPosition ToSdkPosition(BannerPosition position);

protected:
    void Init() override;

private:
    adsdk::adunitnet::MobileAds* _sdk = nullptr;
};

class AdUnitNetBannerZone final : public BannerViewsZone<AdUnitNetAdapter, adsdk::adunitnet::BannerView> {
public:
    // The library's leaderboard size on a tablet, its standard banner size otherwise.
    AdUnitNetBannerZone(platform::Handle<AdUnitNetAdapter> adapter, MediationZoneDataProxy zoneData);

    void Load() override;
    [[nodiscard]] adsdk::adunitnet::AdSize AdSize() const { return _adSize; }

private:
    // Has no setter here; AdSize() hands out a copy.
    adsdk::adunitnet::AdSize _adSize;
};

class AdUnitNetInterstitialZone final
    : public AdObjectZone<AdUnitNetAdapter, IInterstitialZone, adsdk::adunitnet::InterstitialAd> {
public:
    using AdObjectZone::AdObjectZone;
    void Load() override;
    // Lets go of the held ad object through the base, where the reward zone below keeps its own.
    void Dispose() override { Release(); }
};

class AdUnitNetRewardZone final : public AdObjectZone<AdUnitNetAdapter, IRewardZone, adsdk::adunitnet::RewardedAd> {
public:
    using AdObjectZone::AdObjectZone;
    void Load() override;
    // Releases nothing: the library offers no release of a rewarded object.
    void Dispose() override {}
};

}  // namespace pymo::mediation
