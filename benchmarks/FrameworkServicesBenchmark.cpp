// The app framework's small services that would run on the main loop when bound: the word filter on a
// chat-sized line, string encryption of a saved record, and hashing a downloaded file's bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/AESEncryptionService.h"
#include "framework/Censor.h"
#include "framework/SHA256Generator.h"

namespace {

void BM_CensorCleanLine(benchmark::State& state) {
    // The slow case: no pattern matches, so every one is tried.
    const std::string line = "Сегодня мы смотрели мультфильм про кота и собаку";
    for (auto _ : state) benchmark::DoNotOptimize(framework::Censor::ContainsObsceneLanguage(line));
}
BENCHMARK(BM_CensorCleanLine);

void BM_CensorFilteredLine(benchmark::State& state) {
    const std::string line = "п о д р е д и с к а";
    for (auto _ : state) benchmark::DoNotOptimize(framework::Censor::ContainsObsceneLanguage(line));
}
BENCHMARK(BM_CensorFilteredLine);

class BenchmarkKeyService final : public framework::AESEncryptionService {
protected:
    std::vector<std::uint8_t> GetPublicKey() const override { return std::vector<std::uint8_t>(32, 0x5A); }
};

void BM_AesRoundTrip(benchmark::State& state) {
    const BenchmarkKeyService service;
    const std::string record(static_cast<std::size_t>(state.range(0)), 'r');
    for (auto _ : state) benchmark::DoNotOptimize(service.DecryptString(*service.EncryptString(record)));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AesRoundTrip)->Arg(256)->Arg(64 * 1024);

void BM_Sha256(benchmark::State& state) {
    const framework::SHA256Generator sha;
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0xA5);
    for (auto _ : state) benchmark::DoNotOptimize(sha.GenerateHash(std::span(bytes)));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256)->Arg(16 * 1024 * 1024);

}  // namespace
