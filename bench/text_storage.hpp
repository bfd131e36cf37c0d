// A plan store that keeps only the records of the last write and has nothing
// stored at first: what the benchmarks measure is building the records, not
// keeping them.
#pragma once

#include <string>

#include "store/storage.hpp"

namespace vuo::bench {

class TextStorage final : public Storage {
 public:
  std::vector<PlanListing> readListings() override { return {}; }
  std::optional<std::string> readRecord(const std::string&) override { return std::nullopt; }
  bool writePlans(const PlanWrite& write) override {
    text.clear();
    for (const StoredPlan& plan : write.records) text += plan.record;
    return true;
  }
  std::string text;  // the records of the last write, one after the other
};

}  // namespace vuo::bench
