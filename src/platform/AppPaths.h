#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kAppId = "kids-cartoons";

struct AppPaths {
    // Caches, downloads and every other file the app can fetch again; a developer tool deletes it whole.
    std::filesystem::path dataDir;
    // Settings, kept outside the data folder so that clearing the data keeps them.
    std::filesystem::path configDir;

    [[nodiscard]] std::filesystem::path PreferencesFile() const { return configDir / "preferences.sqlite"; }
};

// Folders given on the command line (--data-dir DIR, --config-dir DIR).
struct AppPathOverrides {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> configDir;
};

// Value of an environment variable, none when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment; HOME falls back to the user's entry in the password database.
[[nodiscard]] std::optional<std::string> ProcessEnvironment(std::string_view name);

// $XDG_DATA_HOME/<app id> (default ~/.local/share/<app id>) and $XDG_CONFIG_HOME/<app id> (default
// ~/.config/<app id>); an override wins. Relative folders are made absolute against the current folder.
// Creates nothing.
[[nodiscard]] AppPaths ComputeAppPaths(const EnvironmentLookup& environment, const AppPathOverrides& overrides = {},
                                       std::string_view appId = kAppId);

}  // namespace platform
