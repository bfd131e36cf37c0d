/*
 * Rates a schedule's steps by comparing the amounts of neighbouring rows, scaling the cut to 14
 * days and sorting the result by two limits.
 */
#include "pace.hpp"

#include <cmath>

#include "derived.hpp"

namespace vuo {

std::optional<double> pacePer14Days(double previous, double amount, double days) {
  if (!(previous > 0) || !(days > 0) || !std::isfinite(previous) || !std::isfinite(amount) ||
      !std::isfinite(days) || amount < 0) {
    return std::nullopt;
  }
  // From 100 to 90 held for 7 days: 0.9^(14/7) = 0.81, a pace of 19 %. A steep increase over few
  // days can overflow, hence the check below.
  const double pace = 100 * (1 - std::pow(amount / previous, kPaceDays / days));
  return std::isfinite(pace) ? std::optional<double>(pace) : std::nullopt;
}

namespace {

// A cut of exactly 10 % computes as 10.000000000000009 % in binary floating
// point; a limit is passed only by more than that noise.
constexpr double kPaceNoise = 1e-9;

bool above(double pacePercent, double limit) {
  return pacePercent > limit + kPaceNoise;
}

}  // namespace

PaceCheck paceCheck(double pacePercent) {
  // The higher limit is tested first, since a pace above 25 also passes 10.
  if (above(pacePercent, kVeryFastPacePercent)) return PaceCheck::VeryFast;
  if (above(pacePercent, kFastPacePercent)) return PaceCheck::Fast;
  return PaceCheck::Ok;
}

std::vector<StepPace> stepPaces(const Rows& rows, const Setup& setup) {
  std::vector<StepPace> out(rows.size());
  // Row 0 has no earlier amount to compare with, so its entry stays empty.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].isInitial) continue;
    const double days = i + 1 < rows.size() ? daysBetweenDates(rows[i].date, rows[i + 1].date)
                                            : setup.defaultInterval;
    out[i].pacePer14Days = pacePer14Days(rows[i - 1].dose, rows[i].dose, days);
    if (out[i].pacePer14Days) out[i].check = paceCheck(*out[i].pacePer14Days);
  }
  return out;
}

}  // namespace vuo
