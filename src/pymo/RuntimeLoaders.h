#pragma once
// The record loaders: each fetches one record from the configuration servers, hands it to its caller and
// then keeps it in the file cache; when the servers fail or their answer holds no record, the caller gets
// the cached copy, else the copy shipped with the app, else nothing. The callback runs exactly once per
// Load, the fresh record before it is on disk. A loader serves one request; callers make a new one (through
// PymoLoadersFactory) each time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "pymo/LoadPaths.h"
#include "pymo/PymoRecords.h"
#include "pymo/RecordText.h"

namespace framework {
class FileManager;
class IDebugService;
}  // namespace framework

namespace platform {
class Container;
class ResourceStore;
}  // namespace platform

namespace pymo {

class PymoWebLoader;

// What every loader shares, whatever its record.
class RuntimeLoaderCore {
public:
    virtual ~RuntimeLoaderCore() = default;
    void Inject(platform::Container& container);

protected:
    // The body of a good answer, or the failure of every server.
    void Fetch(const std::string& url, std::function<void(const std::string& body)> onBody, std::function<void()> onFailure);
    // The cache file's text (decoded), or none when there is no such file.
    [[nodiscard]] std::optional<std::string> ReadCache(const std::string& cachePath) const;
    [[nodiscard]] std::optional<std::string> ReadShipped(const std::string& resourcesPath) const;
    // A failure leaves the older copy; it is logged and otherwise silent.
    void WriteCache(const std::string& cachePath, const std::string& text) const;
    void Log(const std::string& line) const;

private:
    PymoWebLoader* _pymoWebLoader = nullptr;
    const framework::FileManager* _fileManager = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
};

template <class T>
class AbstractRuntimeLoader : public RuntimeLoaderCore, public std::enable_shared_from_this<AbstractRuntimeLoader<T>> {
public:
    using SuccessCallback = std::function<void(std::optional<T>)>;

    AbstractRuntimeLoader(Platform platform, SuccessCallback successLoadCallback)
        : _platform(platform), _successLoadCallback(std::move(successLoadCallback)) {}

    // Starts the request; the outcome arrives through the callback on a later frame.
    void Load() {
        auto self = this->shared_from_this();
        Fetch(
            Url(), [self](const std::string& body) { self->ProcessJson(body); }, [self] { self->LoadingBreak(); });
    }

    // The cached copy, else the shipped one, else none; at once, without a request.
    [[nodiscard]] std::optional<T> LoadCachedData() {
        const std::string cachePath = CachePath();
        if (auto text = ReadCache(cachePath)) {
            auto read = ReadRecordText<T>(*text);
            if (read.record) {
                Log(Url() + ": the cached copy");
                return std::move(read.record);
            }
            Log(Url() + ": the cached copy is unusable (" + read.problem + ")");
        }
        return LoadPrecachedData();
    }

protected:
    // The record's path below "/quellor/".
    [[nodiscard]] virtual std::string Url() const = 0;
    // The shipped text resource, without extension; empty when the record is never shipped.
    [[nodiscard]] virtual std::string ResourcesPath() const = 0;
    // Relative to the file cache folder.
    [[nodiscard]] virtual std::string CachePath() const = 0;

    [[nodiscard]] virtual std::optional<T> LoadPrecachedData() {
        const std::string path = ResourcesPath();
        if (path.empty()) return std::nullopt;
        if (auto text = ReadShipped(path)) {
            auto read = ReadRecordText<T>(*text);
            if (read.record) {
                Log(Url() + ": the shipped copy");
                return std::move(read.record);
            }
            Log(Url() + ": the shipped copy is unusable (" + read.problem + ")");
            return std::nullopt;
        }
        Log(Url() + ": no copy");
        return std::nullopt;
    }

    // The servers gave nothing usable: the older copies stand in.
    virtual void LoadingBreak() {
        if (_successLoadCallback) _successLoadCallback(LoadCachedData());
    }

    void ProcessJson(const std::string& text) {
        auto read = ReadRecordText<T>(text);
        if (!read.record) {
            Log(Url() + ": the server's answer holds no record (" + read.problem + ")");
            LoadingBreak();
            return;
        }
        Save(std::move(*read.record));
    }

    void Save(T record) {
        Log(Url() + ": the server's copy");
        const std::string text = platform::json::ToText(record, 2);
        if (_successLoadCallback) _successLoadCallback(std::move(record));
        WriteCache(CachePath(), text);
    }

