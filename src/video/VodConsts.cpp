/*
 * Turns the server settings into the base addresses and the size limit for configuration files.
 * The container overload picks the settings and passes them to the other one, which does the
 * building.
 */
#include "video/VodConsts.h"

#include "platform/Container.h"

namespace video {

namespace {
// The paths added later begin with a slash, so "host//" must become "host" to give "host/Games".
std::string WithoutTrailingSlashes(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}
}  // namespace

VodConsts VodConsts::From(const ServerSettings& settings) {
    auto content = WithoutTrailingSlashes(settings.contentServer);
    auto games = WithoutTrailingSlashes(settings.gamesServer);
    // Zero counts as not set and falls back to the default, so it never becomes a limit of no
    // bytes.
    const auto maxConfig = settings.maxConfigFileBytes != 0 ? settings.maxConfigFileBytes : ServerSettings::kDefaultMaxConfigFileBytes;
    return VodConsts{content + "/wendle/cgi-bin", content + "/wendle/CrossPromo", games + "/Games", maxConfig};
}

VodConsts VodConsts::From(platform::Container& container) {
    if (auto* settings = container.TryResolve<ServerSettings>()) return From(*settings);
    return From(ServerSettings{});
}

}  // namespace video
