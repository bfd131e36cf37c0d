#include "check_ins_export.hpp"

#include "engine/number_format.hpp"
#include "engine/plan_day.hpp"
#include "spreadsheet_cell.hpp"

namespace vuo {
namespace {

// A text a spreadsheet would run as a formula (=, +, -, @, TAB or CR first)
// is written with an apostrophe before it, which keeps it text.
std::string csvField(const std::string& cell) {
  const std::string text = readsAsFormula(cell) ? "'" + cell : cell;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string numberOrEmpty(const std::optional<double>& value) {
  return value ? numberText(*value) : "";
}

// The step a day falls in, as a number or a word.
std::string stepName(const Setup& setup, const Rows& rows, CalendarDay day) {
  const PlanDay where = planDay(rows, setup, day);
  switch (where.place) {
    case PlanDayPlace::InStep:
      return numberText(rows[where.position].id);
    case PlanDayPlace::BeforeStart:
      return "Initial";
    case PlanDayPlace::AfterEnd:
      return "ended";
    case PlanDayPlace::NoSteps:
      break;
  }
  return "";
}

}  // namespace

std::optional<double> takenMg(const CheckIn& entry, const Setup& setup, const Rows& rows) {
  switch (entry.taken) {
    case DoseTaken::Amount:
      return entry.takenMg;
    case DoseTaken::Skipped:
      return std::nullopt;
    case DoseTaken::AsPlanned:
      break;
  }
  return plannedDose(rows, setup, entry.date);
}

std::string checkInsCsv(const Setup& setup, const Rows& rows, const CheckIns& checkIns) {
  std::string out = "date,step,planned mg,taken mg";
  for (const std::string& symptom : checkIns.symptoms) {
    out += ',';
    out += csvField(symptom);
  }
  out += ",hours slept,note\r\n";
  for (const CheckIn& entry : checkIns.entries) {
    out += isoText(entry.date) + "," + csvField(stepName(setup, rows, entry.date)) + "," +
           numberOrEmpty(plannedDose(rows, setup, entry.date)) + ",";
    out +=
        entry.taken == DoseTaken::Skipped ? "skipped" : numberOrEmpty(takenMg(entry, setup, rows));
    for (const std::string& symptom : checkIns.symptoms) {
      out += ',';
      out += numberOrEmpty(entry.rating(symptom));
    }
    out += ',';
    out += numberOrEmpty(entry.sleepHours) + "," + csvField(entry.note) + "\r\n";
  }
  return out;
}

Json checkInsJson(const Setup& setup, const Rows& rows, const CheckIns& checkIns) {
  Json out = Json::array();
  for (const CheckIn& entry : checkIns.entries) {
    Json json = Json::object();
    json["date"] = isoText(entry.date);
    const std::optional<double> taken = takenMg(entry, setup, rows);
    json["takenMg"] = taken ? Json(*taken) : Json(nullptr);
    json["skipped"] = entry.taken == DoseTaken::Skipped;
    Json ratings = Json::object();
    for (const auto& [symptom, value] : entry.ratings) ratings[symptom] = value;
    json["ratings"] = std::move(ratings);
    json["sleepHours"] = entry.sleepHours ? Json(*entry.sleepHours) : Json(nullptr);
    json["note"] = entry.note;
    out.push_back(std::move(json));
  }
  return out;
}

}  // namespace vuo
