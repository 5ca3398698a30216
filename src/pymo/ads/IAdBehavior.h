#pragma once
// An ad provider as the app-level facade sees it. Every event carries first the id of its source: a zone's
// events "Network<ZoneId>", the facade's own start "Master".

#include <string>

#include "platform/Event.h"
#include "pymo/PymoEnums.h"

namespace pymo::mediation {

class IAdBehavior {
public:
    using IdEvent = platform::Event<const std::string&>;
    using AdEvent = platform::Event<const std::string&, AdType>;
    using FailedLoadEvent = platform::Event<const std::string&, AdType, const std::string&>;
    // The id and the tag given to Show.
    using RewardEvent = platform::Event<const std::string&, const std::string&>;

    virtual ~IAdBehavior() = default;

    [[nodiscard]] virtual IdEvent& OnAdvertismentInit() = 0;
    [[nodiscard]] virtual AdEvent& OnLoaded() = 0;
    [[nodiscard]] virtual FailedLoadEvent& OnFailedLoad() = 0;
    [[nodiscard]] virtual AdEvent& OnClosed() = 0;
    [[nodiscard]] virtual AdEvent& OnFinished() = 0;
    [[nodiscard]] virtual AdEvent& OnShowed() = 0;
    [[nodiscard]] virtual AdEvent& OnFailedShowed() = 0;
    [[nodiscard]] virtual AdEvent& OnClicked() = 0;
    [[nodiscard]] virtual RewardEvent& OnRewardRecieved() = 0;

    [[nodiscard]] virtual bool Initiated() const = 0;
    virtual void Init() = 0;
    // Whether an ad of the format can be shown now.
    [[nodiscard]] virtual bool IsAvailable(AdType adType) const = 0;
    virtual void Show(AdType adType, const std::string& tag) = 0;
    virtual void Hide(AdType adType) = 0;
    virtual void SetBannerPause(bool status) = 0;
};

// The nine events, kept by the provider that raises them.
class AdBehaviorEvents : public IAdBehavior {
public:
    [[nodiscard]] IdEvent& OnAdvertismentInit() final { return _onAdvertismentInit; }
    [[nodiscard]] AdEvent& OnLoaded() final { return _onLoaded; }
    [[nodiscard]] FailedLoadEvent& OnFailedLoad() final { return _onFailedLoad; }
    [[nodiscard]] AdEvent& OnClosed() final { return _onClosed; }
    [[nodiscard]] AdEvent& OnFinished() final { return _onFinished; }
    [[nodiscard]] AdEvent& OnShowed() final { return _onShowed; }
    [[nodiscard]] AdEvent& OnFailedShowed() final { return _onFailedShowed; }
    [[nodiscard]] AdEvent& OnClicked() final { return _onClicked; }
    [[nodiscard]] RewardEvent& OnRewardRecieved() final { return _onRewardRecieved; }

protected:
    IdEvent _onAdvertismentInit;
    AdEvent _onLoaded;
    FailedLoadEvent _onFailedLoad;
    AdEvent _onClosed;
    AdEvent _onFinished;
    AdEvent _onShowed;
    AdEvent _onFailedShowed;
    AdEvent _onClicked;
    RewardEvent _onRewardRecieved;
};

// A provider that takes part under its own id. Nothing implements it yet.
class ISubAdBehavior : public IAdBehavior {
public:
    [[nodiscard]] virtual std::string AdBehaviorId() const = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
};

}  // namespace pymo::mediation
