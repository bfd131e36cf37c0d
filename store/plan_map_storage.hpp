// The plans in a browser's local storage, as every earlier version kept
// them: one entry "vuo_schedules" holding the plan map, an object whose
// members are the records under their ids, as compact JSON with every
// character beyond ASCII escaped (storage counts such text at two bytes a
// character, so this halves the room a plan takes). Each write rewrites the
// entry whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "key_value_store.hpp"
#include "storage.hpp"

namespace vuo {

inline constexpr const char* kPlanStoreKey = "vuo_schedules";
// Where an entry that does not read as a plan map is kept before the first
// write replaces it ("…_2" and on when that key is taken).
inline constexpr const char* kUnreadableStoreKey = "vuo_schedules_unreadable";

// The plans of a plan map's text, in the map's order: each with its listing
// and its record's compact JSON as a browser writes it; none when the text
// does not read as a plan map. Also what the program moves in from an
// earlier version's local storage.
std::optional<std::vector<StoredPlan>> readPlanMap(std::string_view text);

class PlanMapStorage final : public Storage {
 public:
  explicit PlanMapStorage(KeyValueStore& values) : values_(values) {}

  std::vector<PlanListing> readListings() override;
  std::optional<std::string> readRecord(const std::string& id) override;
  bool writePlans(const PlanWrite& write) override;
  // The entry as it was found, when it did not read as a plan map; it is
  // kept before the first write replaces it.
  const std::optional<std::string>& unreadableEntry() const { return unreadable_; }

 private:
  bool setAsideUnreadable();

  KeyValueStore& values_;
  // The stored records' texts as the entry holds them, in map order.
  std::vector<std::pair<std::string, std::string>> records_;
  std::optional<std::string> unreadable_;  // set aside before the first write
  std::size_t lastSize_ = 0;
};

}  // namespace vuo
