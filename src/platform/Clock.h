#pragma once
#include <chrono>

namespace platform {

// Seconds since an arbitrary start. The main loop reads it once per frame; everything below gets time from
// the loop, so a virtual clock makes long waits free in tests.
class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual double Now() const = 0;
};

class RealClock final : public IClock {
public:
    [[nodiscard]] double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Moves only when told to: the main loop advances it by one fixed frame per frame.
class VirtualClock final : public IClock {
public:
    [[nodiscard]] double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace platform
