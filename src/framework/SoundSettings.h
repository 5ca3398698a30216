#pragma once

namespace framework {

struct SoundSettings {
    // Repeats of the playing voice wait in the voice queue.
    static constexpr bool VoiceQueueEnabled = true;
};

}  // namespace framework
