/*
 * Declares a downloader that works on one request at a time and keeps its settings, current
 * request and attempt count together. Inject fills the service pointers, so it has to run before a
 * download is started. StartAttempt covers a single try, OnRequestCompleted receives its response,
 * and HandleFailure is told whether another try is allowed. Listeners learn the outcome through
 * the three events, while callers can poll the state, the progress and the request.
 */
#pragma once
// The one shared downloader, a component made from an object template so that it outlives scene changes.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/FileDownloaderState.h"
#include "framework/IFileDownloader.h"
#include "platform/Component.h"
#include "platform/HttpClient.h"

namespace platform {
class Container;
}

namespace framework {

class IDebugService;
class IHashGenerator;
class IInternetConnection;

class FileDownloader final : public platform::Component, public IFileDownloader {
public:
    static constexpr int kDefaultTimeoutSeconds = 600;
    static constexpr int kDefaultAttemptsNumber = 2;
    static constexpr int kDefaultDelayBetweenAttemptsSeconds = 3;

    // Needs IDebugService, IInternetConnection and platform::IHttpClient; takes an IHashGenerator if bound.
    void Inject(platform::Container& container) override;

    platform::Event<const FileDownloadRequestData&>& DownloadStarted() override { return downloadStarted_; }
    platform::Event<const FileDownloadRequestData&>& DownloadCompleted() override { return downloadCompleted_; }
    platform::Event<const FileDownloadRequestData&, const FileDownloadError&>& DownloadFailed() override {
        return downloadFailed_;
    }

    [[nodiscard]] int Timeout() const override { return timeout_; }
    // Negative input is clamped, so SetTimeout(-5) stores 0 and timeout_ stays at zero or above.
    // The setters for the attempts and the delay keep the same rule.
    void SetTimeout(int seconds) override { timeout_ = seconds < 0 ? 0 : seconds; }
    [[nodiscard]] int DownloadAttemptsNumber() const override { return downloadAttemptsNumber_; }
    void SetDownloadAttemptsNumber(int attempts) override { downloadAttemptsNumber_ = attempts < 0 ? 0 : attempts; }
    [[nodiscard]] int DelayBetweenDownloadAttempts() const override { return delayBetweenDownloadAttempts_; }
    void SetDelayBetweenDownloadAttempts(int seconds) override {
        delayBetweenDownloadAttempts_ = seconds < 0 ? 0 : seconds;
    }

    // Aborted counts as downloading too: after AbortDownload this stays true until the aborted
    // request's completion has arrived and the state is Idle again.
    [[nodiscard]] bool IsDownloading() const override { return state_ != FileDownloaderState::Idle; }

    [[nodiscard]] std::optional<FileDownloadError> Download(const FileDownloadRequestData& request) override;
    void AbortDownload() override;

    [[nodiscard]] float GetDownloadProgress() const override;
    [[nodiscard]] std::uint64_t GetDownloadedBytesAmount() const override;
    // Returns a copy, so what the caller holds is unaffected when request_ changes later; the
    // result is empty when there is no request.
    [[nodiscard]] std::optional<FileDownloadRequestData> CurrentRequest() const override { return request_; }

    [[nodiscard]] FileDownloaderState State() const { return state_; }
    [[nodiscard]] int CurrentDownloadAttempt() const { return currentDownloadAttempt_; }

protected:
    void OnDestroy() override;

private:
    void StartAttempt();
    void OnRequestCompleted(const platform::HttpResponse& response);
    [[nodiscard]] bool DownloadedFileIsValid() const;
    void HandleFailure(const FileDownloadError& error, bool retryAllowed);
    void LogError(const FileDownloadError& error);
    // Back to idle; the request data is handed back for the event that follows.
    FileDownloadRequestData Reset();
    void RemoveTargetFile() const;

    // These four are null until Inject runs. hashGenerator_ may stay null even then, because its
    // binding is optional, so test it before use.
    IDebugService* debug_ = nullptr;
    const IInternetConnection* internetConnection_ = nullptr;
    IHashGenerator* hashGenerator_ = nullptr;
    platform::IHttpClient* httpClient_ = nullptr;

    platform::Event<const FileDownloadRequestData&> downloadStarted_;
    platform::Event<const FileDownloadRequestData&> downloadCompleted_;
    platform::Event<const FileDownloadRequestData&, const FileDownloadError&> downloadFailed_;

    int timeout_ = kDefaultTimeoutSeconds;
    int downloadAttemptsNumber_ = kDefaultAttemptsNumber;
    int delayBetweenDownloadAttempts_ = kDefaultDelayBetweenAttemptsSeconds;

    platform::HttpRequest downloadOperation_;
    // Being optional makes "no request" a state of its own, with no need for a special value
    // inside the request data.
    std::optional<FileDownloadRequestData> request_;
    FileDownloaderState state_ = FileDownloaderState::Idle;
    int currentDownloadAttempt_ = 0;
};

}  // namespace framework
