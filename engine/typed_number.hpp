// A number as a person types it into a field: with a decimal point or a
// decimal comma, since many write "7,5" for seven and a half. The exchange
// file reads a value with a comma the same way (a spreadsheet in many
// languages writes one), and a value without one as its own reading does.
#pragma once

#include <optional>
#include <string_view>

namespace vuo {

enum class TypedKind {
  Number,      // `value` holds it
  Empty,       // nothing but white space
  NotANumber,  // no number at the start, or one that runs on into a second
               // separator ("1.000,5", "1.2.3"): grouped digits are not guessed at
  Ambiguous,   // one to three digits, a comma and exactly three digits
               // ("1,000"): a thousands separator as much as a decimal comma
};

struct TypedNumber {
  TypedKind kind = TypedKind::Empty;
  double value = 0;
  // The two readings of an ambiguous entry: "1,000" as 1000 and as 1.
  double asThousands = 0;
  double asDecimal = 0;
};

// Leading and trailing white space is skipped; after an optional sign come
// digits with at most one decimal separator ("." or ","), then an optional
// exponent; text after the number is ignored, as the decimal reading does
// ("7,5 mg" is 7.5, ",5" is 0.5). A value too large to be finite is no number.
TypedNumber readTypedNumber(std::string_view entry);

// A number of the exchange file: the decimal reading, or where the text
// holds a comma, the reading above; `ambiguous` where it reads two ways
// ("1,000"), and then no value.
struct FileNumber {
  std::optional<double> value;
  bool ambiguous = false;
};
FileNumber readFileNumber(std::string_view text);

}  // namespace vuo
