/*
 * Runs the back-fill and featured units from a show request to the opened address. A show picks an
 * app id and passes it to the format object. The canvas then reports shows, hides and clicks to
 * its subscribers, and each unit keeps the events that match its own format and network. A click
 * goes through the parental gate, when there is one, before the address is opened. Inject has to
 * run before Init, and Refresh supplies the record that the choice of app and the featured limits
 * rest on.
 */
#include "pymo/crosspromo/CrosspromoAds.h"

#include <algorithm>

#include "framework/ILocalizationController.h"
#include "framework/ui/IParentalControl.h"
#include "framework/ui/ParentalControlSettings.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "pymo/analytics/AnalyticsEventsSender.h"
#include "pymo/analytics/EventsGroups.h"
#include "pymo/LoadPaths.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/crosspromo/CrosspromoAdTypes.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"

namespace pymo::crosspromo {

// The data holder, the preference store and the localization controller are required and later
// used without a check. The other services may be absent, so code that uses them tests for null
// first.
void AbstractCrosspromoAd::Inject(platform::Container& container) {
    _container = &container;
    _analyticsAdvanceEvents = container.TryResolve<analytics::AnalyticsAdvanceEventsSender>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _crosspromoController = container.TryResolve<CrosspromoController>();
    _crosspromoLoadManager = container.TryResolve<CrosspromoLoadManager>();
    _parentalControl = container.TryResolve<framework::IParentalControl>();
    _parentalControlSettings = container.TryResolve<framework::ParentalControlSettings>();
    _urlOpener = container.TryResolve<platform::UrlOpener>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _wallClock = container.TryResolve<platform::IWallClock>();
    // The unit's own clock stands in, so Refresh can dereference the pointer without a test.
    if (!_wallClock) _wallClock = &_systemClock;
    _localizationController = &container.Resolve<framework::ILocalizationController>();
}

// Looked up on each call rather than stored, so a canvas registered after Inject is still found.
// Null before Inject.
CrosspromoAdsViewController* AbstractCrosspromoAd::Canvas() const {
    return _container ? _container->TryResolve<CrosspromoAdsViewController>() : nullptr;
}

void AbstractCrosspromoAd::Init() {
    auto* canvas = Canvas();
    if (!canvas) return;
    // Dropping the old subscriptions first keeps a second Init from handling each event twice.
    // Without a canvas the method has already returned and nothing is subscribed.
    _canvasEvents.Clear();
    _canvasEvents += canvas->OnClick.Subscribe([this](AdType adType, MediationNetwork network) { ClickHandler(adType, network); });
    _canvasEvents += canvas->OnShow.Subscribe([this](AdType adType, MediationNetwork network) { OnCanvasShow(adType, network); });
    _canvasEvents += canvas->OnHide.Subscribe([this](AdType adType, MediationNetwork network) { OnCanvasHide(adType, network); });
}

void AbstractCrosspromoAd::Show() {
    // Clears the owner of an earlier ShowFor, so a zone does not take this show for its own.
    _showOwner = nullptr;
    ShowUnit();
}

void AbstractCrosspromoAd::ShowFor(const void* owner) {
    // Set before the show starts, so a listener of OnShow can already read ShowOwner.
    _showOwner = owner;
    ShowUnit();
}

void AbstractCrosspromoAd::OnCanvasShow(AdType adType, MediationNetwork mediationNetwork) {
    if (!IsMine(adType, mediationNetwork)) return;
    LogShow();
    OnShow.Raise();
}

void AbstractCrosspromoAd::OnCanvasHide(AdType adType, MediationNetwork mediationNetwork) {
    if (!IsMine(adType, mediationNetwork)) return;
    // The owner is cleared only after the event, because listeners may ask ShowOwner whose show
    // has ended.
    OnHide.Raise();
    _showOwner = nullptr;
}

// Null for a format outside the three or when there is no controller; the callers turn that into
// an empty string or do nothing.
AbstractCrosspromoAdType* AbstractCrosspromoAd::Format(AdType adType) const {
    if (!_crosspromoController) return nullptr;
    switch (adType) {
        case AdType::Banner: return &_crosspromoController->Banner();
        case AdType::Interstitial: return &_crosspromoController->Interstitial();
        case AdType::Rewarded: return &_crosspromoController->Rewarded();
        default: return nullptr;
    }
}

std::string AbstractCrosspromoAd::GetClickTransitionUrl(AdType adType) const {
    auto* format = Format(adType);
    return format ? format->GetCurrentAppInfoTransitionUrl() : std::string();
}

std::string AbstractCrosspromoAd::GetCurrentBudnleId(AdType adType) const {
    auto* format = Format(adType);
    return format ? format->GetCurrentAppInfoBundleId() : std::string();
}

const MediationModulesStatuses* AbstractCrosspromoAd::ModulesStatuses() const {
    const auto appInfo = _pymoDataHolder->GetAppInfoData();
    return appInfo && appInfo->MediationModulesStatuses ? &*appInfo->MediationModulesStatuses : nullptr;
}

bool AbstractCrosspromoAd::IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const {
    if (!_crosspromoLoadManager) return false;
    const auto record = _crosspromoLoadManager->GetAppInfo(bundleId);
    // A record without a store address counts as not loaded, since a click would have nowhere to
    // go.
    if (!record || !record->CommonInfo || record->CommonInfo->StoreUrl.empty()) return false;
    // The image is looked up per app, format and language: one cached for the banner does not make
    // the interstitial ready.
    return _crosspromoLoadManager->IsResourceLoaded(LoadPaths::GetCrosspromoImageCachePath(bundleId, GetAdType(), languageCode));
}

void AbstractCrosspromoAd::ClickHandler(AdType adType, MediationNetwork mediationNetwork) {
    if (!IsMine(adType, mediationNetwork)) return;
    const std::string url = GetClickTransitionUrl(adType);
    // With no address the click ends here: no gate, no log entry and no OnClick.
    if (!url.empty()) Transition(url);
}

// The work is packed into one callback so that the gate can decide whether it runs. The address is
// captured by value, so the callback does not depend on the caller's string if it runs later. The
// log entry and OnClick belong to the callback and do not happen while the gate holds it back.
void AbstractCrosspromoAd::Transition(const std::string& url) {
    auto open = [this, url] {
        // Addresses come from the servers: only those the allow-list admits reach the system.
        if (_urlOpener) _urlOpener->Open(url);
        LogClick();
        OnClick.Raise();
    };
    if (!_parentalControl) {
        open();
        return;
    }
    // Without registered settings the mode is the default of a freshly built settings object.
    const auto mode = _parentalControlSettings ? _parentalControlSettings->PymoParentalControlShowMode
                                               : framework::ParentalControlSettings{}.PymoParentalControlShowMode;
    _parentalControl->ControlTransition(open, mode);
}

// ----- back-fill -----

bool AbstractBackFillAd::IsLoaded() const {
    const auto* statuses = ModulesStatuses();
    return statuses && statuses->CrosspromoBackFill;
}

// The entry and its rotation are replaced together, so the language used in the media check
// belongs to the same record as the app ids. A pointer taken earlier from Waterfall() is no longer
// valid after this call.
void AbstractBackFillAd::Refresh(const BackFillLocalizationData& entry) {
    _localizationData = entry;
    _backFillWaterfall = std::make_unique<BackFillWaterafall>(*_preferences, _pymoDataHolder->BundleId(), entry, GetAdType());
}

void AbstractBackFillAd::ShowUnit() {
    // No record yet: the format shows what the app ships with.
    if (!_backFillWaterfall || !_localizationData) {
        if (auto* format = Format(GetAdType())) format->ShowPreCached(Network());
        return;
    }
    std::string bundleId;
    // Stops at the first app whose media are ready: if the third one is, GetNextApp is called
    // three times. The limit ends the loop when none is ready, and the last id returned is then
    // shown. IsLoadedApp is virtual, so the rewarded unit tests its icon and video here instead of
    // an image.
    for (int i = 0; i < kRotationTries; ++i) {
        bundleId = _backFillWaterfall->GetNextApp();
        if (IsLoadedApp(bundleId, _localizationData->LanguageCode)) break;
    }
    Show(bundleId);
}

void AbstractBackFillAd::Show(const std::string& bundleId) {
    if (auto* format = Format(GetAdType())) format->Show(Network(), bundleId);
}

void AbstractBackFillAd::LogShow() {
    if (!_analyticsAdvanceEvents) return;
    // The app id is read back from the format, so the entry names the app it last showed; the
    // group itself may be null.
    if (auto* group = _analyticsAdvanceEvents->BackfillEventsGroup()) group->ShowBackfill(GetCurrentBudnleId(GetAdType()), GetAdType());
}

void AbstractBackFillAd::LogClick() {
    if (!_analyticsAdvanceEvents) return;
    if (auto* group = _analyticsAdvanceEvents->BackfillEventsGroup()) group->ClickBackfill(GetCurrentBudnleId(GetAdType()), GetAdType());
}

void BackFillBanner::Hide() {
    // The unit's own state is not touched here: OnHide and the clearing of the owner follow when
    // the canvas reports the hide.
    if (auto* canvas = Canvas()) canvas->Hide(AdType::Banner);
}

namespace {

// The readiness test shared by both rewarded units, which need a big icon and a video in place of
// the format's image. The video is looked up per language, the icon is not.
bool HasRewardedMedia(const CrosspromoLoadManager& manager, const std::string& bundleId, const std::string& languageCode) {
    const auto record = manager.GetAppInfo(bundleId);
    if (!record || !record->CommonInfo || record->CommonInfo->StoreUrl.empty()) return false;
    return manager.IsResourceLoaded(LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big)) &&
           manager.IsResourceLoaded(LoadPaths::GetCrosspromoVideoCachePath(bundleId, languageCode));
}

}  // namespace

