// What the previous version kept in WebKit's local storage for the origin
// vuo://localhost: an SQLite file with ItemTable(key, value), the values as
// UTF-16. Read once, on the first start of this version, and never changed,
// so that going back to the previous version finds everything as it was.
#pragma once

#include <filesystem>
#include <optional>

#include "src/database/plan_database.hpp"

namespace vuo::db {

// The plans of the old plan map (store/plan_map_storage.hpp: one row per
// member, in the map's order; a map that does not read kept whole under
// kUnreadableStoreKey) and every other key as a remembered value (the terms
// flag among them). None when there is no such file.
StoreResult<std::optional<PlanWrite>> readWebkitLocalStorage(const std::filesystem::path& file);

// Only its remembered values: every key but the plan map's, which is not read.
StoreResult<std::map<std::string, std::string>> readWebkitRememberedValues(
    const std::filesystem::path& file);

}  // namespace vuo::db
