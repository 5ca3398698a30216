#pragma once
#include <optional>
#include <string_view>

#include "platform/EnumNames.h"

namespace framework {

// The app's scenes; a scene's name is the member's name.
enum class LevelId { Logo = 0, MainMenu = 1, VideoPlayer = 2 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::LevelId> {
    static constexpr platform::EnumMember<framework::LevelId> members[] = {
        {framework::LevelId::Logo, "Logo"},
        {framework::LevelId::MainMenu, "MainMenu"},
        {framework::LevelId::VideoPlayer, "VideoPlayer"},
    };
};
