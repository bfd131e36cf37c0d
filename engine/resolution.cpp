#include "resolution.hpp"

#include <algorithm>
#include <cmath>

#include "amount_text.hpp"
#include "derived.hpp"

namespace vuo {
namespace {

constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2^53
constexpr int kMostDecimalPlaces = 15;

}  // namespace

Resolution::Resolution(double step) : step_(std::isfinite(step) && step > 0 ? step : 0) {
  if (!isSet()) return;
  double denominator = 1;
  for (int places = 0; places <= kMostDecimalPlaces; ++places, denominator *= 10) {
    // The step is the decimal `whole` / 10^places exactly when that quotient,
    // of two exact numbers, rounds to it, as reading the decimal would.
    const double whole = std::round(step_ * denominator);
    if (whole >= 1 && whole < kExactWholeNumbers && whole / denominator == step_) {
      stepNumerator_ = whole;
      stepDenominator_ = denominator;
      return;
    }
  }
}

double Resolution::inSteps(double amount) const {
  const double steps = amount / step_;
  const double half = std::round(steps * 2) / 2;
  return std::abs(steps - half) <= decimalNoise(steps) ? half : steps;
}

std::optional<double> Resolution::readingOf(double amount) const {
  if (!isSet() || !std::isfinite(amount)) return std::nullopt;
  const double steps = inSteps(amount);
  if (!std::isfinite(steps)) return std::nullopt;
  return roundHalfUp(steps);
}

double Resolution::multiple(double steps) const {
  // A whole number over a power of ten, both exact, divides to the double
  // nearest the decimal.
  const double numerator = steps * stepNumerator_;
  if (stepDenominator_ > 0 && std::abs(numerator) < kExactWholeNumbers) {
    return numerator / stepDenominator_;
  }
  return steps * step_;
}

std::optional<double> Resolution::nearestMultiple(double amount) const {
  const std::optional<double> reading = readingOf(amount);
  if (!reading) return std::nullopt;
  const double value = multiple(*reading);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace vuo
