#include "src/database/webkit_local_storage.hpp"

#include <system_error>

#include "engine/json_text.hpp"

namespace vuo::db {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// WebKit keeps each value as the UTF-16 (little endian) units of the
// JavaScript string; a lone surrogate becomes U+FFFD, as TextEncoder does.
std::string utf8FromUtf16(const void* bytes, int size) {
  const auto* data = static_cast<const unsigned char*>(bytes);
  const int units = size / 2;
  std::string out;
  out.reserve(units);
  for (int i = 0; i < units; ++i) {
    char32_t unit = data[2 * i] | (data[2 * i + 1] << 8);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      const char32_t low = data[2 * i + 2] | (data[2 * i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
    appendUtf8(out, unit);
  }
  return out;
}

// The map's members as plan rows; a map that does not read is kept whole.
void addPlanMap(PlanWrite& write, const std::string& text) {
  const std::optional<Json> map = parseJson(text);
  if (!map || !map->is_object()) {
    if (!text.empty()) write.values[kUnreadableOldMapKey] = text;
    return;
  }
  for (const auto& [id, record] : map->items()) {
    write.records.push_back({id, jsonString(record, "name").value_or(""), jsonText(record)});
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
    const std::string_view units = items.value().blob(1);
    take(key, utf8FromUtf16(units.data(), static_cast<int>(units.size())));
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
        if (key == kOldPlanMapKey) {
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
      file, [](const std::string& key) { return key != kOldPlanMapKey; },
      [&](const std::string& key, std::string value) { values[key] = std::move(value); });
  if (!read.ok()) return read.failure();
  return values;
}

}  // namespace vuo::db
