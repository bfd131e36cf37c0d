// A plan's listing (storage.hpp) as the core makes it from the plan's
// record: what the plan list shows, kept beside the record by every store.
#pragma once

#include <cstddef>
#include <string>

#include "engine/json_text.hpp"
#include "storage.hpp"

namespace vuo {

// Steps after the Initial row, as the summary counts them, of a plan with
// `rows` rows.
std::int64_t stepsOf(std::size_t rows);

// The listing of the record stored under `id`; a record that is no object,
// or names no plan, is listed under `name` (the name kept beside it).
PlanListing listingOf(const std::string& id, const Json& record, const std::string& name = "");
// The same of a record's JSON text.
PlanListing listingOfText(const std::string& id, const std::string& recordText,
                          const std::string& name = "");

}  // namespace vuo
