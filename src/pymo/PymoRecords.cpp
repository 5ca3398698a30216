/*
 * Converts the configuration records to and from JSON, using one description per record for both
 * directions. A public ReadJson or WriteJson wraps its Json in a Reader or a Writer and passes it
 * to the Fields overload for that record type, which hands the visitor each key together with its
 * member. The checks on package ids and language codes sit in Reader alone, so unusable values are
 * removed on the way in and Writer puts out whatever the record holds. No state outlives a call.
 */
#include "pymo/PymoRecords.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace pymo {

namespace {

// Takes its text by value, so the caller's string stays as it was. The cast to unsigned char
// matters because toupper is undefined for negative values, which a plain char can hold for bytes
// above 127.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// An entry without a language code can still be the default; one with a code that could not stand in a
// cache path is dropped.
template <class Entry>
bool HasUsableLanguageCode(const Entry& entry) {
    // The separate test for empty text is needed because IsPlainName refuses it. So "" and "pt-br"
    // pass, while "../x" fails on its first character.
    return entry.LanguageCode.empty() || IsPlainName(entry.LanguageCode);
}

// Each record names its members once, in Fields below; reading and writing walk them with these.
struct Reader {
    // Held by reference, so the JSON has to outlive the Reader; the ReadJson functions below build
    // it as a temporary that lasts just for the Fields call.
    const Json& j;

    // Const, like the other methods here, because Fields receives its visitor by const reference.
    template <class T>
    void operator()(std::string_view key, T& out) const {
        platform::json::Read(j, key, out);
    }
    // A package id that could not stand in a cache path is no package id at all.
    void PackageId(std::string_view key, std::string& out) const {
        platform::json::Read(j, key, out);
        // Works on the text just read: "org/maker" becomes "" because of the slash. Empty text is
        // refused as well, and clearing it changes nothing.
        if (!IsPlainName(out)) out.clear();
    }
    void PackageIds(std::string_view key, std::vector<std::string>& out) const {
        platform::json::Read(j, key, out);
        // The remaining ids keep their order, which OtherApps relies on: "org.a.x", "../y",
        // "org.b.z" becomes "org.a.x", "org.b.z".
        std::erase_if(out, [](const std::string& id) { return !IsPlainName(id); });
    }
    // Serves the records made of a default entry and a per-language list. Entry is deduced from
    // both arguments, so the two must hold the same type.
    template <class Entry>
    void LocalizedSet(std::optional<Entry>& defaultEntry, std::vector<Entry>& list) const {
        platform::json::Read(j, "Default", defaultEntry);
        // Presence is tested before the entry is dereferenced. After the reset, a default with an
        // unusable code looks the same to callers as one that was absent.
        if (defaultEntry && !HasUsableLanguageCode(*defaultEntry)) defaultEntry.reset();
        platform::json::Read(j, "List", list);
        // Entries without a code stay: a list with the codes "pt-br", "" and "a/b" keeps the first
        // two, in that order.
        std::erase_if(list, [](const Entry& entry) { return !HasUsableLanguageCode(entry); });
    }
};

// Offers the same method names and argument order as Reader, so that one Fields body compiles with
// either. A method that Fields calls has to exist in both.
struct Writer {
    // The methods can be const and still change the JSON, since constness does not reach through a
    // reference member.
    Json& j;

