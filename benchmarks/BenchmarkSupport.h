#pragma once
// Shared by the benchmarks: the smoke mode of CI and per-frame percentiles.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace bench {

// CI runs every benchmark once, briefly, with BENCHMARK_SMOKE=1 (see benchmarks/CMakeLists.txt): the
// benchmarks then use small inputs, so a broken one fails the build without costing its minutes.
inline bool SmokeRun() {
    const char* value = std::getenv("BENCHMARK_SMOKE");
    return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

template <class T>
T SmokeOr(T smoke, T full) {
    return SmokeRun() ? smoke : full;
}

// Times of single frames, reported as p50 and p99 (and the worst) in milliseconds.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    template <class Frame>
    void Time(Frame&& frame) {
        const auto start = Clock::now();
        frame();
        samples_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        auto at = [this](double q) {
            const auto i = static_cast<std::size_t>(q * static_cast<double>(samples_.size() - 1) + 0.5);
            return samples_[std::min(i, samples_.size() - 1)];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = samples_.back();
    }

private:
    std::vector<double> samples_;
};

}  // namespace bench
