#pragma once
// Shared by the benchmarks: the smoke mode of CI, per-frame percentiles, the main thread's processor time
// (which a shared, loaded machine blurs less than the wall clock) and the peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// The main thread's own processor time in seconds: what work costs, without the time others took.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's peak resident memory so far, in megabytes.
inline double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Single frames, reported as p50 and p99 (and the worst) in milliseconds of wall time, with the p50 and p99
// of the main thread's processor time, which a busy machine blurs less.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    template <class Frame>
    void Time(Frame&& frame) {
        const double cpu = ThreadSeconds();
        const auto start = Clock::now();
        frame();
        wall_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpu_.push_back((ThreadSeconds() - cpu) * 1000.0);
    }

    void Report(benchmark::State& state) {
        if (wall_.empty()) return;
        state.counters["p50_ms"] = At(wall_, 0.50);
        state.counters["p99_ms"] = At(wall_, 0.99);
        state.counters["max_ms"] = At(wall_, 1.0);
        state.counters["cpu_p50_ms"] = At(cpu_, 0.50);
        state.counters["cpu_p99_ms"] = At(cpu_, 0.99);
    }
    // The wall time of the frame timed last.
    [[nodiscard]] double Last() const { return wall_.empty() ? 0.0 : wall_.back(); }
    // Its main thread's processor time.
    [[nodiscard]] double LastCpu() const { return cpu_.empty() ? 0.0 : cpu_.back(); }

private:
    static double At(std::vector<double>& samples, double q) {
        std::sort(samples.begin(), samples.end());
        const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
        return samples[std::min(i, samples.size() - 1)];
    }

    std::vector<double> wall_, cpu_;
};

}  // namespace bench
