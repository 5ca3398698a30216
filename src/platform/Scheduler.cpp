/*
 * Keeps timed steps in one shared core and runs those that are due, once per call for a given
 * phase. TimedSteps adds entries to the core through a weak pointer, so it may outlive the
 * scheduler. Each entry in turn holds a weak pointer to its owner's token, and replacing or
 * destroying that token ends the entry. Stopping only marks or orphans entries; RunDue removes
 * them from the list.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace platform {
namespace {
// Frame times are sums of 1/60; a step due at 10 s must not slip a frame through rounding.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler(const Time& time) : core_(std::make_shared<Core>()) { core_->time = &time; }

void Scheduler::RunDue(StepPhase phase) {
    // The local pointer keeps the core alive even if a step destroys the scheduler.
    auto core = core_;
    const double now = core->time->TimeSinceStart();
    const auto frame = core->time->FrameCount();
    // A snapshot: what a step adds runs in a later pass, never in this one.
    auto snapshot = core->entries;
    // Stable, so steps due at the same time run in the order they were added.
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) { return a->dueAt < b->dueAt; });
    for (auto& entry : snapshot) {
        if (entry->cancelled || entry->phase != phase) continue;
        // Checked at each entry's turn, not when the snapshot is taken, so a step can still stop a
        // later one in the same pass.
        if (entry->owner.expired()) {
            entry->cancelled = true;
            continue;
        }
        if (frame < entry->notBeforeFrame || now + kDueEpsilon < entry->dueAt) continue;
        // The entry is rescheduled or retired before its callback runs, so a Stop inside the
        // callback is not overwritten, and a one-shot step no longer counts as running there.
        if (entry->period >= 0) {
            entry->dueAt += entry->period;
            // Missed repeats are dropped, not replayed. With period 1 and due time 3, running at
            // 5.5 gives 4, which is past, so the next is 6.5; running at 3.2 keeps 4 and the
            // original rhythm.
            if (entry->dueAt + kDueEpsilon < now) entry->dueAt = now + entry->period;
            entry->notBeforeFrame = frame + 1;
        } else {
            entry->cancelled = true;
        }
        auto callback = entry->callback;  // the step may stop itself while running
        callback();
    }
    std::erase_if(core->entries, [](const auto& e) { return e->cancelled || e->owner.expired(); });
}

std::size_t Scheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(core_->entries.begin(), core_->entries.end(),
                                                  [](const auto& e) { return !e->cancelled && !e->owner.expired(); }));
}

void TimedSteps::Bind(Scheduler& scheduler) {
    StopAll();
    core_ = scheduler.core_;
}

// Drops the step silently when unbound or when the scheduler is gone.
void TimedSteps::Add(double delay, double period, StepPhase phase, Callback callback, std::string name) {
    auto core = core_.lock();
    if (!core) return;
    auto entry = std::make_shared<Scheduler::Entry>();
    entry->id = ++core->nextId;
    entry->owner = token_;
    entry->name = std::move(name);
    entry->phase = phase;
    entry->dueAt = core->time->TimeSinceStart() + std::max(0.0, delay);
    entry->period = period;
    // Never inside the frame pass that scheduled it.
    entry->notBeforeFrame = phase == StepPhase::Update ? core->time->FrameCount() + 1 : core->time->FrameCount();
    entry->callback = std::move(callback);
    core->entries.push_back(std::move(entry));
}

void TimedSteps::After(double seconds, Callback callback, std::string name) {
    Add(seconds, -1, StepPhase::Update, std::move(callback), std::move(name));
}
void TimedSteps::Every(double seconds, Callback callback, std::string name) {
    // A negative period would mean "runs once", so it is clamped to 0, which repeats every frame.
    Add(seconds, std::max(seconds, 0.0), StepPhase::Update, std::move(callback), std::move(name));
}
void TimedSteps::NextFrame(Callback callback, std::string name) {
    Add(0, -1, StepPhase::Update, std::move(callback), std::move(name));
}
void TimedSteps::EndOfFrame(Callback callback, std::string name) {
    Add(0, -1, StepPhase::EndOfFrame, std::move(callback), std::move(name));
}

void TimedSteps::Stop(std::string_view name) {
    auto core = core_.lock();
    if (!core) return;
    // Every live step of this name and owner is stopped; another owner's step of the same name is
    // untouched.
    for (auto& e : core->entries)
        if (!e->cancelled && e->name == name && e->owner.lock() == token_) e->cancelled = true;
}

void TimedSteps::StopAll() {
    // A new token orphans every step of the old one at once.
    token_ = std::make_shared<int>(0);
}

bool TimedSteps::IsRunning(std::string_view name) const {
    auto core = core_.lock();
    if (!core) return false;
    return std::any_of(core->entries.begin(), core->entries.end(),
                       [&](const auto& e) { return !e->cancelled && e->name == name && e->owner.lock() == token_; });
}

bool TimedSteps::HasAny() const {
    auto core = core_.lock();
    if (!core) return false;
    return std::any_of(core->entries.begin(), core->entries.end(),
                       [&](const auto& e) { return !e->cancelled && e->owner.lock() == token_; });
}

}  // namespace platform
