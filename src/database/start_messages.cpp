/*
 * Turns a StartReport into the messages shown when the plans are opened. startMessages picks at
 * most one message about the plan file, by which fields of the report are set, and adds one if the
 * previous version's plans could not be read. The message builders put their text together from
 * small phrase helpers and read optional fields without checking them, so they rely on that choice
 * and on how ProfileStore fills the report.
 */
#include "src/database/start_messages.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/stored_date.hpp"

namespace vuo::db {
namespace {

// "1 March 2026 at 09:12", in the computer's time zone.
std::string whenText(std::int64_t ms) {
  // Indexed by tm_mon, which counts from 0, so 2 is March. tm_year counts from 1900, so 126 is
  // 2026.
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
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
  // Seven plans give “7 plans: “A”, “B”, “C”, “D”, “E” and 2 more”. The count in front is the full
  // one, whatever is left out.
  const std::size_t shown = std::min<std::size_t>(plans.size(), 5);
  std::string names;
  for (std::size_t i = 0; i < shown; ++i) {
    // The last name gets " and " only when no plan is left out; otherwise the "and … more" below
    // closes the list.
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

// "“D” is in neither: …", for plans known by name whose record nothing holds whole.
std::string lostText(const StartReport& report) {
  // Also guards the cut below: "no plans" has no ": " to cut at.
  if (report.lostPlans.empty()) return "";
  std::vector<PlanLabel> lost = report.lostPlans;
  std::string names = plansNamed(lost);
  // Drops the count, “2 plans: “A” and “B”” becoming “A” and “B”. The first ": " is the one after
  // the count, even if a plan's name holds another.
  names = names.substr(names.find(": ") + 2);
  return " " + names + (lost.size() == 1 ? " is" : " are") +
         " in neither: only part of it could be read. An older copy in Restore\u2026 may hold " +
         (lost.size() == 1 ? "it." : "them.");
}

// "3 plans could be read from the damaged file, changed up to 3 January 2027 at 14:05 (“A”, …)".
std::string readBackText(const StartReport& report) {
  // The list must not be empty, as both halves are cut at the ": " that "no plans" lacks. For two
  // plans the front half is "2 plans", and the names move into the brackets at the end.
  std::string text = plansNamed(report.readBackPlans);
  const std::size_t colon = text.find(": ");
  std::string line = text.substr(0, colon) + " could be read from the damaged file";
  // A moment that cannot be read just leaves the date out of the sentence.
  if (const std::optional<double> at = readIsoMoment(report.readBackChangedAt))
    line += ", changed up to " + whenText(static_cast<std::int64_t>(*at));
  return line + " (" + text.substr(colon + 2) + ")";
}

// Needs restoredFrom. With readBackCopy set it also needs damagedKeptAs, as plans are read back
// only from a damaged file.
HostMessage restored(const StartReport& report) {
  if (report.readBackCopy) {
    // Newest first: what the damaged file held, and the copy.
    const std::string copy = "the copy made on " + whenText(report.restoredFrom->madeMs) +
                             " holds " + plansNamed(report.restoredPlans);
    const std::optional<double> readAt = readIsoMoment(report.readBackChangedAt);
    // Both sides are milliseconds. Without a readable moment the restored copy is named first.
    const bool readBackNewer = readAt && *readAt > double(report.restoredFrom->madeMs);
    std::string both =
        readBackNewer ? readBackText(report) + "; " + copy : copy + "; " + readBackText(report);
    // The sentence starts with either "the copy", which needs its capital, or a count, which
    // toupper leaves alone. The cast matters because toupper is undefined for negative values.
    both[0] = char(std::toupper(static_cast<unsigned char>(both[0])));
    return {
        "Your plans were restored, and more were read back",
        "The file that holds your plans was damaged. " + both +
            ". VUO restored the copy; the plans read from the damaged file are in "
            "Restore\u2026 (\u201cRead back from the damaged file\u201d), to add as new plans or "
            "to put in place of the copy\u2019s." +
            lostText(report) + " " + keptAside(*report.damagedKeptAs)};
  }
  // Without a file set aside there was none to damage, so the text says it was missing, and the
  // closing sentence about the kept file is left out too.
  const std::string what = report.damagedKeptAs
                               ? "The file that holds your plans was damaged and could not be read."
                               : "The file that holds your plans was missing.";
  std::string text = what;
  text += " VUO restored the copy made on ";
  text += whenText(report.restoredFrom->madeMs);
  text += ", with ";
  text += plansNamed(report.restoredPlans);
  text += ". Changes made after that copy are not in it.";
  text += lostText(report);
  if (report.damagedKeptAs) {
    text += ' ';
    text += keptAside(*report.damagedKeptAs);
  }
  return {"Your plans were restored from a backup", text};
}

// Reached when a file was set aside and no copy restored. Plans read back from it have then become
// the user's plans; failing that, the previous version's plans may have been copied in again.
HostMessage nothingRestored(const StartReport& report) {
  if (!report.readBackPlans.empty()) {
    return {"Your plans were read back from the damaged file",
            "The file that holds your plans was damaged, and no backup copy of it could be read. " +
                readBackText(report) + ": they are your plans now." + lostText(report) + " " +
                keptAside(*report.damagedKeptAs)};
  }
  std::string text =
      "The file that holds your plans was damaged, and no backup copy of it could be read. " +
      keptAside(*report.damagedKeptAs);
  // Left out both when nothing was moved in and when the move found no plans, so the text does not
  // speak of "0 plans".
  if (report.movedIn && *report.movedIn > 0) {
    text += " The " + plansText(*report.movedIn) +
            " of the previous version of VUO were copied in again, as they were when you "
            "updated.";
  }
  return {"Your plans could not be read", text};
}

// Nothing was moved or written: once the cause is mended, the file holds the newest plans.
HostMessage unopenable(const StartReport& report) {
  std::string text = "VUO cannot open the file that holds your plans: " + *report.unopenable +
                     ". Nothing in it was changed.";
  // Here restoredFrom names a copy that is only shown: showNewestGood sets it without writing a
  // database, hence the words about changes not being saved.
  if (report.restoredFrom) {
    text += " Shown instead are the plans of the copy made on " +
            whenText(report.restoredFrom->madeMs) + ", " + plansNamed(report.restoredPlans) +
            ". Changes to them are not saved, but each plan can be exported.";
  } else {
    text += " No copy of them could be read either.";
  }
  text +=
      " Once the cause is mended, start VUO again to see your plans; if the file is gone for "
      "good, Restore\u2026 puts a copy into a new one.";
  return {"Your plans could not be opened", text};
}

// The plain words go in the brackets and the technical detail at the end. Needs moveInProblem.
HostMessage previousVersionUnread(const StartReport& report) {
  return {"The plans of the previous version could not be read",
          "VUO could not read the plans that its previous version kept (" +
              report.moveInProblem->message +
              "). Nothing was changed in them: " + report.moveInProblem->detail};
}

}  // namespace

std::vector<HostMessage> startMessages(const StartReport& report) {
  std::vector<HostMessage> messages;
  // Must come first: an unopenable file may have restoredFrom set as well, and the next branch
  // would then claim that the copy was restored.
  if (report.unopenable) {
    messages.push_back(unopenable(report));
  } else if (report.restoredFrom) {
    messages.push_back(restored(report));
  } else if (report.damagedKeptAs) {
    messages.push_back(nothingRestored(report));
  }
  // Independent of the plan file, so this can be the only message or follow one of those above.
  if (report.moveInProblem) messages.push_back(previousVersionUnread(report));
  return messages;
}

}  // namespace vuo::db
