// Generation and extension at their per-call bounds: 1001 rows generated,
// 1000 rows appended by one adjustment.
#include <benchmark/benchmark.h>

#include "engine/schedule.hpp"

namespace {

vuo::Setup flatSetup() {
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  setup.defaultRate = 0;  // the amount never reaches the jump dose
  return setup;
}

void GenerateRows1001(benchmark::State& state) {
  const vuo::Setup setup = flatSetup();
  for (auto _ : state) {
    auto rows = vuo::generateRows(setup);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(GenerateRows1001)->Unit(benchmark::kMicrosecond);

void ExtendBy1000(benchmark::State& state) {
  const vuo::Setup setup = flatSetup();
  const vuo::Rows initialOnly = {vuo::generateRows(setup)->front()};
  for (auto _ : state) {
    auto rows = vuo::adjustScheduleLength(initialOnly, setup);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(ExtendBy1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
