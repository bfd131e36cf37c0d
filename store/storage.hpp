// The storage port: where the plans are kept. In the program that is its
// plan database, reached through the host; in a plain browser its local
// storage (plan_map_storage.hpp); in tests a double. Each plan is stored as
// its record's JSON text with its listing, in list order. The same values cross the host's
// protocol (src/host_protocol.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fields.hpp"
#include "named_enum.hpp"

namespace vuo {

// What the plan list shows of a plan, kept beside its record so that the
// list is drawn without reading any record.
struct PlanListing {
  std::string id;
  std::string name;
  std::string created;     // the record's createdAt as stored; empty when it has none
  std::string changed;     // its updatedAt, the same way
  std::int64_t steps = 0;  // its steps after the Initial row

  static constexpr std::string_view typeName = "PlanListing";
  static constexpr auto fields() {
    return std::tuple{field("id", &PlanListing::id), field("name", &PlanListing::name),
                      field("created", &PlanListing::created),
                      field("changed", &PlanListing::changed), field("steps", &PlanListing::steps)};
  }
};

struct StoredPlan : PlanListing {
  std::string record;  // the record's compact JSON text

  static constexpr std::string_view typeName = "StoredPlan";
  static constexpr auto fields() {
    return std::tuple_cat(PlanListing::fields(), std::tuple{field("record", &StoredPlan::record)});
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
  // The start-up read: every stored plan's listing, in list order.
  virtual std::vector<PlanListing> readListings() = 0;
  // A plan's record, read when it is needed (the plan is opened, copied or
  // renamed); none when the store has none under that id, or has not been
  // given it yet (the program's document fetches a record from the host
  // before the core asks for it).
  virtual std::optional<std::string> readRecord(const std::string& id) = 0;
  // False when the store refuses the write (full or unavailable); none of
  // it is kept then.
  virtual bool writePlans(const PlanWrite& write) = 0;
};

}  // namespace vuo
