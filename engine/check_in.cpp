/*
 * Keeps a plan's daily entries and symptom list: cleans what was entered, puts entries in and
 * takes them out, and turns the whole to JSON and back. The edits take the check-ins by value and
 * return the changed ones, so a caller must keep the result. Lookups search by halves, which needs
 * `entries` in date order with one a day; withCheckIn keeps that order, and reading JSON goes
 * through it too. Cleaning an entry is a separate step, cleanCheckIn, which withCheckIn does not
 * call.
 */
#include "check_in.hpp"

#include <algorithm>
#include <cmath>

#include "entered_text.hpp"
#include "js_text.hpp"

namespace vuo {
namespace {

constexpr double kMaxSleepHours = 24;

// Compares exactly, so names that differ in case count as two.
bool hasName(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Json ratingsJson(const CheckIn& entry) {
  Json out = Json::object();
  for (const auto& [symptom, value] : entry.ratings) out[symptom] = value;
  return out;
}

// A readable date and a known dose key are required; the other members fall back to a default or
// to none when missing or of another type. Numbers are taken as stored, without the rounding and
// limits of cleanCheckIn.
std::optional<CheckIn> entryFromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const std::optional<std::string> date = jsonString(json, "date");
  const MaybeDay day = date ? readIsoText(*date) : std::nullopt;
  const std::optional<DoseTaken> taken = doseTakenFromKey(jsonString(json, "taken").value_or(""));
  if (!day || !taken) return std::nullopt;
  CheckIn entry;
  entry.date = *day;
  entry.taken = *taken;
  entry.takenMg = jsonNumber(json, "takenMg").value_or(0);
  if (const Json* ratings = jsonMember(json, "ratings"); ratings && ratings->is_object()) {
    for (const auto& [symptom, value] : ratings->items()) {
      if (value.is_number()) entry.ratings.emplace_back(symptom, value.get<double>());
    }
  }
  entry.sleepHours = jsonNumber(json, "sleepHours");
  entry.note = jsonString(json, "note").value_or("");
  if (const Json* ticked = jsonMember(json, "dosesTicked"); ticked && ticked->is_array()) {
    for (const Json& dose : *ticked) {
      if (dose.is_number()) entry.dosesTicked.push_back(dose.get<double>());
    }
  }
  return entry;
}

}  // namespace

// None means not rated that day, which is different from a rating of 0.
std::optional<double> CheckIn::rating(std::string_view symptom) const {
  for (const auto& [name, value] : ratings) {
    if (name == symptom) return value;
  }
  return std::nullopt;
}

// The pointer leads into `entries`, so it must not be used after that list is changed or
// destroyed.
const CheckIn* CheckIns::on(CalendarDay day) const {
  const auto at = std::lower_bound(entries.begin(), entries.end(), day,
                                   [](const CheckIn& e, CalendarDay d) { return e.date < d; });
  return at != entries.end() && at->date == day ? &*at : nullptr;
}

std::vector<std::string> cleanSymptoms(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) {
    std::string clean =
        cleanEnteredText(collapseWhiteSpace(trimJs(name)), TextKind::SymptomName).text;
    // Trimmed again after cleaning, so the tests for empty and repeated names see the name as it
    // will be kept.
    clean = std::string(trimJs(clean));
    if (clean.empty() || hasName(out, clean)) continue;
    out.push_back(std::move(clean));
    // The limit counts names kept, not names read: blanks and repeats before the sixth good name
    // take no place.
    if (out.size() == kMaxSymptoms) break;
  }
  return out;
}

std::optional<CheckIn> cleanCheckIn(CheckIn entry, const std::vector<std::string>& symptoms) {
  // Written as a negated "finite and at least 0" so that NaN is refused as well. 0 mg is a valid
  // amount.
  if (entry.taken == DoseTaken::Amount && !(std::isfinite(entry.takenMg) && entry.takenMg >= 0)) {
    return std::nullopt;
  }
  // An amount left over from another choice is cleared, so two entries that mean the same also
  // compare equal.
  if (entry.taken != DoseTaken::Amount) entry.takenMg = 0;
  entry.note = cleanEnteredText(entry.note, TextKind::Note).text;
  std::vector<std::pair<std::string, double>> ratings;
  // Walking the plan's list rather than the entry's gives the ratings the list's order and drops
  // those of symptoms not on it.
  for (const std::string& symptom : symptoms) {
    const std::optional<double> value = entry.rating(symptom);
    if (!value || !std::isfinite(*value)) continue;
    // 7.5 becomes 8, 12 becomes 10 and −1 becomes 0.
    ratings.emplace_back(symptom, std::clamp(std::round(*value), 0.0, kMaxRating));
  }
  entry.ratings = std::move(ratings);
  // Must come before the clamp, which would turn an infinite value into a limit and let NaN
  // through. A value that is not finite becomes "not given"; 25 hours become 24.
  if (entry.sleepHours && !std::isfinite(*entry.sleepHours)) entry.sleepHours.reset();
  if (entry.sleepHours) entry.sleepHours = std::clamp(*entry.sleepHours, 0.0, kMaxSleepHours);
  // NaN fails the range test and goes here, before the sort, whose ordering it would break. From
  // 3, 1, 3, 2.5 and 0 this leaves 3, 1, 3; the sort and the removal of repeats make it 1, 3.
  std::erase_if(entry.dosesTicked, [](double dose) {
    return !(dose >= 1 && dose <= kMostDosesTicked) || dose != std::trunc(dose);
  });
  std::sort(entry.dosesTicked.begin(), entry.dosesTicked.end());
  // std::unique drops only equal neighbours, so it depends on the sort above.
  entry.dosesTicked.erase(std::unique(entry.dosesTicked.begin(), entry.dosesTicked.end()),
                          entry.dosesTicked.end());
  return entry;
}

