#pragma once
// The one shared downloader: one file at a time, straight into a path, two attempts 3 s apart.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace framework {

enum class FileDownloadErrorType {
    UnknownError = 0,
    DownloadAlreadyInProgress = 1,
    WrongPathToDownload = 3,
    Aborted = 4,
    InternetConnectionMissing = 5,
    Timeout = 6,
    HashCheckFailed = 7,
};

struct FileDownloadError {
    FileDownloadErrorType ErrorType = FileDownloadErrorType::UnknownError;
    std::string ErrorText;
    std::int64_t ResponseCode = 0;

    [[nodiscard]] bool IsDownloadAborted() const { return ErrorType == FileDownloadErrorType::Aborted; }
};

// The download a request or an event belongs to.
struct FileDownloadRequestData {
    std::string Url;
    std::string PathToDownload;
    std::uint64_t ExpectedSize = 0;  // 0: unchecked
    std::optional<std::string> ExpectedHash;  // none or empty: unchecked
    std::uint64_t MaxSize = 0;  // a body growing past it fails as it arrives; 0: no cap

    [[nodiscard]] bool SameDownload(const FileDownloadRequestData& other) const {
        return Url == other.Url && PathToDownload == other.PathToDownload;
    }
};

class IFileDownloader {
public:
    virtual ~IFileDownloader() = default;

    // Each event carries the request it belongs to, so a listener can tell its own download from another's.
    virtual platform::Event<const FileDownloadRequestData&>& DownloadStarted() = 0;
    virtual platform::Event<const FileDownloadRequestData&>& DownloadCompleted() = 0;
    virtual platform::Event<const FileDownloadRequestData&, const FileDownloadError&>& DownloadFailed() = 0;

    // Seconds for the whole request; negative is stored as 0, and 0 means none. A shared setting: every
    // caller sets it right before its own Download.
    [[nodiscard]] virtual int Timeout() const = 0;
    virtual void SetTimeout(int seconds) = 0;
    [[nodiscard]] virtual int DownloadAttemptsNumber() const = 0;
    virtual void SetDownloadAttemptsNumber(int attempts) = 0;
    [[nodiscard]] virtual int DelayBetweenDownloadAttempts() const = 0;
    virtual void SetDelayBetweenDownloadAttempts(int seconds) = 0;

    // True unless idle, the pause before a retry included.
    [[nodiscard]] virtual bool IsDownloading() const = 0;

    // Starts a download. A call refused because another download runs returns its error to this caller only
    // (nothing is broadcast, the running download goes on); an accepted one returns none and ends with exactly
    // one DownloadCompleted or DownloadFailed.
    [[nodiscard]] virtual std::optional<FileDownloadError> Download(const FileDownloadRequestData& request) = 0;
    virtual void AbortDownload() = 0;

    // While a request runs: its progress from 0 to 1 and the bytes received; otherwise 0.
    [[nodiscard]] virtual float GetDownloadProgress() const = 0;
    [[nodiscard]] virtual std::uint64_t GetDownloadedBytesAmount() const = 0;
    // The request of the download under way, if any.
    [[nodiscard]] virtual std::optional<FileDownloadRequestData> CurrentRequest() const = 0;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::FileDownloadErrorType> {
    using E = framework::FileDownloadErrorType;
    static constexpr platform::EnumMember<E> members[] = {
        {E::UnknownError, "UnknownError"},
        {E::DownloadAlreadyInProgress, "DownloadAlreadyInProgress"},
        {E::WrongPathToDownload, "WrongPathToDownload"},
        {E::Aborted, "Aborted"},
        {E::InternetConnectionMissing, "InternetConnectionMissing"},
        {E::Timeout, "Timeout"},
        {E::HashCheckFailed, "HashCheckFailed"},
    };
};
