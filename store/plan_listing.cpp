/*
 * Makes a plan's listing from its record, falling back to the given name, empty times and no steps
 * where the record lacks them. Text that does not parse goes on as null and so gets the listing of
 * a record that is no object.
 */
#include "plan_listing.hpp"

#include <algorithm>

namespace vuo {

// Three rows give 2 steps. Without the guard, 0 rows would wrap around in the unsigned
// subtraction.
std::int64_t stepsOf(std::size_t rows) {
  return rows < 2 ? 0 : static_cast<std::int64_t>(rows - 1);
}

PlanListing listingOf(const std::string& id, const Json& record, const std::string& name) {
  if (!record.is_object()) return {id, name, "", "", 0};
  std::size_t rows = 0;
  // The rows that are objects: the only ones that open as rows.
  if (const Json* stored = jsonMember(record, "rows"); stored && stored->is_array()) {
    rows = static_cast<std::size_t>(std::count_if(stored->begin(), stored->end(),
                                                  [](const Json& row) { return row.is_object(); }));
  }
  return {id, jsonString(record, "name").value_or(name),
          jsonString(record, "createdAt").value_or(""),
          jsonString(record, "updatedAt").value_or(""), stepsOf(rows)};
}

PlanListing listingOfText(const std::string& id, const std::string& recordText,
                          const std::string& name) {
  const std::optional<Json> record = parseJson(recordText);
  return listingOf(id, record ? *record : Json(nullptr), name);
}

}  // namespace vuo
