// The user's plans in the program's database: listed, read for show, export
// and calendar, and added to by import. Reading is safe while the program
// runs (SQLite keeps each read consistent); import is not, and is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "store/snapshot.hpp"

namespace vuo::cli {

// --profile, or the program's own: $XDG_DATA_HOME/com.zelkoworks.vuo (by
// default ~/.local/share/com.zelkoworks.vuo).
std::filesystem::path profileFolder(const Options& options);

Outcome listPlans(const Options& options);
Outcome listBackups(const Options& options);
Outcome importFiles(const Options& options);

// The plan --plan names (an id, else a name that only one plan bears), as
// the program opens it.
struct NamedPlan {
  std::string id;
  std::string name;
  PlanState plan;
};
struct NamedPlanOrError {
  std::optional<NamedPlan> found;
  Outcome error;
};
NamedPlanOrError findStoredPlan(const Options& options);

}  // namespace vuo::cli
