#pragma once
#include "platform/Clock.h"
#include "platform/Time.h"

namespace platform {

// The app's own unscaled time as a clock: real or virtual, whichever drives the frames, so time-outs measured
// on it cost no real time under --virtual-time.
class AppClock final : public IClock {
public:
    explicit AppClock(const Time& time) : time_(&time) {}
    [[nodiscard]] double Now() const override { return time_->UnscaledTimeSinceStart(); }

private:
    const Time* time_;
};

}  // namespace platform
