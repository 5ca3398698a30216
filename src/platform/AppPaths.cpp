/*
 * Works out the absolute folders for the app's data and settings from command-line overrides, the
 * XDG variables and the home folder, in that order. ComputeAppPaths reads variables only through
 * the lookup it is given; ProcessEnvironment is the lookup for the real process. No state is kept
 * between calls.
 */
#include "platform/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Joins a relative path to the current folder and tidies it: "data/../x" under /home/u becomes
// /home/u/x. When the current folder cannot be read, the path comes back as given.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

// XDG base folders must be absolute; a relative or empty value is ignored, as the XDG rules say.
std::optional<std::filesystem::path> XdgFolder(const EnvironmentLookup& environment, std::string_view name) {
    auto value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path Home(const EnvironmentLookup& environment) {
    if (auto home = environment("HOME"); home && !home->empty()) return *home;
    // Without a home the current folder is the only place we can be sure to reach.
    return Absolute(".");
}

}  // namespace

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    // getenv needs a terminating zero, which a string_view does not promise.
    std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    if (name == "HOME") {
        // sysconf gives -1 when the system names no limit, hence the fixed size.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        // pw_dir points into the local buffer, so it must be copied out before returning.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            return std::string(found->pw_dir);
    }
    return std::nullopt;
}

AppPaths ComputeAppPaths(const EnvironmentLookup& environment, const AppPathOverrides& overrides, std::string_view appId) {
    AppPaths paths;
    if (overrides.dataDir) {
        paths.dataDir = Absolute(*overrides.dataDir);
    } else {
        // value_or evaluates its argument first, so HOME is looked up even when the XDG variable
        // is set.
        auto base = XdgFolder(environment, "XDG_DATA_HOME").value_or(Home(environment) / ".local" / "share");
        paths.dataDir = base / appId;
    }
    if (overrides.configDir) {
        paths.configDir = Absolute(*overrides.configDir);
    } else {
        auto base = XdgFolder(environment, "XDG_CONFIG_HOME").value_or(Home(environment) / ".config");
        paths.configDir = base / appId;
    }
    return paths;
}

}  // namespace platform
