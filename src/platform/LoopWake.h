#pragma once
// Lets any thread cut short the main loop's sleep before its next frame, so news the loop is waiting for
// (a player's first picture) is seen at once instead of at the next frame's deadline. Only the sleep is
// shortened: on the virtual clock the loop never sleeps and nothing changes.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class LoopWake {
public:
    using Clock = std::chrono::steady_clock;

    // Any thread: the current sleep ends now, or the next one does not start.
    void Wake();
    // Main loop: sleeps until `deadline` or a wake, whichever comes first; a wake that came since the last
    // sleep ends this one at once. Whether it was woken.
    bool SleepUntil(Clock::time_point deadline);

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = false;
};

}  // namespace platform
