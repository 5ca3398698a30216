#include "platform/Random.h"

#include <algorithm>

namespace platform {

Random::Random() : engine_(std::random_device{}()) {}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float maxInclusive) {
    float value = min + Value01() * (maxInclusive - min);
    // Rounding may step just past an end.
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value01() {
    // 2^24 + 1 evenly spaced steps: every one is exact in a float, and both 0 and 1 can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_)) /
           static_cast<float>(kSteps);
}

}  // namespace platform
