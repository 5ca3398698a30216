#include "platform/MainThreadDispatcher.h"

#include <utility>

#include "platform/World.h"

namespace platform {

MainThreadDispatcher::MainThreadDispatcher(World& world) {
    frameStart_ = world.BeforeUpdate.Subscribe([this] { Drain(); });
}

void MainThreadDispatcher::Post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Outside the lock: a step may post, and its work may take a while.
    for (auto& work : batch) work();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace platform
