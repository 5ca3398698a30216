#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Cuts a real file extension (.json .txt .bytes .png .jpg .wav .ogg .mp3 .mp4 .ttf .otf .csv) off the last
// path element; any other dot is part of the name ("Menu.x1" stays as it is).
[[nodiscard]] std::string_view StripResourceExtension(std::string_view path);

// Read-only resources shipped with the app, looked up by extension-less paths relative to a root
// ("Configs/PopupsConfig", "Localization/Text/en"). The roots are indexed once, when the store is made;
// where two roots hold the same path, the earlier root wins. Paths that are absolute or have a ".." part
// are never found.
class ResourceStore {
public:
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The repository's resources/ folder, then the folder generated at build time.
    [[nodiscard]] static std::vector<std::filesystem::path> BuildRoots();

    // A lookup with a real extension ("Logo.png") takes only the file of that extension. One without takes
    // the first file of that name: a file with no real extension, else the first of .json .txt .bytes .png
    // .jpg .wav .ogg .mp3 .mp4 .ttf .otf .csv.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
    [[nodiscard]] bool Exists(std::string_view path) const;
    // For pictures, sounds and fonts that a library opens itself.
    [[nodiscard]] std::optional<std::filesystem::path> FilePath(std::string_view path) const;

    [[nodiscard]] const std::vector<std::filesystem::path>& Roots() const { return roots_; }

private:
    struct Entry {
        std::filesystem::path file;
        std::string extension;  // "" when the name has no real extension
    };

    void IndexRoot(const std::filesystem::path& root);
    [[nodiscard]] const Entry* Find(std::string_view path) const;

    std::vector<std::filesystem::path> roots_;
    // Extension-less path -> its files, in root order.
    std::map<std::string, std::vector<Entry>, std::less<>> index_;
};

}  // namespace platform
