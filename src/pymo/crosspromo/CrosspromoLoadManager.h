#pragma once
// Gathers what the cross-promotion needs of the maker's other apps, in the background: whenever a
// cross-promotion record arrives or the language changes, the promoted apps' records are queued; each
// record that arrives queues its media. Records are kept in memory by package id; media land in the file
// cache, where the units look for them.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/PymoRecords.h"
#include "pymo/crosspromo/CrosspromoLoaders.h"

namespace framework {
class FileManager;
class IDebugService;
class ILocalizationController;
}  // namespace framework

namespace platform {
class Texture;
}

namespace pymo {
class PymoDataHolder;
class PymoLoadersFactory;
class PymoWebLoader;
}  // namespace pymo

namespace pymo::crosspromo {

class CrosspromoLoadManager final : public platform::Component, public platform::IInitializable, public platform::IDisposable {
public:
    using ResourceCallback = std::function<void(ResourceLoadOutcome, const ResourceLoadOperation&)>;

    void Inject(platform::Container& container) override;
    void Initialize() override;
    void Dispose() override;

    [[nodiscard]] std::shared_ptr<const AppInfoData> GetAppInfo(const std::string& bundleId) const;
    [[nodiscard]] bool IsResourceLoaded(const std::string& path) const;
    // The cached picture, or none when it is missing or not a picture.
    [[nodiscard]] std::shared_ptr<platform::Texture> LoadSprite(const std::string& path) const;
    // Downloads one media file into the cache; the callback runs once, on a later frame.
    void LoadResourceCoroutine(const ResourceLoadOperation& operation, ResourceCallback callback);

    [[nodiscard]] AppInfosLoader& AppInfos() const { return *_appInfosLoader; }
    [[nodiscard]] ResourcesLoader& Resources() const { return *_resourcesLoader; }
    [[nodiscard]] std::size_t RunningDownloads() const { return _running; }

    // The record handlers, run when their record arrives.
    void OnBackFillData();
    void OnFeaturedData();
    void OnIconData();

private:
    void OnLanguageChanged();
    void OnAppInfoLoaded(const std::string& bundleId, std::shared_ptr<const AppInfoData> record);

    PymoLoadersFactory* _pymoLoadersFactory = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    PymoWebLoader* _pymoWebLoader = nullptr;
    const framework::FileManager* _fileManager = nullptr;
    framework::IDebugService* _debugService = nullptr;

    std::shared_ptr<AppInfosLoader> _appInfosLoader;
    std::shared_ptr<ResourcesLoader> _resourcesLoader;
    std::map<std::string, std::shared_ptr<const AppInfoData>, std::less<>> _appsInfoData;
    std::size_t _running = 0;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::crosspromo
