/*
 * Downloads one file at a time to a given path, checks its size and hash, and retries after a
 * delay. Download stores the request and StartAttempt sends it; the client's answer arrives in
 * OnRequestCompleted, which either reports completion or passes the error to HandleFailure. That
 * method schedules another StartAttempt or ends the download with the failure event. Inject must
 * come first, and Reset returns everything to Idle before the final event is raised.
 */
#include "framework/FileDownloader.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "framework/FileDownloaderErrorsCreator.h"
#include "framework/IDebugService.h"
#include "framework/IHashGenerator.h"
#include "framework/IInternetConnection.h"
#include "platform/Color.h"
#include "platform/Container.h"

namespace framework {

namespace fs = std::filesystem;
using Errors = FileDownloaderErrorsCreator;

namespace {
// Names the delayed retry, so that Reset can cancel it.
constexpr const char* kRetryStep = "retry download";
}  // namespace

void FileDownloader::Inject(platform::Container& container) {
    debug_ = &container.Resolve<IDebugService>();
    internetConnection_ = &container.Resolve<IInternetConnection>();
    httpClient_ = &container.Resolve<platform::IHttpClient>();
    // Optional, but without it a request that carries an expected hash fails its check.
    hashGenerator_ = container.TryResolve<IHashGenerator>();
}

// An empty result means only that the request was accepted. Later errors arrive through the
// failure event, which can be raised before this call returns if the request cannot be built.
std::optional<FileDownloadError> FileDownloader::Download(const FileDownloadRequestData& request) {
    if (state_ != FileDownloaderState::Idle) {
        // Only the caller hears of it: the running download's listeners would take it for their own.
        auto error = Errors::CreateDownloadAlreadyInProgressError();
        LogError(error);
        return error;
    }
    request_ = request;
    StartAttempt();
    return std::nullopt;
}

void FileDownloader::StartAttempt() {
    state_ = FileDownloaderState::DownloadInProgress;
    // Counted before anything can fail, so the first attempt is number 1 and HandleFailure
    // compares the right number.
    ++currentDownloadAttempt_;

    if (downloadOperation_) {
        HandleFailure(Errors::CreateDownloadOperationIsNotNullError(), false);
        return;
    }

    const FileDownloadRequestData& request = *request_;
    platform::HttpRequestOptions options;
    options.url = request.Url;
    options.targetFile = request.PathToDownload;
    options.timeoutSeconds = timeout_;
    // A body that grows past the expected or the maximum size is cut off at once instead of filling the disk
    // first.
    options.expectedSize = request.ExpectedSize;
    // Here 0 stands for a size that is not set. With one of the two at 0, max picks the other: 500
    // and 0 give 500. With both set the smaller one holds: 500 and 300 give 300.
    options.maxSize = request.ExpectedSize == 0 || request.MaxSize == 0 ? std::max(request.ExpectedSize, request.MaxSize)
                                                                        : std::min(request.ExpectedSize, request.MaxSize);
    downloadOperation_ = httpClient_->Send(std::move(options),
                                           [this](const platform::HttpResponse& response) { OnRequestCompleted(response); });
    if (downloadOperation_.BuildFailed()) {
        downloadOperation_.Release();
        HandleFailure(Errors::CreateWrongPathToDownloadError(), false);
        return;
    }
    // Raised for the first attempt only, so listeners hear one start however many retries follow.
    // A request that could not be built fails without a start event.
    if (currentDownloadAttempt_ == 1) downloadStarted_.Raise(request);
}

void FileDownloader::OnRequestCompleted(const platform::HttpResponse& response) {
    // An abort wins even over a transfer that had already finished when it was asked for.
    if (state_ == FileDownloaderState::Aborted) {
        HandleFailure(Errors::CreateDownloadAbortedError(), true);
        return;
    }
    if (response.outcome == platform::HttpOutcome::SizeLimitExceeded) {
        // The same verdict as a finished file of the wrong size.
        HandleFailure(Errors::CreateHashCheckFailedError(), true);
        return;
    }
    if (response.IsError()) {
        HandleFailure(Errors::DetermineDownloadError(response.error, response.responseCode, state_, *internetConnection_),
                      true);
        return;
    }
    if (!DownloadedFileIsValid()) {
        HandleFailure(Errors::CreateHashCheckFailedError(), true);
        return;
    }
    // Reset hands back a copy of the request and leaves the state Idle, so a listener can start
    // the next download from within the event.
    const auto request = Reset();
    downloadCompleted_.Raise(request);
}

bool FileDownloader::DownloadedFileIsValid() const {
    const FileDownloadRequestData& request = *request_;
    std::error_code ec;
    if (!fs::is_regular_file(request.PathToDownload, ec)) return false;
    // The size goes first because it is cheap to read, while a hash needs the file's content. A
    // size of 0 or an empty hash skips its check.
    if (request.ExpectedSize != 0) {
        const auto size = fs::file_size(request.PathToDownload, ec);
        if (ec || size != request.ExpectedSize) return false;
    }
    if (request.ExpectedHash && !request.ExpectedHash->empty()) {
        // A hash that cannot be checked counts as a mismatch, not as a pass.
        if (hashGenerator_ == nullptr) return false;
        if (!hashGenerator_->VerifyFileHash(request.PathToDownload, *request.ExpectedHash)) return false;
    }
    return true;
}

void FileDownloader::HandleFailure(const FileDownloadError& error, bool retryAllowed) {
    // Must precede Reset, which clears the request that holds the path; it also removes a partial
    // file before the next attempt.
    RemoveTargetFile();
    // With downloadAttemptsNumber_ at 3, failures of attempts 1 and 2 lead to a retry and the
    // third is final. An error marked as aborted ends the download whatever retryAllowed says.
    if (!error.IsDownloadAborted() && retryAllowed && currentDownloadAttempt_ < downloadAttemptsNumber_) {
        // StartAttempt refuses to run while an operation is held, so it is released before the
        // retry is scheduled. The state stays DownloadInProgress during the delay, which keeps
        // Download from accepting another request.
        downloadOperation_.Release();
        Steps().After(delayBetweenDownloadAttempts_, [this] { StartAttempt(); }, kRetryStep);
        return;
    }
    if (!error.IsDownloadAborted()) LogError(error);
    const auto request = Reset();
    downloadFailed_.Raise(request, error);
}

void FileDownloader::AbortDownload() {
    if (state_ != FileDownloaderState::DownloadInProgress) return;
    state_ = FileDownloaderState::Aborted;
    if (downloadOperation_) {
        // The completion follows on a later pump and ends the download as aborted.
        downloadOperation_.Abort();
    } else {
        // Between two attempts there is no transfer whose completion could end the download, so it
        // ends here: Reset stops the waiting retry, and the failure event is raised within this
        // call.
        HandleFailure(Errors::CreateDownloadAbortedError(), false);
    }
}

float FileDownloader::GetDownloadProgress() const {
    // Reads 0 during the delay between attempts too, since no operation is held then.
    return downloadOperation_ ? static_cast<float>(downloadOperation_.Progress()) : 0.0f;
}

std::uint64_t FileDownloader::GetDownloadedBytesAmount() const {
    return downloadOperation_ ? downloadOperation_.BytesReceived() : 0;
}

void FileDownloader::OnDestroy() {
    if (state_ == FileDownloaderState::Idle) return;
    // Dropped silently; a file that was never verified must not pass for a finished download later.
    downloadOperation_.Release();
    // Needs the stored request, so it runs before Reset.
    RemoveTargetFile();
    (void)Reset();
}

void FileDownloader::LogError(const FileDownloadError& error) {
    if (debug_ == nullptr) return;
    debug_->Log(error.ErrorText, platform::Color::Red());
    debug_->Log("Response code: " + std::to_string(error.ResponseCode), platform::Color::Red());
}

FileDownloadRequestData FileDownloader::Reset() {
    downloadOperation_.Release();
    Steps().Stop(kRetryStep);
    // Copied before the request is cleared, because the events raised afterwards still need it.
    auto request = request_.value_or(FileDownloadRequestData{});
    request_.reset();
    state_ = FileDownloaderState::Idle;
    currentDownloadAttempt_ = 0;
    return request;
}

void FileDownloader::RemoveTargetFile() const {
    if (!request_ || request_->PathToDownload.empty()) return;
    const fs::path target = request_->PathToDownload;
    std::error_code ec;
    // A folder given as the target is the caller's, never ours to remove.
    const auto status = fs::symlink_status(target, ec);
    // The status is that of the path itself, not of a link's target: a link to a folder is no
    // directory here, and removing it leaves the folder in place.
    if (ec || !fs::exists(status) || fs::is_directory(status)) return;
    fs::remove(target, ec);
}

}  // namespace framework
