#pragma once
// The mediation's fixed settings and constants.

#include <map>
#include <string_view>

#include "pymo/PymoEnums.h"

namespace pymo::mediation {

// The screen edge of banners.
enum class BannerPosition { Top = 0, Bottom = 1 };

struct MediationWaterfallSettings {
    // How many loaded zones a waterfall pass aims for.
    int CachedZonesCount = 0;
    // Whether the periodic caching pass may start the waterfall.
    bool AutoCacheEnabled = false;
};

struct MediationSettings {
    // Banner, Interstitial and Rewarded; Unknown has no entry.
    [[nodiscard]] static const std::map<AdType, MediationWaterfallSettings>& WaterfallsSettings();
    static constexpr pymo::mediation::BannerPosition BannerPosition = pymo::mediation::BannerPosition::Bottom;
    static constexpr bool DisableCacheOnDisableAds = false;
};

struct Consts {
    // Seconds a waterfall waits for one zone of the format before giving up on it.
    static constexpr float BannerTimeout = 5;
    static constexpr float InterstitialTimeout = 10;
    static constexpr float RewardTimeout = 10;
    static constexpr std::string_view Version = "2.0.2(250220)";
    // Switches on the placeholder actions of DummyAdsActions.
    static constexpr bool IsDummyEnabled = false;
};

}  // namespace pymo::mediation
