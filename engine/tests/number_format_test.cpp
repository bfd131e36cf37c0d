// Expected texts and values were produced by Node.js (V8), the engine of the
// browsers the plans also live in; js_crosscheck.mjs compares many more.
#include "engine/number_format.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace vuo {
namespace {

// One double with its shortest text, as numberText writes it, and its texts with one and two
// decimals, as fixedText writes them.
struct NumberCase {
  double value;
  const char* text;
  const char* fixed1;
  const char* fixed2;
};

TEST(NumberText, WritesNumbersAsABrowserDoes) {
  // Fixed texts round the exact binary value, not the decimal it was typed as: 1.005 is stored
  // slightly below itself and gives 1.00, while 0.025 is stored slightly above and gives 0.03.
  // From 1e21 on, fixedText falls back to the exponent form. At 2^60 numberText pads its shortest
  // digits with zeros, but fixedText writes the exact integer.
  const NumberCase cases[] = {
      {0, "0", "0.0", "0.00"},
      {-0.0, "0", "0.0", "0.00"},
      {-1, "-1", "-1.0", "-1.00"},
      {7.5, "7.5", "7.5", "7.50"},
      {0.025, "0.025", "0.0", "0.03"},
      {7.125, "7.125", "7.1", "7.13"},
      {6.76875, "6.76875", "6.8", "6.77"},
      {0.30000000000000004, "0.30000000000000004", "0.3", "0.30"},
      {1.0 / 3, "0.3333333333333333", "0.3", "0.33"},
      {2.0 / 3, "0.6666666666666666", "0.7", "0.67"},
      {1e21, "1e+21", "1e+21", "1e+21"},
      {1e-7, "1e-7", "0.0", "0.00"},
      {1.5e-7, "1.5e-7", "0.0", "0.00"},
      {0.000001, "0.000001", "0.0", "0.00"},
      {0.0000012345, "0.0000012345", "0.0", "0.00"},
      {123e20, "1.23e+22", "1.23e+22", "1.23e+22"},
      {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308",
       "1.7976931348623157e+308"},
      {5e-324, "5e-324", "0.0", "0.00"},
      {2.2250738585072014e-308, "2.2250738585072014e-308", "0.0", "0.00"},
      {9007199254740991.0, "9007199254740991", "9007199254740991.0", "9007199254740991.00"},
      {9007199254740992.0, "9007199254740992", "9007199254740992.0", "9007199254740992.00"},
      {1152921504606846976.0, "1152921504606847000", "1152921504606846976.0",
       "1152921504606846976.00"},
      {7.888609052210118e-31, "7.888609052210118e-31", "0.0", "0.00"},
      {1.2676506002282294e30, "1.2676506002282294e+30", "1.2676506002282294e+30",
       "1.2676506002282294e+30"},
      {1e20, "100000000000000000000", "100000000000000000000.0", "100000000000000000000.00"},
      {-0.000001, "-0.000001", "-0.0", "-0.00"},
      {29.99, "29.99", "30.0", "29.99"},
      {4.35, "4.35", "4.3", "4.35"},
      {1.005, "1.005", "1.0", "1.00"},
      {0.45, "0.45", "0.5", "0.45"},
      {-2.5, "-2.5", "-2.5", "-2.50"},
      {0.5208213014042521, "0.5208213014042521", "0.5", "0.52"},
      {0.4947802363340395, "0.4947802363340395", "0.5", "0.49"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(numberText(c.value), c.text);
    EXPECT_EQ(fixedText(c.value, 1), c.fixed1) << c.text;
    EXPECT_EQ(fixedText(c.value, 2), c.fixed2) << c.text;
  }
  // Exact halves round away from zero here, so -2.5 gives -3, where Math.round would give -2.
  EXPECT_EQ(fixedText(2.5, 0), "3");
  EXPECT_EQ(fixedText(-2.5, 0), "-3");
  // A negative value that rounds to nothing keeps its sign, unlike negative zero itself, which the
  // table expects as 0.0.
  EXPECT_EQ(fixedText(-0.000001, 0), "-0");
  EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(fixedText(std::numeric_limits<double>::infinity(), 1), "Infinity");
}

TEST(NumberText, EveryTextReadsBackToItsDouble) {
  // Powers of two have a narrower gap below them, where a naive shortest
  // search goes wrong.
  for (int e = -1074; e <= 1023; ++e) {
    // The exponents run from the smallest subnormal, 2^-1074, to the largest finite power of two,
    // 2^1023, and ldexp builds each one exactly.
    const double value = std::ldexp(1.0, e);
    // Exact equality is intended: one digit too few would read back as a neighbouring double.
    EXPECT_EQ(std::strtod(numberText(value).c_str(), nullptr), value) << e;
  }
}

}  // namespace
}  // namespace vuo
