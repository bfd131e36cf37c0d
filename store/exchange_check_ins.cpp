/*
 * Writes a plan's check-ins as text lines and reads them back, one line at a time, into the
 * CheckIns the caller passes. The key at the start of a line says what it holds, and
 * readCheckInLine returns whether it knows the key, not whether the line was usable. Order
 * matters: symptoms come first because ratings carry no names and match the list by index, and a
 * day's doses follow its check-in because they are added to that entry.
 */
#include "exchange_check_ins.hpp"

#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "exchange_file.hpp"
#include "exchange_reader.hpp"

namespace vuo {
namespace {

// The comma is part of each key, so a longer word with the same beginning doesn't match, and
// cutting off the key leaves the first field at the front.
constexpr std::string_view kSymptomsKey = "#symptoms,";
constexpr std::string_view kCheckInKey = "#checkin,";
constexpr std::string_view kOfferKey = "#offerused,";
// The doses ticked off on a day, after its check-in line.
constexpr std::string_view kDosesKey = "#doses,";

// The field order after the key, which checkInLines must write in the same way. Ratings run on
// from FirstRating: three symptoms take fields 5, 6 and 7.
enum CheckInField : std::size_t { Date, Taken, TakenMg, Sleep, Note, FirstRating };

std::string optionalNumber(const std::optional<double>& value) {
  return value ? numberText(*value) : "";
}

std::optional<CheckIn> readEntry(const std::vector<std::string>& fields,
                                 const std::vector<std::string>& symptoms,
                                 const std::function<void(TextKind)>& cut) {
  // Everything up to the note must be present, even if blank; ratings may be missing.
  if (fields.size() <= Note) return std::nullopt;
  const MaybeDay day = readIsoText(fields[Date]);
  const std::optional<DoseTaken> taken = doseTakenFromKey(fields[Taken]);
  if (!day || !taken) return std::nullopt;
  CheckIn entry;
  entry.date = *day;
  entry.taken = *taken;
  // An amount that can't be read becomes 0, while unreadable sleep hours stay without a value.
  entry.takenMg = readDecimal(fields[TakenMg]).value_or(0);
  entry.sleepHours = readDecimal(fields[Sleep]);
  entry.note = decodeText(fields[Note]);
  if (cleanEnteredText(entry.note, TextKind::Note).cut) cut(TextKind::Note);
  // Stops at the shorter of the two, so missing fields leave symptoms unrated and surplus ones are
  // ignored. A field without a number is skipped, but still uses up its index, which keeps later
  // ratings with their own symptoms.
  for (std::size_t i = 0; i < symptoms.size() && FirstRating + i < fields.size(); ++i) {
    if (const std::optional<double> value = readDecimal(fields[FirstRating + i])) {
      entry.ratings.emplace_back(symptoms[i], *value);
    }
  }
  return cleanCheckIn(std::move(entry), symptoms);
}

}  // namespace

std::string checkInLines(const CheckIns& checkIns) {
  if (checkIns.empty()) return "";
  std::string out = "\n# CHECKINS\n";
  // The key's own comma is cut off because each name below brings one.
  out += kSymptomsKey.substr(0, kSymptomsKey.size() - 1);
  for (const std::string& symptom : checkIns.symptoms) {
    out += ',';
    out += csvEscape(symptom);
  }
  for (const CheckIn& entry : checkIns.entries) {
    out += "\n";
    out += kCheckInKey;
    out += isoText(entry.date) + "," + std::string(doseTakenKey(entry.taken)) + "," +
           (entry.taken == DoseTaken::Amount ? numberText(entry.takenMg) : "") + "," +
           optionalNumber(entry.sleepHours) + "," + csvEscape(entry.note);
    for (const std::string& symptom : checkIns.symptoms) {
      out += ',';
      out += optionalNumber(entry.rating(symptom));
    }
    if (entry.dosesTicked.empty()) continue;
    out += "\n";
    out += kDosesKey;
    out += isoText(entry.date);
    for (const double dose : entry.dosesTicked) {
      out += ',';
      out += numberText(dose);
    }
  }
  for (const auto& [name, day] :
       {std::pair{"hold", checkIns.heldOn}, {"continue", checkIns.continuedOn}}) {
    if (!day) continue;
    out += '\n';
    out += kOfferKey;
    out += name;
    out += ',';
    out += isoText(*day);
  }
  return out;
}

bool readCheckInLine(std::string_view trimmed, CheckIns& checkIns,
                     const std::function<void(TextKind)>& cut) {
  if (trimmed.starts_with(kSymptomsKey)) {
    std::vector<std::string> names = parseCsvLine(trimmed.substr(kSymptomsKey.size()));
    for (std::string& name : names) {
      name = decodeText(name);
      if (cleanEnteredText(name, TextKind::SymptomName).cut) cut(TextKind::SymptomName);
    }
    checkIns.symptoms = cleanSymptoms(names);
    return true;
  }
  if (trimmed.starts_with(kOfferKey)) {
    const std::vector<std::string> fields = parseCsvLine(trimmed.substr(kOfferKey.size()));
    const MaybeDay day = fields.size() > 1 ? readIsoText(fields[1]) : std::nullopt;
    // A day that is missing or can't be read clears the offer's day instead of keeping an earlier
    // one. Other offer names change nothing, yet the line counts as handled.
    if (fields[0] == "hold") checkIns.heldOn = day;
    if (fields[0] == "continue") checkIns.continuedOn = day;
    return true;
  }
  if (trimmed.starts_with(kDosesKey)) {
    const std::vector<std::string> fields = parseCsvLine(trimmed.substr(kDosesKey.size()));
    const MaybeDay day = readIsoText(fields[0]);
    const CheckIn* entry = day ? checkIns.on(*day) : nullptr;
    // Ticks for a day without a check-in are dropped, as there is no entry to hold them.
    if (entry == nullptr) return true;
    // Works on a copy, so the stored entry stays as it was if cleanCheckIn returns nothing.
    CheckIn ticked = *entry;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (const std::optional<double> dose = readDecimal(fields[i])) {
        ticked.dosesTicked.push_back(*dose);
      }
    }
    if (std::optional<CheckIn> clean = cleanCheckIn(std::move(ticked), checkIns.symptoms)) {
      checkIns = withCheckIn(std::move(checkIns), std::move(*clean));
    }
    return true;
  }
  if (trimmed.starts_with(kCheckInKey)) {
    const std::vector<std::string> fields = parseCsvLine(trimmed.substr(kCheckInKey.size()));
    // Uses the symptoms read so far: with an empty list the ratings are lost. A line with too few
    // fields, an unreadable date or an unknown taken key is skipped, and reading can go on.
    if (std::optional<CheckIn> entry = readEntry(fields, checkIns.symptoms, cut)) {
      checkIns = withCheckIn(std::move(checkIns), std::move(*entry));
    }
    return true;
  }
  return false;
}

}  // namespace vuo
