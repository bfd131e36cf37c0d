// The JSON form of a Setup and of a Row, members in the order a new record
// is written. How a row's date is written depends on the reader: the plan
// store keeps a moment, the command-line tool a calendar text.
#pragma once

#include <functional>

#include "derived.hpp"
#include "json_text.hpp"
#include "row.hpp"
#include "setup.hpp"

namespace vuo {

using DateWriter = std::function<Json(const MaybeDay&)>;
using DateReader = std::function<MaybeDay(const Json&)>;

// YYYY-MM-DD, or null without a day.
Json isoDateJson(const MaybeDay& day);

// Which members a Setup's JSON holds: every field, or as plans and history
// snapshots store it, without the fields that are not set and stored only
// when set (the measuring tools). A plan that never set them thus keeps the
// snapshot text earlier versions wrote, and an unchanged state compares equal.
enum class SetupJsonForm { Complete, Stored };

Json setupToJson(const Setup& setup, SetupJsonForm form);
// Members that are missing or of another type keep the value of `base`.
Setup setupFromJson(const Json& json, Setup base);

Json rowToJson(const Row& row, const DateWriter& writeDate);
// A row as stored; missing numbers read as NaN (no finite value), a missing
// comment as empty, a missing isInitial as false.
Row rowFromJson(const Json& json, const DateReader& readDate);

Json processedRowToJson(const ProcessedRow& row, const DateWriter& writeDate);
Json statsToJson(const std::optional<ScheduleStats>& stats);

}  // namespace vuo
