/*
 * Checks how amounts, cuts and whole columns are written as text, from single figures with known
 * answers to columns whose neighbours must stay apart. The rounding test holds figureText against
 * personsFigure, a second working of the same rule, over chosen values, seeded random ones and a
 * simulated run of small cuts. That second working still takes its digits from fixedText. The
 * other tests compare against written-out texts.
 */
#include "engine/amount_text.hpp"

#include <algorithm>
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

// The column's minimum gives way only where two significant digits need more: 0.4947802363340395
// has both within two decimals, 0.0123 takes a third.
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

// The figure of `value` a person writes: its decimal, rounded half away from
// zero, where a value within a billionth below a half is that half. Worked
// out here with long double, apart from the code under test.
std::string personsFigure(double value, int decimals) {
  const long double scaled = std::fabs(static_cast<long double>(value)) * std::pow(10.0L, decimals);
  const long double below = scaled - std::floor(scaled);
  // The margin grows with the scaled value between fixed ends: 1e-9 up to 1, and 0.001 from a
  // million on.
  const long double margin = 1e-9L * std::clamp(scaled, 1.0L, 1e6L);
  // 2.675 is held just below itself, so at two decimals it scales to a shade under 267.5, inside a
  // margin of about 2.7e-7; it counts as a half and becomes 268 / 100.
  const bool half = std::fabs(value) < 1e15 && below < 0.5L && 0.5L - below <= margin;
  if (!half) return fixedText(value, decimals);
  const double away = static_cast<double>((std::floor(scaled) + 1) / std::pow(10.0L, decimals));
  return fixedText(value < 0 ? -away : away, decimals);
}

TEST(AmountText, FiguresRoundADecimalHalfUpLikeThePersonMeasuring) {
  std::vector<double> values = {0,
                                0.5,
                                2.5,
                                0.125,
                                1.005,
                                0.0005,
                                0.00005,
                                14.5,
                                99.95,
                                1e-20,
                                1e-25,
                                4e-14,
                                9e15,
                                1e21,
                                -3.5625,
                                7.125,
                                6.76875,
                                2.675,
                                0.4947802363340395};
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20260301);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    // Up to eight digits with the point moved 0 to 12 places: 2675 and 3 give 2.675, so decimal
    // halves can turn up.
    values.push_back(static_cast<double>(bits % 100000000) / std::pow(10.0, double(bits % 13)));
  }
  double amount = 7.5;
  for (int i = 0; i < 5000; ++i) {
    // Cuts of 0.3 % from 7.5 give 7.4775 first and about 0.000002 after 5000 steps, with the
    // rounding noise that repeated arithmetic leaves in an amount.
    amount -= amount * 0.3 / 100;
    values.insert(values.end(), {amount, amount / 7.5 * 200 / 3, 300 - 300 * amount / 7.5});
  }
  for (const double value : values) {
    for (int decimals = 0; decimals <= kMaxAmountDecimals; ++decimals) {
      ASSERT_EQ(figureText(value, decimals), personsFigure(value, decimals))
          << value << " " << decimals;
    }
  }
  // Halves held just below themselves round up, as a scale's reading does.
  EXPECT_EQ(figureText(121.49999999999999, 0), "122");
  EXPECT_EQ(figureText(2.675, 2), "2.68");  // toFixed writes 2.67
  EXPECT_EQ(figureText(1.005, 2), "1.01");
  EXPECT_EQ(figureText(-2.5, 0), "-3");
  EXPECT_EQ(figureText(-0.001, 2), "0.00");  // no minus before a figure of 0
  // 0.0001 short of the half is far outside the margin of about 1.2e-7, so this rounds down.
  EXPECT_EQ(figureText(121.4999, 0), "121");
  EXPECT_EQ(figureText(std::numeric_limits<double>::quiet_NaN(), 1), "n/a");
}

TEST(AmountText, CutsNeverReadAsZero) {
  // A cut too small for four decimals is given as a bound, and the sign turns the comparison:
  // -0.00004 lies above -0.0001. Only a true 0 reads "0.0".
  const std::pair<double, const char*> cases[] = {
      {5, "5.0"},          {4.75, "4.8"},
      {2.5, "2.5"},        {10.25, "10.3"},
      {100, "100.0"},      {0, "0.0"},
      {0.04, "0.04"},      {0.045, "0.045"},
      {0.25, "0.25"},      {-5, "-5.0"},
      {-0.04, "-0.04"},    {0.00004, "<0.0001"},
      {1e-20, "<0.0001"},  {-0.00004, ">-0.0001"},
      {0.00012, "0.0001"}, {std::numeric_limits<double>::quiet_NaN(), "n/a"},
  };
  for (const auto& [cut, text] : cases) EXPECT_EQ(cutFigure(cut), text) << cut;
}

struct ColumnCase {
  const char* name;
  std::vector<double> values;
  int minDecimals;
  std::vector<std::string> texts;
};

TEST(AmountText, NeighboursThatDifferNeverReadTheSame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 17.48 and 16.61 would both read 17 as whole numbers, so a decimal is added; 10.04 and 9.96
  // still meet at 10.0 and need two. Where four decimals cannot part two values, as with 0.12341
  // and 0.12342, the figures fall back to the decimals they had.
  const ColumnCase cases[] = {
      {"a 5 % cut rounding to the same whole mg",
       {17.48, 16.61, 15.78},
       0,
       {"17.5", "16.6", "15.8"}},
      {"across a power of ten", {10.04, 9.96}, 0, {"10.04", "9.96"}},
      {"a hold keeps its figures", {5, 5, 4.75}, 0, {"5.0", "5.0", "4.8"}},
      {"apart only past four decimals", {0.12341, 0.12342}, 2, {"0.12", "0.12"}},
      {"a value without a result", {nan, 3, 3.01}, 2, {"n/a", "3.00", "3.01"}},
      {"two decimals already apart", {7.5, 7.125, 6.76875}, 2, {"7.50", "7.13", "6.77"}},
      // Whole mg would read 11 after 10.9: the run keeps its decimal.
      {"a falling run keeps its decimals",
       {11.2, 10.92, 10.6, 10.35},
       0,
       {"11", "10.9", "10.6", "10.4"}},
      {"a rising run sheds decimals as it rises",
       {9.6, 9.8, 15, 40},
       0,
       {"9.6", "9.8", "15", "40"}},
      {"a hold reads as the step before",
       {18.4, 17.5, 17.5, 16.6},
       0,
       {"18.4", "17.5", "17.5", "16.6"}},
  };
  for (const ColumnCase& c : cases)
    EXPECT_EQ(amountColumn(c.values, c.minDecimals), c.texts) << c.name;
}

}  // namespace
}  // namespace vuo