    template <class T>
    void operator()(std::string_view key, const T& value) const {
        platform::json::Write(j, key, value);
    }
    // Writes the id unchecked; Reader's check applies when the JSON is read again.
    void PackageId(std::string_view key, const std::string& value) const { (*this)(key, value); }
    void PackageIds(std::string_view key, const std::vector<std::string>& value) const { (*this)(key, value); }
    // The keys "Default" and "List" are spelled here and in Reader::LocalizedSet, so a change to
    // one needs the same change in the other, or written sets will not read back.
    template <class Entry>
    void LocalizedSet(const std::optional<Entry>& defaultEntry, const std::vector<Entry>& list) const {
        (*this)("Default", defaultEntry);
        (*this)("List", list);
    }
};

// R is the record, const when it is written.
template <class R, class Record>
concept Is = std::same_as<std::remove_const_t<R>, Record>;

// Covers the members inherited from AbstractAdTypeSettings. R is left open so that it can be
// deduced as const for writing and non-const for reading.
template <class V, class R>
void Limits(const V& v, R& r) {
    v("CooldownTimer", r.CooldownTimer);
    v("LimitShow", r.LimitShow);
    v("ClickDisable", r.ClickDisable);
}

// The Fields templates share one signature, and the Is constraint picks among them. Writing
// deduces R as const AppData, which Is strips to AppData; reading deduces AppData directly. A
// member left out of the body is neither read nor written.
template <class V, Is<AppData> R>
void Fields(const V& v, R& r) {
    v("Description", r.Description);
    v.PackageId("BundleId", r.BundleId);
}

template <class V, Is<CategoryData> R>
void Fields(const V& v, R& r) {
    v("Description", r.Description);
    v("CategoryId", r.CategoryId);
    // An app whose package id is refused stays in this list with an empty BundleId; only lists of
    // bare ids drop the element.
    v("AppsList", r.AppsList);
}

// LastUpdateTime from the base is not named here, so reading leaves it untouched and writing omits
// it. The same holds for the other records derived from AbstractPymoData.
template <class V, Is<PlatformData> R>
void Fields(const V& v, R& r) {
    v("Platform", r.Platform);
    v("CategoriesData", r.CategoriesData);
}

template <class V, Is<CommonInfo> R>
void Fields(const V& v, R& r) {
    v("AppName", r.AppName);
    v.PackageId("BundleId", r.BundleId);
    v("StoreUrl", r.StoreUrl);
    v("YouTubeUrl", r.YouTubeUrl);
}

template <class V, Is<MediationModulesStatuses> R>
void Fields(const V& v, R& r) {
    v("ThirdPartyAds", r.ThirdPartyAds);
    v("CrosspromoBackFill", r.CrosspromoBackFill);
    v("CrosspromoFeatured", r.CrosspromoFeatured);
    v("CrosspromoIcon", r.CrosspromoIcon);
}

template <class V, Is<PymoAnalyticsModuleStatus> R>
void Fields(const V& v, R& r) {
    v("ModuleId", r.ModuleId);
    v("Status", r.Status);
}

template <class V, Is<AnalyticsModulesStatuses> R>
void Fields(const V& v, R& r) { v("Statuses", r.Statuses); }

template <class V, Is<AppLocalization> R>
void Fields(const V& v, R& r) {
    // Read as it stands; LocalizedSet of the enclosing record judges the code once the whole entry
    // has been read.
    v("LanguageCode", r.LanguageCode);
    // The key text is part of the JSON format, so it has to keep this spelling even if the member
    // is renamed.
    v("IconDesciption", r.IconDesciption);
    v("YouTubeUrl", r.YouTubeUrl);
}

template <class V, Is<AppLocalizationData> R>
void Fields(const V& v, R& r) { v.LocalizedSet(r.Default, r.List); }

// The sections are optionals, so a section that is absent can be told apart from one that is
// present with default values.
template <class V, Is<AppInfoData> R>
void Fields(const V& v, R& r) {
    v("CommonInfo", r.CommonInfo);
    v("MediationModulesStatuses", r.MediationModulesStatuses);
    v("AnalyticsModulesStatuses", r.AnalyticsModulesStatuses);
    v("AppLocalizationData", r.AppLocalizationData);
}

template <class V, Is<MonetizationSetting> R>
void Fields(const V& v, R& r) {
    v("LanguageCode", r.LanguageCode);
    v("MonetizationType", r.MonetizationType);
}

template <class V, Is<MonetizationData> R>
void Fields(const V& v, R& r) { v.LocalizedSet(r.Default, r.List); }

// The adapter records with a lone AppId are distinct types, and Is matches exactly one type, so
// each needs its own overload despite the equal bodies.
template <class V, Is<AdUnitNetAdapterData> R>
void Fields(const V& v, R& r) { v("AppId", r.AppId); }

template <class V, Is<BlockNetAdapterData> R>
void Fields(const V& v, R& r) { v("AppId", r.AppId); }

template <class V, Is<PlacementNetAdapterData> R>
void Fields(const V& v, R& r) { v("AppId", r.AppId); }

template <class V, Is<InstanceNetAdapterData> R>
void Fields(const V& v, R& r) { v("AppId", r.AppId); }

template <class V, Is<TokenNetAdapterData> R>
void Fields(const V& v, R& r) {
    v("PublisherId", r.PublisherId);
    v("SecurityToken", r.SecurityToken);
}

template <class V, Is<ReserveNetAdapterData> R>
void Fields(const V& v, R& r) { v("AppId", r.AppId); }

template <class V, Is<MediationAdaptersData> R>
void Fields(const V& v, R& r) {
    v("AdUnitNetAdapterData", r.AdUnitNetAdapterData);
    v("BlockNetAdapterData", r.BlockNetAdapterData);
    v("PlacementNetAdapterData", r.PlacementNetAdapterData);
    v("InstanceNetAdapterData", r.InstanceNetAdapterData);
    v("TokenNetAdapterData", r.TokenNetAdapterData);
    v("ReserveNetAdapterData", r.ReserveNetAdapterData);
}

template <class V, Is<MediationZoneData> R>
void Fields(const V& v, R& r) {
    v("Network", r.Network);
    v("ZoneId", r.DefaultZoneId);
    v("SecondaryZoneId", r.SecondaryZoneId);
}

template <class V, Is<MediationAdTypeData> R>
void Fields(const V& v, R& r) {
    v("AdType", r.AdType);
    v("ZonesData", r.ZonesData);
}

template <class V, Is<MediationData> R>
void Fields(const V& v, R& r) {
    v("AdaptersData", r.AdaptersData);
    v("AdTypesData", r.AdTypesData);
}

template <class V, Is<AdTypeSettingsData> R>
void Fields(const V& v, R& r) {
    // Puts the shared limits into the same JSON object as the members below, so CooldownTimer
    // stands beside AdType and not in a nested object.
    Limits(v, r);
    v("AdType", r.AdType);
    v("SpecialLink", r.SpecialLink);
}

template <class V, Is<IconTypeSettingsData> R>
void Fields(const V& v, R& r) {
    Limits(v, r);
    v("IconType", r.IconType);
    v("SpecialLink", r.SpecialLink);
}

template <class V, Is<BackFillLocalizationData> R>
void Fields(const V& v, R& r) {
    v("LanguageCode", r.LanguageCode);
    // A refused id leaves MainApp empty but keeps the entry, so an entry may have OtherApps and no
    // main app.
    v.PackageId("MainApp", r.MainApp);
    v.PackageIds("OtherApps", r.OtherApps);
}

template <class V, Is<BackFillData> R>
void Fields(const V& v, R& r) { v.LocalizedSet(r.Default, r.List); }

template <class V, Is<FeaturedLocalizationData> R>
void Fields(const V& v, R& r) {
    v("LanguageCode", r.LanguageCode);
    v.PackageId("BundleId", r.BundleId);
    v("Enabled", r.Enabled);
    v("AdTypeSettings", r.AdTypeSettings);
    v("ShowInApps", r.ShowInApps);
}

template <class V, Is<FeaturedData> R>
void Fields(const V& v, R& r) { v.LocalizedSet(r.Default, r.List); }

template <class V, Is<IconLocalizationData> R>
void Fields(const V& v, R& r) {
    v("LanguageCode", r.LanguageCode);
    v.PackageId("BundleId", r.BundleId);
    v("Enabled", r.Enabled);
    v("IconTypeSettings", r.IconTypeSettings);
    v("ShowInApps", r.ShowInApps);
}

template <class V, Is<IconData> R>
void Fields(const V& v, R& r) { v.LocalizedSet(r.Default, r.List); }

}  // namespace

