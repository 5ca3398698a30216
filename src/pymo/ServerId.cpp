/*
 * Turns a server id into its host label and gives the table from language codes to regional
 * servers.
 */
#include "pymo/ServerId.h"

#include <algorithm>
#include <cctype>

namespace pymo {

std::string HostLabel(ServerId server) {
    std::string label = platform::EnumToString(server);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter. ServerId::Usa goes from "Usa" to "usa".
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return label;
}

const std::map<std::string, ServerId, std::less<>>& RegionsServer() {
    // Built on the first call and then shared. Keys match whole: "pt-br" gives La while "pt" gives
    // Eu, and a find for "en-us" gives nothing.
    static const std::map<std::string, ServerId, std::less<>> regions = {
        {"ru", ServerId::Cis},    {"uk", ServerId::Cis},    {"tr", ServerId::Ar},  {"ar", ServerId::Ar},
        {"fa-ir", ServerId::Ar},  {"en", ServerId::Usa},    {"es-mx", ServerId::Usa}, {"pt-br", ServerId::La},
        {"fr", ServerId::Eu},     {"es", ServerId::Eu},     {"de", ServerId::Eu},  {"pt", ServerId::Eu},
        {"it", ServerId::Eu},     {"pl", ServerId::Eu},     {"zh", ServerId::Id},  {"zh-tw", ServerId::Id},
        {"ko", ServerId::Id},     {"ja", ServerId::Id},     {"vi", ServerId::Id},  {"ms", ServerId::Id},
        {"hi", ServerId::Id},     {"id", ServerId::Id},     {"th", ServerId::Id},
    };
    return regions;
}

}  // namespace pymo
