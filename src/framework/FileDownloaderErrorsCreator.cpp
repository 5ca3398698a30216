/*
 * Builds the error values that the downloader reports, pairing each type with its text and
 * response code. The fixed errors go through Make, while DetermineDownloadError picks a type from
 * the downloader state, the connection and the client's text.
 */
#include "framework/FileDownloaderErrorsCreator.h"

#include <utility>

#include "framework/IInternetConnection.h"

namespace framework {

namespace {
// Copies the text into the error, so the result does not depend on the view; code stays 0 unless a
// caller passes one.
FileDownloadError Make(FileDownloadErrorType type, std::string_view text, std::int64_t code = 0) {
    return FileDownloadError{type, std::string(text), code};
}
}  // namespace

FileDownloadError FileDownloaderErrorsCreator::CreateDownloadAlreadyInProgressError() {
    return Make(FileDownloadErrorType::DownloadAlreadyInProgress, DownloadAlreadyInProgressErrorText);
}

FileDownloadError FileDownloaderErrorsCreator::CreateDownloadOperationIsNotNullError() {
    // This shares the UnknownError type with CreateUnknownError, so the text is what tells the two
    // apart.
    return Make(FileDownloadErrorType::UnknownError, DownloadOperationIsNotNullErrorText);
}

FileDownloadError FileDownloaderErrorsCreator::CreateWrongPathToDownloadError() {
    return Make(FileDownloadErrorType::WrongPathToDownload, WrongPathToDownloadErrorText);
}

FileDownloadError FileDownloaderErrorsCreator::CreateDownloadAbortedError() {
    return Make(FileDownloadErrorType::Aborted, AbortedErrorText);
}

FileDownloadError FileDownloaderErrorsCreator::CreateHashCheckFailedError() {
    return Make(FileDownloadErrorType::HashCheckFailed, HashCheckFailedErrorText);
}

FileDownloadError FileDownloaderErrorsCreator::CreateUnknownError(std::string text) {
    return FileDownloadError{FileDownloadErrorType::UnknownError, std::move(text), 0};
}

FileDownloadError FileDownloaderErrorsCreator::DetermineDownloadError(std::string clientErrorText,
                                                                      std::int64_t responseCode,
                                                                      FileDownloaderState state,
                                                                      const IInternetConnection& internetConnection) {
    // Tested first, so an abort is reported as such even when the device is offline or the
    // client's text says time-out.
    if (state == FileDownloaderState::Aborted) return CreateDownloadAbortedError();
    FileDownloadErrorType type = FileDownloadErrorType::UnknownError;
    // Being offline outranks a time-out: the text "Request timeout" without a connection gives
    // InternetConnectionMissing, and with one gives Timeout.
    if (!internetConnection.IsInternetExists())
        type = FileDownloadErrorType::InternetConnectionMissing;
    else if (clientErrorText == RequestTimeoutErrorText)
        type = FileDownloadErrorType::Timeout;
    // The text is moved out here, so any comparison with it has to come earlier.
    return FileDownloadError{type, std::move(clientErrorText), responseCode};
}

}  // namespace framework
