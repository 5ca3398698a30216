#pragma once
// The interstitial or rewarded zone of a library that hands out one ad object per load: the zone holds the
// object of its last load with its handlers. While its ad is on screen the zone counts as busy, so that no
// caching pass replaces the object and cuts off its reward or close.

#include <memory>
#include <string>

#include "platform/Event.h"
#include "pymo/ads/AbstractAdsZone.h"

namespace pymo::mediation {

template <class Adapter, class ZoneInterface, class Ad>
class AdObjectZone : public AbstractAdsZone<Adapter, ZoneInterface> {
    using Base = AbstractAdsZone<Adapter, ZoneInterface>;

public:
    using Base::Base;

    [[nodiscard]] bool IsLoaded() const override { return _ad && _ad->IsLoaded(); }
    void Show(const std::string& /*tag*/) override {
        if (!IsLoaded()) return;
        this->_isShowing = true;
        _ad->Show();
    }

protected:
    // The adapter for a new load, or none (no id, or the zone's ad is on screen).
    Adapter* AdapterForNewObject(std::string_view emptyIdLine) {
        if (this->_isShowing) return nullptr;
        return this->AdapterForLoad(emptyIdLine);
    }
    // The object of a new load, whose events the subclass subscribes to the handlers it is given; the
    // previous object is dropped with its handlers.
    platform::SubscriptionSet& Replace(std::shared_ptr<Ad> ad) {
        _handlers.Clear();
        _ad = std::move(ad);
        return _handlers;
    }
    // Unsubscribes, destroys and forgets the object.
    void Release() {
        this->_isShowing = false;
        if (!_ad) return;
        _handlers.Clear();
        _ad->Destroy();
        _ad.reset();
    }
    // The ad left the screen.
    void ShowEnded() { this->_isShowing = false; }

    std::shared_ptr<Ad> _ad;

private:
    platform::SubscriptionSet _handlers;
};

}  // namespace pymo::mediation
