/*
 * Turns setups, rows, processed rows and statistics into JSON, and reads setups and rows back.
 * Setups go through the kSetupFields table in both directions, so a field added there needs no
 * code here. Rows and statistics are spelled out member by member: a new member of Row needs a
 * line in both writeRowMembers and rowFromJson. Row dates pass through a writer or reader given by
 * the caller, which decides their form.
 */
#include "plan_json.hpp"

#include <limits>

#include "setup_fields.hpp"
#include "setup_reading.hpp"

namespace vuo {

Json isoDateJson(const MaybeDay& day) {
  return day ? Json(isoText(*day)) : Json(nullptr);
}

namespace {

// Compares with a default Setup that is built once and kept. A rule that is neither a number nor a
// flag is taken as text, so its `text` pointer must be set; setupToJson relies on the same order.
bool holdsDefault(const Setup& s, const SetupFieldRule& field) {
  static const Setup defaults;
  if (field.isNumber()) return s.*field.number == defaults.*field.number;
  if (field.flag != nullptr) return s.*field.flag == defaults.*field.flag;
  return s.*field.text == defaults.*field.text;
}

}  // namespace

Json setupToJson(const Setup& s, SetupJsonForm form) {
  Json json = Json::object();
  for (const SetupFieldRule& field : kSetupFields) {
    const std::string name(field.name);
    // Only the Stored form leaves a field out, and only when its rule asks for that and the value
    // is the default. Since a missing member keeps the value setupFromJson was given, such a field
    // comes back right only if the setup passed in holds the default there.
    if (form == SetupJsonForm::Stored && field.storedOnlyWhenSet() && holdsDefault(s, field)) {
      continue;
    }
    if (field.isNumber()) {
      json[name] = s.*field.number;
    } else if (field.flag != nullptr) {
      json[name] = s.*field.flag;
    } else {
      json[name] = s.*field.text;
    }
  }
  return json;
}

// A member that is missing or of another type keeps the value given.
Setup setupFromJson(const Json& json, Setup s) {
  for (const SetupFieldRule& field : kSetupFields) {
    // The setup is moved into each call and replaced by the result, so every field builds on those
    // read before it.
    s = *readSetupValue(std::move(s), field, SetupValue::member(jsonMember(json, field.name)));
  }
  return s;
}

namespace {

// An empty value becomes null, so the key is present in every row or statistics object and a
// consumer can tell "none" from 0.
Json optionalJson(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json checkJson(const std::optional<StepCheck>& check) {
  return check ? Json(std::string(stepCheckText(*check))) : Json(nullptr);
}

// Shared by rowToJson and processedRowToJson, so the stored members of a row have the same names
// and form in both.
void writeRowMembers(Json& json, const Row& row, const DateWriter& writeDate) {
  json["id"] = row.id;
  json["isInitial"] = row.isInitial;
  json["date"] = writeDate(row.date);
  json["dosesPerDay"] = row.dosesPerDay;
  json["reductionPercent"] = row.reductionPercent;
  json["dose"] = row.dose;
  json["pillWeight"] = row.pillWeight;
  json["comment"] = row.comment;
  // Left out when there is none, unlike the optional figures of a processed row, which are written
  // as null. An empty text is still written.
  if (row.diaryText) json["diaryText"] = *row.diaryText;
}

}  // namespace

Json rowToJson(const Row& row, const DateWriter& writeDate) {
  Json json = Json::object();
  writeRowMembers(json, row, writeDate);
  return json;
}

Row rowFromJson(const Json& json, const DateReader& readDate) {
  // NaN stands for a number that is missing, so it cannot pass for a real 0. It fails ordered
  // comparisons: pacePer14Days, for one, gives none when the previous dose is NaN.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  Row row;
  row.id = jsonNumber(json, "id").value_or(kNone);
  row.isInitial = jsonBool(json, "isInitial").value_or(false);
  const Json* date = jsonMember(json, "date");
  // The reader is called only when the member is found, so it never has to deal with a missing
  // one.
  row.date = date ? readDate(*date) : std::nullopt;
  row.dosesPerDay = jsonNumber(json, "dosesPerDay").value_or(kNone);
  row.reductionPercent = jsonNumber(json, "reductionPercent").value_or(kNone);
  row.dose = jsonNumber(json, "dose").value_or(kNone);
  row.pillWeight = jsonNumber(json, "pillWeight").value_or(kNone);
  row.comment = jsonString(json, "comment").value_or("");
  row.diaryText = jsonString(json, "diaryText");
  return row;
}

Json processedRowToJson(const ProcessedRow& row, const DateWriter& writeDate) {
  Json json = Json::object();
  writeRowMembers(json, row, writeDate);
  json["dosePerServing"] = row.dosePerServing;
  json["pillPerServing"] = row.pillPerServing;
  json["liquidMl"] = row.liquidMl;
  json["liquidRemove"] = row.liquidRemove;
  json["liquidPerDose"] = row.liquidPerDose;
  json["percentOfOriginal"] = row.percentOfOriginal;
  json["atJumpDose"] = row.atJumpDose;
  json["daysFromPrev"] = row.daysFromPrev;
  json["pillPerServingMeasured"] = optionalJson(row.pillPerServingMeasured);
  json["liquidRemoveMeasured"] = optionalJson(row.liquidRemoveMeasured);
  json["dryCheck"] = checkJson(row.dryCheck);
  json["liquidCheck"] = checkJson(row.liquidCheck);
  json["dryActualCutPercent"] = optionalJson(row.dryActualCutPercent);
  json["liquidActualCutPercent"] = optionalJson(row.liquidActualCutPercent);
  json["draws"] = optionalJson(row.draws);
  json["pacePer14Days"] = optionalJson(row.pacePer14Days);
  json["paceCheck"] = row.paceCheck ? Json(paceCheckText(*row.paceCheck)) : Json(nullptr);
  return json;
}

Json statsToJson(const std::optional<ScheduleStats>& stats) {
  // No statistics give JSON null, not an empty object.
  if (!stats) return nullptr;
  Json json = Json::object();
  json["totalSteps"] = stats->totalSteps;
  json["totalDays"] = stats->totalDays;
  json["totalWeeks"] = stats->totalWeeks;
  json["totalMonths"] = stats->totalMonths;
  json["endDate"] = isoDateJson(stats->endDate);
  json["dryCoarseSteps"] = stats->dryCoarseSteps;
  json["dryNoneSteps"] = stats->dryNoneSteps;
  json["liquidCoarseSteps"] = stats->liquidCoarseSteps;
  json["liquidNoneSteps"] = stats->liquidNoneSteps;
  json["liquidManyDrawsSteps"] = stats->liquidManyDrawsSteps;
  json["fastSteps"] = stats->fastSteps;
  json["veryFastSteps"] = stats->veryFastSteps;
  json["suggestedScaleResolutionMg"] = optionalJson(stats->suggestedScaleResolutionMg);
  json["suggestedLiquidMl"] = optionalJson(stats->suggestedLiquidMl);
  json["suggestedSyringeMl"] = optionalJson(stats->suggestedSyringeMl);
  return json;
}

}  // namespace vuo
