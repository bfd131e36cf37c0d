/*
 * Works out how fast each step cuts, grades it and words the grade. In stepPaces the days a row is
 * held feed pacePer14Days, and its result feeds paceCheck; paceNote later takes that pace and
 * grade together.
 */
#include "pace.hpp"

#include <cmath>

#include "amount_text.hpp"
#include "cut_method.hpp"
#include "derived.hpp"
#include "number_reading.hpp"

namespace vuo {

std::optional<double> pacePer14Days(double previous, double amount, double days) {
  if (!(previous > 0) || !(days > 0) || !std::isfinite(previous) || !std::isfinite(amount) ||
      !std::isfinite(days) || amount < 0) {
    return std::nullopt;
  }
  // Compounds the cut to 14 days instead of scaling it: 10 to 9 over 7 days is 0.9 squared, 0.81,
  // so a pace of 19, not 20. An amount of 0 gives 100.
  const double pace = 100 * (1 - std::pow(amount / previous, kPaceDays / days));
  return std::isfinite(pace) ? std::optional<double>(pace) : std::nullopt;
}

std::string paceFigure(double pacePercent) {
  return figureText(pacePercent, 1);
}

// A pace of 10.04 reads "10.0" and is Ok, 10.06 reads "10.1" and is Fast.
PaceCheck paceCheck(double pacePercent) {
  // Judged as the figure reads: a pace shown as 10.0 % is within 10 %.
  const double shown = readDecimal(paceFigure(pacePercent)).value_or(pacePercent);
  if (shown > kVeryFastPacePercent) return PaceCheck::VeryFast;
  if (shown > kFastPacePercent) return PaceCheck::Fast;
  return PaceCheck::Ok;
}

std::string paceNote(std::optional<double> pacePercent, std::optional<PaceCheck> check) {
  if (!pacePercent || !check || *check == PaceCheck::Ok) return "";
  const std::string pace = paceFigure(*pacePercent) + "% per 14 days";
  if (*check == PaceCheck::VeryFast) {
    return pace + ": very fast. Guidance advises typically no more than 25% every 2 weeks.";
  }
  return pace + ": fast. Guidance advises starting with 5 to 10% every 2 to 4 weeks.";
}

std::vector<StepPace> stepPaces(const Rows& rows, const Setup& setup) {
  std::vector<StepPace> out(rows.size());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The Initial row keeps both fields empty, as it has no cut to judge.
    if (rows[i].isInitial) continue;
    const double days =
        i + 1 < rows.size() ? daysBetweenDates(rows[i].date, rows[i + 1].date) : stepDays(setup);
    out[i].pacePer14Days = pacePer14Days(rows[i - 1].dose, rows[i].dose, days);
    if (out[i].pacePer14Days) out[i].check = paceCheck(*out[i].pacePer14Days);
  }
  return out;
}

}  // namespace vuo
