#pragma once
// The two loading queues of the cross-promotion: the promoted apps' records, and then each app's five media
// files (banner and interstitial pictures and the rewarded video of the language, the big and small
// icons). Each queue downloads one item at a time, in order, and goes quiet when it runs empty; adding to
// a quiet queue starts it.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "pymo/PymoRecords.h"

namespace platform {
class Container;
class EngineLog;
}  // namespace platform

namespace framework {
class IDebugService;
}

namespace pymo {
class PymoDataHolder;
class PymoLoadersFactory;
}  // namespace pymo

namespace pymo::crosspromo {

class CrosspromoController;
class CrosspromoLoadManager;

struct AbstractLoadOperation {};

struct AppInfoLoadOperation : AbstractLoadOperation {
    std::string BundleId;
};

struct ResourceLoadOperation : AbstractLoadOperation {
    std::string Url;       // below "/quellor/"
    std::string SavePath;  // in the file cache
};

// How a media download ended.
struct ResourceLoadOutcome {
    bool Success = false;
    // The servers refused the file (a 4xx status) or it has nowhere to go: asking again cannot help.
    bool Final = false;
};

// The queue engine: at most one operation on its way at a time.
template <class Operation>
class AbstractLoader {
public:
    virtual ~AbstractLoader() = default;
    void Inject(platform::Container& container);

    void LoadStart() { SetQueueState(true); }
    void SetQueueState(bool active) {
        if (!active) {
            _loadQueueActive = false;
            return;
        }
        if (_loadQueueActive) return;
        _loadQueueActive = true;
        LoadNext();
    }
    void LoadNext() {
        if (_loadQueue.empty()) {
            SetQueueState(false);
            return;
        }
        LoadNextOperation();
    }
    // The first operation, taken off the queue.
    std::optional<Operation> GetNextLoadOperation() {
        if (_loadQueue.empty()) return std::nullopt;
        Operation operation = std::move(_loadQueue.front());
        _loadQueue.pop_front();
        return operation;
    }

    [[nodiscard]] bool IsActive() const { return _loadQueueActive; }
    [[nodiscard]] const std::deque<Operation>& Queue() const { return _loadQueue; }

protected:
    virtual void LoadNextOperation() = 0;
    [[nodiscard]] CrosspromoLoadManager* Manager() const { return _crosspromoLoadManager.Get(); }

    PymoDataHolder* _pymoDataHolder = nullptr;
    PymoLoadersFactory* _pymoLoadersFactory = nullptr;
    platform::Handle<CrosspromoLoadManager> _crosspromoLoadManager;
    std::deque<Operation> _loadQueue;
    bool _loadQueueActive = false;
};

class AppInfosLoader final : public AbstractLoader<AppInfoLoadOperation>, public std::enable_shared_from_this<AppInfosLoader> {
public:
    // Seconds before an app whose record could not be had is asked for again.
    static constexpr double kRetryDelay = 5;

    void Inject(platform::Container& container);

    // The requested package id with its record; the record is kept under that id.
    platform::Event<const std::string&, std::shared_ptr<const AppInfoData>> OnAppInfoLoaded;

    // An id already queued keeps its place; one on its way can be queued again.
    void AddToQueue(const std::string& bundleId, bool highPriority);
    void AddToQueue(const std::vector<std::string>& bundleIds);
    void ResetQueue() { _loadQueue.clear(); }

protected:
    void LoadNextOperation() override;

private:
    void OnRecord(const std::string& bundleId, std::optional<AppInfoData> record);
    void OnFailed(const std::string& bundleId);

    platform::EngineLog* _engineLog = nullptr;
};

class ResourcesLoader final : public AbstractLoader<ResourceLoadOperation>, public std::enable_shared_from_this<ResourcesLoader> {
public:
    // Tries of one file in a session before it is given up.
    static constexpr int kMaxTries = 3;
    // Seconds before the second try; each further try waits twice as long, up to the cap.
    static constexpr double kFirstRetryDelay = 2;
    static constexpr double kMaxRetryDelay = 30;

    void Inject(platform::Container& container);

    // The save path of every file written.
    platform::Event<const std::string&> OnResourceLoaded;

    // The five media of the app for the language of its record's entry for `languageCode`.
    void AddToQueue(const std::string& bundleId, const AppInfoData& record, const std::string& languageCode);
    // Ignored when the file was given up in this session, has no place in the cache, or is queued.
    void AddToQueue(const std::string& url, const std::string& savePath);
    // Empties the queue and forgets the retries that are waiting.
    void ResetQueue();

    [[nodiscard]] bool IsGivenUp(const std::string& url) const { return _givenUp.contains(url); }
    [[nodiscard]] static double RetryDelay(int failures);

protected:
    void LoadNextOperation() override;

private:
    void OnMediaLoaded(ResourceLoadOutcome outcome, const ResourceLoadOperation& operation);

    platform::Handle<CrosspromoController> _crosspromoController;
    framework::IDebugService* _debugService = nullptr;
    std::map<std::string, int> _failures;
    std::set<std::string> _givenUp;
    std::uint64_t _generation = 0;
};

}  // namespace pymo::crosspromo
