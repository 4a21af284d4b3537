// How fast the engine digests what it downloaded: one large buffer (the
// verification's whole-file pass reads the file in blocks and digests them
// like this) and 1 MiB segments (the per-segment pass).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "download/Md5.h"

namespace {

std::vector<uint8_t> Data(size_t size) {
    std::vector<uint8_t> data(size);
    uint32_t x = 2463534242u;
    for (uint8_t& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return data;
}

void BM_Md5Stream(benchmark::State& state) {
    const auto data = Data(64 << 20);
    for (auto _ : state) {
        lm::Md5 md5;
        for (size_t at = 0; at < data.size(); at += 64 << 10) {
            md5.Update(data.data() + at, 64 << 10);
        }
        benchmark::DoNotOptimize(md5.Final());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5Stream)->Unit(benchmark::kMillisecond);

void BM_Md5Segments(benchmark::State& state) {
    const auto data = Data(1 << 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lm::Md5HexOfBuffer(data.data(), data.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5Segments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
