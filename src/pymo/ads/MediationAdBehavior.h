#pragma once
// The mediation as an ad provider: it shows and hides through the controller's ad types and raises the
// events that the network adapters report. A reward carries the tag of the last interstitial or rewarded
// show, whatever tag the network gave.

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "pymo/ads/IAdBehavior.h"

namespace pymo::mediation {

class MediationController;

class MediationAdBehavior final : public platform::Component, public AdBehaviorEvents {
public:
    void Inject(platform::Container& container) override;

    // Never set: the mediation starts by itself.
    [[nodiscard]] bool Initiated() const override { return false; }
    void Init() override {}
    [[nodiscard]] bool IsAvailable(AdType adType) const override;
    void Show(AdType adType, const std::string& tag) override;
    void Hide(AdType adType) override;
    void SetBannerPause(bool status) override;

    // What the adapters report.
    void Loaded(const std::string& id, AdType adType) { _onLoaded.Raise(id, adType); }
    void FailedLoad(const std::string& id, AdType adType, const std::string& error) { _onFailedLoad.Raise(id, adType, error); }
    void Closed(const std::string& id, AdType adType) { _onClosed.Raise(id, adType); }
    void Finished(const std::string& id, AdType adType) { _onFinished.Raise(id, adType); }
    void Showed(const std::string& id, AdType adType) { _onShowed.Raise(id, adType); }
    void FailedShowed(const std::string& id, AdType adType) { _onFailedShowed.Raise(id, adType); }
    void Clicked(const std::string& id, AdType adType) { _onClicked.Raise(id, adType); }
    void RewardRecieved(const std::string& id, const std::string& /*networkTag*/) { _onRewardRecieved.Raise(id, _cachedRewardTag); }

private:
    platform::Handle<MediationController> _mediationController;
    std::string _cachedRewardTag;
};

}  // namespace pymo::mediation
