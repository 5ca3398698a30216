#pragma once
#include <cmath>

#include "platform/World.h"

namespace testing_support {

// Drives a world on virtual time: fixed frames of 1/60 s, as the app's --virtual-time mode does.
class FrameDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    explicit FrameDriver(platform::World& world) : world_(&world) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(kFrame);
    }
    // Runs whole frames until `seconds` of app time have passed since the call.
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Runs frames until the world's clock reaches `seconds`.
    void RunUntil(double seconds) {
        while (world_->GetTime().TimeSinceStart() + 1e-9 < seconds) world_->Frame(kFrame);
    }
    [[nodiscard]] double Now() const { return world_->GetTime().TimeSinceStart(); }

private:
    platform::World* world_;
};

}  // namespace testing_support
