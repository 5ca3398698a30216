#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace platform {
class ResourceStore;
}

namespace video {

// The hosts of the content and games servers and what the app accepts from them. The app fills it from the
// shipped resource "Configs/Servers" and the --content-server / --games-server flags, and binds it in the
// project container.
struct ServerSettings {
    static constexpr std::string_view kResourcePath = "Configs/Servers";
    static constexpr std::string_view kLocalSampleServer = "http://127.0.0.1:8181";
    // The games list and its pictures come over HTTPS; the host is a placeholder that a release build sets.
    // The scheme is the setting's: tests and the local sample server pass an http address of their own.
    static constexpr std::string_view kDefaultGamesServer = "https://games.cartoonclub.example";
    // Far above any real catalogue (ten thousand episodes take about 4 MB).
    static constexpr std::uint64_t kDefaultMaxConfigFileBytes = 64ull * 1024 * 1024;

    std::string contentServer{kLocalSampleServer};
    std::string gamesServer{kDefaultGamesServer};
    // The largest configuration file (catalogue, cross-promotion list, games list) that is downloaded or read;
    // a larger one is cut off as it arrives and never read. 0 means the default.
    std::uint64_t maxConfigFileBytes = kDefaultMaxConfigFileBytes;

    // The shipped settings; a missing or unreadable resource, or a missing member, keeps the defaults.
    [[nodiscard]] static ServerSettings FromResources(const platform::ResourceStore& resources);
};

template <platform::json::RecordOf<ServerSettings> R, class Field>
void JsonFields(R& s, Field&& field) {
    field("contentServer", s.contentServer);
    field("gamesServer", s.gamesServer);
    field("maxConfigFileBytes", s.maxConfigFileBytes);
}

}  // namespace video
