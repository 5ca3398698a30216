#pragma once
// The records that the configuration servers describe an app by, member for member as their JSON keys
// (one exception: MediationZoneData's DefaultZoneId is the key "ZoneId").
//
// A key that is missing or null leaves its member at its default: empty text, an empty list, an absent
// nested record, false, 0. Every reader of a nested record tests it for absence. Package ids and the
// language codes of per-language entries become segments of cache paths, so they are read only when they
// are plain names: a package id that is not reads as empty (a list drops it), an entry whose language code
// is not is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "pymo/PymoEnums.h"

namespace pymo {

// Base of the records a server file carries at its top level.
struct AbstractPymoData {
    // When the data holder stored this copy, in seconds of the app's monotonic clock; never in JSON.
    std::optional<double> LastUpdateTime;
};

struct AppData {
    std::string Description;
    std::string BundleId;
};

struct CategoryData {
    std::string Description;
    std::string CategoryId;
    std::vector<AppData> AppsList;
};

// "PlatformData.json": the platform's catalogue of app categories.
struct PlatformData : AbstractPymoData {
    pymo::Platform Platform = pymo::Platform::Unknown;
    std::vector<CategoryData> CategoriesData;
};

struct CommonInfo {
    std::string AppName;
    std::string BundleId;
    std::string StoreUrl;
    std::string YouTubeUrl;
};

struct MediationModulesStatuses {
    bool ThirdPartyAds = false;
    bool CrosspromoBackFill = false;
    bool CrosspromoFeatured = false;
    bool CrosspromoIcon = false;
};

struct PymoAnalyticsModuleStatus {
    std::string ModuleId;
    bool Status = false;
};

struct AnalyticsModulesStatuses {
    std::vector<PymoAnalyticsModuleStatus> Statuses;
};

struct AppLocalization {
    std::string LanguageCode;
    std::string IconDesciption;
    std::string YouTubeUrl;
};

struct AppLocalizationData {
    std::optional<AppLocalization> Default;
    std::vector<AppLocalization> List;
};

// "AppInfo.json": one app's own information, for the running app and for each promoted one.
struct AppInfoData : AbstractPymoData {
    std::optional<pymo::CommonInfo> CommonInfo;
    std::optional<pymo::MediationModulesStatuses> MediationModulesStatuses;
    std::optional<pymo::AnalyticsModulesStatuses> AnalyticsModulesStatuses;
    std::optional<pymo::AppLocalizationData> AppLocalizationData;
};

struct MonetizationSetting {
    std::string LanguageCode;
    pymo::MonetizationType MonetizationType = pymo::MonetizationType::Unknown;
};

// "MonetizationData.json": the app's monetization mode per language.
struct MonetizationData : AbstractPymoData {
    std::optional<MonetizationSetting> Default;
    std::vector<MonetizationSetting> List;
};

struct AdUnitNetAdapterData {
    std::string AppId;
};
struct BlockNetAdapterData {
    std::string AppId;
};
struct PlacementNetAdapterData {
    std::string AppId;
};
struct InstanceNetAdapterData {
    std::string AppId;
};
struct TokenNetAdapterData {
    std::string PublisherId;
    std::string SecurityToken;
};
struct ReserveNetAdapterData {
    std::string AppId;
};

// One member per outside network.
struct MediationAdaptersData {
    std::optional<pymo::AdUnitNetAdapterData> AdUnitNetAdapterData;        // network 11
    std::optional<pymo::BlockNetAdapterData> BlockNetAdapterData;          // network 10
    std::optional<pymo::PlacementNetAdapterData> PlacementNetAdapterData;  // network 12
    std::optional<pymo::InstanceNetAdapterData> InstanceNetAdapterData;    // network 13
    std::optional<pymo::TokenNetAdapterData> TokenNetAdapterData;          // network 14
    std::optional<pymo::ReserveNetAdapterData> ReserveNetAdapterData;      // network 15
};

struct MediationZoneData {
    MediationNetwork Network = MediationNetwork::Unknown;
    std::string DefaultZoneId;    // JSON key "ZoneId"
    std::string SecondaryZoneId;  // network 10's banners on wide screens
};

struct MediationAdTypeData {
    pymo::AdType AdType = pymo::AdType::Unknown;
    std::vector<MediationZoneData> ZonesData;  // in order of priority
};

// "MediationData.json": the app's ad mediation set-up.
struct MediationData : AbstractPymoData {
    std::optional<MediationAdaptersData> AdaptersData;
    std::vector<MediationAdTypeData> AdTypesData;
};

// Show limits of one cross-promotion placement.
struct AbstractAdTypeSettings {
    int CooldownTimer = 0;  // minutes after a show before the next
    int LimitShow = 0;      // available while the show count is below this
    int ClickDisable = 0;   // available while the click count is below this

    virtual ~AbstractAdTypeSettings() = default;
    // The placement's name in upper case; part of the counters' preference key.
    [[nodiscard]] virtual std::string AdvertismentType() const = 0;

protected:
    AbstractAdTypeSettings() = default;
    AbstractAdTypeSettings(const AbstractAdTypeSettings&) = default;
    AbstractAdTypeSettings& operator=(const AbstractAdTypeSettings&) = default;
};

struct AdTypeSettingsData : AbstractAdTypeSettings {
    pymo::AdType AdType = pymo::AdType::Unknown;
    std::string SpecialLink;  // opened on a click instead of the store page, when not empty

