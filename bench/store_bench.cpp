// The plan store's heaviest writes: the autosave, which rewrites the whole
// map with every plan's history, and the snapshot that every edit records.
// Storage only keeps the text, so what is measured is building it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_plans.hpp"
#include "engine/ports/system_ports.hpp"
#include "store/edit_history.hpp"
#include "store/plan_session.hpp"
#include "store/snapshot.hpp"
#include "text_storage.hpp"

namespace {

using vuo::bench::planRows;
using vuo::bench::TextStorage;

// The default plan with a lower jump dose (64 rows), or with no cut at all,
// which generation and extension carry on for as long as they may.
vuo::Setup benchSetup(bool flat) {
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  setup.jumpDose = 0.3;
  if (flat) setup.defaultRate = 0;
  return setup;
}

// A session holding `plans` plans of `rows` rows, each with a full history
// (one snapshot per recorded edit, HISTORY_LIMIT in all); the last one open.
struct StoreFixture {
  TextStorage storage;
  vuo::SystemClock clock;
  vuo::SystemRandom random;
  vuo::PlanSession session{storage, clock, random};

  StoreFixture(int plans, std::size_t rows, bool flat) {
    session.start();
    const vuo::Setup setup = benchSetup(flat);
    const vuo::Rows base = planRows(setup, rows);
    rowCount = base.size();
    for (int p = 0; p < plans; ++p) {
      session.createNewSchedule("Plan " + std::to_string(p));
      vuo::Rows edited = base;
      for (int edit = 1; edit < vuo::HISTORY_LIMIT; ++edit) {
        edited[edit % edited.size()].comment = "edit " + std::to_string(edit) + " \u2190";
        session.updateState(setup, edited);
      }
      session.autosave();
    }
  }

  std::size_t rowCount = 0;
};

void autosaveLoop(benchmark::State& state, StoreFixture& fixture, std::size_t rows) {
  if (fixture.rowCount != rows ||
      fixture.session.history().entries.size() != static_cast<std::size_t>(vuo::HISTORY_LIMIT)) {
    state.SkipWithError("the plans are not as described");
    return;
  }
  for (auto _ : state) {
    fixture.session.updateSetup(fixture.session.setup());  // a change: the autosave is due
    fixture.session.autosave();
    benchmark::DoNotOptimize(fixture.storage.text.data());
  }
  state.counters["chars"] = static_cast<double>(fixture.storage.text.size());
}

void AutosaveMap20Plans60Rows(benchmark::State& state) {
  static StoreFixture fixture(20, 60, false);
  autosaveLoop(state, fixture, 60);
}
BENCHMARK(AutosaveMap20Plans60Rows)->Unit(benchmark::kMillisecond);

// One plan of 3,001 rows (the Initial row and 3,000 steps) with a full history.
void AutosaveOnePlan3001Rows(benchmark::State& state) {
  static StoreFixture fixture(1, 3001, true);
  autosaveLoop(state, fixture, 3001);
}
BENCHMARK(AutosaveOnePlan3001Rows)->Unit(benchmark::kMillisecond);

void Snapshot3001Rows(benchmark::State& state) {
  const vuo::Setup setup = benchSetup(true);
  const vuo::Rows rows = planRows(setup, 3001);
  if (rows.size() != 3001) state.SkipWithError("not 3,001 rows");
  const vuo::SystemClock clock;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = vuo::snapshotText(setup, rows, clock);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(Snapshot3001Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
