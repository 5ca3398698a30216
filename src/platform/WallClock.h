#pragma once
// The local date and time, as reminders and mail bodies need it. Under --virtual-time the wall clock runs
// with the app's clock from the moment the app started, so a day's wait costs no real time in a test.

#include <chrono>

#include "platform/Clock.h"

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

class IWallClock {
public:
    virtual ~IWallClock() = default;
    [[nodiscard]] virtual WallTime Now() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    [[nodiscard]] WallTime Now() const override { return std::chrono::system_clock::now(); }
};

// `start` plus the seconds the given clock has run.
class ClockDrivenWallClock final : public IWallClock {
public:
    ClockDrivenWallClock(const IClock& clock, WallTime start) : clock_(&clock), start_(start), base_(clock.Now()) {}
    [[nodiscard]] WallTime Now() const override {
        const auto elapsed = std::chrono::duration<double>(clock_->Now() - base_);
        return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
    }

private:
    const IClock* clock_;
    WallTime start_;
    double base_;
};

// A clock that moves only when told to (tests).
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(WallTime start = WallTime{std::chrono::hours(24 * 365 * 54)}) : now_(start) {}
    [[nodiscard]] WallTime Now() const override { return now_; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

private:
    WallTime now_;
};

}  // namespace platform
