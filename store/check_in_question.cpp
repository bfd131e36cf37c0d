/*
 * Works out whether a typed amount taken needs a question before it is saved, and words that
 * question. The day is placed in the plan first, then the checks run in order: after the end, over
 * the ratio, under its inverse, above the starting amount. The first match gives the text; an
 * empty string means there is nothing to ask.
 */
#include "check_in_question.hpp"

#include "engine/amount_text.hpp"
#include "engine/date_format.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/plan_day.hpp"

namespace vuo {
namespace {

constexpr std::string_view kAsk = " \u2014 save it as taken?";

// 10, 2.5: one decimal at most, none where it is 0.
std::string timesText(double ratio) {
  // Reading the rounded figure back as a number drops a trailing zero: 10.04 becomes 10.0 and then
  // 10.
  return numberText(readDecimal(figureText(ratio, 1)).value_or(ratio));
}

}  // namespace

std::string takenAmountQuestion(const Rows& rows, const std::vector<ShownRow>& shown,
                                std::string_view dateFormat, CalendarDay day, CalendarDay today,
                                double takenMg) {
  if (rows.empty() || shown.empty()) return "";
  const PlanDay where = planDay(rows, day);
  const std::string taken = numberText(takenMg) + " mg";
  const std::string whose = day == today ? "today's planned " : "the planned ";
  const std::string of = day == today ? "" : " of " + formatDateDisplay(day, dateFormat);
  if (where.place == PlanDayPlace::AfterEnd) {
    if (takenMg == 0) return "";
    return taken + " after the plan's end on " + shown[where.position].date +
           ", where nothing is planned" + std::string(kAsk);
  }
  const double planned = rows[where.position].dose;
  const std::string plannedText = shown[where.position].dose + " mg";
  // Strict, so exactly twice the plan raises no ratio question; planned > 0 also keeps the
  // division below from dividing by zero.
  if (planned > 0 && takenMg > kSlipRatio * planned) {
    return taken + " is " + timesText(takenMg / planned) + " times " + whose + plannedText + of +
           std::string(kAsk);
  }
  if (planned > 0 && takenMg < planned / kSlipRatio) {
    return taken + " is " + figureText(takenMg / planned * 100, 0) + "% of " + whose + plannedText +
           of + std::string(kAsk);
  }
  // Catches what the ratio lets through: with a start of 10 mg and 8 mg planned, 12 mg is under
  // twice the plan but above the start.
  if (takenMg > rows.front().dose) {
    return taken + " is more than the plan's starting amount of " + shown.front().dose + " mg" +
           std::string(kAsk);
  }
  return "";
}

}  // namespace vuo
