/*
 * Declares one creation method per loader type, with parameters that show what each request
 * depends on: the platform record needs the platform alone, the cross-promotion records also a
 * category, and the app, monetization and mediation records a bundle id on top. The record type in
 * the callback ties a handler to its loader at compile time.
 */
#pragma once
#include <memory>
#include <string>

#include "pymo/RuntimeLoaders.h"

namespace platform {
class Container;
}

namespace pymo::crosspromo {
// Declared but not defined here, which is enough for a shared_ptr return type; a caller that uses
// one of these loaders has to include its full definition.
class AppInfosLoader;
class ResourcesLoader;
}  // namespace pymo::crosspromo

namespace pymo {

// Makes every record loader, and the cross-promotion's loading queues, through the container, so that their
// collaborators are injected.
class PymoLoadersFactory {
public:
    // Callback<AppInfoData>, for example, is the SuccessCallback type of
    // AbstractRuntimeLoader<AppInfoData>, so a change to that type carries over to the signatures
    // below.
    template <class T>
    using Callback = typename AbstractRuntimeLoader<T>::SuccessCallback;

    // Keeps a plain pointer and does not own the container, which therefore has to outlive the
    // factory's use.
    void Inject(platform::Container& container) { _diContainer = &container; }

    [[nodiscard]] std::shared_ptr<PlatformDataRuntimeLoader> CreatePlatformDataRuntimeLoader(Platform platform,
                                                                                           Callback<PlatformData> callback);
    // The category is empty until a platform record lists the app; the controller makes this
    // loader after checking for that.
    [[nodiscard]] std::shared_ptr<AppInfoRuntimeLoader> CreateAppInfoRuntimeLoader(Platform platform, Callback<AppInfoData> callback,
                                                                                 std::string categoryId, std::string bundleId);
    [[nodiscard]] std::shared_ptr<MonetizationDataRuntimeLoader> CreateMonetizationDataRuntimeLoader(
        Platform platform, Callback<MonetizationData> callback, std::string categoryId, std::string bundleId);
    [[nodiscard]] std::shared_ptr<MediationDataRuntimeLoader> CreateMediationDataRuntimeLoader(
        Platform platform, Callback<MediationData> callback, std::string categoryId, std::string bundleId);
    // This and the next two take a category and no bundle id.
    [[nodiscard]] std::shared_ptr<BackFillDataRuntimeLoader> CreateBackFillDataRuntimeLoader(Platform platform,
                                                                                           Callback<BackFillData> callback,
                                                                                           std::string categoryId);
    [[nodiscard]] std::shared_ptr<FeaturedDataRuntimeLoader> CreateFeaturedDataRuntimeLoader(Platform platform,
                                                                                           Callback<FeaturedData> callback,
                                                                                           std::string categoryId);
    [[nodiscard]] std::shared_ptr<IconDataRuntimeLoader> CreateIconDataRuntimeLoader(Platform platform, Callback<IconData> callback,
                                                                                   std::string categoryId);
    // The record type is the same AppInfoData as for the app's own loader, but the result goes to
    // the caller's callbacks and not by itself into the data holder.
    [[nodiscard]] std::shared_ptr<CrosspromoAppInfoDataRuntimeLoader> CreateCrosspromoAppInfoDataRuntimeLoader(
        Platform platform, Callback<AppInfoData> callback, std::string categoryId, std::string bundleId,
        CrosspromoAppInfoDataRuntimeLoader::FailedCallback failedCallback);
    // The two loading queues of the cross-promotion.
    [[nodiscard]] std::shared_ptr<crosspromo::AppInfosLoader> CreateAppInfosLoader();
    [[nodiscard]] std::shared_ptr<crosspromo::ResourcesLoader> CreateResourcesLoader();

private:
    // Null until Inject.
    platform::Container* _diContainer = nullptr;
};

}  // namespace pymo
