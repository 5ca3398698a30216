#pragma once
#include "platform/EnumNames.h"

namespace video {

// Whether an episode is being downloaded; the numbers are kept as callers may store them.
enum class SeriesState { IsReady = 0, IsDownloading = 1 };

}  // namespace video

template <>
struct platform::EnumTraits<video::SeriesState> {
    static constexpr EnumMember<video::SeriesState> members[] = {
        {video::SeriesState::IsReady, "IsReady"}, {video::SeriesState::IsDownloading, "IsDownloading"}};
};
