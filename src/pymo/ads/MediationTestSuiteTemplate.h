#pragma once
// The object template of the mediation test screen, built in code: its camera above every other, a veil,
// the format picker, the zone groups, the timers, the version and language, and the log panel.

#include <string_view>

namespace platform {
class World;
}

namespace pymo::mediation {

inline constexpr std::string_view kMediationTestSuiteTemplate = "MediationTestSuiteController";

void RegisterMediationTestSuiteTemplate(platform::World& world);

}  // namespace pymo::mediation
