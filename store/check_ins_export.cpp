/*
 * Writes check-ins out as CSV text or as a JSON array. Both forms take their step, planned and
 * taken values from the same check-in records, so they agree with each other, and go back to the
 * entry itself for ratings and the note. A separate helper gives the amount taken as a plain
 * number, from the entry or from the plan.
 */
#include "check_ins_export.hpp"

#include "check_in_records.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/plan_day.hpp"
#include "spreadsheet_cell.hpp"

namespace vuo {
namespace {

// A text a spreadsheet would run as a formula (=, +, -, @, TAB or CR first)
// is written with an apostrophe before it, which keeps it text.
std::string csvField(const std::string& cell) {
  // The apostrophe goes in before the quoting, so it ends up inside the quotes: =1,2 becomes '=1,2
  // and is written as "'=1,2".
  const std::string text = readsAsFormula(cell) ? "'" + cell : cell;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    // A quote inside a quoted field is doubled, or it would end the field early.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string numberOrEmpty(const std::optional<double>& value) {
  return value ? numberText(*value) : "";
}

}  // namespace

// For a dose taken as planned this is the plan's own dose for the day, not the figure read back
// from the table as in the JSON.
std::optional<double> takenMg(const CheckIn& entry, const Rows& rows) {
  switch (entry.taken) {
    case DoseTaken::Amount:
      return entry.takenMg;
    case DoseTaken::Skipped:
      return std::nullopt;
    case DoseTaken::AsPlanned:
      break;
  }
  return plannedDose(rows, entry.date);
}

std::string checkInsCsv(const Setup& setup, const Rows& rows, const CheckIns& checkIns) {
  std::string out = "date,step,planned mg,taken mg";
  for (const std::string& symptom : checkIns.symptoms) {
    out += ',';
    out += csvField(symptom);
  }
  out += ",hours slept,note\r\n";
  for (const CheckInRecord& record : checkInRecords(setup, rows, checkIns)) {
    const CheckIn& entry = *record.entry;
    out += isoText(entry.date) + "," + csvField(record.stepKey) + "," + record.plannedFigure + "," +
           record.takenFigure;
    // Follows the symptom list in the same order as the header; a symptom without a rating leaves
    // an empty cell, which keeps the later columns in place.
    for (const std::string& symptom : checkIns.symptoms) {
      out += ',';
      out += numberOrEmpty(entry.rating(symptom));
    }
    out += ',';
    out += record.sleepFigure + "," + csvField(entry.note) + "\r\n";
  }
  return out;
}

Json checkInsJson(const Setup& setup, const Rows& rows, const CheckIns& checkIns) {
  Json out = Json::array();
  for (const CheckInRecord& record : checkInRecords(setup, rows, checkIns)) {
    const CheckIn& entry = *record.entry;
    Json json = Json::object();
    json["date"] = isoText(entry.date);
    // The figure every output shows, as a number.
    const std::optional<double> taken =
        entry.taken == DoseTaken::Skipped ? std::nullopt : readDecimal(record.takenFigure);
    // Null also when the figure does not read as a number, so the separate skipped flag is what
    // tells a skipped dose.
    json["takenMg"] = taken ? Json(*taken) : Json(nullptr);
    json["skipped"] = entry.taken == DoseTaken::Skipped;
    Json ratings = Json::object();
    // Goes through the entry's own ratings, not the symptom list, so a rating whose symptom is not
    // on the list appears here but not in the CSV.
    for (const auto& [symptom, value] : entry.ratings) ratings[symptom] = value;
    json["ratings"] = std::move(ratings);
    json["sleepHours"] = entry.sleepHours ? Json(*entry.sleepHours) : Json(nullptr);
    json["note"] = entry.note;
    Json shown = Json::object();
    shown["date"] = record.dateText;
    shown["step"] = record.stepText;
    shown["planned"] = record.plannedText;
    shown["taken"] = record.takenText;
    json["shown"] = std::move(shown);
    out.push_back(std::move(json));
  }
  return out;
}

}  // namespace vuo
