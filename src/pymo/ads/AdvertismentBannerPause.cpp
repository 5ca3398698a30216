/*
 * Turns popup events and the master's ad events into one pause flag and passes each change on to
 * the master. Popups are judged by the settings' list, ads by their format and the text of their
 * id. Both routes end in SetPause, which ignores repeats.
 */
#include "pymo/ads/AdvertismentBannerPause.h"

#include <algorithm>

#include "framework/ui/PopupManager.h"
#include "pymo/ads/AdvertismentSettings.h"
#include "pymo/ads/IAdBehavior.h"

namespace pymo::mediation {

namespace {

// Banner events are left out, so a cross-promotion banner coming on screen does not pause itself.
bool IsFullScreen(AdType adType) { return adType == AdType::Interstitial || adType == AdType::Rewarded; }

}  // namespace

AdvertismentBannerPause::AdvertismentBannerPause(framework::PopupManager& popupManager, IAdBehavior* masterAdBehavior)
    : _popupManager(&popupManager), _masterAdBehavior(masterAdBehavior) {
    _subscriptions += popupManager.OnPopupShow.Subscribe([this](framework::PopupId id) { PopupShown(id); });
    _subscriptions += popupManager.OnPopupHide.Subscribe([this](framework::PopupId) { PopupGone(); });
    // Hide and close can share a handler because it looks at the popups open now, and a second
    // resume changes nothing.
    _subscriptions += popupManager.OnPopupClose.Subscribe([this](framework::PopupId) { PopupGone(); });
    if (!masterAdBehavior) return;
    // On the thread that raised them; only cross-promotion zones, which raise them on the main loop, act.
    _subscriptions += masterAdBehavior->OnShowed().Subscribe([this](const std::string& id, AdType adType) {
        if (IsFullScreen(adType) && IsCrosspromo(id)) Pause();
    });
    _subscriptions += masterAdBehavior->OnClosed().Subscribe([this](const std::string& id, AdType adType) {
        if (IsFullScreen(adType) && IsCrosspromo(id)) Resume();
    });
}

// A case-sensitive search anywhere in the id, so ids of cross-promotion zones have to contain
// exactly this text.
bool AdvertismentBannerPause::IsCrosspromo(const std::string& adBehaviorId) { return adBehaviorId.find("Crosspromo") != std::string::npos; }

bool AdvertismentBannerPause::IsListed(framework::PopupId id) {
    const auto& list = AdvertismentSettings::BannerAutoHidePopupsList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void AdvertismentBannerPause::PopupShown(framework::PopupId id) {
    if (IsListed(id)) Pause();
}

void AdvertismentBannerPause::PopupGone() {
    // The pause stays only if a popup is still open and the last one is listed; an unlisted last
    // popup brings the banner back. The last id is read only when some popup is open.
    if (!_popupManager->IsAnyPopupsOpened() || !IsListed(_popupManager->LastPopupId())) Resume();
}

void AdvertismentBannerPause::SetPause(bool state) {
    if (state == _paused) return;
    // Set before the call, so a nested request for the same state stops at the check above.
    _paused = state;
    if (_masterAdBehavior) _masterAdBehavior->SetBannerPause(state);
}

}  // namespace pymo::mediation
