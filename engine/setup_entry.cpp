/*
 * Turns typed text into numbers within each field's range. Every coercion goes through
 * coerceDecimal, which gives the fallback for an entry that is empty, unreadable or ambiguous.
 * entryNote reads the entry the same way but is told the fallback, so callers must pass the one
 * the coercion used.
 */
#include "setup_entry.hpp"

#include <algorithm>
#include <cmath>

#include "js_text.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"
#include "typed_number.hpp"

namespace vuo {

double coerceDecimal(std::string_view entry, double fallback) {
  const TypedNumber typed = readTypedNumber(entry);
  return typed.kind == TypedKind::Number ? typed.value : fallback;
}

double coerceWholeAtLeastOne(std::string_view entry) {
  // 2.9 becomes 2; 0.5 is cut to 0 and then raised to 1.
  return std::max(1.0, std::trunc(coerceDecimal(entry, 1)));
}

double coerceToolResolution(std::string_view entry) {
  const double value = coerceDecimal(entry, 0);
  return value > 0 ? value : 0;
}

double coerceScaleResolution(std::string_view entry) {
  const std::string_view text = trimJs(entry);
  const double value = coerceToolResolution(text);
  if (text.size() < 2 || (text.back() != 'g' && text.back() != 'G')) return value;
  const std::string_view number = trimJs(text.substr(0, text.size() - 1));
  const char last = number.empty() ? ' ' : number.back();
  // "5 mg" ends in g too, but the m before it keeps the value in mg. In "0.001 g" a digit comes
  // before the g, spaces aside, so the value is multiplied by 1000.
  const bool grams = (last >= '0' && last <= '9') || last == '.' || last == ',';
  // Rounded to the nanogram: 0.001 × 1000 must read as 1, not 1.0000000000000002.
  return grams ? std::round(value * 1e12) / 1e9 : value;
}

double coerceCut(std::string_view entry) {
  return std::clamp(coerceDecimal(entry, 0), -100.0, 100.0);
}

std::string entryNote(std::string_view entry, double fallback) {
  const TypedNumber typed = readTypedNumber(entry);
  const std::string used = " \u2014 " + numberText(fallback) + " is used";
  switch (typed.kind) {
    case TypedKind::NotANumber:
      return "Not a number" + used;
    case TypedKind::Ambiguous:
      return std::string(trimJs(entry)) + " may mean " + numberText(typed.asThousands) + " or " +
             numberText(typed.asDecimal) + used;
    case TypedKind::Number:
    case TypedKind::Empty:
      break;
  }
  return "";
}

}  // namespace vuo
