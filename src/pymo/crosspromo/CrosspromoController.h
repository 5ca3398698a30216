#pragma once
// The root of the cross-promotion: one object per ad format (through which every unit shows), the
// back-fill and featured groups of units, and the icon placements. It refreshes each group whenever its
// record arrives or the language changes.

#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/crosspromo/CrosspromoAds.h"
#include "pymo/crosspromo/CrosspromoAdTypes.h"

namespace framework {
class ILocalizationController;
}

namespace pymo {
class PymoDataHolder;
}

namespace pymo::crosspromo {

class IconController;

class CrosspromoController final : public platform::Component, public platform::IInitializable, public platform::IDisposable {
public:
    CrosspromoController();
    ~CrosspromoController() override;

    void Inject(platform::Container& container) override;
    void Initialize() override;
    void Dispose() override;

    [[nodiscard]] CrosspromoBanner& Banner() const { return *_banner; }
    [[nodiscard]] CrosspromoInterstitial& Interstitial() const { return *_interstitial; }
    [[nodiscard]] CrosspromoRewarded& Rewarded() const { return *_rewarded; }
    [[nodiscard]] BackFillController& BackFill() const { return *_backFill; }
    [[nodiscard]] FeaturedController& Featured() const { return *_featured; }
    [[nodiscard]] IconController& Icon() const { return *_icon; }
    [[nodiscard]] bool Initialized() const { return _icon != nullptr; }

    // Each does nothing while its record is missing.
    void RefreshBackFill();
    void RefreshFeatured();
    void RefreshIcon();

private:
    platform::Container* _diContainer = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;

    std::shared_ptr<CrosspromoBanner> _banner;
    std::shared_ptr<CrosspromoInterstitial> _interstitial;
    std::shared_ptr<CrosspromoRewarded> _rewarded;
    std::unique_ptr<BackFillController> _backFill;
    std::unique_ptr<FeaturedController> _featured;
    std::unique_ptr<IconController> _icon;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::crosspromo
