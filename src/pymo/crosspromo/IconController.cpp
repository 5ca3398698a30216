/*
 * Chooses, gates and counts the app icons promoted at each placement, and opens the promoted app's
 * link on a click. IconController keys IconAd objects by placement type and forwards calls to
 * them; each IconAd holds its own copy of the record, its settings and its counters. Inject has to
 * run before any Refresh, and Refresh before a placement can be available. The availability check
 * also remembers the app's record, which Click later reads for the store address.
 */
#include "pymo/crosspromo/IconController.h"

#include <algorithm>

#include "framework/ILocalizationController.h"
#include "framework/ui/IParentalControl.h"
#include "framework/ui/ParentalControlSettings.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "pymo/analytics/AnalyticsEventsSender.h"
#include "pymo/analytics/EventsGroups.h"
#include "pymo/LoadPaths.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoUtils.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"

namespace pymo::crosspromo {

// Services taken with Resolve are used without a null check later. Those taken with TryResolve may
// be absent and are tested before use: without a load manager, for instance, IsLoadedApp returns
// false and the icon is never available.
void IconAd::Inject(platform::Container& container) {
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _crosspromoLoadManager = container.TryResolve<CrosspromoLoadManager>();
    _parentalControl = container.TryResolve<framework::IParentalControl>();
    _parentalControlSettings = container.TryResolve<framework::ParentalControlSettings>();
    _analyticsAdvanceEvents = container.TryResolve<analytics::AnalyticsAdvanceEventsSender>();
    _urlOpener = container.TryResolve<platform::UrlOpener>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _wallClock = container.TryResolve<platform::IWallClock>();
    if (!_wallClock) _wallClock = &_systemClock;
}

void IconAd::Refresh(const IconLocalizationData& localizationData) {
    _localizationData = localizationData;
    auto settings = std::find_if(localizationData.IconTypeSettings.begin(), localizationData.IconTypeSettings.end(),
                                 [this](const IconTypeSettingsData& s) { return s.IconType == _iconType; });
    // A placement the record gives no settings is not shown (its earlier counters no longer apply).
    if (settings == localizationData.IconTypeSettings.end()) {
        _iconTypeSettings.reset();
        return;
    }
    _iconTypeSettings = std::make_shared<const IconTypeSettingsData>(*settings);
    // The counters get the raw language code current at this moment, not the code
    // IconController::Refresh used to choose the record. The store and the clock are dereferenced
    // here, so both must already be injected.
    _counters = std::make_unique<AdsShowingCounters>(*_preferences, *_wallClock, localizationData.BundleId,
                                                     _localizationController->CurrentRawLanguageCode(), kCountersKind, _iconTypeSettings);
}

// Every condition has to hold: the module is on, the entry is enabled and names an app, and that
// app's record and icon are loaded. The developer switch replaces only the counters' verdict in
// the last line, so it cannot show an icon that failed an earlier check.
bool IconAd::IsAvailable() const {
    const auto appInfo = _pymoDataHolder->GetAppInfoData();
    if (!appInfo || !appInfo->MediationModulesStatuses || !appInfo->MediationModulesStatuses->CrosspromoIcon || !_localizationData) return false;
    const auto& entry = *_localizationData;
    if (!entry.Enabled || entry.BundleId.empty()) return false;
    const auto& own = _pymoDataHolder->BundleId();
    // ShowInApps lists the host apps, so an empty list shows the icon nowhere.
    if (std::find(entry.ShowInApps.begin(), entry.ShowInApps.end(), own) == entry.ShowInApps.end()) return false;
    if (!IsLoadedApp(entry.BundleId) || !_counters || !_iconTypeSettings) return false;
    return _counters->IsAvailable() || _preferences->GetInt(std::string(DebugCrosspromoIconPrefs), 0) == 1;
}

// The current app changes as soon as its record is found, even if the icon is not cached and the
// result is false. With no record, the previous current app stays.
bool IconAd::IsLoadedApp(const std::string& bundleId) const {
    if (!_crosspromoLoadManager) return false;
    auto record = _crosspromoLoadManager->GetAppInfo(bundleId);
    if (!record) return false;
    _currentAppInfoData = std::move(record);
    _currentBundleId = bundleId;
    return _crosspromoLoadManager->IsResourceLoaded(LoadPaths::GetCrosspromoIconCachePath(bundleId, _iconType));
}

// The lookup runs only while no app is current. Its result is dropped because the id is wanted
// even when the icon is not cached.
std::string IconAd::CurrentBundleId() const {
    if (!_currentAppInfoData && _localizationData) static_cast<void>(IsLoadedApp(_localizationData->BundleId));
    return _currentAppInfoData ? _currentBundleId : std::string();
}

// Order matters to the reader of the array: cooldown, show limit, click disable.
std::optional<std::array<int, 3>> IconAd::SettingsList() const {
    if (!_iconTypeSettings) return std::nullopt;
    return std::array<int, 3>{_iconTypeSettings->CooldownTimer, _iconTypeSettings->LimitShow, _iconTypeSettings->ClickDisable};
}

void IconAd::Show() {
    if (_analyticsAdvanceEvents)
        if (auto* group = _analyticsAdvanceEvents->FeaturedEventsGroup())
            group->ShowIcon(CurrentBundleId(), platform::EnumToString(_iconType), SettingsList());
    // Nothing here checks the limits again, so callers ask IsAvailable first.
    if (_counters) _counters->Show();
}

void IconAd::Click() {
    // Taken before anything else because it may also fill _currentAppInfoData, which supplies the
    // store address below.
    const std::string bundleId = CurrentBundleId();
    if (_analyticsAdvanceEvents)
        if (auto* group = _analyticsAdvanceEvents->FeaturedEventsGroup()) group->ClickIcon(bundleId, platform::EnumToString(_iconType), SettingsList());
    if (_counters) _counters->Click();
    std::string url;
    if (_iconTypeSettings && !_iconTypeSettings->SpecialLink.empty())
        url = _iconTypeSettings->SpecialLink;
    else if (_currentAppInfoData && _currentAppInfoData->CommonInfo)
        url = _currentAppInfoData->CommonInfo->StoreUrl;
    // With neither a special link nor a store address, the click is still reported and counted,
    // but nothing opens.
    if (url.empty()) return;
    OpenUrl(url);
}

void IconAd::OpenUrl(const std::string& url) {
    // Captures the opener pointer and a copy of the address, so the action does not depend on this
    // call's arguments if the gate runs it later.
    auto open = [opener = _urlOpener, url] {
        // Addresses come from the servers: only those the allow-list admits reach the system.
        if (opener) opener->Open(url);
    };
    if (!_parentalControl) {
        open();
        return;
    }
    const framework::ParentalControlSettings defaults;
    const auto& settings = _parentalControlSettings ? *_parentalControlSettings : defaults;
    // The big icon's gate shows inside the cross-promotion canvas; the other placements use the app's.
    const auto mode = _iconType == CrosspromoIconType::Big ? settings.PymoParentalControlShowMode : settings.AppParentalControlShowMode;
    _parentalControl->ControlTransition(open, mode);
}

// The category stays empty when there is no platform data, and the address is still built.
std::string IconAd::GetUrl(const std::string& bundleId) const {
    std::string category;
    if (auto platformData = _pymoDataHolder->GetPlatformData()) category = Utils::GetCategoryId(platformData->CategoriesData, bundleId);
    return LoadPaths::GetCrosspromoIconUrl(_pymoDataHolder->GetPlatform(), category, bundleId, _iconType);
}

IconController::IconController(std::shared_ptr<IconAd> small, std::shared_ptr<IconAd> big, std::shared_ptr<IconAd> winPopup) {
    // Null placements are skipped; of two with the same type, the later one wins.
    for (auto& ad : {small, big, winPopup})
        if (ad) _iconAds[ad->IconType()] = ad;
}

// The pointer is borrowed from the map. Null means the placement was not supplied, which the
// forwarding methods turn into false, an empty string or no action.
IconAd* IconController::Placement(CrosspromoIconType type) const {
    auto found = _iconAds.find(type);
    return found != _iconAds.end() ? found->second.get() : nullptr;
}

void IconController::Refresh(const IconData& iconData, const std::string& languageCode) {
    const auto* entry = ChooseLocalization(iconData, languageCode);
    // When no entry fits the language, the earlier record stays in force in the controller and in
    // its placements.
    if (!entry) return;
    _localizationData = *entry;
    for (auto& [type, ad] : _iconAds) ad->Refresh(*entry);
}

bool IconController::IsAvailable(CrosspromoIconType type) const {
    auto* ad = Placement(type);
    return ad && ad->IsAvailable();
}

void IconController::Show(CrosspromoIconType type) {
    if (auto* ad = Placement(type)) ad->Show();
}

void IconController::Click(CrosspromoIconType type) {
    if (auto* ad = Placement(type)) ad->Click();
}

std::string IconController::GetUrl(const std::string& bundleId, CrosspromoIconType type) const {
    auto* ad = Placement(type);
    return ad ? ad->GetUrl(bundleId) : std::string();
}

}  // namespace pymo::crosspromo
