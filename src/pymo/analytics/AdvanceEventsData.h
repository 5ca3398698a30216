#pragma once
#include <map>
#include <string>

#include "framework/LevelId.h"

namespace pymo::analytics {

// What the event groups share: the game cycle (always "0": the app has no game cycles) and the screen id
// of each scene (none is set in this app).
struct AdvanceEventsData {
    std::string CurrentGameCycleId = "0";
    std::map<framework::LevelId, std::string> ScenesIds;
};

}  // namespace pymo::analytics
