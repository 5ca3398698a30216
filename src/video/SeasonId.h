#pragma once
#include "platform/EnumNames.h"

namespace video {

// The identity of a playlist: the three special lists, or a season's position in its pack. Only the first
// ten positions have names; any position is a valid value.
enum class SeasonId : int {
    DownloadList = -3,
    LikeList = -2,
    NewList = -1,
    Season0 = 0,
    Season1 = 1,
    Season2 = 2,
    Season3 = 3,
    Season4 = 4,
    Season5 = 5,
    Season6 = 6,
    Season7 = 7,
    Season8 = 8,
    Season9 = 9,
};

[[nodiscard]] constexpr SeasonId SeasonIdOfPosition(int position) { return static_cast<SeasonId>(position); }

}  // namespace video

template <>
struct platform::EnumTraits<video::SeasonId> {
    using E = video::SeasonId;
    static constexpr EnumMember<E> members[] = {
        {E::DownloadList, "DownloadList"}, {E::LikeList, "LikeList"}, {E::NewList, "NewList"},
        {E::Season0, "Season0"}, {E::Season1, "Season1"}, {E::Season2, "Season2"}, {E::Season3, "Season3"},
        {E::Season4, "Season4"}, {E::Season5, "Season5"}, {E::Season6, "Season6"}, {E::Season7, "Season7"},
        {E::Season8, "Season8"}, {E::Season9, "Season9"},
    };
};
