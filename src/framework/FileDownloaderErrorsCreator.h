#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/FileDownloaderState.h"
#include "framework/IFileDownloader.h"

namespace framework {

class IInternetConnection;

// The downloader's errors, each with response code 0 unless stated.
class FileDownloaderErrorsCreator {
public:
    FileDownloaderErrorsCreator() = delete;

    static constexpr std::string_view DownloadAlreadyInProgressErrorText = "Download already in progress";
    static constexpr std::string_view DownloadOperationIsNotNullErrorText = "Download operation is not null";
    static constexpr std::string_view WrongPathToDownloadErrorText = "Wrong path to download";
    static constexpr std::string_view AbortedErrorText = "User Aborted";
    static constexpr std::string_view HashCheckFailedErrorText = "Hash check failed";
    static constexpr std::string_view RequestTimeoutErrorText = "Request timeout";

    [[nodiscard]] static FileDownloadError CreateDownloadAlreadyInProgressError();
    [[nodiscard]] static FileDownloadError CreateDownloadOperationIsNotNullError();
    [[nodiscard]] static FileDownloadError CreateWrongPathToDownloadError();
    [[nodiscard]] static FileDownloadError CreateDownloadAbortedError();
    [[nodiscard]] static FileDownloadError CreateHashCheckFailedError();
    [[nodiscard]] static FileDownloadError CreateUnknownError(std::string text);

    // The error of a failed request: Aborted while aborting, else InternetConnectionMissing when offline,
    // else Timeout for the client's time-out text, else UnknownError; the last three keep the client's text
    // and the response code.
    [[nodiscard]] static FileDownloadError DetermineDownloadError(std::string clientErrorText, std::int64_t responseCode,
                                                                  FileDownloaderState state,
                                                                  const IInternetConnection& internetConnection);
};

}  // namespace framework
