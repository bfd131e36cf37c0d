// A plan's parameters, as the setup panel edits them. All amounts are per day.
#pragma once

#include <string>

#include "ports/clock.hpp"

namespace vuo {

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

  bool operator==(const Setup&) const = default;
};

// The defaults, with today's local date as the start date.
Setup getDefaultSetup(const Clock& clock);

}  // namespace vuo
