/*
 * Stores and reads files under one cache folder and logs the paths and contents it has to reject.
 * Each relative path passes through GetFileFullPath, which applies IsConfined before joining it to
 * the folder. Text takes one more step than bytes: Save encodes it as Base64 and hands it to
 * SaveBytes, and Load decodes what ReadFile returns. Writes end in WriteFileAtomically.
 */
#include "framework/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "platform/Base64.h"

namespace framework {
namespace {

// Relative, no ".." part, no NUL (which would cut the path short at the system call), and naming a file.
bool IsConfined(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
    std::filesystem::path path(relativePath);
    // The path "a/" has an empty file name and "a/." has the name ".", so both are refused as
    // naming a folder.
    if (path.has_root_path() || !path.has_filename() || path.filename() == ".") return false;
    // Parts are compared whole, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// write may take fewer bytes than offered: if 4 of 10 are accepted, the next round offers the
// remaining 6.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes beside the target and renames over it: readers see the old file or the new one, never a part.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems. mkstemp replaces the six X characters in place, which is why the string must
    // be modifiable.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // The data is flushed to disk before the rename; otherwise a crash could leave the new name on
    // a file whose content had not arrived.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands on the left of the && so that the descriptor is released even when writing has
    // failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void LogRefused(std::string_view relativePath) {
    std::cerr << "FileManager: refused cache path \"" << relativePath << "\" (it must stay inside "
              << FileManager::CacheFolderName << ")\n";
}

}  // namespace

FileManager::FileManager(std::filesystem::path persistentDataFolder, const platform::ResourceStore& resources)
    : cacheFolder_(std::move(persistentDataFolder) / CacheFolderName), resources_(resources) {}

// A failure to create the folder is not reported here; the path is returned either way.
std::filesystem::path FileManager::CacheFolderPath() const {
    std::error_code ec;
    std::filesystem::create_directories(cacheFolder_, ec);
    return cacheFolder_;
}

std::optional<std::filesystem::path> FileManager::GetFileFullPath(std::string_view relativePath) const {
    if (!IsConfined(relativePath)) {
        LogRefused(relativePath);
        return std::nullopt;
    }
    return CacheFolderPath() / std::filesystem::path(relativePath);
}

// The lookup goes through CacheFolderPath, so even this query creates the cache folder when the
// path is accepted.
bool FileManager::IsFileExists(std::string_view relativePath) const {
    auto file = GetFileFullPath(relativePath);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

bool FileManager::DeleteFile(std::string_view relativePath) const {
    auto file = GetFileFullPath(relativePath);
    if (!file) return false;
    std::error_code ec;
    // A missing file counts as deleted, while a folder at that path is left alone and gives false.
    if (!std::filesystem::is_regular_file(*file, ec)) return !std::filesystem::exists(*file, ec);
    return std::filesystem::remove(*file, ec) && !ec;
}

bool FileManager::Save(std::string_view relativePath, std::string_view text) const {
    return SaveBytes(relativePath, platform::Base64Encode(text));
}

std::string FileManager::Load(std::string_view relativePath) const {
    auto file = GetFileFullPath(relativePath);
    if (!file) return {};
    auto encoded = ReadFile(*file);
    if (!encoded) return {};
    auto text = platform::Base64Decode(*encoded);
    if (!text) {
        std::cerr << "FileManager: cache file \"" << relativePath << "\" is not Base64 text; read as empty\n";
        return {};
    }
    return std::move(*text);
}

bool FileManager::SaveBytes(std::string_view relativePath, std::string_view bytes) const {
    auto file = GetFileFullPath(relativePath);
    if (!file) return false;
    if (WriteFileAtomically(*file, bytes)) return true;
    std::cerr << "FileManager: cannot write cache file \"" << relativePath << "\"\n";
    return false;
}

std::string FileManager::LoadBytes(std::string_view relativePath) const {
    auto file = GetFileFullPath(relativePath);
    if (!file) return {};
    // A missing file and an empty one both give an empty string; IsFileExists tells them apart.
    return ReadFile(*file).value_or(std::string());
}

// remove_all does not treat a missing folder as an error, so deleting an absent cache succeeds.
bool FileManager::DeleteCache() const {
    std::error_code ec;
    std::filesystem::remove_all(cacheFolder_, ec);
    return !ec;
}

void FileManager::LogUnreadable(std::string_view path, std::string_view what, std::string_view why) {
    std::cerr << "FileManager: " << what << " \"" << path << "\" does not hold the expected JSON record (" << why << ")\n";
}

}  // namespace framework
