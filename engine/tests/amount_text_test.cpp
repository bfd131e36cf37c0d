#include "engine/amount_text.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vuo {
namespace {

struct AmountCase {
  double value;
  int minDecimals;
  const char* text;
};

TEST(AmountText, KeepsTwoSignificantDigitsBeyondTheColumnsDecimals) {
  const AmountCase cases[] = {
      {95, 0, "95"},  // enough digits already
      {190, 0, "190"},
      {4.75, 0, "4.8"},  // 2 mg pills: a whole number would read 5
      {0.4, 0, "0.40"},  // never 0
      {0.0123, 2, "0.012"},
      {0.00012, 2, "0.0001"},  // four decimals at most
      {0.000012, 2, "0.00"},   // past what four decimals show
      {4e-14, 2, "0.00"},      // the noise of a difference that is 0
      {0.4947802363340395, 2, "0.49"},
      {7.125, 2, "7.13"},  // the column's own decimals, rounded as the table does
      {0, 2, "0.00"},
      {-0.0, 0, "0"},
      {-3.5625, 0, "-3.6"},
      {12.5, 0, "13"},
      {1e21, 0, "1e+21"},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(amountText(c.value, c.minDecimals), c.text) << c.value << " at " << c.minDecimals;
  }
}

TEST(AmountText, MarksValuesWithoutAFiniteResult) {
  EXPECT_EQ(amountText(std::numeric_limits<double>::quiet_NaN(), 2), "n/a");
  EXPECT_EQ(amountText(std::numeric_limits<double>::infinity(), 0), "n/a");
  EXPECT_EQ(amountText(-std::numeric_limits<double>::infinity(), 0), "n/a");
}

}  // namespace
}  // namespace vuo