bool BackFillRewarded::IsLoaded() const {
    if (!AbstractBackFillAd::IsLoaded() || !_localizationData) return false;
    const auto& entry = *_localizationData;
    if (!IsLoadedApp(entry.MainApp, entry.LanguageCode)) return false;
    // An empty list gives false, so a main app alone is not enough; with three other apps, one
    // that is ready suffices.
    return std::any_of(entry.OtherApps.begin(), entry.OtherApps.end(),
                       [&](const std::string& other) { return IsLoadedApp(other, entry.LanguageCode); });
}

bool BackFillRewarded::IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const {
    return _crosspromoLoadManager && HasRewardedMedia(*_crosspromoLoadManager, bundleId, languageCode);
}

// ----- featured -----

bool AbstractFeatureAd::IsLoaded() const {
    const auto* statuses = ModulesStatuses();
    if (!statuses || !statuses->CrosspromoFeatured || !_localizationData) return false;
    const auto& entry = *_localizationData;
    if (!entry.Enabled || entry.BundleId.empty()) return false;
    const auto& own = _pymoDataHolder->BundleId();
    if (std::find(entry.ShowInApps.begin(), entry.ShowInApps.end(), own) == entry.ShowInApps.end()) return false;
    if (!IsLoadedApp(entry.BundleId, entry.LanguageCode)) return false;
    return _counters && _counters->IsAvailable();
}

