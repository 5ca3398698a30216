#pragma once
// Where each record and media file of the services SDK lives: its path on the configuration servers
// (relative to "/quellor/"), its cached copy in the file cache, and the copy shipped with the app.
//
// Server paths percent-encode the segments that come from records or callers (category, package id,
// language code). Cache paths take a package id or a language code only when it is a plain name; with any
// other the builder gives the empty path, which the file cache refuses.

#include <string>
#include <string_view>

#include "pymo/PymoEnums.h"

namespace pymo {

struct LoaderConsts {
    static constexpr std::string_view PymoFolderName = "PYMO";
    static constexpr std::string_view CrosspromoFolderName = "Crosspromo";
    static constexpr std::string_view BackFillPreCacheFolderName = "BackFillPreCache";
    static constexpr std::string_view JsonExtension = ".json";
    static constexpr std::string_view DatExtension = ".dat";
    static constexpr std::string_view PngExtension = ".png";
    static constexpr std::string_view Mp4Extension = ".mp4";
};

// One URL path segment: everything but letters, digits and "-._~" as %XX, and a segment of dots alone
// ("." or "..") as escapes too, so no segment can step out of its place.
[[nodiscard]] std::string EncodeUrlSegment(std::string_view segment);

class AbstractLoadPath {
public:
    virtual ~AbstractLoadPath() = default;
    // The shipped text resource, "PYMO/{P}/{file}" (".json" after it when asked).
    [[nodiscard]] virtual std::string GetResourcesPath(Platform platform, bool withExtension = false) const;
    // The cached copy, "PYMO/{file}.dat".
    [[nodiscard]] virtual std::string GetCachePath() const;
    [[nodiscard]] static std::string_view GetExtension(bool withExtension);

protected:
    [[nodiscard]] virtual std::string_view FileName() const = 0;
};

class PlatformDataLoadPath final : public AbstractLoadPath {
public:
    // "{P}/PlatformData.json"
    [[nodiscard]] std::string GetUrl(Platform platform) const;

protected:
    [[nodiscard]] std::string_view FileName() const override { return "PlatformData"; }
};

// The records of one app, kept under its category and package id on the servers.
class AppRecordLoadPath : public AbstractLoadPath {
public:
    // "{P}/{C}/AppsInfo/{B}/{file}.json"
    [[nodiscard]] std::string GetUrl(Platform platform, std::string_view categoryId, std::string_view bundleId) const;
};

class AppInfoLoadPath : public AppRecordLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "AppInfo"; }
};

class MonetizationDataLoadPath final : public AppRecordLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "MonetizationData"; }
};

class MediationDataLoadPath final : public AppRecordLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "MediationData"; }
};

// The cross-promotion records, one per category.
class AbstractCrosspromoLoadPath : public AbstractLoadPath {
public:
    // "{P}/{C}/Crosspromo/{file}.json"
    [[nodiscard]] std::string GetUrl(Platform platform, std::string_view categoryId) const;
    // "PYMO/{P}/Crosspromo/{file}"
    [[nodiscard]] std::string GetResourcesPath(Platform platform, bool withExtension = false) const override;
    // "PYMO/Crosspromo/{file}.dat"
    [[nodiscard]] std::string GetCachePath() const override;
};

class CrosspromoBackFillLoadPath final : public AbstractCrosspromoLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "CrosspromoBackFill"; }
};

class CrosspromoFeaturedLoadPath final : public AbstractCrosspromoLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "CrosspromoFeatured"; }
};

class CrosspromoIconLoadPath final : public AbstractCrosspromoLoadPath {
protected:
    [[nodiscard]] std::string_view FileName() const override { return "CrosspromoIcon"; }
};

// The record of the back-fill app shipped with the app.
class BackFillPreCacheAppInfoLoadPath final : public AppInfoLoadPath {
public:
    // "PYMO/{P}/Crosspromo/BackFillPreCache/MainAppInfo"
    [[nodiscard]] std::string GetResourcesPath(Platform platform, bool withExtension = false) const override;
    // "PYMO/Crosspromo/BackFillPreCache/MainAppInfo.dat"
    [[nodiscard]] std::string GetCachePath() const override;
};

struct LoadPaths {
    static const PlatformDataLoadPath PlatformDataPath;
    static const AppInfoLoadPath AppInfoPath;
    static const MediationDataLoadPath MediationDataPath;
    static const CrosspromoBackFillLoadPath CrosspromoBackFillPath;
    static const CrosspromoFeaturedLoadPath CrosspromoFeaturedPath;
    static const CrosspromoIconLoadPath CrosspromoIconPath;
    static const MonetizationDataLoadPath MonetizationDataPath;
    static const BackFillPreCacheAppInfoLoadPath BackFillPreCacheAppInfoPath;

    // "{P}/{C}/AppsInfo/{B}/Resources/{T}/{T}_{L}" and the extension.
    [[nodiscard]] static std::string GetCrosspromoResourceUrl(Platform platform, std::string_view categoryId,
                                                              std::string_view bundleId, AdType adType,
                                                              std::string_view languageCode, std::string_view extension);
    // "{P}/{C}/AppsInfo/{B}/Resources/IconSmall.png" for Small, ".../IconBig.png" for every other type.
    [[nodiscard]] static std::string GetCrosspromoIconUrl(Platform platform, std::string_view categoryId,
                                                          std::string_view bundleId, CrosspromoIconType iconType);
    // "PYMO/Crosspromo/{B}/{L}/{T}.png"
    [[nodiscard]] static std::string GetCrosspromoImageCachePath(std::string_view bundleId, AdType adType,
                                                                 std::string_view languageCode);
    // "PYMO/Crosspromo/{B}/{L}/Rewarded.mp4"
    [[nodiscard]] static std::string GetCrosspromoVideoCachePath(std::string_view bundleId, std::string_view languageCode);
    // "PYMO/Crosspromo/{B}/Icon_{type}.png"; WinPopup shares the Big file.
    [[nodiscard]] static std::string GetCrosspromoIconCachePath(std::string_view bundleId, CrosspromoIconType iconType);
    // "PYMO/Crosspromo/{B}/AppInfo.dat"
    [[nodiscard]] static std::string GetCrosspromoAppInfoCachePath(std::string_view bundleId);
    // "PYMO/{P}/Crosspromo/BackFillPreCache/{T}" and the extension: a shipped picture or video.
    [[nodiscard]] static std::string GetCrosspromoResourcePreCachePath(Platform platform, AdType adType,
                                                                       std::string_view extension);
    // "PYMO/{P}/Crosspromo/BackFillPreCache/Icon" and the extension.
    [[nodiscard]] static std::string GetCrosspromoIconPreCachePath(Platform platform, std::string_view extension);
};

}  // namespace pymo
