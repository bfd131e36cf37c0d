#include "amount_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "number_format.hpp"

namespace vuo {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

__extension__ using Wide = unsigned __int128;
__extension__ using SignedWide = __int128;

// Amounts from here up are written by fixedText alone: a figure of theirs
// has two significant digits at any number of decimals, and 10^15 × 10^4
// still fits the integers below.
constexpr double kLargeAmount = 1e15;

// Whether a figure of the value can be worked out with integers.
bool small(double value, int decimals) {
  return std::fabs(value) < kLargeAmount && decimals >= 0 && decimals <= kMaxAmountDecimals;
}

// 2^n for -1022 <= n <= 1023, made from its bits: a product with it is exact.
double twoToThe(int n) {
  const std::uint64_t bits = static_cast<std::uint64_t>(1023 + n) << 52;
  double power;
  std::memcpy(&power, &bits, sizeof power);
  return power;
}

// Whether `gap`, the distance of the exact value below the next half (both
// scaled by 2^shift, in units of the last decimal), is rounding noise.
template <class Integer>
bool noiseBelowHalf(Integer gap, Integer scaled, int shift) {
  const double unit = twoToThe(-shift);
  return static_cast<double>(gap) * unit <= decimalNoise(static_cast<double>(scaled) * unit);
}

// |value| × 10^decimals as the integer `scaled` / 2^shift, rounded half up
// (or up from just below a half, within the noise).
template <class Integer>
std::uint64_t roundedFigure(Integer scaled, int shift) {
  Integer rounded = scaled >> shift;
  const Integer remainder = scaled - (rounded << shift);
  const Integer half = static_cast<Integer>(1) << (shift - 1);
  if (remainder >= half || noiseBelowHalf(half - remainder, scaled, shift)) ++rounded;
  return static_cast<std::uint64_t>(rounded);
}

// A figure as an integer: |value| × 10^decimals rounded half up, the exact
// binary value m / 2^shift (m below 2^53, read from the double's bits) taken
// as its decimal (shift is at least 3 for small() values, which these are);
// below 2^-67 every figure is 0. Up to three decimals of a value from 2^-11
// up, the product fits 64 bits, which is all a long plan's figures need:
// every edit writes thousands of them.
std::uint64_t scaledFigure(double value, int decimals) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) return 0;  // 0, or below the normal doubles
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;
  if (shift > 120) return 0;
  if (decimals <= 3 && shift < 64) return roundedFigure(m * kPowersOfTen[decimals], shift);
  return roundedFigure(static_cast<Wide>(m) * kPowersOfTen[decimals], shift);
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

// The figure of a small() value written with `decimals`, in units of
// `shared` decimals (at least as many), with its sign: "15" and "15.0" are
// the same figure, and so are "-0.00" and "0.00".
SignedWide signedFigure(double value, int decimals, int shared) {
  const auto figure =
      static_cast<SignedWide>(scaledFigure(value, decimals)) * kPowersOfTen[shared - decimals];
  return value < 0 ? -figure : figure;
}

// Whether two different small() values, written with their decimals, read
// in the order of the values: a falling amount reads lower, a rising one
// higher, and neither reads as the other.
bool readInOrder(double a, int decimalsA, double b, int decimalsB) {
  const int shared = std::max(decimalsA, decimalsB);
  const SignedWide figureA = signedFigure(a, decimalsA, shared);
  const SignedWide figureB = signedFigure(b, decimalsB, shared);
  return a > b ? figureA > figureB : figureA < figureB;
}

