#include "amount_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "number_format.hpp"

namespace vuo {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

// Amounts from here up are written by fixedText alone: a figure of theirs
// has two significant digits at any number of decimals, and 10^15 × 10^4
// still fits the integers below.
constexpr double kLargeAmount = 1e15;

// Whether a figure of the value can be worked out with integers.
bool small(double value, int decimals) {
  return std::fabs(value) < kLargeAmount && decimals >= 0 && decimals <= kMaxAmountDecimals;
}

// A figure as an integer: |value| × 10^decimals rounded half up, as toFixed
// rounds the exact binary value m / 2^shift (shift is at least 3 for small()
// values, which these are); below 2^-67 every figure is 0.
std::uint64_t scaledFigure(double value, int decimals) {
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);
  const int shift = 53 - exponent;
  if (shift > 120) return 0;
  __extension__ using Wide = unsigned __int128;
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const Wide scaled = static_cast<Wide>(m) * kPowersOfTen[decimals];
  Wide rounded = scaled >> shift;
  if (scaled - (rounded << shift) >= (static_cast<Wide>(1) << (shift - 1))) ++rounded;
  return static_cast<std::uint64_t>(rounded);
}

int mostDecimals(int minDecimals) {
  return std::max(minDecimals, kMaxAmountDecimals);
}

// The fewest decimals, from minDecimals to mostDecimals, that give a finite
// value two significant digits (a figure of at least 10 in units of the last
// decimal); minDecimals when even the most give none. More decimals never
// give fewer digits, so the search starts where the value's magnitude says
// and moves a step or two.
int amountDecimals(double value, int minDecimals) {
  const int most = mostDecimals(minDecimals);
  if (!small(value, most)) return minDecimals;
  const auto enough = [&](int decimals) { return scaledFigure(value, decimals) >= 10; };
  const double magnitude = value == 0 ? 0 : std::floor(std::log10(std::fabs(value)));
  int decimals = static_cast<int>(std::clamp(1 - magnitude, double(minDecimals), double(most)));
  if (enough(decimals)) {
    while (decimals > minDecimals && enough(decimals - 1)) --decimals;
    return decimals;
  }
  while (decimals < most && !enough(decimals)) ++decimals;
  // Below what the most decimals show (an amount past any scale's reach, or
  // the rounding noise of a difference that is 0): the column's own form.
  return scaledFigure(value, decimals) == 0 ? minDecimals : decimals;
}

// Whether two small() values written with their decimals read as the same
// number: "15" and "15.0" do, and so do "-0.00" and "0.00".
bool sameFigure(double a, int decimalsA, double b, int decimalsB) {
  const int shared = std::max(decimalsA, decimalsB);
  const std::uint64_t figureA = scaledFigure(a, decimalsA) * kPowersOfTen[shared - decimalsA];
  const std::uint64_t figureB = scaledFigure(b, decimalsB) * kPowersOfTen[shared - decimalsB];
  return figureA == figureB && (figureA == 0 || (a < 0) == (b < 0));
}

}  // namespace

std::string figureText(double value, int decimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  if (!small(value, decimals)) return fixedText(value, decimals);
  std::string digits = std::to_string(scaledFigure(value, decimals));
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  if (value < 0) digits.insert(0, 1, '-');
  return digits;
}

std::string amountText(double value, int minDecimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  return figureText(value, amountDecimals(value, minDecimals));
}

std::vector<std::string> amountColumn(const std::vector<double>& values, int minDecimals) {
  const std::size_t count = values.size();
  const int most = mostDecimals(minDecimals);
  std::vector<int> decimals(count, minDecimals);
  const auto comparable = [&](std::size_t i) {
    return std::isfinite(values[i]) && small(values[i], most);
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) continue;
    decimals[i] = amountDecimals(values[i], minDecimals);
    if (i == 0 || !comparable(i - 1) || !comparable(i) || values[i - 1] == values[i] ||
        !sameFigure(values[i - 1], decimals[i - 1], values[i], decimals[i])) {
      continue;
    }
    int shared = std::max(decimals[i - 1], decimals[i]);
    while (shared < most && sameFigure(values[i - 1], shared, values[i], shared)) ++shared;
    // Closer than the most decimals show: no figure can tell them apart.
    if (sameFigure(values[i - 1], shared, values[i], shared)) continue;
    decimals[i - 1] = std::max(decimals[i - 1], shared);
    decimals[i] = std::max(decimals[i], shared);
  }
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.push_back(figureText(values[i], decimals[i]));
  return texts;
}

}  // namespace vuo
