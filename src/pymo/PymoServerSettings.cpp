/*
 * Reads and writes the settings for reaching the configuration servers and loads them from the
 * shipped resource, with the member defaults as the fallback.
 */
#include "pymo/PymoServerSettings.h"

#include "platform/ResourceStore.h"

namespace pymo {

void ReadJson(const platform::json::Json& j, PymoServerSettings& s) {
    platform::json::Read(j, "configHost", s.configHost);
    platform::json::Read(j, "requestTimeoutSeconds", s.requestTimeoutSeconds);
    platform::json::Read(j, "caFile", s.caFile);
    platform::json::Read(j, "connectTo", s.connectTo);
    // Runs after the reads so that it judges the final value: 0 or -5 becomes 15, while 1 is kept.
    if (s.requestTimeoutSeconds <= 0) s.requestTimeoutSeconds = PymoServerSettings::kDefaultRequestTimeoutSeconds;
}

void WriteJson(platform::json::Json& j, const PymoServerSettings& s) {
    platform::json::Write(j, "configHost", s.configHost);
    platform::json::Write(j, "requestTimeoutSeconds", s.requestTimeoutSeconds);
    platform::json::Write(j, "caFile", s.caFile);
    platform::json::Write(j, "connectTo", s.connectTo);
}

PymoServerSettings PymoServerSettings::FromResources(const platform::ResourceStore& resources) {
    if (auto text = resources.LoadText(kResourcePath)) {
        // Text that gives no settings falls through to the defaults, as a missing resource does.
        if (auto settings = platform::json::FromText<PymoServerSettings>(*text)) return *settings;
    }
    return {};
}

}  // namespace pymo