CheckIns withCheckIn(CheckIns checkIns, CheckIn entry) {
  auto& entries = checkIns.entries;
  // Finds the first entry not before the new one's day: either that day's entry, to be replaced,
  // or the place where inserting keeps the dates in order.
  const auto at = std::lower_bound(entries.begin(), entries.end(), entry.date,
                                   [](const CheckIn& e, CalendarDay d) { return e.date < d; });
  if (at != entries.end() && at->date == entry.date) {
    *at = std::move(entry);
  } else {
    entries.insert(at, std::move(entry));
  }
  return checkIns;
}

CheckIns withoutCheckIn(CheckIns checkIns, CalendarDay day) {
  std::erase_if(checkIns.entries, [&](const CheckIn& e) { return e.date == day; });
  return checkIns;
}

CheckIns withSymptoms(CheckIns checkIns, const std::vector<std::string>& symptoms) {
  checkIns.symptoms = cleanSymptoms(symptoms);
  return checkIns;
}

// These texts are what stored records hold; a changed one would no longer match the records
// already written.
std::string_view doseTakenKey(DoseTaken taken) {
  switch (taken) {
    case DoseTaken::AsPlanned:
      return "asPlanned";
    case DoseTaken::Amount:
      return "amount";
    case DoseTaken::Skipped:
      return "skipped";
  }
  return "";
}

std::optional<DoseTaken> doseTakenFromKey(std::string_view key) {
  // Looks up through doseTakenKey, so both directions share one set of texts. A new DoseTaken
  // value must be added to this list too, or its key will not be read back.
  for (const DoseTaken taken : {DoseTaken::AsPlanned, DoseTaken::Amount, DoseTaken::Skipped}) {
    if (doseTakenKey(taken) == key) return taken;
  }
  return std::nullopt;
}

Json checkInsToJson(const CheckIns& checkIns) {
  Json entries = Json::array();
  for (const CheckIn& entry : checkIns.entries) {
    Json json = Json::object();
    json["date"] = isoText(entry.date);
    json["taken"] = doseTakenKey(entry.taken);
    json["takenMg"] = entry.takenMg;
    json["ratings"] = ratingsJson(entry);
    // Unknown sleep is written as null, which keeps it apart from 0 hours.
    json["sleepHours"] = entry.sleepHours ? Json(*entry.sleepHours) : Json(nullptr);
    json["note"] = entry.note;
    // Left out when none: records of plans never ticked keep their text.
    if (!entry.dosesTicked.empty()) json["dosesTicked"] = entry.dosesTicked;
    entries.push_back(std::move(json));
  }
  Json out = Json::object();
  out["symptoms"] = checkIns.symptoms;
  out["entries"] = std::move(entries);
  if (checkIns.heldOn) out["heldOn"] = isoText(*checkIns.heldOn);
  if (checkIns.continuedOn) out["continuedOn"] = isoText(*checkIns.continuedOn);
  return out;
}

CheckIns checkInsFromJson(const Json& json) {
  CheckIns out;
  if (!json.is_object()) return out;
  if (const Json* symptoms = jsonMember(json, "symptoms"); symptoms && symptoms->is_array()) {
    std::vector<std::string> names;
    for (const Json& name : *symptoms) {
      if (name.is_string()) names.push_back(name.get<std::string>());
    }
    // The stored list passes through the same cleaning as a chosen one, so the limit and the rule
    // against repeats hold after reading.
    out.symptoms = cleanSymptoms(names);
  }
  const auto dayOf = [&](const char* member) -> MaybeDay {
    const std::optional<std::string> text = jsonString(json, member);
    return text ? readIsoText(*text) : std::nullopt;
  };
  out.heldOn = dayOf("heldOn");
  out.continuedOn = dayOf("continuedOn");
  if (const Json* entries = jsonMember(json, "entries"); entries && entries->is_array()) {
    for (const Json& entry : *entries) {
      if (std::optional<CheckIn> read = entryFromJson(entry)) {
        // Inserting one by one puts entries stored out of order into date order; of two for the
        // same day, the later in the array stays.
        out = withCheckIn(std::move(out), std::move(*read));
      }
    }
  }
  return out;
}

}  // namespace vuo
