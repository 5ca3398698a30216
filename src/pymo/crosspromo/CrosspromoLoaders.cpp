/*
 * Runs the two queues that fetch promoted apps' records and then their media. Adding an item wakes
 * a quiet queue, which takes one operation off the front, starts it and returns; the callback of
 * that operation moves on to the next. The active flag stays set in between, so each path that
 * ends an operation has to continue the queue or switch it off. Callbacks hold weak pointers, so a
 * loader must be owned by a shared pointer, and an answer that arrives after its end is ignored.
 */
#include "pymo/crosspromo/CrosspromoLoaders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/IDebugService.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "pymo/LoadPaths.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoLoadersFactory.h"
#include "pymo/PymoUtils.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"
#include "pymo/crosspromo/IconController.h"

namespace pymo::crosspromo {

template <class Operation>
void AbstractLoader<Operation>::Inject(platform::Container& container) {
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _pymoLoadersFactory = &container.Resolve<PymoLoadersFactory>();
    // The manager is optional and held by handle, so Manager() can be null at any call and is
    // checked each time.
    if (auto* manager = container.TryResolve<CrosspromoLoadManager>()) _crosspromoLoadManager = platform::Component::MakeHandle(*manager);
}

// Inject is defined in this file, not in the header, so its code exists just for the operation
// types named here. A new operation type needs its own line, or linking fails.
template class AbstractLoader<AppInfoLoadOperation>;
template class AbstractLoader<ResourceLoadOperation>;

// ----- the records of the promoted apps -----

void AppInfosLoader::Inject(platform::Container& container) {
    AbstractLoader::Inject(container);
    _engineLog = container.TryResolve<platform::EngineLog>();
}

void AppInfosLoader::AddToQueue(const std::string& bundleId, bool highPriority) {
    if (_engineLog) _engineLog->Info(fmt::format("Load queue: {}", bundleId));
    // Only waiting ids are compared. An id found here is not moved, even when it is now asked for
    // with high priority.
    const bool queued = std::any_of(_loadQueue.begin(), _loadQueue.end(), [&](const auto& op) { return op.BundleId == bundleId; });
    if (!queued) {
        AppInfoLoadOperation operation;
        operation.BundleId = bundleId;
        // High priority ids stack up at the front: with C waiting, adding A and then B gives B, A,
        // C.
        if (highPriority)
            _loadQueue.push_front(std::move(operation));
        else
            _loadQueue.push_back(std::move(operation));
    }
    LoadStart();
}

void AppInfosLoader::AddToQueue(const std::vector<std::string>& bundleIds) {
    for (const auto& bundleId : bundleIds) AddToQueue(bundleId, false);
}

// Unusable ids are dropped, not retried: each skip calls LoadNext, which comes back here until an
// id can be loaded or the empty queue switches itself off.
void AppInfosLoader::LoadNextOperation() {
    auto operation = GetNextLoadOperation();
    if (!operation) return;
    const std::string bundleId = operation->BundleId;
    // A package id must be able to stand in the cache path of its record.
    if (bundleId.empty() || !IsPlainName(bundleId)) {
        LoadNext();
        return;
    }
    const auto platformData = _pymoDataHolder->GetPlatformData();
    // No platform data gives an empty category, and so does the same skip as for an id without
    // one.
    const std::string category = platformData ? Utils::GetCategoryId(platformData->CategoriesData, bundleId) : std::string();
    if (category.empty()) {
        LoadNext();
        return;
    }
    // The id is captured by value because the operation ends with this method, long before an
    // answer may come.
    std::weak_ptr<AppInfosLoader> weak = weak_from_this();
    auto loader = _pymoLoadersFactory->CreateCrosspromoAppInfoDataRuntimeLoader(
        _pymoDataHolder->GetPlatform(),
        [weak, bundleId](std::optional<AppInfoData> record) {
            if (auto self = weak.lock()) self->OnRecord(bundleId, std::move(record));
        },
        category, bundleId,
        [weak](const std::string& failed) {
            if (auto self = weak.lock()) self->OnFailed(failed);
        });
    loader->Load();
}

void AppInfosLoader::OnRecord(const std::string& bundleId, std::optional<AppInfoData> record) {
    // A record that does not say whose it is cannot be shown: it is skipped.
    if (record && record->CommonInfo)
        OnAppInfoLoaded.Raise(bundleId, std::make_shared<const AppInfoData>(std::move(*record)));
    // Reached for a skipped record too. Without it the active flag would stay set, and LoadStart
    // does nothing while it is set.
    LoadNext();
}

void AppInfosLoader::OnFailed(const std::string& bundleId) {
    auto* manager = Manager();
    if (!manager) return;
    std::weak_ptr<AppInfosLoader> weak = weak_from_this();
    // The id returns to the back of the queue, even if it was first added at the front.
    manager->Steps().After(kRetryDelay, [weak, bundleId] {
        if (auto self = weak.lock()) self->AddToQueue(bundleId, false);
    });
}

// ----- the media -----

void ResourcesLoader::Inject(platform::Container& container) {
    AbstractLoader::Inject(container);
    if (auto* controller = container.TryResolve<CrosspromoController>()) _crosspromoController = platform::Component::MakeHandle(*controller);
    _debugService = container.TryResolve<framework::IDebugService>();
}

void ResourcesLoader::AddToQueue(const std::string& bundleId, const AppInfoData& record, const std::string& languageCode) {
    if (!record.AppLocalizationData) return;
    const auto* entry = ChooseLocalization(*record.AppLocalizationData, languageCode);
    auto* controller = _crosspromoController.Get();
    // The addresses come from the controller's views, so nothing is queued until it is
    // initialized.
    if (!entry || !controller || !controller->Initialized()) return;
    // Cache paths use the language of the chosen entry, not the requested code. Icon paths carry
    // no language and stay the same after a switch.
    const std::string& language = entry->LanguageCode;
    AddToQueue(controller->Banner().GetUrl(bundleId), LoadPaths::GetCrosspromoImageCachePath(bundleId, AdType::Banner, language));
    AddToQueue(controller->Interstitial().GetUrl(bundleId), LoadPaths::GetCrosspromoImageCachePath(bundleId, AdType::Interstitial, language));
    AddToQueue(controller->Rewarded().GetUrl(bundleId), LoadPaths::GetCrosspromoVideoCachePath(bundleId, language));
    AddToQueue(controller->Icon().GetUrl(bundleId, CrosspromoIconType::Big), LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big));
    AddToQueue(controller->Icon().GetUrl(bundleId, CrosspromoIconType::Small),
               LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Small));
    // The two-argument AddToQueue only appends, so the queue is started once, after all five files
    // are in.
    LoadStart();
}

