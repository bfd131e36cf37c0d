// Expected texts and values were produced by Node.js (V8), the engine of the
// browsers the plans also live in; js_crosscheck.mjs compares many more.
#include "engine/base36_fraction.hpp"

#include <utility>

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(Base36Fraction, MatchesTheBrowsersRadixConversion) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "i"},
      {0.123456789, "4fzzzxjylrx"},
      {0.9999999999999999, "zzzzzzzzzza"},
      {1e-10, "0000007u3zudtyhc3"},
      {0.1, "3lllllllllm"},
      {0.7071067811865476, "pgerv2yaow"},
      {1.1102230246251565e-16, "0000000000em2djky0vz9"},
      {0.000123, "005qlc86m7qv"},
      {0, ""},
  };
  for (const auto& [value, digits] : cases) EXPECT_EQ(base36Fraction(value), digits) << value;
}

}  // namespace
}  // namespace vuo
