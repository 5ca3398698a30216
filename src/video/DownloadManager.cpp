/*
 * Feeds queued episodes one at a time to the shared downloader and reacts to its events.
 * DownloadTick offers the head and remembers the request in `offered_`; each event is compared
 * with it to tell the queue's own download from someone else's. A completion or ordinary failure
 * removes the head and offers the next, while a lost connection keeps the head and starts a
 * repeating check. The queue and `offered_` must change together, since the event handlers take
 * the head to be the episode that was offered.
 */
#include "video/DownloadManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "video/Series.h"
#include "video/VideoManager.h"

namespace video {

namespace fs = std::filesystem;
using framework::FileDownloadErrorType;
using framework::FileDownloadRequestData;

namespace {
constexpr platform::Color kStartColor{0.2f, 0.05f, 0.5f, 1.0f};
constexpr platform::Color kVerificationColor{0.5f, 0.0f, 0.0f, 1.0f};
}  // namespace

void DownloadManager::Inject(platform::Container& container) {
    // Only the log service may be absent; the other three are used without null checks.
    _debug = container.TryResolve<framework::IDebugService>();
    _fileDownloader = &container.Resolve<framework::IFileDownloader>();
    _videoManager = &container.Resolve<VideoManager>();
    _internetConnection = &container.Resolve<framework::IInternetConnection>();
}

void DownloadManager::OnEnable() {
    // The handlers capture `this`, so the subscriptions are kept in one set that OnDisable clears.
    _downloaderEvents += _fileDownloader->DownloadStarted().Subscribe([this](const FileDownloadRequestData& request) { OnDownloadStart(request); });
    _downloaderEvents +=
        _fileDownloader->DownloadCompleted().Subscribe([this](const FileDownloadRequestData& request) { OnDownloadCompleted(request); });
    _downloaderEvents += _fileDownloader->DownloadFailed().Subscribe(
        [this](const FileDownloadRequestData& request, const framework::FileDownloadError& error) { OnDownloadFailed(request, error); });
}

void DownloadManager::OnDisable() { _downloaderEvents.Clear(); }

void DownloadManager::Log(std::string_view line) const {
    if (_debug) _debug->Log(line);
}

void DownloadManager::Log(std::string_view line, const platform::Color& color) const {
    if (_debug) _debug->Log(line, color);
}

bool DownloadManager::IsQueued(const Series& series) const {
    // Compares object addresses, not IDs: two objects for the same episode count as different.
    return std::any_of(stack_.begin(), stack_.end(), [&series](const auto& queued) { return queued.get() == &series; });
}

bool DownloadManager::IsBeingDownloaded(const Series& series) const {
    return offered_ && !stack_.empty() && stack_.front().get() == &series && _fileDownloader->IsDownloading();
}

void DownloadManager::AddToLoadStack(const std::shared_ptr<Series>& series) {
    // A second copy would download a complete file again, truncating it while it runs.
    if (series && !IsQueued(*series)) stack_.push_back(series);
    // Runs even for a null or already queued episode, so asking again also offers a waiting head.
    DownloadTick();
}

void DownloadManager::DeleteFromDownloadStack(const Series& series) {
    auto it = std::find_if(stack_.begin(), stack_.end(), [&series](const auto& queued) { return queued.get() == &series; });
    if (it == stack_.end()) return;
    // The download of a removed first episode may go on, but its end is no longer the queue's.
    if (it == stack_.begin()) offered_.reset();
    (*it)->State = SeriesState::IsReady;
    // Comes last: it invalidates `it` and may free the very episode that `series` refers to.
    stack_.erase(it);
}

void DownloadManager::Clear() {
    for (const auto& series : stack_) series->State = SeriesState::IsReady;
    stack_.clear();
    // With no offered request, a late event of the running download is treated as someone else's
    // and cannot touch episodes queued afterwards.
    offered_.reset();
    Steps().Stop(kInternetWatcherStep);
}

std::uint64_t DownloadManager::VerificationVideo(const Series& series) const {
    const std::uint64_t expected = series.ExpectedVideoSize();
    const auto path = _videoManager->GenerateHddPath(series);
    if (!path) return expected;
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) return expected;
    const std::uint64_t length = fs::file_size(*path, error);
    if (error) return expected;
    // With 1000 bytes expected, a 400-byte file gives 600 and a 1000-byte file 0; a 1200-byte file
    // wraps round to 2^64 - 200, which still reads as not complete.
    return expected - length;
}

std::optional<std::string> DownloadManager::GenerateUrl(const Series& series) const { return _videoManager->GenerateVideoUrl(series); }

std::string DownloadManager::PathCombine(std::initializer_list<std::string_view> parts) { return VideoManager::PathCombine(parts); }

bool DownloadManager::IsOffered(const FileDownloadRequestData& request) const {
    // The test for an empty queue lets the handlers use the first element without checking again.
    return offered_ && !stack_.empty() && offered_->SameDownload(request);
}

