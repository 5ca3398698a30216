#pragma once
// One loadable ad slot of one network. A zone raises OnLoad or OnFailedLoad once per load that it starts;
// its show, close, click and reward events go to the mediation ad behaviour through its adapter.

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "pymo/PymoEnums.h"

namespace pymo::mediation {

// The run-time identity of a zone: its network and the zone id chosen for this device (empty for zones that
// need none).
struct MediationZoneDataProxy {
    MediationNetwork Network = MediationNetwork::Unknown;
    std::string ZoneId;
};

class IAdsZone {
public:
    virtual ~IAdsZone() = default;

    [[nodiscard]] virtual platform::Event<>& OnLoad() = 0;
    [[nodiscard]] virtual platform::Event<>& OnFailedLoad() = 0;
    [[nodiscard]] virtual const MediationZoneDataProxy& ZoneData() const = 0;
    [[nodiscard]] virtual AdType GetAdType() const = 0;
    // An ad is ready to show.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // A load is under way, or the zone's ad is on screen: either way the zone must not be loaded again now.
    [[nodiscard]] virtual bool IsLoadingInProgress() const = 0;
    virtual void Load() = 0;
    // Releases a loaded ad that is not on screen.
    virtual void Dispose() = 0;
};

class IBannerZone : public IAdsZone {
public:
    static constexpr AdType kAdType = AdType::Banner;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Pause(bool status) = 0;
};

class IInterstitialZone : public IAdsZone {
public:
    static constexpr AdType kAdType = AdType::Interstitial;
    virtual void Show(const std::string& tag) = 0;
};

class IRewardZone : public IAdsZone {
public:
    static constexpr AdType kAdType = AdType::Rewarded;
    virtual void Show(const std::string& tag) = 0;
};

// A format's zones in the server's order (first = highest priority); shared by the ad type and its waterfall
// and never changed after it is made.
using ZoneList = std::vector<std::shared_ptr<IAdsZone>>;

}  // namespace pymo::mediation
