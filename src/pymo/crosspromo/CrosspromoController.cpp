/*
 * Builds the cross-promotion objects once and then keeps their groups supplied with data. Inject
 * has to run before Initialize, which creates every unit through the stored container. Each group
 * is refreshed as soon as it exists, for a record that is already there, and again from events: a
 * record's event refreshes its own group, a language change all three.
 */
#include "pymo/crosspromo/CrosspromoController.h"

#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/crosspromo/IconController.h"

namespace pymo::crosspromo {

CrosspromoController::CrosspromoController() = default;
// Defined here because the header only forward-declares IconController, and unique_ptr needs the
// full type to delete it.
CrosspromoController::~CrosspromoController() = default;

void CrosspromoController::Inject(platform::Container& container) {
    _diContainer = &container;
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
}

void CrosspromoController::Initialize() {
    auto& c = *_diContainer;
    _banner = c.Instantiate<CrosspromoBanner>();
    _interstitial = c.Instantiate<CrosspromoInterstitial>();
    _rewarded = c.Instantiate<CrosspromoRewarded>();

    auto backFillBanner = c.Instantiate<BackFillBanner>();
    auto backFillInterstitial = c.Instantiate<BackFillInterstitial>();
    auto backFillRewarded = c.Instantiate<BackFillRewarded>();
    // Init comes while the units are still held here; the controller below takes them over by
    // move.
    backFillBanner->Init();
    backFillInterstitial->Init();
    backFillRewarded->Init();
    _backFill = std::make_unique<BackFillController>(std::move(backFillBanner), std::move(backFillInterstitial), std::move(backFillRewarded));
    RefreshBackFill();

    auto featuredBanner = c.Instantiate<FeaturedBanner>();
    auto featuredInterstitial = c.Instantiate<FeaturedInterstitial>();
    auto featuredRewarded = c.Instantiate<FeaturedRewarded>();
    featuredBanner->Init();
    featuredInterstitial->Init();
    featuredRewarded->Init();
    _featured = std::make_unique<FeaturedController>(std::move(featuredBanner), std::move(featuredInterstitial), std::move(featuredRewarded));
    RefreshFeatured();

    _icon = std::make_unique<IconController>(c.Instantiate<IconAd>(CrosspromoIconType::Small), c.Instantiate<IconAd>(CrosspromoIconType::Big),
                                             c.Instantiate<IconAd>(CrosspromoIconType::WinPopup));
    RefreshIcon();

    // Subscribed after the groups are built, so a handler finds them in place. The handlers
    // capture `this`, so the subscriptions must not outlive this object.
    _subscriptions += _pymoDataHolder->OnCrosspromoBackFillDataUpdated.Subscribe([this] { RefreshBackFill(); });
    _subscriptions += _pymoDataHolder->OnCrosspromoFeaturedDataUpdated.Subscribe([this] { RefreshFeatured(); });
    _subscriptions += _pymoDataHolder->OnCrosspromoIconDataUpdated.Subscribe([this] { RefreshIcon(); });
    // The language passed in is ignored; each refresh reads the current raw code itself.
    _subscriptions += _localizationController->OnLocalizationChange().Subscribe([this](const std::string&) {
        RefreshBackFill();
        RefreshFeatured();
        RefreshIcon();
    });
}

// Only ends the event-driven refreshes; the groups stay and can still be refreshed directly.
void CrosspromoController::Dispose() { _subscriptions.Clear(); }

// Does nothing until the group is built and both the data and its back-fill part are present, so
// an early call is harmless once Inject has run. The other two refreshes follow the same pattern.
void CrosspromoController::RefreshBackFill() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!_backFill || !data || !data->BackFillData) return;
    _backFill->Refresh(*data->BackFillData, _localizationController->CurrentRawLanguageCode());
}

void CrosspromoController::RefreshFeatured() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!_featured || !data || !data->FeaturedData) return;
    _featured->Refresh(*data->FeaturedData, _localizationController->CurrentRawLanguageCode());
}

void CrosspromoController::RefreshIcon() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!_icon || !data || !data->IconData) return;
    _icon->Refresh(*data->IconData, _localizationController->CurrentRawLanguageCode());
}

}  // namespace pymo::crosspromo
