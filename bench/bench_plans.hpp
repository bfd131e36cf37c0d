// Plans the benchmarks share.
#pragma once

#include <cstddef>

#include "engine/derived.hpp"
#include "engine/schedule.hpp"

namespace vuo::bench {

// A plan of `count` rows: generated, extended while that adds rows, cut.
inline Rows planRows(const Setup& setup, std::size_t count) {
  Rows rows = *generateRows(setup);
  while (rows.size() < count) {
    const std::size_t before = rows.size();
    rows = adjustScheduleLength(std::move(rows), setup);
    if (rows.size() == before) break;
  }
  if (rows.size() > count) rows.resize(count);
  return rows;
}

// The default plan with cuts of 0.05 % (3,001 rows stay above the jump
// dose), weighed on a 1 mg scale and drawn with a 0.1 ml syringe: no dry
// step is measurable, so the scale suggestion tries every resolution.
inline Setup measuredSetup() {
  Setup setup;
  setup.startDate = "2026-03-01";
  setup.defaultRate = 0.05;
  setup.scaleResolutionMg = 1;
  setup.liquidResolutionMl = 0.1;
  return setup;
}

// What the views compute after every change of a plan.
inline double derivedValues(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const std::optional<ScheduleStats> summary = stats(setup, processed);
  return summary ? summary->dryNoneSteps + summary->liquidCoarseSteps : 0;
}

}  // namespace vuo::bench
