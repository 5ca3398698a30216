/*
 * Builds the path strings for records and media by filling fixed patterns; nothing here touches a
 * file or the network. The record classes share the base builders and differ through the virtual
 * FileName, while the static functions of LoadPaths cover pictures, videos and icons. Segments
 * that come from outside are treated in two ways: server paths escape them and always give a
 * result, cache paths insert them as they are and so give an empty string when one is not a plain
 * name.
 */
#include "pymo/LoadPaths.h"

#include <fmt/format.h>

#include "pymo/PymoRecords.h"

namespace pymo {

namespace {

using C = LoaderConsts;

std::string Name(Platform platform) { return platform::EnumToString(platform); }
std::string Name(AdType adType) { return platform::EnumToString(adType); }

// One segment that is not plain fails the whole list, so callers need a single test before they
// format anything.
bool AllPlain(std::initializer_list<std::string_view> segments) {
    for (auto segment : segments)
        if (!IsPlainName(segment)) return false;
    return true;
}

}  // namespace

// Works byte by byte, so a UTF-8 character becomes one escape per byte: "é" (C3 A9) gives
// "%C3%A9", and "a b" gives "a%20b". A slash becomes "%2F" and cannot split the segment. An empty
// segment stays empty.
std::string EncodeUrlSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Dots are escaped only when the segment holds nothing else: ".." becomes "%2E%2E", while
    // "com.a.b" keeps its dots.
    const bool onlyDots = !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(segment.size());
    for (char ch : segment) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would then
        // index before the start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first, then low: a space is 0x20, so the digits are '2' and '0'.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string AbstractLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
    return fmt::format("{}/{}/{}{}", C::PymoFolderName, Name(platform), FileName(), GetExtension(withExtension));
}

// The path holds neither platform, category nor package id, so for one record class every app and
// platform maps to the same cached file, such as "PYMO/AppInfo.dat".
std::string AbstractLoadPath::GetCachePath() const {
    return fmt::format("{}/{}{}", C::PymoFolderName, FileName(), C::DatExtension);
}

std::string_view AbstractLoadPath::GetExtension(bool withExtension) { return withExtension ? C::JsonExtension : ""; }

std::string PlatformDataLoadPath::GetUrl(Platform platform) const {
    return fmt::format("{}/{}{}", Name(platform), FileName(), C::JsonExtension);
}

// Category and package id are escaped one by one, before formatting, so that the slashes of the
// pattern itself stay separators.
std::string AppRecordLoadPath::GetUrl(Platform platform, std::string_view categoryId, std::string_view bundleId) const {
    return fmt::format("{}/{}/AppsInfo/{}/{}{}", Name(platform), EncodeUrlSegment(categoryId), EncodeUrlSegment(bundleId),
                       FileName(), C::JsonExtension);
}

std::string AbstractCrosspromoLoadPath::GetUrl(Platform platform, std::string_view categoryId) const {
    return fmt::format("{}/{}/{}/{}{}", Name(platform), EncodeUrlSegment(categoryId), C::CrosspromoFolderName, FileName(),
                       C::JsonExtension);
}

std::string AbstractCrosspromoLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
    return fmt::format("{}/{}/{}/{}{}", C::PymoFolderName, Name(platform), C::CrosspromoFolderName, FileName(),
                       GetExtension(withExtension));
}

std::string AbstractCrosspromoLoadPath::GetCachePath() const {
    return fmt::format("{}/{}/{}{}", C::PymoFolderName, C::CrosspromoFolderName, FileName(), C::DatExtension);
}

// FileName still gives "AppInfo" from the parent class; the literal "Main" before it makes
// "MainAppInfo". The inherited GetUrl does not add it and keeps asking for "AppInfo.json".
std::string BackFillPreCacheAppInfoLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
    return fmt::format("{}/{}/{}/{}/Main{}{}", C::PymoFolderName, Name(platform), C::CrosspromoFolderName,
                       C::BackFillPreCacheFolderName, FileName(), GetExtension(withExtension));
}

std::string BackFillPreCacheAppInfoLoadPath::GetCachePath() const {
    return fmt::format("{}/{}/{}/Main{}{}", C::PymoFolderName, C::CrosspromoFolderName, C::BackFillPreCacheFolderName,
                       FileName(), C::DatExtension);
}

