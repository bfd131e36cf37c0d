// What the check-ins suggest for the plan, and the two edits the user may
// then make: hold the current step longer, or continue from the amount
// actually taken. Nothing here changes a plan by itself; the interface
// offers each edit and the user presses it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar_day.hpp"
#include "check_in.hpp"
#include "row.hpp"
#include "setup.hpp"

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

// The mean of a symptom's ratings on the days from `from` to `to`, both
// included; none with fewer than kRatingsForAverage ratings.
std::optional<double> averageRating(const CheckIns& checkIns, const std::string& symptom,
                                    CalendarDay from, CalendarDay to);

// The symptom whose 7-day average up to `today` stands at least
// kSymptomRisePoints above its average in the 7 days before the current
// step began (the largest such rise); none before the first cut.
struct SymptomRise {
  std::string symptom;
  double recentAverage = 0;
  double beforeAverage = 0;
};
std::optional<SymptomRise> symptomRise(const CheckIns& checkIns, const Rows& rows,
                                       CalendarDay today);

// The amount taken on each of the last kDaysOfOtherAmount days (up to today,
// or up to yesterday while today has no check-in) when it differed from the
// plan's on every one of them: the latest of them.
std::optional<double> otherAmountTaken(const CheckIns& checkIns, const Rows& rows,
                                       CalendarDay today);

// Every row after the one in effect on `today` moves `days` days later.
// None unless days is a whole number from 1 to kMaxHoldDays and a later row
// exists.
std::optional<Rows> holdStep(const Rows& rows, CalendarDay today, double days);

// The rows after the one in effect on `today` replaced: a step of
// `amountMg` on today (the current step's own amount when it began today),
// then the plan's cut every interval until the jump dose. None before the
// first cut, or for an amount that is not finite or below 0.
std::optional<Rows> continueFrom(const Setup& setup, const Rows& rows, CalendarDay today,
                                 double amountMg);

}  // namespace vuo
