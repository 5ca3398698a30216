#pragma once
// Hides the banner while something needs its space: a listed popup, a full-screen cross-promotion ad, or a
// caller (the big cross-promotion icon). One flag, no counting: one resume ends every reason to pause.

#include "platform/Event.h"
#include "pymo/PymoEnums.h"

namespace framework {
class PopupManager;
enum class PopupId;
}  // namespace framework

namespace pymo::mediation {

class IAdBehavior;

class AdvertismentBannerPause {
public:
    // The master may be absent; the pause then only keeps its flag.
    AdvertismentBannerPause(framework::PopupManager& popupManager, IAdBehavior* masterAdBehavior);
    AdvertismentBannerPause(const AdvertismentBannerPause&) = delete;
    AdvertismentBannerPause& operator=(const AdvertismentBannerPause&) = delete;

    void Pause() { SetPause(true); }
    void Resume() { SetPause(false); }
    [[nodiscard]] bool Paused() const { return _paused; }

    // Whether the ad behaviour id names a cross-promotion zone.
    [[nodiscard]] static bool IsCrosspromo(const std::string& adBehaviorId);

private:
    void SetPause(bool state);
    void PopupShown(framework::PopupId id);
    void PopupGone();
    [[nodiscard]] static bool IsListed(framework::PopupId id);

    framework::PopupManager* _popupManager;
    IAdBehavior* _masterAdBehavior;
    bool _paused = false;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::mediation
