#pragma once
// How the test servers map a request's path to a file of the folder they serve.

#include <filesystem>
#include <string>

namespace content_server {

struct ResolvedPath {
    int status = 200;  // 200 when `file` is set; 400, 403 or 404 otherwise
    std::filesystem::path file;
};

// Maps a decoded URL path ("/a/b.json") below the canonical root; ".." and anything that leads outside the
// root (a link included) are refused.
[[nodiscard]] ResolvedPath ResolveBelowRoot(const std::filesystem::path& rootCanonical, const std::string& urlPath);

}  // namespace content_server
