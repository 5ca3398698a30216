#pragma once
// The card's play rule: an episode plays when the device is online or a file for it is cached (whatever
// its length; the player picks the stream for an incomplete file); otherwise the child is told there is no
// internet. A cross-promotion entry goes to its store page instead.
#include "platform/EnumNames.h"

namespace video {

enum class PlayVideoOutcome { StoreTransition, Play, NoInternet };

[[nodiscard]] constexpr PlayVideoOutcome DecidePlayVideo(bool isCrossPromo, bool online, bool fileExists) {
    if (isCrossPromo) return PlayVideoOutcome::StoreTransition;
    if (online || fileExists) return PlayVideoOutcome::Play;
    return PlayVideoOutcome::NoInternet;
}

}  // namespace video

template <>
struct platform::EnumTraits<video::PlayVideoOutcome> {
    using E = video::PlayVideoOutcome;
    static constexpr EnumMember<E> members[] = {
        {E::StoreTransition, "StoreTransition"}, {E::Play, "Play"}, {E::NoInternet, "NoInternet"}};
};
