/*
 * Turns each request for a loader into one Instantiate call on the container, passing on the
 * values that differ from request to request: platform, callback and ids. The factory keeps no
 * loader itself; the caller gets a shared pointer and decides whether to call Load or, as the
 * controller does at start, to read the cached copy. Inject has to come first, since the methods
 * use the container pointer without a check.
 */
#include "pymo/PymoLoadersFactory.h"

#include "platform/Container.h"
#include "pymo/crosspromo/CrosspromoLoaders.h"

namespace pymo {

// Takes no ids: this is the record from which the data holder works out the category that the
// other loaders are given.
std::shared_ptr<PlatformDataRuntimeLoader> PymoLoadersFactory::CreatePlatformDataRuntimeLoader(Platform platform,
                                                                                             Callback<PlatformData> callback) {
    return _diContainer->Instantiate<PlatformDataRuntimeLoader>(platform, std::move(callback));
}

// The ids are taken by value and moved on, so a caller may pass references into the data holder,
// and a later change there does not reach the loader's arguments.
std::shared_ptr<AppInfoRuntimeLoader> PymoLoadersFactory::CreateAppInfoRuntimeLoader(Platform platform, Callback<AppInfoData> callback,
                                                                                   std::string categoryId, std::string bundleId) {
    return _diContainer->Instantiate<AppInfoRuntimeLoader>(platform, std::move(callback), std::move(categoryId), std::move(bundleId));
}

// Used in three ways by the controller: for the cached copy at start, for the request after the
// platform record, and for refreshes.
std::shared_ptr<MonetizationDataRuntimeLoader> PymoLoadersFactory::CreateMonetizationDataRuntimeLoader(
    Platform platform, Callback<MonetizationData> callback, std::string categoryId, std::string bundleId) {
    return _diContainer->Instantiate<MonetizationDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                                    std::move(bundleId));
}

// Asked for with the bundle id as well as the category, unlike the three cross-promotion records
// below.
std::shared_ptr<MediationDataRuntimeLoader> PymoLoadersFactory::CreateMediationDataRuntimeLoader(
    Platform platform, Callback<MediationData> callback, std::string categoryId, std::string bundleId) {
    return _diContainer->Instantiate<MediationDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                                 std::move(bundleId));
}

// The category alone selects the record, so the app's bundle id is not a parameter.
std::shared_ptr<BackFillDataRuntimeLoader> PymoLoadersFactory::CreateBackFillDataRuntimeLoader(Platform platform,
                                                                                             Callback<BackFillData> callback,
                                                                                             std::string categoryId) {
    return _diContainer->Instantiate<BackFillDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId));
}

std::shared_ptr<FeaturedDataRuntimeLoader> PymoLoadersFactory::CreateFeaturedDataRuntimeLoader(Platform platform,
                                                                                             Callback<FeaturedData> callback,
                                                                                             std::string categoryId) {
    return _diContainer->Instantiate<FeaturedDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId));
}

std::shared_ptr<IconDataRuntimeLoader> PymoLoadersFactory::CreateIconDataRuntimeLoader(Platform platform, Callback<IconData> callback,
                                                                                     std::string categoryId) {
    return _diContainer->Instantiate<IconDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId));
}

// Has a second callback for failure, passed last, so the caller can tell a failed request apart
// without relying on the success callback.
std::shared_ptr<CrosspromoAppInfoDataRuntimeLoader> PymoLoadersFactory::CreateCrosspromoAppInfoDataRuntimeLoader(
    Platform platform, Callback<AppInfoData> callback, std::string categoryId, std::string bundleId,
    CrosspromoAppInfoDataRuntimeLoader::FailedCallback failedCallback) {
    return _diContainer->Instantiate<CrosspromoAppInfoDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                                         std::move(bundleId), std::move(failedCallback));
}

// Takes no arguments: what this queue needs at creation comes from the container.
std::shared_ptr<crosspromo::AppInfosLoader> PymoLoadersFactory::CreateAppInfosLoader() {
    return _diContainer->Instantiate<crosspromo::AppInfosLoader>();
}

std::shared_ptr<crosspromo::ResourcesLoader> PymoLoadersFactory::CreateResourcesLoader() {
    return _diContainer->Instantiate<crosspromo::ResourcesLoader>();
}

}  // namespace pymo
