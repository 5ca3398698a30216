#pragma once
#include "platform/EnumNames.h"

namespace framework {

// Where the gate asks its question: the app's own gate popup, or the gate view of the Pymo canvas.
enum class ParentalControlShowMode { Popup = 0, Pymo = 1 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::ParentalControlShowMode> {
    static constexpr platform::EnumMember<framework::ParentalControlShowMode> members[] = {
        {framework::ParentalControlShowMode::Popup, "Popup"},
        {framework::ParentalControlShowMode::Pymo, "Pymo"},
    };
};