void DownloadManager::DownloadTick() {
    // Each pass either returns or drops the head, so a run of unusable episodes is skipped in one
    // call and the loop ends at the latest with an empty queue.
    while (!stack_.empty() && !_fileDownloader->IsDownloading()) {
        // A copy of the shared pointer: it keeps the episode alive if an event raised during
        // Download takes it out of the queue.
        const auto head = stack_.front();
        const auto path = _videoManager->GenerateHddPath(*head);
        const auto url = GenerateUrl(*head);
        if (!path || !url) {
            Log("Loading failed: no safe path or address for " + head->ID, platform::Color::Red());
            DropHead();
            continue;
        }
        std::error_code error;
        fs::create_directories(fs::path(*path).parent_path(), error);

        const FileDownloadRequestData request{*url, *path, head->ExpectedVideoSize(), std::nullopt};
        // The time-out is shared by every caller of the downloader; the configuration steps set theirs.
        _fileDownloader->SetTimeout(kDownloadTimeoutSeconds);
        // Set before Download is called, because the downloader may raise its events inside that
        // call and the handlers recognise the request only through this field.
        offered_ = request;
        if (auto refused = _fileDownloader->Download(request)) {
            offered_.reset();
            // Busy after all: the next moment offers it again.
            if (refused->ErrorType == FileDownloadErrorType::DownloadAlreadyInProgress) return;
            Log("Loading failed" + platform::EnumToString(refused->ErrorType));
            DropHead();
            continue;
        }
        // The downloader may have reported the end already (a target it could not open).
        if (!offered_ || !offered_->SameDownload(request) || stack_.empty() || stack_.front() != head) return;
        Log("StartLoading Path:" + *path + ", Url:" + *url + ",Size:" + std::to_string(request.ExpectedSize), kStartColor);
        head->State = SeriesState::IsDownloading;
        return;
    }
}

void DownloadManager::OnDownloadStart(const FileDownloadRequestData& request) {
    if (IsOffered(request)) stack_.front()->State = SeriesState::IsDownloading;
}

void DownloadManager::OnDownloadCompleted(const FileDownloadRequestData& request) {
    Log("ЗАГРУЗКА ЗАВЕРШЕНА УСПЕШНО", platform::Color::Green());
    if (!IsOffered(request)) {
        // Someone else's download ended: the downloader is free for the queue.
        DownloadTick();
        return;
    }
    // Cleared before the next tick, which sets it anew for the following episode.
    offered_.reset();
    const auto head = stack_.front();
    stack_.erase(stack_.begin());
    head->State = SeriesState::IsReady;
    // A completed download whose length differs from the expected size is removed too, although
    // the episode is already marked ready.
    DeleteIncompleteFile(*head);
    DownloadTick();
}

void DownloadManager::OnDownloadFailed(const FileDownloadRequestData& request, const framework::FileDownloadError& error) {
    Log("Loading failed" + platform::EnumToString(error.ErrorType));
    if (!IsOffered(request)) {
        DownloadTick();
        return;
    }
    // Cleared even when the episode stays first: while it waits for the connection nothing is
    // offered, and IsBeingDownloaded answers false.
    offered_.reset();
    switch (error.ErrorType) {
        case FileDownloadErrorType::InternetConnectionMissing:
            // Stays first, still marked downloading, until the device is online again.
            InternetWatcherYield();
            return;
        case FileDownloadErrorType::HashCheckFailed: {
            const auto& head = *stack_.front();
            // Measured here because DropHead below deletes the incomplete file.
            Log("VerificationVideo(series) = " + std::to_string(VerificationVideo(head)), kVerificationColor);
            Log("series.ExpectedSize" + std::to_string(head.ExpectedVideoSize()), kVerificationColor);
            break;
        }
        default:
            break;
    }
    // Any other end drops only this episode: its card goes back to the download button and the rest of
    // the queue goes on.
    DropHead();
    DownloadTick();
}

void DownloadManager::InternetWatcherYield() {
    // Stops a check still pending from before, so only one chain of checks runs at a time.
    Steps().Stop(kInternetWatcherStep);
    if (stack_.empty()) return;
    Log("Соединение с интернетом утрачено. Пытаюсь подключиться...", platform::Color::Red());
    // The first test comes right after the failure, so a brief loss is retried without waiting for
    // the period.
    if (_internetConnection->IsInternetExists()) {
        DownloadTick();
        return;
    }
    // Schedules itself again until the device is online or the queue is empty; Clear stops it by
    // its name.
    Steps().After(kInternetWatchPeriod, [this] { InternetWatcherYield(); }, std::string(kInternetWatcherStep));
}

void DownloadManager::DropHead() {
    if (stack_.empty()) return;
    // Keeps the episode alive past the erase, as its state and file are still to be dealt with.
    const auto head = stack_.front();
    stack_.erase(stack_.begin());
    offered_.reset();
    head->State = SeriesState::IsReady;
    DeleteIncompleteFile(*head);
}

void DownloadManager::DeleteIncompleteFile(const Series& series) {
    const auto path = _videoManager->GenerateHddPath(series);
    // Zero means complete, so an episode already saved in full survives being dropped from the
    // queue. A file longer than expected is not zero and goes.
    if (!path || VerificationVideo(series) == 0) return;
    std::error_code error;
    // Reached also when there is no file at all; the check keeps that case quiet and spares a
    // directory of that name.
    if (!fs::is_regular_file(*path, error)) return;
    fs::remove(*path, error);
    if (error) Log("Could not delete " + *path + ": " + error.message());
}

}  // namespace video
