// The core's part of a cut changed near the top of a long plan, natively: the
// Planner call the schedule table makes when the cut entry of step 2 is
// committed, on the plans the browsers' table-edit benchmarks build
// (bench/support/table-edit-measure.mjs), built the same way: the default
// setup from 1 March 2026 with steps a week apart, Generate, then Apply on the
// jump dose until the plan has the steps asked for. Comparing it with the
// WebAssembly core's time for that call in the web view tells the
// WebAssembly's cost from the drawing's.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/ports/system_ports.hpp"
#include "store/planner.hpp"
#include "text_storage.hpp"

namespace {

struct BenchPlan {
  const char* rate;
  // The two entries the edit alternates between, so that every edit changes the plan.
  const char* cuts[2];
};

// By steps: the plans of the browsers' benchmarks.
const std::map<int, BenchPlan> kPlans{
    {1000, {"0.27", {"2", "0.27"}}},
    {3000, {"0.09", {"2", "0.09"}}},
};

struct PlannerFixture {
  vuo::bench::TextStorage storage;
  vuo::SystemClock clock;
  vuo::SystemLocale locale;
  vuo::SystemRandom random;
  vuo::Planner planner{storage, clock, locale, random};

  PlannerFixture(int steps, const BenchPlan& plan) {
    const auto set = [this](const char* field, const std::string& entry) {
      planner.setSetupField(*vuo::setupFieldNamed(field), entry);
    };
    planner.createNewSchedule("Bench " + std::to_string(steps));
    set("startDate", "2026-03-01");
    set("defaultInterval", "7");
    set("defaultRate", plan.rate);
    planner.generate();
    const std::string jumpDose = planner.numberText(planner.setup().jumpDose);
    std::size_t rows = planner.tableRows().size();
    while (rows < static_cast<std::size_t>(steps)) {
      planner.applyJumpDose(jumpDose);
      const std::size_t next = planner.tableRows().size();
      if (next == rows) break;
      rows = next;
    }
    rowCount = rows;
  }

  std::size_t rowCount = 0;
  // Edits made so far: the next one takes the other entry.
  int edits = 0;
};

// The arguments are the plan's steps.
void CutOfStep2Changed(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  const BenchPlan& plan = kPlans.at(steps);
  static std::map<int, std::unique_ptr<PlannerFixture>> fixtures;
  auto& fixture = fixtures[steps];
  if (!fixture) fixture = std::make_unique<PlannerFixture>(steps, plan);
  vuo::Planner& planner = fixture->planner;
  const double rowId = planner.tableRows().at(2).id;

  const double revision = planner.revision();
  for (auto _ : state) {
    planner.completeEdit(rowId, vuo::EditField::ReductionPercent, plan.cuts[fixture->edits++ % 2]);
    // The interface's wrapper takes the core's diagnostics after every change.
    benchmark::DoNotOptimize(planner.takeConsoleMessages());
  }
  if (planner.revision() == revision) state.SkipWithError("the edit changed nothing");
  state.counters["rows"] = static_cast<double>(fixture->rowCount);
}
BENCHMARK(CutOfStep2Changed)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
