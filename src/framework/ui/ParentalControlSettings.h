#pragma once
#include "framework/ui/ParentalControlShowMode.h"

namespace framework {

// Constant settings of the gate, bound as an instance by the composition root. Every way out of a
// children's app passes the gate's question in this configuration, so the gate is on unless a build says
// otherwise.
struct ParentalControlSettings {
    bool IsParentalControlForcedOn = true;
    // The build type is Premium (that build always asks too).
    bool IsPremiumBuild = false;
    // The mode the app's own transitions pass, and the one the Pymo SDK's ads pass.
    ParentalControlShowMode AppParentalControlShowMode = ParentalControlShowMode::Popup;
    ParentalControlShowMode PymoParentalControlShowMode = ParentalControlShowMode::Pymo;

    [[nodiscard]] bool AsksQuestion() const { return IsParentalControlForcedOn || IsPremiumBuild; }
};

}  // namespace framework
