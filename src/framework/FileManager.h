#pragma once
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/ResourceStore.h"

namespace framework {

// The app's private cache folder "AppCache" under the persistent data folder, and JSON records read from
// the shipped resources.
//
// Cache text files hold the Base64 (standard alphabet, padded, one line) of the text's UTF-8 bytes; records
// are stored as that text holding the record as indented JSON with enums as names (and a "$type" member for
// a value of a listed derived type, platform/Json.h). Byte files are stored
// as they are. Cache paths are relative to the cache folder and must stay inside it: an absolute path or
// one with a ".." part is refused (the operation fails and touches nothing). Files are written under a
// temporary name and renamed into place, so a crash never leaves a half-written file.
class FileManager {
public:
    static constexpr std::string_view CacheFolderName = "AppCache";
    static constexpr std::string_view ResourcesFolderName = "Resources";

    FileManager(std::filesystem::path persistentDataFolder, const platform::ResourceStore& resources);

    // Created when missing, on every call.
    [[nodiscard]] std::filesystem::path CacheFolderPath() const;
    // None when the path is refused.
    [[nodiscard]] std::optional<std::filesystem::path> GetFileFullPath(std::string_view relativePath) const;

    [[nodiscard]] bool IsFileExists(std::string_view relativePath) const;
    // True when the file is gone afterwards (a missing file included); false when refused or not removable.
    [[nodiscard]] bool DeleteFile(std::string_view relativePath) const;

    // Creates the parent folders and replaces any earlier content.
    [[nodiscard]] bool Save(std::string_view relativePath, std::string_view text) const;
    // "" when the file is missing, refused, or not valid Base64 (logged).
    [[nodiscard]] std::string Load(std::string_view relativePath) const;

    template <platform::json::JsonDocument J = platform::json::Json, class T>
        requires(!std::convertible_to<const T&, std::string_view>)
    [[nodiscard]] bool Save(std::string_view relativePath, const T& record) const {
        return Save(relativePath, platform::json::ToText<J>(record, kIndent));
    }

    // None when the file is missing or empty, or holds no such record (logged).
    template <class T, platform::json::JsonDocument J = platform::json::Json>
    [[nodiscard]] std::optional<T> Load(std::string_view relativePath) const {
        std::string text = Load(relativePath);
        if (text.empty()) return std::nullopt;
        auto record = platform::json::FromTextOrError<T, J>(text);
        if (!record.document) LogUnreadable(relativePath, "cache file", record.error);
        return std::move(record.document);
    }

    [[nodiscard]] bool SaveBytes(std::string_view relativePath, std::string_view bytes) const;
    // Empty when the file is missing or refused.
    [[nodiscard]] std::string LoadBytes(std::string_view relativePath) const;

    // Deletes the cache folder with everything in it; the next use makes it again.
    [[nodiscard]] bool DeleteCache() const;

    // "Configs/PopupsConfig.json" reads the resource "Configs/PopupsConfig"; the path is cut at its last dot
    // only when a real extension follows. None when the resource is missing or holds no such record.
    template <class T, platform::json::JsonDocument J = platform::json::Json>
    [[nodiscard]] std::optional<T> LoadFromResources(std::string_view resourcePath) const {
        auto text = resources_.LoadText(platform::StripResourceExtension(resourcePath));
        if (!text) return std::nullopt;
        auto record = platform::json::FromTextOrError<T, J>(*text);
        if (!record.document) LogUnreadable(resourcePath, "resource", record.error);
        return std::move(record.document);
    }

private:
    static constexpr int kIndent = 2;

    static void LogUnreadable(std::string_view path, std::string_view what, std::string_view why);

    std::filesystem::path cacheFolder_;
    const platform::ResourceStore& resources_;
};

}  // namespace framework
