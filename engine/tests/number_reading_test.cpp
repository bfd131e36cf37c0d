// Expected texts and values were produced by Node.js (V8), the engine of the
// browsers the plans also live in; js_crosscheck.mjs compares many more.
#include "engine/number_reading.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(ReadInteger, ReadsAsParseIntDoes) {
  // Reading stops at the first character that is no digit, so 1e3 gives 1 and 0b101 gives 0; where
  // parseInt would give NaN the result is empty. The long hexadecimal case is 2^57 - 15, which no
  // double holds, so it rounds to 2^57 - 16.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"14.9", 14},
      {"3 steps", 3},
      {"  -12", -12},
      {"+7", 7},
      {"0x1A", 26},
      {"0X1f", 31},
      {"-0x10", -16},
      {"0x", std::nullopt},
      {"x1", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1e3", 1},
      {"99999999999999999999", 1e20},
      {"0x1fffffffffffff1", 144115188075855860.0},
      {"\u00a0\u20035", 5},
      {"\ufeff42", 42},
      {"\u22125", std::nullopt},
      {"0b101", 0},
      {"12abc", 12},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(readInteger(text), expected) << text;
}

TEST(ReadDecimal, ReadsTheLongestLeadingNumber) {
  // An exponent without digits is dropped, so 1e+ reads as 1. Overflow and the word Infinity give
  // no value, although parseFloat would return an infinity.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"7.5mg", 7.5},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1e", 1},
      {"1e+", 1},
      {"1.5e-3x", 0.0015},
      {"  +2.25 ", 2.25},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"Infinity", std::nullopt},
      {"0x10", 0},
      {"1.2.3", 1.2},
      {"\u00a07.5", 7.5},
      {"00012", 12},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(readDecimal(text), expected) << text;
  // Negative zero compares equal to 0, so the sign bit has to be tested directly.
  EXPECT_TRUE(std::signbit(*readDecimal("-0")));
}

}  // namespace
}  // namespace vuo
