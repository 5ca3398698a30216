#pragma once
// The one place where work crosses from another thread to the main loop: any thread may post, and the main
// loop runs what was posted once per frame, at the top of the frame.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/Event.h"

namespace platform {

class World;

class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    MainThreadDispatcher() = default;
    // Drains itself at the top of every frame of the world (its BeforeUpdate).
    explicit MainThreadDispatcher(World& world);
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // Any thread. The work runs on the main loop at the next drain; work posted during a drain waits for the
    // next one, so a step that posts itself again runs once per frame, not in a loop.
    void Post(Work work);
    // Main thread only: runs, in posting order, what was posted before the call.
    void Drain();
    [[nodiscard]] std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
    Subscription frameStart_;
};

}  // namespace platform
