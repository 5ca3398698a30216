#pragma once
// A stand-in for the library of the outside ad network BlockNet: one object per load (banners of one fixed
// size, interstitial and rewarded objects), told the user's consent once. Every object answers through the
// fake ad backend, on the main loop, and raises nothing once it is destroyed.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "pymo/ads/sdk/FakeAdBackend.h"
#include "pymo/ads/sdk/SdkAdObjects.h"

namespace adsdk::blocknet {

inline constexpr std::string_view kNetwork = "BlockNet";

enum class AdPosition { TopCenter, BottomCenter };

struct AdSize {
    int width = 320;
    int height = 50;
};

struct AdRequest {};

class BlockNetAds {
public:
    explicit BlockNetAds(FakeAdBackend& backend) : backend_(&backend) {}

    void SetUserConsent(bool consent);
    [[nodiscard]] bool UserConsent() const { return consent_; }
    [[nodiscard]] FakeAdBackend& Backend() const { return *backend_; }

private:
    FakeAdBackend* backend_;
    bool consent_ = false;
};

class BannerView final : public BannerViewBase {
public:
    [[nodiscard]] static std::shared_ptr<BannerView> Create(BlockNetAds& sdk, std::string zoneId, AdSize size, AdPosition position);
    BannerView(BlockNetAds& sdk, std::string zoneId, AdSize size, AdPosition position);

    void Load(const AdRequest&) { StartLoad(); }

    platform::Event<> OnAdLoaded;
    platform::Event<const std::string&> OnAdFailedToLoad;
    platform::Event<> OnAdOpened;
    platform::Event<> OnAdClosed;
    platform::Event<> OnAdLeftApplication;

private:
    void Loaded() override { OnAdLoaded.Raise(); }
    void FailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void Tapped(ShowEventKind kind) override;
};

// The interstitial and rewarded objects: the same events, the rewarded one also pays out.
class FullScreenAd : public FullScreenAdBase {
public:
    FullScreenAd(BlockNetAds& sdk, std::string zoneId, bool rewarded)
        : FullScreenAdBase(sdk.Backend(), kNetwork, rewarded ? "rewarded" : "interstitial", std::move(zoneId)), rewarded_(rewarded) {}

    void Load(const AdRequest&) { StartLoad(); }

    platform::Event<> OnAdLoaded;
    platform::Event<const std::string&> OnAdFailedToLoad;
    platform::Event<> OnAdOpened;
    platform::Event<> OnAdClosed;
    platform::Event<> OnAdLeftApplication;
    platform::Event<> OnAdShown;
    platform::Event<const std::string&> OnAdFailedToShow;
    platform::Event<> OnAdDismissed;
    // Rewarded objects only.
    platform::Event<> OnAdRewarded;

private:
    void Loaded() override { OnAdLoaded.Raise(); }
    void FailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void ShowEvent(const adsdk::ShowEvent& event) override;
    void NothingToShow() override { OnAdFailedToShow.Raise("The ad is not loaded"); }

    bool rewarded_;
};

class InterstitialAd final : public FullScreenAd {
public:
    [[nodiscard]] static std::shared_ptr<InterstitialAd> Create(BlockNetAds& sdk, std::string zoneId);
    InterstitialAd(BlockNetAds& sdk, std::string zoneId) : FullScreenAd(sdk, std::move(zoneId), false) {}
};

class RewardedAd final : public FullScreenAd {
public:
    [[nodiscard]] static std::shared_ptr<RewardedAd> Create(BlockNetAds& sdk, std::string zoneId);
    RewardedAd(BlockNetAds& sdk, std::string zoneId) : FullScreenAd(sdk, std::move(zoneId), true) {}
};

}  // namespace adsdk::blocknet
