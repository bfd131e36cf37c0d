// A plan's parameters, as the setup panel edits them. All amounts are per day.
#pragma once

#include <string>

#include "ports/clock.hpp"

namespace vuo {

// The two values of Setup::cutMethod.
inline constexpr const char* kPercentMethod = "percent";
inline constexpr const char* kAmountMethod = "amount";

struct Setup {
  double initialActiveDose = 7.5;  // mg of active ingredient per day
  double initialPillWeight = 200;  // mg of pills, crumbs or powder per day
  double initialLiquidMl = 300;    // ml of liquid holding the daily amount
  double initialDosesPerDay = 2;   // whole number, at least 1
  std::string startDate;           // YYYY-MM-DD: the date of step 1
  double jumpDose = 0.5;           // mg per day at or below which the drug is stopped
  double defaultInterval = 14;     // days between cuts, whole number, at least 1
  double defaultRate = 5;          // percent cut per step
  bool useLiquidMethod = true;     // show the liquid columns
  bool showDryTaper = true;        // show the dry-weight columns
  std::string dateFormat = "ordinal";
  // The user's measuring tools, 0 when not set: the smallest step the scale
  // shows and the smallest graduation of the syringe or measure.
  double scaleResolutionMg = 0;
  double liquidResolutionMl = 0;
  // The syringe's size in ml, 0 when not set: how many draws the liquid to
  // remove takes.
  double syringeSizeMl = 0;
  // How each step cuts: "percent" of the step before, or a fixed "amount"
  // of cutAmountMg; with dailySteps, each interval's cut is spread over one
  // step a day.
  std::string cutMethod = kPercentMethod;
  double cutAmountMg = 0.5;
  bool dailySteps = false;
  // The tablets on hand: their strengths in mg ("2, 0.5", largest first;
  // empty when not set) and the pieces they are split into (1 whole, 2
  // halves, 4 quarters).
  std::string tabletStrengthsMg;
  double tabletSplits = 1;
  // The times of the day's doses ("08:00, 20:00"; empty when not set).
  std::string doseTimes;

  bool operator==(const Setup&) const = default;
};

// The defaults, with today's local date as the start date.
Setup getDefaultSetup(const Clock& clock);

}  // namespace vuo
