/*
 * Wake() raises a flag under the mutex and SleepUntil() consumes it, so a wake raised before the
 * wait begins still counts.
 */
#include "platform/LoopWake.h"

namespace platform {

void LoopWake::Wake() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    woken_.notify_one();
}

bool LoopWake::SleepUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    const bool woken = woken_.wait_until(lock, deadline, [this] { return pending_; });
    pending_ = false;
    return woken;
}

}  // namespace platform
