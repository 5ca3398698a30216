#pragma once
// Network 10, BlockNet: one library object per load, like network 11, with its own event set. The
// factory's status check enables no network-10 adapter, so these classes serve only when made directly.

#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/adapters/AdObjectZone.h"
#include "pymo/ads/adapters/BannerViewsZone.h"
#include "pymo/ads/sdk/BlockNetSdk.h"

namespace pymo::mediation {

class BlockNetAdapter final : public AbstractMediationNetworkAdapter {
public:
    void Inject(platform::Container& container) override;
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::BlockNet; }

    [[nodiscard]] adsdk::blocknet::BlockNetAds& Sdk() const { return *_sdk; }
    [[nodiscard]] adsdk::blocknet::AdRequest Request() const { return {}; }
    [[nodiscard]] static adsdk::blocknet::AdPosition ToSdkPosition(BannerPosition position);

protected:
    // Gives the library the user's consent answer; the library needs no initialise call.
    void Init() override;

private:
    adsdk::blocknet::BlockNetAds* _sdk = nullptr;
};

// Always the library's 320 by 50 size.
class BlockNetBannerZone final : public BannerViewsZone<BlockNetAdapter, adsdk::blocknet::BannerView> {
public:
    using BannerViewsZone::BannerViewsZone;
    void Load() override;
};

class BlockNetInterstitialZone final
    : public AdObjectZone<BlockNetAdapter, IInterstitialZone, adsdk::blocknet::InterstitialAd> {
public:
    using AdObjectZone::AdObjectZone;
    void Load() override;
    void Dispose() override { Release(); }
};

class BlockNetRewardZone final : public AdObjectZone<BlockNetAdapter, IRewardZone, adsdk::blocknet::RewardedAd> {
public:
    using AdObjectZone::AdObjectZone;
    void Load() override;
    void Dispose() override { Release(); }
};

}  // namespace pymo::mediation