const PlatformDataLoadPath LoadPaths::PlatformDataPath;
const AppInfoLoadPath LoadPaths::AppInfoPath;
const MediationDataLoadPath LoadPaths::MediationDataPath;
const CrosspromoBackFillLoadPath LoadPaths::CrosspromoBackFillPath;
const CrosspromoFeaturedLoadPath LoadPaths::CrosspromoFeaturedPath;
const CrosspromoIconLoadPath LoadPaths::CrosspromoIconPath;
const MonetizationDataLoadPath LoadPaths::MonetizationDataPath;
const BackFillPreCacheAppInfoLoadPath LoadPaths::BackFillPreCacheAppInfoPath;

// The type name appears twice, as folder and as file prefix: Rewarded with "en" and ".mp4" ends in
// "Resources/Rewarded/Rewarded_en.mp4". The extension is appended unescaped and must bring its own
// dot.
std::string LoadPaths::GetCrosspromoResourceUrl(Platform platform, std::string_view categoryId, std::string_view bundleId,
                                                AdType adType, std::string_view languageCode, std::string_view extension) {
    const std::string type = Name(adType);
    return fmt::format("{}/{}/AppsInfo/{}/Resources/{}/{}_{}{}", Name(platform), EncodeUrlSegment(categoryId),
                       EncodeUrlSegment(bundleId), type, type, EncodeUrlSegment(languageCode), extension);
}

std::string LoadPaths::GetCrosspromoIconUrl(Platform platform, std::string_view categoryId, std::string_view bundleId,
                                            CrosspromoIconType iconType) {
    return fmt::format("{}/{}/AppsInfo/{}/Resources/{}{}", Name(platform), EncodeUrlSegment(categoryId),
                       EncodeUrlSegment(bundleId), iconType == CrosspromoIconType::Small ? "IconSmall" : "IconBig",
                       C::PngExtension);
}

std::string LoadPaths::GetCrosspromoImageCachePath(std::string_view bundleId, AdType adType, std::string_view languageCode) {
    // Both values go into the path unescaped, so they are checked before formatting; callers have
    // to expect an empty result.
    if (!AllPlain({bundleId, languageCode})) return {};
    return fmt::format("{}/{}/{}/{}/{}{}", C::PymoFolderName, C::CrosspromoFolderName, bundleId, languageCode, Name(adType),
                       C::PngExtension);
}

// The type is fixed to Rewarded, so the video lies beside the Rewarded picture of the same app and
// language, and only the extension tells the two apart.
std::string LoadPaths::GetCrosspromoVideoCachePath(std::string_view bundleId, std::string_view languageCode) {
    if (!AllPlain({bundleId, languageCode})) return {};
    return fmt::format("{}/{}/{}/{}/{}{}", C::PymoFolderName, C::CrosspromoFolderName, bundleId, languageCode,
                       Name(AdType::Rewarded), C::Mp4Extension);
}

std::string LoadPaths::GetCrosspromoIconCachePath(std::string_view bundleId, CrosspromoIconType iconType) {
    if (!IsPlainName(bundleId)) return {};
    // The server has a single big picture for both types, so mapping WinPopup to Big before the
    // name is formed lets them share one cached file instead of storing it twice.
    if (iconType == CrosspromoIconType::WinPopup) iconType = CrosspromoIconType::Big;
    return fmt::format("{}/{}/{}/Icon_{}{}", C::PymoFolderName, C::CrosspromoFolderName, bundleId,
                       platform::EnumToString(iconType), C::PngExtension);
}

// Unlike the cached path of AppInfoPath, this one has a folder per package id, so records of
// several promoted apps can lie side by side.
std::string LoadPaths::GetCrosspromoAppInfoCachePath(std::string_view bundleId) {
    if (!IsPlainName(bundleId)) return {};
    return fmt::format("{}/{}/{}/AppInfo{}", C::PymoFolderName, C::CrosspromoFolderName, bundleId, C::DatExtension);
}

// No package id or language takes part, so there is one shipped file per platform, type and
// extension. An empty extension gives the bare resource name.
std::string LoadPaths::GetCrosspromoResourcePreCachePath(Platform platform, AdType adType, std::string_view extension) {
    return fmt::format("{}/{}/{}/{}/{}{}", C::PymoFolderName, Name(platform), C::CrosspromoFolderName,
                       C::BackFillPreCacheFolderName, Name(adType), extension);
}

std::string LoadPaths::GetCrosspromoIconPreCachePath(Platform platform, std::string_view extension) {
    return fmt::format("{}/{}/{}/{}/Icon{}", C::PymoFolderName, Name(platform), C::CrosspromoFolderName,
                       C::BackFillPreCacheFolderName, extension);
}

}  // namespace pymo