void ResourcesLoader::AddToQueue(const std::string& url, const std::string& savePath) {
    // An empty address or cache path names nothing to fetch; a given-up file waits for the next session.
    if (url.empty() || savePath.empty() || _givenUp.contains(url)) return;
    // Files are matched by address alone: a waiting address with another save path is not added
    // again.
    const bool queued = std::any_of(_loadQueue.begin(), _loadQueue.end(), [&](const auto& op) { return op.Url == url; });
    if (queued) return;
    ResourceLoadOperation operation;
    operation.Url = url;
    operation.SavePath = savePath;
    _loadQueue.push_back(std::move(operation));
}

// A retry remembers the generation it was planned in: one planned in 4 finds 5 after a reset and
// does nothing. Failure counts and given-up files survive the reset, and a download on its way
// still finishes and continues the queue.
void ResourcesLoader::ResetQueue() {
    _loadQueue.clear();
    ++_generation;
}

// Doubles from the first delay: 1 failure gives 2 s, 2 give 4 s, 3 give 8 s, and 5 would give 32
// s, cut to 30. A count of 0 is treated like 1.
double ResourcesLoader::RetryDelay(int failures) {
    return std::min(kMaxRetryDelay, kFirstRetryDelay * std::pow(2.0, std::max(failures - 1, 0)));
}

void ResourcesLoader::LoadNextOperation() {
    auto operation = GetNextLoadOperation();
    auto* manager = Manager();
    if (!operation || !manager) {
        // Switching the flag off lets a later LoadStart try again.
        SetQueueState(false);
        return;
    }
    std::weak_ptr<ResourcesLoader> weak = weak_from_this();
    manager->LoadResourceCoroutine(*operation, [weak](ResourceLoadOutcome outcome, const ResourceLoadOperation& done) {
        if (auto self = weak.lock()) self->OnMediaLoaded(outcome, done);
    });
}

void ResourcesLoader::OnMediaLoaded(ResourceLoadOutcome outcome, const ResourceLoadOperation& operation) {
    if (outcome.Success) {
        // Success clears the count, so a later download of the same address has its full number of
        // tries again.
        _failures.erase(operation.Url);
        OnResourceLoaded.Raise(operation.SavePath);
        LoadNext();
        return;
    }
    // A new address starts at 0, so its first failure counts as 1. With passing errors the file is
    // tried again after 2 s, then after 4 s, and the third failure gives it up; a final outcome
    // does so at once.
    const int failures = ++_failures[operation.Url];
    if (outcome.Final || failures >= kMaxTries) {
        _givenUp.insert(operation.Url);
        if (_debugService)
            _debugService->Log("PYMO", fmt::format("Crosspromo media given up after {} tries: {}", failures, operation.Url));
    } else if (auto* manager = Manager()) {
        // Asked again later, at the end of the queue; a language change in between drops it.
        std::weak_ptr<ResourcesLoader> weak = weak_from_this();
        manager->Steps().After(RetryDelay(failures), [weak, operation, generation = _generation] {
            auto self = weak.lock();
            if (!self || self->_generation != generation) return;
            self->AddToQueue(operation.Url, operation.SavePath);
            // The queue may have run empty and gone quiet during the wait, and appending alone
            // would not wake it.
            self->LoadStart();
        });
    }
    // The queue moves on at once, so a file waiting for its retry does not hold up the others.
    LoadNext();
}

}  // namespace pymo::crosspromo
