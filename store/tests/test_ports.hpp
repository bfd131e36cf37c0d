// Doubles of the storage and random ports for the plan store's tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/ports/random_source.hpp"
#include "store/key_value_store.hpp"
#include "store/plan_listing.hpp"
#include "store/storage.hpp"

namespace vuo::testing {

// A plan as a store keeps it: the record with the listing the core makes of it.
inline StoredPlan storedPlan(const std::string& id, const std::string& name,
                             const std::string& record) {
  return {listingOfText(id, record, name), record};
}

// Local storage in memory, with a switch that makes every write fail.
class MemoryStorage : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool set(const std::string& key, const std::string& value) override {
    ++writes;
    if (refuseWrites || !fits(key, value)) return false;
    values[key] = value;
    return true;
  }

  std::map<std::string, std::string> values;
  bool refuseWrites = false;
  int writes = 0;

 protected:
  virtual bool fits(const std::string&, const std::string&) const { return true; }
};

// The web view's quota: 5 MiB per origin, where a value that holds any
// character beyond Latin-1 counts two bytes for every character.
class QuotaStorage : public MemoryStorage {
 public:
  static constexpr std::size_t kQuota = 5 * 1024 * 1024;

  static std::size_t cost(const std::string& text) {
    std::size_t characters = 0;
    bool wide = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if ((c & 0xC0) == 0x80) continue;  // continuation byte
      ++characters;
      if (c >= 0xF0) ++characters;  // a surrogate pair in UTF-16
      if (c >= 0xC4) wide = true;   // U+0100 and beyond
    }
    return wide ? 2 * characters : characters;
  }

 protected:
  bool fits(const std::string& key, const std::string& value) const override {
    std::size_t used = cost(key) + cost(value);
    for (const auto& [k, v] : values) {
      if (k != key) used += cost(k) + cost(v);
    }
    return used <= kQuota;
  }
};

// The program's plan database as the core sees it: each write recorded, and
// applied unless refused.
class RecordingStorage : public Storage {
 public:
  std::vector<PlanListing> readListings() override {
    return std::vector<PlanListing>(stored.begin(), stored.end());
  }
  std::optional<std::string> readRecord(const std::string& id) override {
    recordsRead.push_back(id);
    for (const StoredPlan& plan : stored) {
      if (plan.id == id) return plan.record;
    }
    return std::nullopt;
  }
  bool writePlans(const PlanWrite& write) override {
    writes.push_back(write);
    if (refuseWrites) return false;
    for (const StoredPlan& plan : write.records) {
      auto known = std::find_if(stored.begin(), stored.end(),
                                [&](const StoredPlan& s) { return s.id == plan.id; });
      if (known != stored.end()) {
        *known = plan;
      } else {
        stored.push_back(plan);
      }
    }
    for (const std::string& id : write.removed)
      std::erase_if(stored, [&](const StoredPlan& s) { return s.id == id; });
    return true;
  }

  std::vector<StoredPlan> stored;
  std::vector<PlanWrite> writes;
  std::vector<std::string> recordsRead;
  bool refuseWrites = false;
};

// Fractions handed out in order; then 0.5, 0.25, … so ids stay distinct.
class SequenceRandom : public RandomSource {
 public:
  std::deque<double> next;
  double nextFraction() override {
    if (!next.empty()) {
      const double value = next.front();
      next.pop_front();
      return value;
    }
    fallback_ /= 2;
    return fallback_ + 0.123456789;
  }

 private:
  double fallback_ = 0.5;
};

}  // namespace vuo::testing
