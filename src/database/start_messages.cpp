/*
 * Turns what the store reported at its start into the messages shown to the user. startMessages
 * looks at which parts of the StartReport are set: a restored copy wins over a file merely set
 * aside, so at most one of those two is told, and a failed move-in adds a message of its own after
 * it. The builders read the report's optional parts without testing them, so they rely on
 * startMessages having checked the part they need.
 */
#include "src/database/start_messages.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vuo::db {
namespace {

// "1 March 2026 at 09:12", in the computer's time zone.
std::string whenText(std::int64_t ms) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  // Whole seconds are enough for a time in minutes: 1772356353123 ms becomes 1772356353 s and the
  // .123 is dropped.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
  // tm_mon runs from 0 to 11 and so indexes kMonths directly; tm_year counts from 1900, so 126
  // gives 2026.
  return std::to_string(local.tm_mday) + " " + kMonths[local.tm_mon] + " " +
         std::to_string(local.tm_year + 1900) + " at " + time;
}

std::string plansText(std::size_t count) {
  return count == 1 ? "1 plan" : std::to_string(count) + " plans";
}

std::string quoted(const std::string& text) {
  return "\u201c" + text + "\u201d";
}

// "3 plans: “A”, “B” and “C”", with at most five names.
std::string plansNamed(const std::vector<PlanLabel>& plans) {
  if (plans.empty()) return "no plans";
  const std::size_t shown = std::min<std::size_t>(plans.size(), 5);
  std::string names;
  for (std::size_t i = 0; i < shown; ++i) {
    // The last name gets " and " only when no name is left out. With seven plans, the five names
    // are joined by commas and " and 2 more" follows them.
    if (i > 0) names += i + 1 == shown && shown == plans.size() ? " and " : ", ";
    names += quoted(plans[i].name);
  }
  if (shown < plans.size()) names += " and " + std::to_string(plans.size() - shown) + " more";
  return plansText(plans.size()) + ": " + names;
}

std::string keptAside(const std::filesystem::path& file) {
  return "VUO kept the damaged file as " + quoted(file.filename().string()) + " in " +
         file.parent_path().string() + ", where it stays.";
}

// Needs restoredFrom. Without damagedKeptAs the file counts as missing, and the sentence about the
// kept file is left out.
HostMessage restored(const StartReport& report) {
  const std::string what = report.damagedKeptAs
                               ? "The file that holds your plans was damaged and could not be read."
                               : "The file that holds your plans was missing.";
  std::string text = what;
  text += " VUO restored the copy made on ";
  text += whenText(report.restoredFrom->madeMs);
  text += ", with ";
  text += plansNamed(report.restoredPlans);
  text += ". Changes made after that copy are not in it.";
  if (report.damagedKeptAs) {
    text += ' ';
    text += keptAside(*report.damagedKeptAs);
  }
  return {"Your plans were restored from a backup", text};
}

HostMessage nothingRestored(const StartReport& report) {
  std::string text =
      "The file that holds your plans was damaged, and no backup copy of it could be read. " +
      keptAside(*report.damagedKeptAs);
  // Both tests are needed: an unset count must not be read, and a count of 0 would give "The 0
  // plans".
  if (report.movedIn && *report.movedIn > 0) {
    text += " The " + plansText(*report.movedIn) +
            " of the previous version of VUO were copied in again, as they were when you "
            "updated.";
  }
  return {"Your plans could not be read", text};
}

HostMessage previousVersionUnread(const StartReport& report) {
  return {"The plans of the previous version could not be read",
          "VUO could not read the plans that its previous version kept (" +
              report.moveInProblem->message +
              "). Nothing was changed in them: " + report.moveInProblem->detail};
}

}  // namespace

std::vector<HostMessage> startMessages(const StartReport& report) {
  std::vector<HostMessage> messages;
  if (report.restoredFrom) {
    messages.push_back(restored(report));
  } else if (report.damagedKeptAs) {
    messages.push_back(nothingRestored(report));
  }
  if (report.moveInProblem) messages.push_back(previousVersionUnread(report));
  return messages;
}

}  // namespace vuo::db
