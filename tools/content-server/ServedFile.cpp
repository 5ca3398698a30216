/*
 * Turns a URL path into a regular file below the root in two steps: the segments are checked as
 * text, then the resolved file is compared with the root.
 */
#include "ServedFile.h"

#include <string_view>
#include <system_error>

namespace content_server {

namespace fs = std::filesystem;

ResolvedPath ResolveBelowRoot(const fs::path& rootCanonical, const std::string& urlPath) {
    if (urlPath.empty() || urlPath.front() != '/' || urlPath.find('\0') != std::string::npos) return {400, {}};
    fs::path relative;
    std::size_t start = 1;
    while (start <= urlPath.size()) {
        std::size_t end = urlPath.find('/', start);
        if (end == std::string::npos) end = urlPath.size();
        const std::string_view segment(urlPath.data() + start, end - start);
        if (segment == "..") return {403, {}};
        // Empty and "." segments are skipped, so "/a//./b" becomes "a/b".
        if (!segment.empty() && segment != ".") relative /= std::string(segment);
        start = end + 1;
    }
    if (relative.empty()) return {404, {}};
    std::error_code ec;
    const fs::path file = fs::canonical(rootCanonical / relative, ec);
    if (ec) return {404, {}};
    // Catches links that lead out: for root /srv/a, a file resolved to /srv/b/x gives "../b/x" and
    // so 403.
    const fs::path inside = file.lexically_relative(rootCanonical);
    if (inside.empty() || *inside.begin() == "..") return {403, {}};
    if (!fs::is_regular_file(file, ec)) return {404, {}};
    return {200, file};
}

}  // namespace content_server
