// Plans the engine tests share.
#pragma once

#include "engine/schedule.hpp"
#include "test_printers.hpp"

namespace vuo::testing {

// The default Setup with a fixed start date.
inline Setup defaultSetup(const char* startDate = "2026-03-01") {
  Setup setup;
  setup.startDate = startDate;
  return setup;
}

inline Rows defaultRows() {
  return *generateRows(defaultSetup());
}

inline const Row& rowWithId(const Rows& rows, double id) {
  for (const Row& row : rows) {
    if (row.id == id) return row;
  }
  static const Row none = [] {
    Row row;
    row.id = -1;
    return row;
  }();
  return none;
}

}  // namespace vuo::testing