bool IsPlainName(std::string_view text) {
    // The empty test has to come before front(), which is undefined on an empty view.
    if (text.empty() || text.size() > 255) return false;
    // isalnum, like toupper, needs the unsigned char cast for bytes above 127.
    auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    // The stricter first character rules out "." and "..", which would name directories, as well
    // as names such as "-x".
    if (!isWordChar(text.front())) return false;
    // Slashes and backslashes are refused, so a name cannot add a path segment. Dots after the
    // first character are fine: "a..b" passes.
    return std::all_of(text.begin(), text.end(), [&](char c) { return isWordChar(c) || c == '.' || c == '-'; });
}

// The text is part of the counters' preference key, so a change in what EnumToString gives for an
// AdType leads to different counters.
std::string AdTypeSettingsData::AdvertismentType() const { return UpperCase(platform::EnumToString(AdType)); }

// Built from IconType in the same way, which lets code holding an AbstractAdTypeSettings ask for
// the name without knowing the kind of placement.
std::string IconTypeSettingsData::AdvertismentType() const { return UpperCase(platform::EnumToString(IconType)); }

// These plain overloads are the way in from other files, because the Fields templates sit in an
// unnamed namespace. A new record needs a Fields overload and both functions of its pair.
void ReadJson(const Json& j, AppData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AppData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, CategoryData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const CategoryData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, PlatformData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const PlatformData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, CommonInfo& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const CommonInfo& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MediationModulesStatuses& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MediationModulesStatuses& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, PymoAnalyticsModuleStatus& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const PymoAnalyticsModuleStatus& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, AnalyticsModulesStatuses& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AnalyticsModulesStatuses& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, AppLocalization& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AppLocalization& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, AppLocalizationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AppLocalizationData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, AppInfoData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AppInfoData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MonetizationSetting& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MonetizationSetting& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MonetizationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MonetizationData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, AdUnitNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AdUnitNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, BlockNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const BlockNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, PlacementNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const PlacementNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, InstanceNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const InstanceNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, TokenNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const TokenNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, ReserveNetAdapterData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const ReserveNetAdapterData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MediationAdaptersData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MediationAdaptersData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MediationZoneData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MediationZoneData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MediationAdTypeData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MediationAdTypeData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, MediationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const MediationData& r) { Fields(Writer{j}, r); }
// The exact record type matters here: Is does not accept a base class, so AbstractAdTypeSettings
// itself would match no Fields overload.
void ReadJson(const Json& j, AdTypeSettingsData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const AdTypeSettingsData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, IconTypeSettingsData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const IconTypeSettingsData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, BackFillLocalizationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const BackFillLocalizationData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, BackFillData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const BackFillData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, FeaturedLocalizationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const FeaturedLocalizationData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, FeaturedData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const FeaturedData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, IconLocalizationData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const IconLocalizationData& r) { Fields(Writer{j}, r); }
void ReadJson(const Json& j, IconData& r) { Fields(Reader{j}, r); }
void WriteJson(Json& j, const IconData& r) { Fields(Writer{j}, r); }

}  // namespace pymo
