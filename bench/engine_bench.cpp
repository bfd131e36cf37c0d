// Generation and extension at their per-call bounds: 1001 rows generated,
// 1000 rows appended by one adjustment; the derived values of a long plan.
#include <benchmark/benchmark.h>

#include "bench_plans.hpp"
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

// 3,001 rows with both measuring tools set (argument 1) and without (0).
void DerivedValues3001Rows(benchmark::State& state) {
  vuo::Setup setup = vuo::bench::measuredSetup();
  const vuo::Rows rows = vuo::bench::planRows(setup, 3001);
  if (rows.size() != 3001) state.SkipWithError("not 3,001 rows");
  if (state.range(0) == 0) setup.scaleResolutionMg = setup.liquidResolutionMl = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vuo::bench::derivedValues(setup, rows));
}
BENCHMARK(DerivedValues3001Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