// The decimals of a column as amountColumn describes them; every step only
// raises some, so the loop ends once no rule raises any. Each value's figure
// at its present decimals is kept, so that the rounds compare neighbours
// without working their figures out again.
class ColumnDecimals {
 public:
  ColumnDecimals(const std::vector<double>& values, int minDecimals)
      : values_(values),
        most_(mostDecimals(minDecimals)),
        decimals_(values.size(), minDecimals),
        figures_(values.size(), 0) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (std::isfinite(values[i])) decimals_[i] = amountDecimals(values[i], minDecimals);
      if (comparable(i)) figures_[i] = scaledFigure(values[i], decimals_[i]);
    }
    // Both passes run each round, until neither changes a figure.
    for (bool changed = true; changed;) {
      const bool carried = carryAlongRuns();
      const bool ordered = orderNeighbours();
      changed = carried || ordered;
    }
  }

  const std::vector<int>& decimals() const { return decimals_; }

 private:
  bool comparable(std::size_t i) const {
    return std::isfinite(values_[i]) && small(values_[i], most_);
  }
  bool pair(std::size_t i) const { return comparable(i - 1) && comparable(i); }

  bool raise(std::size_t i, int decimals) {
    if (decimals_[i] >= decimals) return false;
    decimals_[i] = decimals;
    if (comparable(i)) figures_[i] = scaledFigure(values_[i], decimals);
    return true;
  }

  // The pair before `i` and `i`, written with their decimals, read in the
  // order of their values (as readInOrder, from the kept figures).
  bool readsInOrder(std::size_t i) const {
    const int shared = std::max(decimals_[i - 1], decimals_[i]);
    const auto figure = [&](std::size_t at) {
      const auto f = static_cast<SignedWide>(figures_[at]) * kPowersOfTen[shared - decimals_[at]];
      return values_[at] < 0 ? -f : f;
    };
    return values_[i - 1] > values_[i] ? figure(i - 1) > figure(i) : figure(i - 1) < figure(i);
  }

  // A falling (or held) amount keeps the decimals of the one before it; a
  // rising one passes its decimals back to the one before.
  bool carryAlongRuns() {
    bool raised = false;
    const std::size_t count = values_.size();
    for (std::size_t i = 1; i < count; ++i) {
      if (pair(i) && values_[i] <= values_[i - 1]) raised |= raise(i, decimals_[i - 1]);
    }
    for (std::size_t i = count; i-- > 1;) {
      if (pair(i) && values_[i] >= values_[i - 1]) raised |= raise(i - 1, decimals_[i]);
    }
    return raised;
  }

  // Two neighbours that read the same or out of order are both written with
  // as many decimals as tell them apart; where none can, with the same
  // decimals, so they at least read alike and not in the wrong order.
  bool orderPair(std::size_t i) {
    const double a = values_[i - 1];
    const double b = values_[i];
    if (!pair(i) || a == b || readsInOrder(i)) return false;
    int shared = std::max(decimals_[i - 1], decimals_[i]);
    while (shared < most_ && !readInOrder(a, shared, b, shared)) ++shared;
    if (!readInOrder(a, shared, b, shared)) shared = std::max(decimals_[i - 1], decimals_[i]);
    const bool before = raise(i - 1, shared);
    const bool after = raise(i, shared);
    return before || after;
  }

  // Backwards, then forwards: a raise moves the change of decimals to the
  // next pair in the direction the run's decimals grow.
  bool orderNeighbours() {
    bool raised = false;
    const std::size_t count = values_.size();
    for (std::size_t i = count; i-- > 1;) raised |= orderPair(i);
    for (std::size_t i = 1; i < count; ++i) raised |= orderPair(i);
    return raised;
  }

  const std::vector<double>& values_;
  int most_;
  std::vector<int> decimals_;
  std::vector<std::uint64_t> figures_;
};

}  // namespace

double decimalNoise(double units) {
  constexpr double kShare = 1e-9;
  constexpr double kMostUnits = 1e6;
  return kShare * std::clamp(std::fabs(units), 1.0, kMostUnits);
}

std::string figureText(double value, int decimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  if (!small(value, decimals)) return fixedText(value, decimals);
  const std::uint64_t figure = scaledFigure(value, decimals);
  std::string digits = std::to_string(figure);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  // A figure of 0 is not negative, however small the value below 0.
  if (value < 0 && figure != 0) digits.insert(0, 1, '-');
  return digits;
}

std::string amountText(double value, int minDecimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  return figureText(value, amountDecimals(value, minDecimals));
}

std::vector<std::string> amountColumn(const std::vector<double>& values, int minDecimals) {
  const std::vector<int> decimals = ColumnDecimals(values, minDecimals).decimals();
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    texts.push_back(figureText(values[i], decimals[i]));
  }
  return texts;
}

std::string cutFigure(double percent) {
  if (!std::isfinite(percent)) return std::string(kNotAvailable);
  const int decimals = amountDecimals(percent, 1);
  if (percent != 0 && small(percent, decimals) && scaledFigure(percent, decimals) == 0) {
    return percent > 0 ? "<0.0001" : ">-0.0001";
  }
  std::string text = figureText(percent, decimals);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  while (text.size() > point + 2 && text.back() == '0') text.pop_back();
  return text;
}

bool readsAs(double amount, std::string_view figure) {
  if (figure.empty() || figure == kNotAvailable) return false;
  const std::size_t point = figure.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(figure.size() - point - 1);
  return figureText(amount, decimals) == figure;
}

}  // namespace vuo
