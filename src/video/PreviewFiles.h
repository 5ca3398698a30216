#pragma once
// File and request helpers shared by the two preview loaders.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/HttpClient.h"

namespace video {

struct PreviewFiles {
    // The length of a regular file; none when there is none (or it cannot be read).
    [[nodiscard]] static std::optional<std::uint64_t> Length(const std::string& path);
    // Removes the file; whether it is gone.
    static bool Delete(const std::string& path);

    // A GET that writes straight into the file at `path` (its folder made when missing); the client removes
    // the file again when the request fails or is aborted. A body longer than `expectedSize` (when not 0) is
    // cut off as a failure. Without a client the completion runs at once with a network error.
    [[nodiscard]] static platform::HttpRequest Download(platform::IHttpClient* client, const std::string& path, const std::string& url,
                                                        int timeoutSeconds, std::uint64_t expectedSize, platform::HttpCompletion onComplete);
};

}  // namespace video