    [[nodiscard]] std::string AdvertismentType() const override;
};

struct IconTypeSettingsData : AbstractAdTypeSettings {
    CrosspromoIconType IconType = CrosspromoIconType::Unknown;
    std::string SpecialLink;

    [[nodiscard]] std::string AdvertismentType() const override;
};

struct BackFillLocalizationData {
    std::string LanguageCode;
    std::string MainApp;                 // shown on every second turn
    std::vector<std::string> OtherApps;  // their order matters
};

// "CrosspromoBackFill.json"
struct BackFillData : AbstractPymoData {
    std::optional<BackFillLocalizationData> Default;
    std::vector<BackFillLocalizationData> List;
};

struct FeaturedLocalizationData {
    std::string LanguageCode;
    std::string BundleId;
    bool Enabled = false;
    std::vector<AdTypeSettingsData> AdTypeSettings;
    std::vector<std::string> ShowInApps;
};

// "CrosspromoFeatured.json"
struct FeaturedData : AbstractPymoData {
    std::optional<FeaturedLocalizationData> Default;
    std::vector<FeaturedLocalizationData> List;
};

struct IconLocalizationData {
    std::string LanguageCode;
    std::string BundleId;
    bool Enabled = false;
    std::vector<IconTypeSettingsData> IconTypeSettings;
    std::vector<std::string> ShowInApps;
};

// "CrosspromoIcon.json"
struct IconData : AbstractPymoData {
    std::optional<IconLocalizationData> Default;
    std::vector<IconLocalizationData> List;
};

// Whether a text may stand as one segment of a cache path: a package id ("org.maker.app") or a language
// code ("pt-br"): letters, digits, '_', '.' and '-', starting with a letter, digit or '_', at most 255.
[[nodiscard]] bool IsPlainName(std::string_view text);

using platform::json::Json;

void ReadJson(const Json& j, AppData& r);
void ReadJson(const Json& j, CategoryData& r);
void ReadJson(const Json& j, PlatformData& r);
void ReadJson(const Json& j, CommonInfo& r);
void ReadJson(const Json& j, MediationModulesStatuses& r);
void ReadJson(const Json& j, PymoAnalyticsModuleStatus& r);
void ReadJson(const Json& j, AnalyticsModulesStatuses& r);
void ReadJson(const Json& j, AppLocalization& r);
void ReadJson(const Json& j, AppLocalizationData& r);
void ReadJson(const Json& j, AppInfoData& r);
void ReadJson(const Json& j, MonetizationSetting& r);
void ReadJson(const Json& j, MonetizationData& r);
void ReadJson(const Json& j, AdUnitNetAdapterData& r);
void ReadJson(const Json& j, BlockNetAdapterData& r);
void ReadJson(const Json& j, PlacementNetAdapterData& r);
void ReadJson(const Json& j, InstanceNetAdapterData& r);
void ReadJson(const Json& j, TokenNetAdapterData& r);
void ReadJson(const Json& j, ReserveNetAdapterData& r);
void ReadJson(const Json& j, MediationAdaptersData& r);
void ReadJson(const Json& j, MediationZoneData& r);
void ReadJson(const Json& j, MediationAdTypeData& r);
void ReadJson(const Json& j, MediationData& r);
void ReadJson(const Json& j, AdTypeSettingsData& r);
void ReadJson(const Json& j, IconTypeSettingsData& r);
void ReadJson(const Json& j, BackFillLocalizationData& r);
void ReadJson(const Json& j, BackFillData& r);
void ReadJson(const Json& j, FeaturedLocalizationData& r);
void ReadJson(const Json& j, FeaturedData& r);
void ReadJson(const Json& j, IconLocalizationData& r);
void ReadJson(const Json& j, IconData& r);

void WriteJson(Json& j, const AppData& r);
void WriteJson(Json& j, const CategoryData& r);
void WriteJson(Json& j, const PlatformData& r);
void WriteJson(Json& j, const CommonInfo& r);
void WriteJson(Json& j, const MediationModulesStatuses& r);
void WriteJson(Json& j, const PymoAnalyticsModuleStatus& r);
void WriteJson(Json& j, const AnalyticsModulesStatuses& r);
void WriteJson(Json& j, const AppLocalization& r);
void WriteJson(Json& j, const AppLocalizationData& r);
void WriteJson(Json& j, const AppInfoData& r);
void WriteJson(Json& j, const MonetizationSetting& r);
void WriteJson(Json& j, const MonetizationData& r);
void WriteJson(Json& j, const AdUnitNetAdapterData& r);
void WriteJson(Json& j, const BlockNetAdapterData& r);
void WriteJson(Json& j, const PlacementNetAdapterData& r);
void WriteJson(Json& j, const InstanceNetAdapterData& r);
void WriteJson(Json& j, const TokenNetAdapterData& r);
void WriteJson(Json& j, const ReserveNetAdapterData& r);
void WriteJson(Json& j, const MediationAdaptersData& r);
void WriteJson(Json& j, const MediationZoneData& r);
void WriteJson(Json& j, const MediationAdTypeData& r);
void WriteJson(Json& j, const MediationData& r);
void WriteJson(Json& j, const AdTypeSettingsData& r);
void WriteJson(Json& j, const IconTypeSettingsData& r);
void WriteJson(Json& j, const BackFillLocalizationData& r);
void WriteJson(Json& j, const BackFillData& r);
void WriteJson(Json& j, const FeaturedLocalizationData& r);
void WriteJson(Json& j, const FeaturedData& r);
void WriteJson(Json& j, const IconLocalizationData& r);
void WriteJson(Json& j, const IconData& r);

}  // namespace pymo
