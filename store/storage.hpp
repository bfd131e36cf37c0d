// The storage port: where the plans are kept. In the program that is its
// plan database, reached through the host; in a plain browser its local
// storage (plan_map_storage.hpp); in tests a double. Each plan is stored as
// its record's JSON text, in list order. The same values cross the host's
// protocol (src/host_protocol.hpp).
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fields.hpp"
#include "named_enum.hpp"

namespace vuo {

struct StoredPlan {
  std::string id;
  std::string name;    // the record's name, for listings that do not read records
  std::string record;  // the record's compact JSON text

  static constexpr std::string_view typeName = "StoredPlan";
  static constexpr auto fields() {
    return std::tuple{field("id", &StoredPlan::id), field("name", &StoredPlan::name),
                      field("record", &StoredPlan::record)};
  }
};

// Why the store keeps a copy of what it held before a write.
enum class BackupBefore { None, Import, Delete, Restore };

template <>
struct EnumNames<BackupBefore> {
  static constexpr std::string_view typeName = "BackupBefore";
  static constexpr std::array<std::string_view, 4> names{"", "import", "delete", "restore"};
};

// One step, applied as one transaction: records put (a new id joins the end
// of the list, a known one keeps its place), ids removed, remembered values
// set (the terms flag; the plan session sets none).
struct PlanWrite {
  std::vector<StoredPlan> records = {};
  std::vector<std::string> removed = {};
  std::map<std::string, std::string> values = {};
  BackupBefore backup = BackupBefore::None;

  bool empty() const { return records.empty() && removed.empty() && values.empty(); }

  static constexpr std::string_view typeName = "PlanWrite";
  static constexpr auto fields() {
    return std::tuple{field("records", &PlanWrite::records), field("removed", &PlanWrite::removed),
                      field("values", &PlanWrite::values), field("backup", &PlanWrite::backup)};
  }
};

class Storage {
 public:
  virtual ~Storage() = default;
  // The start-up read: every stored plan, in list order.
  virtual std::vector<StoredPlan> readPlans() = 0;
  // False when the store refuses the write (full or unavailable); none of
  // it is kept then.
  virtual bool writePlans(const PlanWrite& write) = 0;
};

}  // namespace vuo
