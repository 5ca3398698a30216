#pragma once
#include "platform/EnumNames.h"

namespace video {

// The tabs of the games window.
enum class GameType { New = 0, Brand = 1, Other = 2 };

}  // namespace video

template <>
struct platform::EnumTraits<video::GameType> {
    static constexpr EnumMember<video::GameType> members[] = {
        {video::GameType::New, "New"}, {video::GameType::Brand, "Brand"}, {video::GameType::Other, "Other"}};
};
