#pragma once
#include <cstdint>

namespace platform {

// The frame's times, set once at the top of every frame by the main loop.
class Time {
public:
    // A frame longer than this (a debugger pause, a suspended laptop) counts as this long.
    static constexpr double kMaxDelta = 0.25;

    void BeginFrame(double unscaledDelta) {
        if (unscaledDelta < 0) unscaledDelta = 0;
        if (unscaledDelta > kMaxDelta) unscaledDelta = kMaxDelta;
        unscaledDelta_ = unscaledDelta;
        delta_ = unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta_;
        time_ += delta_;
        ++frameCount_;
    }

    [[nodiscard]] double DeltaTime() const { return delta_; }
    [[nodiscard]] double UnscaledDeltaTime() const { return unscaledDelta_; }
    [[nodiscard]] double TimeSinceStart() const { return time_; }
    [[nodiscard]] double UnscaledTimeSinceStart() const { return unscaledTime_; }
    [[nodiscard]] std::uint64_t FrameCount() const { return frameCount_; }
    [[nodiscard]] double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
};

}  // namespace platform
