/*
 * Uses the error_code forms of the standard file calls, so a missing or unreadable file becomes a
 * return value and not an exception, and sets up downloads that write straight to their target. A
 * download's outcome reaches the caller through its completion.
 */
#include "video/PreviewFiles.h"

#include <filesystem>
#include <system_error>

namespace video {

namespace fs = std::filesystem;

std::optional<std::uint64_t> PreviewFiles::Length(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const auto length = fs::file_size(path, error);
    if (error) return std::nullopt;
    return length;
}

bool PreviewFiles::Delete(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    // Removing a file that is not there is no error, so a missing file counts as deleted.
    return !error;
}

platform::HttpRequest PreviewFiles::Download(platform::IHttpClient* client, const std::string& path, const std::string& url, int timeoutSeconds,
                                             std::uint64_t expectedSize, platform::HttpCompletion onComplete) {
    if (!client) {
        // Here the completion has already run when the empty request is returned, so a caller
        // cannot count on having stored the request first.
        platform::HttpResponse response;
        response.outcome = platform::HttpOutcome::NetworkError;
        response.error = "no HTTP client";
        if (onComplete) onComplete(response);
        return {};
    }
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    platform::HttpRequestOptions options;
    options.url = url;
    options.targetFile = path;
    options.timeoutSeconds = timeoutSeconds;
    options.expectedSize = expectedSize;
    options.maxSize = expectedSize;
    return client->Send(std::move(options), std::move(onComplete));
}

}  // namespace video
