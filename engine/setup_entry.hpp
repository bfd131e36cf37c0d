// How a typed entry becomes a value: entries are coerced, never refused. The
// setup panel, the table's cells and the command-line tool share these rules.
#pragma once

#include <optional>
#include <string_view>

#include "setup.hpp"
#include "setup_fields.hpp"

namespace vuo {

// The number read, else `fallback`.
double coerceDecimal(std::string_view entry, double fallback);
// Doses per day, interval: the leading whole number, at least 1; else 1.
double coerceWholeAtLeastOne(std::string_view entry);
// A step's % cut: the number read, else 0, kept within -100 … 100.
double coerceCut(std::string_view entry);

// The Setup with one field set from an entry by the field's rule. None when
// the entry does not fit a field that takes no coercion: a start date that is
// neither empty nor YYYY-MM-DD naming a day, a flag other than "true" or
// "false", a format that is not one of the keys.
std::optional<Setup> applySetupEntry(Setup setup, const SetupFieldSpec& field,
                                     std::string_view entry);

}  // namespace vuo
