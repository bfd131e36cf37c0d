// How a typed number becomes a value: entries are coerced, never refused. The
// setup panel (through setup_reading.hpp), the table's cells and the
// command-line tool share these rules, and read numbers as they are typed (a
// decimal point or a decimal comma).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuo {

// The number read, else `fallback`.
double coerceDecimal(std::string_view entry, double fallback);
// Doses per day, interval: the number read cut to a whole number, at least 1;
// else 1.
double coerceWholeAtLeastOne(std::string_view entry);
// A measuring tool's resolution: the number read when above 0; else 0, not set.
double coerceToolResolution(std::string_view entry);
// A scale's resolution in mg, also written in grams as scales are sold
// ("0.001 g" is 1 mg); otherwise as coerceToolResolution.
double coerceScaleResolution(std::string_view entry);
// A step's % cut: the number read, else 0, kept within -100 … 100.
double coerceCut(std::string_view entry);

// Said next to a numeric field whose committed entry gave the fallback
// because it is not a number ("Not a number — 0 is used"), or because it
// reads two ways ("1,000 may mean 1000 or 1 — 0 is used"). Empty when the
// entry was read, and when it was empty: the field then shows the fallback.
std::string entryNote(std::string_view entry, double fallback);

}  // namespace vuo
