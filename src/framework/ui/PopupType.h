#pragma once
#include "platform/EnumNames.h"

namespace framework {

// Only window popups dim the screen behind them.
enum class PopupType { window = 0, fullscreen = 1, windowWithoutBG = 2 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::PopupType> {
    static constexpr platform::EnumMember<framework::PopupType> members[] = {
        {framework::PopupType::window, "window"},
        {framework::PopupType::fullscreen, "fullscreen"},
        {framework::PopupType::windowWithoutBG, "windowWithoutBG"},
    };
};
