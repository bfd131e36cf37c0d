#include "src/database/webkit_local_storage.hpp"

#include <system_error>

#include "engine/file_text.hpp"
#include "store/plan_map_storage.hpp"

namespace vuo::db {
namespace {

// The map's members as plans, read by the core as a browser's local storage
// is read; a map that does not read is kept whole.
void addPlanMap(PlanWrite& write, const std::string& text) {
  std::optional<std::vector<StoredPlan>> plans = readPlanMap(text);
  if (plans) {
    write.records = std::move(*plans);
  } else if (!text.empty()) {
    write.values[kUnreadableStoreKey] = text;
  }
}

// Calls `take(key, value)` for each item whose key `wanted(key)` accepts.
template <typename Wanted, typename Take>
StoreStatus readItems(const std::filesystem::path& file, Wanted wanted, Take take) {
  StoreResult<Connection> db = Connection::open(file, OpenMode::ReadOnly);
  if (!db.ok()) return db.failure();
  StoreResult<Statement> items = Statement::prepare(db.value(), "SELECT key, value FROM ItemTable");
  if (!items.ok()) return items.failure();
  for (;;) {
    StoreResult<bool> row = items.value().step();
    if (!row.ok()) return row.failure();
    if (!row.value()) return Done{};
    const std::string key = items.value().text(0);
    if (!wanted(key)) continue;
    // The UTF-16 (little endian) units of the JavaScript string; a lone
    // surrogate becomes U+FFFD, as TextEncoder makes it.
    take(key, decodeUtf16Bytes(items.value().blob(1), true));
  }
}

}  // namespace

StoreResult<std::optional<PlanWrite>> readWebkitLocalStorage(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return std::optional<PlanWrite>();
  PlanWrite write;
  std::string planMap;
  StoreStatus read = readItems(
      file, [](const std::string&) { return true; },
      [&](const std::string& key, std::string value) {
        if (key == kPlanStoreKey) {
          planMap = std::move(value);
        } else {
          write.values[key] = std::move(value);
        }
      });
  if (!read.ok()) return read.failure();
  addPlanMap(write, planMap);
  return std::optional<PlanWrite>(std::move(write));
}

StoreResult<std::map<std::string, std::string>> readWebkitRememberedValues(
    const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return values;
  StoreStatus read = readItems(
      file, [](const std::string& key) { return key != kPlanStoreKey; },
      [&](const std::string& key, std::string value) { values[key] = std::move(value); });
  if (!read.ok()) return read.failure();
  return values;
}

}  // namespace vuo::db
