/*
 * Turns cross-promotion data into queued downloads and answers lookups on what has arrived. A data
 * event or a language change picks the entry for the current language code and queues its package
 * ids; a record that comes back is stored and its media go to the second queue. That queue calls
 * back into this class for the download itself, so the two drive each other. Inject must run
 * before Initialize, which makes the loaders, and the data handlers need those loaders.
 */
#include "pymo/crosspromo/CrosspromoLoadManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/FileManager.h"
#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/HttpClient.h"
#include "platform/Texture.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoLoadersFactory.h"
#include "pymo/PymoWebLoader.h"

namespace pymo::crosspromo {

void CrosspromoLoadManager::Inject(platform::Container& container) {
    _pymoLoadersFactory = &container.Resolve<PymoLoadersFactory>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoWebLoader = &container.Resolve<PymoWebLoader>();
    // The file cache is optional: without it lookups find nothing and each media request ends as a
    // final failure.
    _fileManager = container.TryResolve<framework::FileManager>();
    _debugService = container.TryResolve<framework::IDebugService>();
}

void CrosspromoLoadManager::Initialize() {
    // The loaders come first because one of the subscriptions below is to an event of the records
    // loader itself.
    _appInfosLoader = _pymoLoadersFactory->CreateAppInfosLoader();
    _resourcesLoader = _pymoLoadersFactory->CreateResourcesLoader();
    _subscriptions += _localizationController->OnLocalizationChange().Subscribe([this](const std::string&) { OnLanguageChanged(); });
    _subscriptions += _appInfosLoader->OnAppInfoLoaded.Subscribe(
        [this](const std::string& bundleId, std::shared_ptr<const AppInfoData> record) { OnAppInfoLoaded(bundleId, std::move(record)); });
    _subscriptions += _pymoDataHolder->OnCrosspromoBackFillDataUpdated.Subscribe([this] { OnBackFillData(); });
    _subscriptions += _pymoDataHolder->OnCrosspromoFeaturedDataUpdated.Subscribe([this] { OnFeaturedData(); });
    _subscriptions += _pymoDataHolder->OnCrosspromoIconDataUpdated.Subscribe([this] { OnIconData(); });
}

// The subscriptions capture a bare `this`, so they must be gone before the manager is. Downloads
// already on their way are not stopped here.
void CrosspromoLoadManager::Dispose() { _subscriptions.Clear(); }

// Null until a record for this id has arrived. The shared pointer keeps a record usable for its
// holder even after a newer one replaces it in the map.
std::shared_ptr<const AppInfoData> CrosspromoLoadManager::GetAppInfo(const std::string& bundleId) const {
    auto found = _appsInfoData.find(bundleId);
    return found != _appsInfoData.end() ? found->second : nullptr;
}

bool CrosspromoLoadManager::IsResourceLoaded(const std::string& path) const {
    return _fileManager && !path.empty() && _fileManager->IsFileExists(path);
}

std::shared_ptr<platform::Texture> CrosspromoLoadManager::LoadSprite(const std::string& path) const {
    if (!_fileManager || path.empty()) return nullptr;
    const std::string bytes = _fileManager->LoadBytes(path);
    // Missing or empty data is an ordinary miss and stays silent; only bytes that fail to decode
    // are logged.
    if (bytes.empty()) return nullptr;
    std::string error;
    auto texture = platform::Texture::Decode(bytes, &error);
    if (!texture || texture->Empty()) {
        if (_debugService) _debugService->Log("PYMO", fmt::format("Crosspromo picture {} cannot be read: {}", path, error));
        return nullptr;
    }
    return texture;
}

void CrosspromoLoadManager::LoadResourceCoroutine(const ResourceLoadOperation& operation, ResourceCallback callback) {
    // Nothing to fetch, or nowhere to keep it: a final failure, reported on the next frame.
    if (operation.Url.empty() || operation.SavePath.empty() || !_fileManager) {
        // Waiting a frame keeps the promise of a later callback and avoids nesting: the media
        // queue asks for its next item from inside this callback. The operation is copied because
        // the caller's object may be gone by then.
        Steps().NextFrame([callback, operation] { callback({false, true}, operation); });
        return;
    }
    ++_running;
    // The answer can come after the manager is destroyed, so the lambdas hold a handle, not
    // `this`. In that case the callback is dropped.
    auto self = MakeHandle(*this);
    _pymoWebLoader->LoadReportingFailure(
        operation.Url,
        [self, callback, operation](const platform::HttpResponse& response) {
            auto* manager = self.Get();
            if (!manager) return;
            // Counted down before the callback, which may start the next download and count it up
            // again.
            --manager->_running;
            // Written under a temporary name and renamed into place by the file cache.
            const bool saved = manager->_fileManager->SaveBytes(operation.SavePath, response.body);
            if (saved && manager->_debugService) manager->_debugService->Log("PYMO", "Crosspromo media saved: " + operation.SavePath);
            // A failed write is reported as not final, so the queue may try the file again.
            callback({saved, false}, operation);
        },
        [self, callback, operation](const platform::HttpResponse& last) {
            auto* manager = self.Get();
            if (!manager) return;
            --manager->_running;
            // A 404 is final and ends the tries for this file, while a 503 or a lost connection
            // leaves room for another.
            const bool refused = last.IsHttpError() && last.responseCode >= 400 && last.responseCode < 500;
            callback({false, refused}, operation);
        });
}

void CrosspromoLoadManager::OnBackFillData() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!data || !data->BackFillData) return;
    const auto* entry = ChooseLocalization(*data->BackFillData, _localizationController->CurrentRawLanguageCode());
    if (!entry) return;
    // The main app goes to the front and the others to the back, so its record is asked for ahead
    // of theirs.
    _appInfosLoader->AddToQueue(entry->MainApp, true);
    const std::string& own = _pymoDataHolder->BundleId();
    for (const auto& other : entry->OtherApps) {
        if (other == own) break;
        _appInfosLoader->AddToQueue(other, false);
    }
}

void CrosspromoLoadManager::OnFeaturedData() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!data || !data->FeaturedData) return;
    if (const auto* entry = ChooseLocalization(*data->FeaturedData, _localizationController->CurrentRawLanguageCode()))
        _appInfosLoader->AddToQueue(entry->BundleId, true);
}

void CrosspromoLoadManager::OnIconData() {
    const auto* data = _pymoDataHolder->GetCrosspromoData();
    if (!data || !data->IconData) return;
    if (const auto* entry = ChooseLocalization(*data->IconData, _localizationController->CurrentRawLanguageCode()))
        _appInfosLoader->AddToQueue(entry->BundleId, true);
}

// Records are queued again even if they are already in memory, because their arrival is what
// queues the media for the new language. Resetting the media queue also cancels the retries
// waiting for the old one.
void CrosspromoLoadManager::OnLanguageChanged() {
    _appInfosLoader->ResetQueue();
    OnBackFillData();
    OnFeaturedData();
    OnIconData();
    _resourcesLoader->ResetQueue();
}

void CrosspromoLoadManager::OnAppInfoLoaded(const std::string& bundleId, std::shared_ptr<const AppInfoData> record) {
    // Copied, not moved, since the next line still reads the record. A second record for the same
    // id replaces the first.
    _appsInfoData[bundleId] = record;
    _resourcesLoader->AddToQueue(bundleId, *record, _localizationController->CurrentRawLanguageCode());
}

}  // namespace pymo::crosspromo
