#include "amount_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "js_number.hpp"

namespace vuo {

// The exact binary value is m / 2^shift; scaled by 10^decimals it is rounded
// half up, as toFixed rounds, in integers wide enough for every double from
// 2^-67 to 2^53 at four decimals. Others go to fixedText.
std::string figureText(double value, int decimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  static constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);
  const int shift = 53 - exponent;
  if (decimals < 0 || decimals > kMaxAmountDecimals || shift <= 0 || shift > 120) {
    return fixedText(value, decimals);
  }
  __extension__ using Wide = unsigned __int128;
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const Wide scaled = static_cast<Wide>(m) * kPowersOfTen[decimals];
  Wide rounded = scaled >> shift;
  if (scaled - (rounded << shift) >= (static_cast<Wide>(1) << (shift - 1))) ++rounded;
  if (rounded > UINT64_MAX) return fixedText(value, decimals);
  std::string digits = std::to_string(static_cast<std::uint64_t>(rounded));
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return value < 0 ? "-" + digits : digits;
}

namespace {

int significantDigits(std::string_view text) {
  int count = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    if (count > 0 || c != '0') ++count;
  }
  return count;
}

int mostDecimals(int minDecimals) {
  return std::max(minDecimals, kMaxAmountDecimals);
}

// The fewest decimals, from minDecimals to mostDecimals, that give a finite
// value two significant digits; minDecimals when even the most give none.
// More decimals never give fewer digits, so the search starts where the
// value's magnitude says and moves a step or two: each try writes the
// value's exact expansion, which is not cheap for thousands of rows.
int amountDecimals(double value, int minDecimals) {
  const int most = mostDecimals(minDecimals);
  const auto enough = [&](int decimals) {
    return significantDigits(figureText(value, decimals)) >= 2;
  };
  const double magnitude = value == 0 ? 0 : std::floor(std::log10(std::fabs(value)));
  int decimals = static_cast<int>(std::clamp(1 - magnitude, double(minDecimals), double(most)));
  if (enough(decimals)) {
    while (decimals > minDecimals && enough(decimals - 1)) --decimals;
    return decimals;
  }
  while (decimals < most && !enough(decimals)) ++decimals;
  // Below what the most decimals show (an amount past any scale's reach, or
  // the rounding noise of a difference that is 0): the column's own form.
  return significantDigits(figureText(value, decimals)) == 0 ? minDecimals : decimals;
}

// Whether two figures read as the same number: "15" and "15.0" do.
bool sameFigure(std::string_view a, std::string_view b) {
  const auto plain = [](std::string_view text) {
    if (text.find('.') == std::string_view::npos) return text;
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    return text;
  };
  return plain(a) == plain(b);
}

}  // namespace

std::string amountText(double value, int minDecimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  return figureText(value, amountDecimals(value, minDecimals));
}

std::vector<std::string> amountColumn(const std::vector<double>& values, int minDecimals) {
  const std::size_t count = values.size();
  std::vector<int> decimals(count, minDecimals);
  std::vector<std::string> texts(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) {
      texts[i] = kNotAvailable;
      continue;
    }
    decimals[i] = amountDecimals(values[i], minDecimals);
    texts[i] = figureText(values[i], decimals[i]);
    if (i == 0 || !std::isfinite(values[i - 1]) || values[i - 1] == values[i] ||
        !sameFigure(texts[i - 1], texts[i])) {
      continue;
    }
    int shared = std::max(decimals[i - 1], decimals[i]);
    while (shared < mostDecimals(minDecimals) &&
           figureText(values[i - 1], shared) == figureText(values[i], shared)) {
      ++shared;
    }
    // Closer than the most decimals show: no figure can tell them apart.
    if (figureText(values[i - 1], shared) == figureText(values[i], shared)) continue;
    for (const std::size_t k : {i - 1, i}) {
      if (shared > decimals[k]) {
        decimals[k] = shared;
        texts[k] = figureText(values[k], shared);
      }
    }
  }
  return texts;
}

}  // namespace vuo
