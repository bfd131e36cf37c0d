// The daily check-in: what was taken on a day, how the chosen symptoms were
// rated (0 to 10), the hours slept and a note. A plan keeps at most one entry
// a day, in date order, and the short list of symptoms its user rates.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar_day.hpp"
#include "json_text.hpp"

namespace vuo {

// The symptoms offered for choosing; the user may add words of their own.
inline constexpr std::string_view kSymptomChoices[] = {
    "anxiety",  "sleep",    "muscle tension or pain", "dizziness", "irritability",
    "low mood", "tinnitus", "concentration"};

inline constexpr std::size_t kMaxSymptoms = 6;
// More doses a day than any plan takes.
inline constexpr double kMostDosesTicked = 24;
inline constexpr double kMaxRating = 10;

enum class DoseTaken {
  AsPlanned,  // the plan's amount for that day
  Amount,     // another amount, in takenMg
  Skipped,
};

struct CheckIn {
  CalendarDay date;
  DoseTaken taken = DoseTaken::AsPlanned;
  double takenMg = 0;  // mg a day; read only when taken is Amount
  // Symptom → rating 0..10, in the order of the plan's symptom list; a
  // symptom not rated that day is absent.
  std::vector<std::pair<std::string, double>> ratings;
  std::optional<double> sleepHours;
  std::string note;
  // The doses of the day ticked off, by their number (1 for the first);
  // empty for a check-in not made by ticks.
  std::vector<double> dosesTicked;

  std::optional<double> rating(std::string_view symptom) const;
  bool operator==(const CheckIn&) const = default;
};

struct CheckIns {
  std::vector<std::string> symptoms;  // at most kMaxSymptoms, no repeats
  std::vector<CheckIn> entries;       // one a day, oldest first
  // The days Today's offers were last used: what they saw up to then was
  // answered. Undone with the edit they made.
  MaybeDay heldOn;
  MaybeDay continuedOn;

  bool empty() const { return symptoms.empty() && entries.empty() && !heldOn && !continuedOn; }
  const CheckIn* on(CalendarDay day) const;
  bool operator==(const CheckIns&) const = default;
};

// The symptom list as the user chose it: names cleaned as entered text
// (entered_text.hpp: a word or a few, not a sentence) and trimmed,
// lower-cased words kept as typed, empty and repeated names dropped, at most
// kMaxSymptoms.
std::vector<std::string> cleanSymptoms(const std::vector<std::string>& names);

// The entry cleaned: ratings rounded to whole points and kept within 0..10,
// only for the plan's symptoms and in their order; a taken amount that is
// negative or not finite refused; sleep kept within 0..24; the note cleaned
// as entered text (entered_text.hpp); the doses ticked whole numbers from 1
// to kMostDosesTicked, each once, in order. None when the entry cannot be
// kept.
std::optional<CheckIn> cleanCheckIn(CheckIn entry, const std::vector<std::string>& symptoms);

// The check-ins with `entry` in place of any entry of its day.
CheckIns withCheckIn(CheckIns checkIns, CheckIn entry);
// The check-ins without the entry of `day`.
CheckIns withoutCheckIn(CheckIns checkIns, CalendarDay day);
// A new symptom list; ratings of symptoms no longer on it are kept in the
// entries that have them, so choosing a symptom again brings them back.
CheckIns withSymptoms(CheckIns checkIns, const std::vector<std::string>& symptoms);

// "asPlanned", "amount", "skipped".
std::string_view doseTakenKey(DoseTaken taken);
std::optional<DoseTaken> doseTakenFromKey(std::string_view key);

// As the plan's record and its snapshots keep them: {"symptoms": [...],
// "entries": [{"date": "YYYY-MM-DD", "taken": ..., "takenMg": n, "ratings":
// {...}, "sleepHours": n or null, "note": ..., "dosesTicked": [n, ...] where
// any were ticked}]}, and "heldOn" and
// "continuedOn" (YYYY-MM-DD) once an offer was used.
Json checkInsToJson(const CheckIns& checkIns);
// Entries that do not read (no day, an unknown dose key) are left out.
CheckIns checkInsFromJson(const Json& json);

}  // namespace vuo
