/*
 * Declares an adapter that points to the library and two zone types that reach it through their
 * adapter. The zones keep their callback subscriptions as members and do all their reporting from
 * them. The interstitial zone combines a loaded flag of its own with the library's answer, while
 * the reward zone relies on the library alone.
 */
#pragma once
// Network 13, InstanceNet: initialised once in its id-addressed mode; zones follow the library's
// process-wide callbacks for their own instance id. The network has no banners.

#include <string>

#include "platform/Event.h"
#include "pymo/ads/AbstractAdsZone.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/sdk/InstanceNetSdk.h"

namespace pymo::mediation {

class InstanceNetAdapter final : public AbstractMediationNetworkAdapter {
public:
    // The ad units the library is started with.
    static constexpr const char* kInterstitialUnit = "interstitial";
    static constexpr const char* kRewardedVideoUnit = "rewardedvideo";

    void Inject(platform::Container& container) override;
    [[nodiscard]] MediationNetwork Network() const override { return MediationNetwork::InstanceNet; }
    // Valid only after Inject, which sets the pointer.
    [[nodiscard]] adsdk::instancenet::InstanceNetAds& Sdk() const { return *_sdk; }

protected:
    void Init() override;
    // Passes the pause state to the library unchanged.
    void OnApplicationPause(bool paused) override;

private:
    adsdk::instancenet::InstanceNetAds* _sdk = nullptr;
};

class InstanceNetInterstitialZone final : public AbstractAdsZone<InstanceNetAdapter, IInterstitialZone> {
public:
    InstanceNetInterstitialZone(platform::Handle<InstanceNetAdapter> adapter, MediationZoneDataProxy zoneData);

    [[nodiscard]] bool IsLoaded() const override;
    void Load() override;
    void Show(const std::string& tag) override;
    // Leaves the subscriptions in place, so the zone still hears callbacks afterwards.
    void Dispose() override {}

private:
    // Set by the ready callback, cleared by a failed load and by Show.
    bool _isLoaded = false;
    platform::SubscriptionSet _callbacks;
};

class InstanceNetRewardZone final : public AbstractAdsZone<InstanceNetAdapter, IRewardZone> {
public:
    InstanceNetRewardZone(platform::Handle<InstanceNetAdapter> adapter, MediationZoneDataProxy zoneData);

    [[nodiscard]] bool IsLoaded() const override;
    void Load() override;
    void Show(const std::string& tag) override;
    void Dispose() override {}

private:
    // The handlers in it capture the zone's address.
    platform::SubscriptionSet _callbacks;
};

}  // namespace pymo::mediation
