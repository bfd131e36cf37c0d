#include "amount_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "number_format.hpp"

namespace vuo {
namespace {

int significantDigits(std::string_view text) {
  int count = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    if (count > 0 || c != '0') ++count;
  }
  return count;
}

}  // namespace

std::string amountText(double value, int minDecimals) {
  if (!std::isfinite(value)) return std::string(kNotAvailable);
  const std::string plain = fixedText(value, minDecimals);
  std::string text = plain;
  for (int decimals = minDecimals + 1;
       significantDigits(text) < 2 && decimals <= std::max(minDecimals, kMaxAmountDecimals);
       ++decimals) {
    text = fixedText(value, decimals);
  }
  // Below what four decimals show (an amount past any scale's reach, or the
  // rounding noise of a difference that is 0): the column's own form.
  return significantDigits(text) == 0 ? plain : text;
}

}  // namespace vuo
