#pragma once
// The banner zone of a library that hands out one banner view per load. The zone holds at most two views:
// one loaded and waiting, one on screen. Showing moves the waiting view on screen, so the zone is unloaded
// until a later pass loads a fresh one; hiding destroys the view on screen.

#include <memory>
#include <string>

#include "platform/Event.h"
#include "pymo/ads/AbstractAdsZone.h"

namespace pymo::mediation {

template <class Adapter, class View>
class BannerViewsZone : public AbstractAdsZone<Adapter, IBannerZone> {
    using Base = AbstractAdsZone<Adapter, IBannerZone>;

public:
    using Base::Base;

    [[nodiscard]] bool IsLoaded() const override { return _cachedBanner.view && _isLoaded; }

    void Show() override {
        if (!IsLoaded()) return;
        // A view still on screen from an earlier show would otherwise stay there for good.
        DisposeBanner(_showedBanner);
        _showedBanner = std::move(_cachedBanner);
        _cachedBanner = {};
        _showedBanner.view->Show();
    }
    void Hide() override {
        if (!_showedBanner.view) return;
        _showedBanner.view->Hide();
        DisposeBanner(_showedBanner);
    }
    void Pause(bool status) override {
        if (!_showedBanner.view) return;
        if (status)
            _showedBanner.view->Hide();
        else
            _showedBanner.view->Show();
    }
    void Dispose() override {
        _isLoaded = false;
        DisposeBanner(_cachedBanner);
    }

protected:
    // Makes the view the zone's waiting one, loading; the subclass subscribes its library's events to the
    // handlers it is given and starts the load.
    platform::SubscriptionSet& BeginLoad(std::shared_ptr<View> view) {
        DisposeBanner(_cachedBanner);
        _cachedBanner.view = std::move(view);
        _isLoaded = false;
        this->_isLoadingInProgress = true;
        return _cachedBanner.handlers;
    }
    void OnViewLoaded() {
        if (_cachedBanner.view) _cachedBanner.view->Hide();  // invisible until shown
        _isLoaded = true;
        this->LoadSucceeded();
    }
    void OnViewFailed(const std::string& message) {
        _isLoaded = false;
        DisposeBanner(_cachedBanner);
        this->LoadFailed(message);
    }

private:
    // A view with the zone's handlers on its events.
    struct Subscribed {
        std::shared_ptr<View> view;
        platform::SubscriptionSet handlers;
    };
    static void DisposeBanner(Subscribed& banner) {
        banner.handlers.Clear();
        if (banner.view) banner.view->Destroy();
        banner.view.reset();
    }

    Subscribed _showedBanner;
    Subscribed _cachedBanner;
    bool _isLoaded = false;
};

}  // namespace pymo::mediation
