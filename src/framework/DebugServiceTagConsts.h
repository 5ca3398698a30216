#pragma once
#include <string_view>

namespace framework {

// Tags that areas put in front of their developer-log lines.
struct DebugServiceTagConsts {
    static constexpr std::string_view ADS = "DEBUG_ADS";
    static constexpr std::string_view ANALYTICS = "ANALYTICS";
    static constexpr std::string_view FEEDBACK = "FEEDBACK";
    static constexpr std::string_view SMLOC = "SMLOC";
    static constexpr std::string_view GAME = "GAME";
};

}  // namespace framework
