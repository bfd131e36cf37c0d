/*
 * Turns a plan's state into one JSON text and back. snapshotText puts the Setup, the rows and any
 * check-ins into one object, and readSnapshot takes the same members out again; both leave the
 * rows to the two stored-rows functions, which pass dates through the caller's clock in either
 * direction.
 */
#include "snapshot.hpp"

#include "engine/plan_json.hpp"
#include "engine/stored_date.hpp"

namespace vuo {

Json storedRowsJson(const Rows& rows, const Clock& clock) {
  const DateWriter writeDate = [&](const MaybeDay& day) -> Json {
    // A day that cannot be written is null, as JSON.stringify writes an
    // invalid date.
    if (!day) return nullptr;
    const std::string text = storedDateText(*day, clock);
    return text.empty() ? Json(nullptr) : Json(text);
  };
  Json list = Json::array();
  for (const Row& row : rows) list.push_back(rowToJson(row, writeDate));
  return list;
}

Rows rowsFromStoredJson(const Json& rows, const Clock& clock) {
  const DateReader readDate = [&](const Json& value) -> MaybeDay {
    // The null written for a missing day is not a string, so it comes back as no day.
    if (!value.is_string()) return std::nullopt;
    return readStoredDate(value.get_ref<const std::string&>(), clock);
  };
  Rows out;
  if (!rows.is_array()) return out;
  out.reserve(rows.size());
  for (const Json& row : rows) {
    // Elements that are not objects are left out, so the result can be shorter than the array.
    if (row.is_object()) out.push_back(rowFromJson(row, readDate));
  }
  return out;
}

std::string snapshotText(const Setup& setup, const Rows& rows, const Clock& clock,
                         const CheckIns& checkIns) {
  Json json = Json::object();
  json["setup"] = setupToJson(setup, SetupJsonForm::Stored);
  json["rows"] = storedRowsJson(rows, clock);
  if (!checkIns.empty()) json[kCheckInsMember] = checkInsToJson(checkIns);
  return jsonText(json);
}

std::optional<PlanState> readSnapshot(std::string_view text, const Clock& clock) {
  const std::optional<Json> json = parseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  const Json* setup = jsonMember(*json, "setup");
  const Json* rows = jsonMember(*json, "rows");
  // A missing or misshapen member fails the whole snapshot, while a bad element within the rows is
  // only skipped.
  if (setup == nullptr || !setup->is_object() || rows == nullptr || !rows->is_array()) {
    return std::nullopt;
  }
  const Json* checkIns = jsonMember(*json, kCheckInsMember);
  return PlanState{setupFromJson(*setup, getDefaultSetup(clock)), rowsFromStoredJson(*rows, clock),
                   checkIns ? checkInsFromJson(*checkIns) : CheckIns{}};
}

}  // namespace vuo
