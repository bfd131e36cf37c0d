#include "engine/amount_text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"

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

TEST(AmountText, FiguresAreWhatFixedTextWrites) {
  std::vector<double> values = {
      0,     -0.0,  0.5,   2.5,   0.125, 1.005, 0.0005,  0.00005, -0.001,  14.5,
      99.95, 1e-20, 1e-25, 4e-14, 9e15,  1e21,  -3.5625, 7.125,   6.76875, 0.4947802363340395};
  std::mt19937_64 random(20260301);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    values.push_back(static_cast<double>(bits % 100000000) / std::pow(10.0, double(bits % 13)));
  }
  double amount = 7.5;
  for (int i = 0; i < 5000; ++i) {
    amount -= amount * 0.3 / 100;
    values.insert(values.end(), {amount, amount / 7.5 * 200 / 3, 300 - 300 * amount / 7.5});
  }
  for (const double value : values) {
    for (int decimals = 0; decimals <= kMaxAmountDecimals; ++decimals) {
      ASSERT_EQ(figureText(value, decimals), fixedText(value, decimals))
          << value << " " << decimals;
    }
  }
  EXPECT_EQ(figureText(std::numeric_limits<double>::quiet_NaN(), 1), "n/a");
}

struct ColumnCase {
  const char* name;
  std::vector<double> values;
  int minDecimals;
  std::vector<std::string> texts;
};

TEST(AmountText, NeighboursThatDifferNeverReadTheSame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ColumnCase cases[] = {
      {"a 5 % cut rounding to the same whole mg", {17.48, 16.61, 15.78}, 0, {"17.5", "16.6", "16"}},
      {"across a power of ten", {10.04, 9.96}, 0, {"10.04", "9.96"}},
      {"a hold keeps its figures", {5, 5, 4.75}, 0, {"5.0", "5.0", "4.8"}},
      {"apart only past four decimals", {0.12341, 0.12342}, 2, {"0.12", "0.12"}},
      {"a value without a result", {nan, 3, 3.01}, 2, {"n/a", "3.00", "3.01"}},
      {"two decimals already apart", {7.5, 7.125, 6.76875}, 2, {"7.50", "7.13", "6.77"}},
  };
  for (const ColumnCase& c : cases)
    EXPECT_EQ(amountColumn(c.values, c.minDecimals), c.texts) << c.name;
}

}  // namespace
}  // namespace vuo
