#pragma once
#include "platform/EnumNames.h"

namespace framework {

// Which lost-connection dialog to show; the numbers are kept as callers may store them.
enum class LostInternetMessage { none = 0, transition = 3, watchAds = 4 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::LostInternetMessage> {
    static constexpr EnumMember<framework::LostInternetMessage> members[] = {
        {framework::LostInternetMessage::none, "none"},
        {framework::LostInternetMessage::transition, "transition"},
        {framework::LostInternetMessage::watchAds, "watchAds"}};
};
