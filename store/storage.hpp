// The storage port: where the plans are kept. In the program that is its
// plan database, reached through the host; in a plain browser its local
// storage (plan_map_storage.hpp); in tests a double. Each plan is stored as
// its record's JSON text, in list order.
#pragma once

#include <string>
#include <vector>

namespace vuo {

struct StoredPlan {
  std::string id;
  std::string name;    // the record's name, for listings that do not read records
  std::string record;  // the record's compact JSON text
};

// Why the store keeps a copy of what it held before a write.
enum class BackupBefore { None, Import, Delete, Restore };

// One step: records put (a new id joins the end of the list, a known one
// keeps its place) and ids removed.
struct PlanWrite {
  std::vector<StoredPlan> records;
  std::vector<std::string> removed;
  BackupBefore backup = BackupBefore::None;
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
