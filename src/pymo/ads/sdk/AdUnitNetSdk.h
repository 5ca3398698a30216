#pragma once
// A stand-in for the library of the outside ad network AdUnitNet, which hands out one ad object per load:
// banner views, interstitial and rewarded objects, each with its own events. Every object answers through
// the fake ad backend, on the main loop, and raises nothing once it is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "pymo/ads/sdk/FakeAdBackend.h"
#include "pymo/ads/sdk/SdkAdObjects.h"

namespace adsdk::adunitnet {

inline constexpr std::string_view kNetwork = "AdUnitNet";

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 0;
    int height = 0;
    [[nodiscard]] static AdSize Banner() { return {320, 50}; }
    [[nodiscard]] static AdSize Leaderboard() { return {728, 90}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// A plain request: no targeting, no extras.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0;
};

// The library's entry point, one per process.
class MobileAds {
public:
    explicit MobileAds(FakeAdBackend& backend) : backend_(&backend) {}

    // Whether the app is paused while an ad is in front (an iPhone switch; noted, nothing else).
    void SetiOSAppPauseOnBackground(bool pause);
    void Initialize(std::function<void()> onComplete);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    [[nodiscard]] FakeAdBackend& Backend() const { return *backend_; }

private:
    FakeAdBackend* backend_;
    bool initialized_ = false;
};

class BannerView final : public BannerViewBase {
public:
    [[nodiscard]] static std::shared_ptr<BannerView> Create(MobileAds& sdk, std::string zoneId, AdSize size, AdPosition position);
    BannerView(MobileAds& sdk, std::string zoneId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest&) { StartLoad(); }

    platform::Event<> OnAdLoaded;
    platform::Event<const std::string&> OnAdFailedToLoad;
    platform::Event<> OnAdOpening;
    platform::Event<> OnAdClosed;
    platform::Event<> OnAdLeavingApplication;

private:
    void Loaded() override { OnAdLoaded.Raise(); }
    void FailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void Tapped(ShowEventKind kind) override;
};

class InterstitialAd final : public FullScreenAdBase {
public:
    [[nodiscard]] static std::shared_ptr<InterstitialAd> Create(MobileAds& sdk, std::string zoneId);
    InterstitialAd(MobileAds& sdk, std::string zoneId) : FullScreenAdBase(sdk.Backend(), kNetwork, "interstitial", std::move(zoneId)) {}

    void LoadAd(const AdRequest&) { StartLoad(); }

    platform::Event<> OnAdLoaded;
    platform::Event<const std::string&> OnAdFailedToLoad;
    platform::Event<> OnAdOpening;
    platform::Event<> OnAdClosed;
    platform::Event<> OnAdLeavingApplication;

private:
    void Loaded() override { OnAdLoaded.Raise(); }
    void FailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void ShowEvent(const adsdk::ShowEvent& event) override;
    // This object has no show-failure event: a show that cannot run closes at once.
    void NothingToShow() override { OnAdClosed.Raise(); }
};

class RewardedAd final : public FullScreenAdBase {
public:
    [[nodiscard]] static std::shared_ptr<RewardedAd> Create(MobileAds& sdk, std::string zoneId);
    RewardedAd(MobileAds& sdk, std::string zoneId) : FullScreenAdBase(sdk.Backend(), kNetwork, "rewarded", std::move(zoneId)) {}

    void LoadAd(const AdRequest&) { StartLoad(); }

    platform::Event<> OnAdLoaded;
    platform::Event<const std::string&> OnAdFailedToLoad;
    platform::Event<> OnAdOpening;
    platform::Event<const std::string&> OnAdFailedToShow;
    platform::Event<const Reward&> OnUserEarnedReward;
    platform::Event<> OnAdClosed;

private:
    void Loaded() override { OnAdLoaded.Raise(); }
    void FailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void ShowEvent(const adsdk::ShowEvent& event) override;
    void NothingToShow() override { OnAdFailedToShow.Raise("The ad is not loaded"); }
};

}  // namespace adsdk::adunitnet
