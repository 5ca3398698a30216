#pragma once
// Timed steps: "wait N seconds", "every N seconds", "next frame", "end of frame", each owned by a
// TimedSteps member of a component or service. A step whose owner is gone never runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Time;

enum class StepPhase { Update, EndOfFrame };

class Scheduler {
public:
    using Callback = std::function<void()>;

    explicit Scheduler(const Time& time);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs every step of the phase that is due; steps added while running wait for a later pass.
    void RunDue(StepPhase phase);
    [[nodiscard]] std::size_t PendingCount() const;

private:
    friend class TimedSteps;
    struct Entry {
        std::uint64_t id = 0;
        std::weak_ptr<int> owner;
        std::string name;
        StepPhase phase = StepPhase::Update;
        double dueAt = 0;
        double period = -1;  // < 0: runs once
        std::uint64_t notBeforeFrame = 0;
        bool cancelled = false;
        Callback callback;
    };
    struct Core {
        const Time* time = nullptr;
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<Core> core_;
};

// The steps of one owner. Destroying it (or StopAll) ends them all; they never run after.
class TimedSteps {
public:
    using Callback = Scheduler::Callback;

    TimedSteps() = default;
    explicit TimedSteps(Scheduler& scheduler) { Bind(scheduler); }
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;
    ~TimedSteps() { StopAll(); }

    void Bind(Scheduler& scheduler);
    [[nodiscard]] bool IsBound() const { return !core_.expired(); }

    // Runs once, `seconds` of scaled time from now (0: on the next frame).
    void After(double seconds, Callback callback, std::string name = {});
    // Runs every `seconds`, the first time `seconds` from now.
    void Every(double seconds, Callback callback, std::string name = {});
    void NextFrame(Callback callback, std::string name = {});
    // Runs at the end of this frame (after drawing), or of the next if the end has passed.
    void EndOfFrame(Callback callback, std::string name = {});

    void Stop(std::string_view name);
    void StopAll();
    [[nodiscard]] bool IsRunning(std::string_view name) const;
    [[nodiscard]] bool HasAny() const;

private:
    void Add(double delay, double period, StepPhase phase, Callback callback, std::string name);
    std::weak_ptr<Scheduler::Core> core_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace platform
