/*
 * Checks how readTypedNumber sorts typed text into a number, nothing, no number, or a comma that
 * could be read two ways. A single comma serves as the decimal sign unless it has the shape of a
 * thousands separator; then both readings are returned and the caller decides.
 */
#include "engine/typed_number.hpp"

#include <gtest/gtest.h>

namespace vuo {
namespace {

struct TypedCase {
  const char* entry;
  TypedKind kind;
  double value;
};

TEST(TypedNumber, ReadsADecimalPointOrADecimalComma) {
  // A unit after the number is ignored, but one before it is not. 1e400 is beyond the largest
  // double and counts as no number instead of becoming infinite.
  const TypedCase cases[] = {
      {"7.5", TypedKind::Number, 7.5},
      {"7,5", TypedKind::Number, 7.5},  // not 75
      {"0,5", TypedKind::Number, 0.5},
      {",5", TypedKind::Number, 0.5},
      {"-0,25", TypedKind::Number, -0.25},
      {" 2,5 mg ", TypedKind::Number, 2.5},
      {"7,", TypedKind::Number, 7},
      {"0,125", TypedKind::Number, 0.125},  // no thousands start with 0
      {"1,0005", TypedKind::Number, 1.0005},
      {"1,50", TypedKind::Number, 1.5},
      {"1234,567", TypedKind::Number, 1234.567},  // four digits before the comma: no grouping
      {"1.000", TypedKind::Number, 1},            // the point is always the decimal point
      {"1e3", TypedKind::Number, 1000},
      {"1,5e2", TypedKind::Number, 150},
      {"10.9", TypedKind::Number, 10.9},
      {"", TypedKind::Empty, 0},
      {"   ", TypedKind::Empty, 0},
      {"abc", TypedKind::NotANumber, 0},
      {",", TypedKind::NotANumber, 0},
      {"-", TypedKind::NotANumber, 0},
      {"e5", TypedKind::NotANumber, 0},
      {"mg 7", TypedKind::NotANumber, 0},
      {"1.000,5", TypedKind::NotANumber, 0},  // grouped digits are not guessed at
      {"1,5,3", TypedKind::NotANumber, 0},
      {"1,000,000", TypedKind::NotANumber, 0},
      {"1,000.5", TypedKind::NotANumber, 0},
      {"1e400", TypedKind::NotANumber, 0},
  };
  for (const TypedCase& c : cases) {
    const TypedNumber typed = readTypedNumber(c.entry);
    EXPECT_EQ(typed.kind, c.kind) << '"' << c.entry << '"';
    // For the other kinds the 0 in the table is only a filler and is not compared.
    if (c.kind == TypedKind::Number) {
      EXPECT_EQ(typed.value, c.value) << '"' << c.entry << '"';
    }
  }
}

TEST(TypedNumber, AThousandsShapedCommaIsNeitherReading) {
  const struct {
    const char* entry;
    double asThousands;
    double asDecimal;
  } cases[] = {
      {"1,000", 1000, 1},
      {"7,500", 7500, 7.5},
      {"-12,345", -12345, -12.345},
      {"200,000 mg", 200000, 200},
  };
  // The shape is one to three digits, not starting with 0, then a comma and exactly three digits;
  // a sign or a unit does not change that. So 7,500 is ambiguous, while 0,125 and 1234,567 above
  // are decimals.
  for (const auto& c : cases) {
    const TypedNumber typed = readTypedNumber(c.entry);
    EXPECT_EQ(typed.kind, TypedKind::Ambiguous) << c.entry;
    EXPECT_EQ(typed.asThousands, c.asThousands) << c.entry;
    EXPECT_EQ(typed.asDecimal, c.asDecimal) << c.entry;
  }
}

}  // namespace
}  // namespace vuo
