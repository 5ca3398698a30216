#pragma once
// The icon placements of the cross-promotion: a small icon button in a scene, the big icon of the gift
// screen and a placement for a win popup, each promoting the one app of the icon record for the language,
// within the show limits of its own counters.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/WallClock.h"
#include "pymo/PymoRecords.h"
#include "pymo/crosspromo/AdsShowingCounters.h"

namespace framework {
class ILocalizationController;
class IParentalControl;
struct ParentalControlSettings;
}  // namespace framework

namespace platform {
class Container;
class IPreferenceStore;
class UrlOpener;
}  // namespace platform

namespace pymo {
class PymoDataHolder;
}  // namespace pymo

namespace pymo::analytics {
class AnalyticsAdvanceEventsSender;
}  // namespace pymo::analytics

namespace pymo::crosspromo {

class CrosspromoLoadManager;

class IconAd {
public:
    static constexpr std::string_view kCountersKind = "ICON";
    // The developer switch that lets an icon show past its limits.
    static constexpr std::string_view DebugCrosspromoIconPrefs = "DEBUG_CROSSPROMO_ICON";

    explicit IconAd(CrosspromoIconType iconType) : _iconType(iconType) {}
    void Inject(platform::Container& container);

    [[nodiscard]] CrosspromoIconType IconType() const { return _iconType; }
    void Refresh(const IconLocalizationData& localizationData);
    [[nodiscard]] bool IsAvailable() const;
    // The app's record is there (it becomes the current app) and its icon is in the cache.
    [[nodiscard]] bool IsLoadedApp(const std::string& bundleId) const;
    void Show();
    void Click();
    void OpenUrl(const std::string& url);
    [[nodiscard]] std::string GetUrl(const std::string& bundleId) const;

    [[nodiscard]] const AdsShowingCounters* Counters() const { return _counters.get(); }
    [[nodiscard]] const IconTypeSettingsData* Settings() const { return _iconTypeSettings.get(); }

private:
    [[nodiscard]] std::optional<std::array<int, 3>> SettingsList() const;
    [[nodiscard]] std::string CurrentBundleId() const;

    framework::ILocalizationController* _localizationController = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
    framework::IParentalControl* _parentalControl = nullptr;
    const framework::ParentalControlSettings* _parentalControlSettings = nullptr;
    analytics::AnalyticsAdvanceEventsSender* _analyticsAdvanceEvents = nullptr;
    platform::UrlOpener* _urlOpener = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    const platform::IWallClock* _wallClock = nullptr;
    platform::SystemWallClock _systemClock;

    CrosspromoIconType _iconType;
    std::optional<IconLocalizationData> _localizationData;
    std::shared_ptr<const IconTypeSettingsData> _iconTypeSettings;
    std::unique_ptr<AdsShowingCounters> _counters;
    mutable std::shared_ptr<const AppInfoData> _currentAppInfoData;
    mutable std::string _currentBundleId;
};

class IconController {
public:
    IconController(std::shared_ptr<IconAd> small, std::shared_ptr<IconAd> big, std::shared_ptr<IconAd> winPopup);

    void Refresh(const IconData& iconData, const std::string& languageCode);
    [[nodiscard]] bool IsAvailable(CrosspromoIconType type) const;
    void Show(CrosspromoIconType type);
    void Click(CrosspromoIconType type);
    [[nodiscard]] std::string GetUrl(const std::string& bundleId, CrosspromoIconType type) const;
    // The promoted app; "" before the first record.
    [[nodiscard]] std::string CurrentAppBundleId() const { return _localizationData ? _localizationData->BundleId : std::string(); }
    [[nodiscard]] IconAd* Placement(CrosspromoIconType type) const;

private:
    std::map<CrosspromoIconType, std::shared_ptr<IconAd>> _iconAds;
    std::optional<IconLocalizationData> _localizationData;
};

}  // namespace pymo::crosspromo