void AbstractFeatureAd::Refresh(const FeaturedLocalizationData& entry) {
    _localizationData = entry;
    // The first settings entry of this unit's format wins if the list holds several.
    auto settings = std::find_if(entry.AdTypeSettings.begin(), entry.AdTypeSettings.end(),
                                 [this](const AdTypeSettingsData& s) { return s.AdType == GetAdType(); });
    if (settings == entry.AdTypeSettings.end()) {
        _adTypeSettings.reset();
        return;
    }
    _adTypeSettings = std::make_shared<const AdTypeSettingsData>(*settings);
    // Built after the settings because it receives them, along with the promoted app and the
    // current raw language code.
    _counters = std::make_unique<AdsShowingCounters>(*_preferences, *_wallClock, entry.BundleId, _localizationController->CurrentRawLanguageCode(),
                                                     kCountersKind, _adTypeSettings);
}

void AbstractFeatureAd::ShowUnit() {
    if (!_localizationData) return;
    // Counted when the show is requested, before the format gets the app; the canvas's show event
    // drives only the log and OnShow.
    if (_counters) _counters->Show();
    Show(_localizationData->BundleId);
}

void AbstractFeatureAd::Show(const std::string& bundleId) {
    if (auto* format = Format(GetAdType())) format->Show(Network(), bundleId);
}

void AbstractFeatureAd::ClickHandler(AdType adType, MediationNetwork mediationNetwork) {
    // Tested before counting, because clicks on other units' ads arrive here too.
    if (!IsMine(adType, mediationNetwork)) return;
    // The counter moves before the gate is asked, so it includes clicks the gate then stops,
    // unlike LogClick and OnClick.
    if (_counters) _counters->Click();
    if (!_adTypeSettings || _adTypeSettings->SpecialLink.empty()) {
        AbstractCrosspromoAd::ClickHandler(adType, mediationNetwork);
        return;
    }
    // A special link replaces the store address but takes the same path through the gate.
    Transition(_adTypeSettings->SpecialLink);
}

void AbstractFeatureAd::LogShow() {
    if (!_analyticsAdvanceEvents) return;
    if (auto* group = _analyticsAdvanceEvents->FeaturedEventsGroup()) group->ShowFeatured(GetCurrentBudnleId(GetAdType()), GetAdType());
}

void AbstractFeatureAd::LogClick() {
    if (!_analyticsAdvanceEvents) return;
    if (auto* group = _analyticsAdvanceEvents->FeaturedEventsGroup()) group->ClickFeatured(GetCurrentBudnleId(GetAdType()), GetAdType());
}

void FeaturedBanner::Hide() {
    if (auto* canvas = Canvas()) canvas->Hide(AdType::Banner);
}

// AbstractFeatureAd::IsLoaded calls this override, so the featured rewarded unit becomes available
// by its icon and video.
bool FeaturedRewarded::IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const {
    return _crosspromoLoadManager && HasRewardedMedia(*_crosspromoLoadManager, bundleId, languageCode);
}

}  // namespace pymo::crosspromo
