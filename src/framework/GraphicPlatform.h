#pragma once
#include "platform/EnumNames.h"

namespace framework {

// The art resolution; the member's name is also the suffix of the atlas data names.
enum class GraphicPlatform { x1 = 0, x2 = 1 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::GraphicPlatform> {
    static constexpr platform::EnumMember<framework::GraphicPlatform> members[] = {
        {framework::GraphicPlatform::x1, "x1"},
        {framework::GraphicPlatform::x2, "x2"},
    };
};
