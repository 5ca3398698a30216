/*
 * Walks each root folder once, then answers lookups from an in-memory index keyed by relative path
 * without its known extension. Find checks the requested path, cuts its extension the same way as
 * the indexing did and picks one entry; the public lookups all go through it. Roots are indexed in
 * the order given and append to a shared list per key, which is what puts earlier roots in front.
 */
#include "platform/ResourceStore.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

// The order is also the precedence that ExtensionRank gives. Matching is case-sensitive, so
// "Logo.PNG" keeps its whole name as key.
constexpr std::array<std::string_view, 12> kExtensions = {".json", ".txt", ".bytes", ".png", ".jpg", ".wav",
                                                          ".ogg",  ".mp3", ".mp4",   ".ttf", ".otf", ".csv"};

// The real extension of the last path element, "" when there is none.
std::string_view ResourceExtension(std::string_view path) {
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    auto extension = path.substr(dot);
    // The last dot may sit in a folder name: "v1.2/readme" yields ".2/readme" here, which is no
    // extension.
    if (extension.find('/') != std::string_view::npos) return {};
    if (std::find(kExtensions.begin(), kExtensions.end(), extension) == kExtensions.end()) return {};
    return extension;
}

// Where one name has several files: no extension first, then in the order of the list (text before media).
std::size_t ExtensionRank(std::string_view extension) {
    if (extension.empty()) return 0;
    return 1 + static_cast<std::size_t>(std::find(kExtensions.begin(), kExtensions.end(), extension) - kExtensions.begin());
}

// Compares whole parts between slashes, so "a/../b" is refused while "a..b" passes.
bool IsSafeLookup(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string_view StripResourceExtension(std::string_view path) {
    return path.substr(0, path.size() - ResourceExtension(path).size());
}

ResourceStore::ResourceStore(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
    for (const auto& root : roots_) IndexRoot(root);
}

std::vector<std::filesystem::path> ResourceStore::BuildRoots() {
    return {std::filesystem::path(APP_SOURCE_RESOURCES), std::filesystem::path(APP_GENERATED_RESOURCES)};
}

void ResourceStore::IndexRoot(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;  // the generated folder may not exist yet
    std::vector<std::pair<std::string, Entry>> found;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(root, options, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The generic form uses '/' on every platform, matching the paths callers pass.
        std::string relative = it->path().lexically_relative(root).generic_string();
        std::string extension(ResourceExtension(relative));
        std::string key(StripResourceExtension(relative));
        found.push_back({std::move(key), Entry{it->path(), std::move(extension)}});
    }
    // Directory order is arbitrary; sorting makes "X.json" beside "X.png" resolve the same on every machine.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return ExtensionRank(a.second.extension) < ExtensionRank(b.second.extension);
    });
    // Sorting covers one root only. With "X.png" in the first root and "X.json" in the second, a
    // lookup of "X" still gives the picture.
    for (auto& [key, entry] : found) index_[key].push_back(std::move(entry));
}

const ResourceStore::Entry* ResourceStore::Find(std::string_view path) const {
    if (!IsSafeLookup(path)) return nullptr;
    auto extension = ResourceExtension(path);
    auto it = index_.find(StripResourceExtension(path));
    if (it == index_.end()) return nullptr;
    // A key is created only together with its first entry, so front() always exists.
    if (extension.empty()) return &it->second.front();
    for (const auto& entry : it->second)
        if (entry.extension == extension) return &entry;
    // The name is known but not with this extension; no other file is substituted.
    return nullptr;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
    const Entry* entry = Find(path);
    if (!entry) return std::nullopt;
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not nullopt.
    std::ifstream in(entry->file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

bool ResourceStore::Exists(std::string_view path) const { return Find(path) != nullptr; }

std::optional<std::filesystem::path> ResourceStore::FilePath(std::string_view path) const {
    const Entry* entry = Find(path);
    if (!entry) return std::nullopt;
    return entry->file;
}

}  // namespace platform
