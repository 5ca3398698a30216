#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The engine's random source. One instance is bound for the app; tests give it a seed.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform in [min, maxExclusive); an empty range (maxExclusive <= min) gives min.
    [[nodiscard]] int Range(int min, int maxExclusive);
    // Uniform between min and max, both ends included; min above max is allowed (the range runs backwards).
    [[nodiscard]] float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    [[nodiscard]] float Value01();

private:
    std::mt19937 engine_;
};

}  // namespace platform
