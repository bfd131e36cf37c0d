/*
 * Opens a stored plan record as a PlanState, with defaults or empty values for members it lacks.
 * The record is only read; older diary notes go into the rows built from it.
 */
#include "plan_record.hpp"

#include "engine/plan_json.hpp"
#include "legacy_diary.hpp"

namespace vuo {

Json recordSetup(const Json& record) {
  const Json* setup = jsonMember(record, "setup");
  return setup ? *setup : Json::object();
}

Json recordRows(const Json& record) {
  Json out = Json::array();
  const Json* rows = jsonMember(record, "rows");
  if (rows == nullptr || !rows->is_array()) return out;
  for (const Json& row : *rows) {
    if (row.is_object()) out.push_back(row);
  }
  return out;
}

PlanState openedPlan(const Json& record, const Clock& clock) {
  // The same filtered array has to serve both calls below: migrateLegacyDiary pairs by index, and
  // an entry that is no object would shift the pairs.
  const Json storedRows = recordRows(record);
  Rows rows = rowsFromStoredJson(storedRows, clock);
  if (const Json* diary = jsonMember(record, "diary")) migrateLegacyDiary(rows, storedRows, *diary);
  const Json* checkIns = jsonMember(record, kCheckInsMember);
  return {setupFromJson(recordSetup(record), getDefaultSetup(clock)), std::move(rows),
          checkIns ? checkInsFromJson(*checkIns) : CheckIns{}};
}

}  // namespace vuo
