#pragma once
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace platform {
class ResourceStore;
}

namespace pymo {

// How the configuration servers are reached. The app fills it from the shipped resource
// "Configs/PymoServers" and its command line.
struct PymoServerSettings {
    static constexpr std::string_view kResourcePath = "Configs/PymoServers";
    static constexpr std::string_view kDefaultConfigHost = "config.quellor.example";
    static constexpr int kDefaultRequestTimeoutSeconds = 15;

    // Each server is "{label}.{configHost}".
    std::string configHost{kDefaultConfigHost};
    // Per request, in seconds of app time.
    int requestTimeoutSeconds = kDefaultRequestTimeoutSeconds;
    // A CA bundle that the servers' certificates are checked against instead of the system's; empty: the
    // system's.
    std::string caFile;
    // "HOST:PORT" that every server's connections go to, the host names still checked against the
    // certificates (a stand-in server); empty: each server's own address.
    std::string connectTo;

    // The shipped settings; a missing or unreadable resource, or a missing member, keeps the defaults, and
    // a time-out that is not positive is the default one.
    [[nodiscard]] static PymoServerSettings FromResources(const platform::ResourceStore& resources);
};

void ReadJson(const platform::json::Json& j, PymoServerSettings& settings);
void WriteJson(platform::json::Json& j, const PymoServerSettings& settings);

}  // namespace pymo
