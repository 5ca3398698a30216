#pragma once
// The older form of the file cache, kept for code written against it: its files carry a ".dat" suffix that it
// adds itself, and everything else forwards to FileManager unchanged. Nothing in the app uses it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/FileManager.h"

namespace framework::obsolete {

class [[deprecated("use framework::FileManager, which takes the whole file name")]] FileManager {
public:
    explicit FileManager(const framework::FileManager& files) : files_(files) {}

    template <class T>
    [[nodiscard]] std::optional<T> LoadJson(std::string_view relativePath) const {
        return files_.Load<T>(Dat(relativePath));
    }
    template <class T>
    [[nodiscard]] bool SaveJson(std::string_view relativePath, const T& record) const {
        return files_.Save(Dat(relativePath), record);
    }
    [[nodiscard]] bool IsFileExists(std::string_view relativePath) const { return files_.IsFileExists(Dat(relativePath)); }
    [[nodiscard]] std::string LoadData(std::string_view relativePath) const { return files_.LoadBytes(Dat(relativePath)); }
    [[nodiscard]] bool SaveData(std::string_view relativePath, std::string_view bytes) const { return files_.SaveBytes(Dat(relativePath), bytes); }

    // Unchanged.
    [[nodiscard]] bool DeleteFile(std::string_view relativePath) const { return files_.DeleteFile(relativePath); }
    [[nodiscard]] bool DeleteCache() const { return files_.DeleteCache(); }
    [[nodiscard]] std::filesystem::path CacheFolderPath() const { return files_.CacheFolderPath(); }
    template <class T>
    [[nodiscard]] std::optional<T> LoadFromResources(std::string_view resourcePath) const {
        return files_.LoadFromResources<T>(resourcePath);
    }
    // The resource "Configs/" followed by the file name when `isConfig`, else the file name alone.
    template <class T>
    [[nodiscard]] std::optional<T> LoadConfigFromResources(std::string_view fileName, bool isConfig) const {
        return files_.LoadFromResources<T>(isConfig ? "Configs/" + std::string(fileName) : std::string(fileName));
    }

private:
    [[nodiscard]] static std::string Dat(std::string_view relativePath) { return std::string(relativePath) + ".dat"; }

    const framework::FileManager& files_;
};

}  // namespace framework::obsolete
