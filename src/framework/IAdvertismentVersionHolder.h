#pragma once
// The versions of the ad networks' adapters, for the developer tools; the SDK's mediation answers it.

#include <map>
#include <string>

namespace framework {

class IAdvertismentVersionHolder {
public:
    virtual ~IAdvertismentVersionHolder() = default;
    // Adapter name to version text.
    [[nodiscard]] virtual std::map<std::string, std::string> GetAdaptersVersions() = 0;
};

}  // namespace framework
