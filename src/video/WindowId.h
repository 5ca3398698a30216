#pragma once
#include "platform/EnumNames.h"

namespace video {

// The main menu's windows; the numbers are kept as callers may store them.
enum class WindowId { Video = 0, Games = 1, Settings = 3 };

}  // namespace video

template <>
struct platform::EnumTraits<video::WindowId> {
    static constexpr EnumMember<video::WindowId> members[] = {
        {video::WindowId::Video, "Video"}, {video::WindowId::Games, "Games"}, {video::WindowId::Settings, "Settings"}};
};