    const Platform _platform;
    const SuccessCallback _successLoadCallback;
};

class PlatformDataRuntimeLoader final : public AbstractRuntimeLoader<PlatformData> {
public:
    using AbstractRuntimeLoader::AbstractRuntimeLoader;

protected:
    [[nodiscard]] std::string Url() const override { return LoadPaths::PlatformDataPath.GetUrl(_platform); }
    [[nodiscard]] std::string ResourcesPath() const override { return LoadPaths::PlatformDataPath.GetResourcesPath(_platform); }
    [[nodiscard]] std::string CachePath() const override { return LoadPaths::PlatformDataPath.GetCachePath(); }
};

// A record of one app, under its category and package id.
template <class T>
class AppRecordRuntimeLoader : public AbstractRuntimeLoader<T> {
public:
    AppRecordRuntimeLoader(Platform platform, typename AbstractRuntimeLoader<T>::SuccessCallback callback, std::string categoryId,
                           std::string bundleId, const AppRecordLoadPath& path)
        : AbstractRuntimeLoader<T>(platform, std::move(callback)),
          _categoryId(std::move(categoryId)),
          _bundleId(std::move(bundleId)),
          _path(path) {}

protected:
    [[nodiscard]] std::string Url() const override { return _path.GetUrl(this->_platform, _categoryId, _bundleId); }
    [[nodiscard]] std::string ResourcesPath() const override { return _path.GetResourcesPath(this->_platform); }
    [[nodiscard]] std::string CachePath() const override { return _path.GetCachePath(); }

    const std::string _categoryId;
    const std::string _bundleId;

private:
    const AppRecordLoadPath& _path;
};

class AppInfoRuntimeLoader final : public AppRecordRuntimeLoader<AppInfoData> {
public:
    AppInfoRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId, std::string appBundleId)
        : AppRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), std::move(appBundleId), LoadPaths::AppInfoPath) {}
};

class MonetizationDataRuntimeLoader final : public AppRecordRuntimeLoader<MonetizationData> {
public:
    MonetizationDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId, std::string bundleId)
        : AppRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), std::move(bundleId),
                                 LoadPaths::MonetizationDataPath) {}
};

class MediationDataRuntimeLoader final : public AppRecordRuntimeLoader<MediationData> {
public:
    MediationDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId, std::string bundleId)
        : AppRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), std::move(bundleId),
                                 LoadPaths::MediationDataPath) {}
};

// A cross-promotion record of a category.
template <class T>
class CrosspromoRecordRuntimeLoader : public AbstractRuntimeLoader<T> {
public:
    CrosspromoRecordRuntimeLoader(Platform platform, typename AbstractRuntimeLoader<T>::SuccessCallback callback,
                                  std::string categoryId, const AbstractCrosspromoLoadPath& path)
        : AbstractRuntimeLoader<T>(platform, std::move(callback)), _categoryId(std::move(categoryId)), _path(path) {}

protected:
    [[nodiscard]] std::string Url() const override { return _path.GetUrl(this->_platform, _categoryId); }
    [[nodiscard]] std::string ResourcesPath() const override { return _path.GetResourcesPath(this->_platform); }
    [[nodiscard]] std::string CachePath() const override { return _path.GetCachePath(); }

    const std::string _categoryId;

private:
    const AbstractCrosspromoLoadPath& _path;
};

class BackFillDataRuntimeLoader final : public CrosspromoRecordRuntimeLoader<BackFillData> {
public:
    BackFillDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId)
        : CrosspromoRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), LoadPaths::CrosspromoBackFillPath) {}
};

class FeaturedDataRuntimeLoader final : public CrosspromoRecordRuntimeLoader<FeaturedData> {
public:
    FeaturedDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId)
        : CrosspromoRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), LoadPaths::CrosspromoFeaturedPath) {}
};

class IconDataRuntimeLoader final : public CrosspromoRecordRuntimeLoader<IconData> {
public:
    IconDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId)
        : CrosspromoRecordRuntimeLoader(platform, std::move(callback), std::move(categoryId), LoadPaths::CrosspromoIconPath) {}
};

// The record of a promoted app, kept in the cache under its package id and never shipped. When neither the
// servers nor the cache give it, the failed callback runs with the package id, then the success callback
// with nothing.
class CrosspromoAppInfoDataRuntimeLoader final : public AbstractRuntimeLoader<AppInfoData> {
public:
    using FailedCallback = std::function<void(const std::string& bundleId)>;

    CrosspromoAppInfoDataRuntimeLoader(Platform platform, SuccessCallback callback, std::string categoryId, std::string bundleId,
                                       FailedCallback failedCallback)
        : AbstractRuntimeLoader(platform, std::move(callback)),
          _categoryId(std::move(categoryId)),
          _bundleId(std::move(bundleId)),
          _failedCallback(std::move(failedCallback)) {}

protected:
    [[nodiscard]] std::string Url() const override { return LoadPaths::AppInfoPath.GetUrl(_platform, _categoryId, _bundleId); }
    [[nodiscard]] std::string ResourcesPath() const override { return {}; }
    [[nodiscard]] std::string CachePath() const override { return LoadPaths::GetCrosspromoAppInfoCachePath(_bundleId); }
    [[nodiscard]] std::optional<AppInfoData> LoadPrecachedData() override {
        if (_failedCallback) _failedCallback(_bundleId);
        return std::nullopt;
    }

private:
    const std::string _categoryId;
    const std::string _bundleId;
    const FailedCallback _failedCallback;
};

}  // namespace pymo
