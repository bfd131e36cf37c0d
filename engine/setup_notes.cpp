/*
 * Checks a setup for values that make little sense in a plan and words a remark for each doubtful
 * field. `setupNotes` walks the field table and asks `noteOn` about each name; the first check
 * that applies supplies the text, and an empty text adds nothing. Some checks read other fields
 * too, so a remark may appear or vanish when another value changes.
 */
#include "setup_notes.hpp"

#include "cut_method.hpp"
#include "number_format.hpp"
#include "setup_lists.hpp"

namespace vuo {
namespace {

constexpr double kLongestInterval = 365;
constexpr int kFarYears = 10;

// The note of one field, empty when its value is plausible.
std::string noteOn(std::string_view field, const Setup& setup, CalendarDay today) {
  if (field == "initialActiveDose" && setup.initialActiveDose <= 0) {
    return "0 mg or less \u2014 enter the daily amount you take now";
  }
  if (field == "initialPillWeight" && setup.showDryTaper && setup.initialPillWeight <= 0) {
    return "0 mg or less \u2014 enter what your pills weigh in a day";
  }
  if (field == "initialLiquidMl" && setup.useLiquidMethod && setup.initialLiquidMl <= 0) {
    return "0 ml or less \u2014 enter the liquid you prepare a day, or hide the liquid columns";
  }
  // The percentage and the amount are each judged only while their method is in use, so a leftover
  // value of the other one stays silent.
  if (field == "defaultRate" && !cutsByAmount(setup)) {
    if (setup.defaultRate == 0)
      return "A 0% cut never lowers the dose \u2014 enter a cut, such as 5";
    if (setup.defaultRate < 0) {
      return "Below 0, each step raises the dose \u2014 enter a cut above 0, such as 5";
    }
    if (setup.defaultRate >= 100) {
      return "100% or more ends the plan at once \u2014 enter a smaller cut, such as 5";
    }
  }
  if (field == "cutAmountMg" && cutsByAmount(setup)) {
    if (setup.cutAmountMg == 0) {
      return "A cut of 0 mg never lowers the dose \u2014 enter a cut, such as 0.5";
    }
    if (setup.cutAmountMg < 0) {
      return "Below 0, each step raises the dose \u2014 enter a cut above 0, such as 0.5";
    }
    // With a starting amount of 0 or less this would hold for any positive step, so that case is
    // left to the starting amount's own note. From 4 mg, a step of 4 mg or more is noted.
    if (setup.initialActiveDose > 0 && amountPerStep(setup) >= setup.initialActiveDose) {
      return "Not below the daily amount, so the plan ends at its first step \u2014 enter a "
             "smaller cut";
    }
  }
  if (field == "doseTimes" && !setup.doseTimes.empty()) {
    // Counts distinct times, since `minutesOf` drops repeats and items that do not read: "8:00,
    // 8:00" counts as one.
    const double times = static_cast<double>(minutesOf(setup.doseTimes).size());
    if (times != setup.initialDosesPerDay) {
      return numberText(times) + (times == 1 ? " time for " : " times for ") +
             numberText(setup.initialDosesPerDay) +
             (setup.initialDosesPerDay == 1 ? " dose" : " doses") +
             " a day \u2014 give one time for each dose";
    }
  }
  // Said once: with no starting amount the amount's own note tells what to do.
  if (field == "jumpDose" && setup.initialActiveDose > 0 &&
      setup.jumpDose >= setup.initialActiveDose) {
    return "Not below the daily amount, so the plan has no steps \u2014 enter a lower jump dose";
  }
  // 365 days pass; 366 are noted.
  if (field == "defaultInterval" && setup.defaultInterval > kLongestInterval) {
    return "More than a year between cuts \u2014 check the number of days";
  }
  if (field == "startDate") {
    const MaybeDay start = readIsoText(setup.startDate);
    const CalendarDay earliest{today.year - kFarYears, today.month, today.day};
    const CalendarDay latest{today.year + kFarYears, today.month, today.day};
    // A date that does not read gets no note here, and exactly ten years either way still passes.
    if (start && (*start < earliest || latest < *start)) {
      return "More than 10 years from today \u2014 check the year";
    }
  }
  return "";
}

}  // namespace

std::vector<SetupNote> setupNotes(const Setup& setup, CalendarDay today) {
  std::vector<SetupNote> notes;
  // Taken by reference because the note keeps the entry's address; the address of a loop copy
  // would dangle.
  for (const SetupFieldRule& field : kSetupFields) {
    std::string text = noteOn(field.name, setup, today);
    if (!text.empty()) notes.push_back({&field, std::move(text)});
  }
  return notes;
}

}  // namespace vuo
