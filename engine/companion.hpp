// What the check-ins suggest for the plan, and the two edits the user may
// then make: hold the current step longer, or continue from the amount
// actually taken. Nothing here changes a plan by itself; the interface
// offers each edit and the user presses it. An offer once used waits for
// what it saw to happen again after that day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_day.hpp"
#include "check_in.hpp"
#include "plan_day.hpp"
#include "row.hpp"
#include "setup.hpp"
#include "shown_values.hpp"

namespace vuo {

inline constexpr int kAverageDays = 7;
// Ratings a 7-day window needs before its average means something.
inline constexpr int kRatingsForAverage = 3;
// Points a symptom's recent average must rise above its average before the
// step for the hold to be offered.
inline constexpr double kSymptomRisePoints = 2;
// Days in a row a different amount must have been taken.
inline constexpr int kDaysOfOtherAmount = 3;
inline constexpr double kMaxHoldDays = 365;

// A symptom's ratings on some days: their sum and count, so averages are
// compared exactly (10/7 and 24/7 are 2 apart, not 1.9999999999999998).
struct RatingSum {
  double sum = 0;
  int count = 0;
  double average() const { return sum / count; }
};
RatingSum ratingSum(const CheckIns& checkIns, const std::string& symptom, CalendarDay from,
                    CalendarDay to);

// The mean of a symptom's ratings on the days from `from` to `to`, both
// included; none with fewer than kRatingsForAverage ratings.
std::optional<double> averageRating(const CheckIns& checkIns, const std::string& symptom,
                                    CalendarDay from, CalendarDay to);

// Every symptom whose 7-day average up to `today` stands at least
// kSymptomRisePoints above its average in the 7 days before the current
// step began, the largest rise first; none before the first cut. After the
// hold was used in this step, only the ratings after that day count.
struct SymptomRise {
  std::string symptom;
  double recentAverage = 0;
  double beforeAverage = 0;
};
std::vector<SymptomRise> symptomRises(const CheckIns& checkIns, const Rows& rows,
                                      CalendarDay today);

// The table's figure of the plan's daily amount on the day `where` names:
// "6.77"; "0" after the end; empty without rows.
std::string plannedFigure(const PlanDay& where, const std::vector<ShownRow>& shown);

// Whether an amount taken is the plan's amount for the day `where` names:
// it reads as the table's figure (`figure`, plannedFigure's), so a dose
// typed as the table shows it is the plan's; after the end, when nothing
// is planned, only nothing is.
bool takenAsPlanned(double takenMg, const PlanDay& where, std::string_view figure);

// The amounts taken on each of the last kDaysOfOtherAmount days (up to
// today, or up to yesterday while today has no check-in), oldest first,
// when on none of them it was the plan's amount (takenAsPlanned, by
// `shown`, the table's rows); none otherwise. After a continue, only the
// days after it count.
struct TakenDay {
  CalendarDay day;
  double takenMg = 0;
  std::string plannedFigure;  // the table's figure of the plan's amount
};
std::vector<TakenDay> otherAmountsTaken(const CheckIns& checkIns, const Rows& rows,
                                        const std::vector<ShownRow>& shown, CalendarDay today);

// The row at `position` held `days` days longer: every row after it moves
// that much later. None unless days is a whole number from 1 to
// kMaxHoldDays and a later row exists.
std::optional<Rows> holdRow(const Rows& rows, std::size_t position, double days);

// The step in effect on `today` held longer (before the first cut, the
// whole plan moves).
std::optional<Rows> holdStep(const Rows& rows, CalendarDay today, double days);

// The rows after the one in effect on `today` replaced: a step of
// `amountMg` on today (the current step's own amount when it began today),
// then the plan's cut every interval until the jump dose. None before the
// first cut, or for an amount that is not finite or below 0.
std::optional<Rows> continueFrom(const Setup& setup, const Rows& rows, CalendarDay today,
                                 double amountMg);

}  // namespace vuo
