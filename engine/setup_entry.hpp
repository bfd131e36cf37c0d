// How a typed entry becomes a value: entries are coerced, never refused. The
// setup panel, the table's cells and the command-line tool share these rules.
#pragma once

#include <optional>
#include <string_view>

#include "setup.hpp"

namespace vuo {

// Daily amount, pill weight, liquid volume: the number read, else 0.
double coerceAmount(std::string_view entry);
// Doses per day, interval: the leading whole number, at least 1; else 1.
double coerceWholeAtLeastOne(std::string_view entry);
// Jump dose: the number read, else 0.025.
double coerceJumpDose(std::string_view entry);
// Default % cut: the number read, unclamped; else 5.
double coerceDefaultRate(std::string_view entry);
// A step's % cut: the number read, else 0, kept within -100 … 100.
double coerceCut(std::string_view entry);

enum class SetupField {
  InitialActiveDose,
  InitialPillWeight,
  InitialLiquidMl,
  InitialDosesPerDay,
  StartDate,
  JumpDose,
  DefaultInterval,
  DefaultRate,
  UseLiquidMethod,
  ShowDryTaper,
  DateFormat,
};

// The field of a Setup member name ("initialActiveDose" …).
std::optional<SetupField> setupFieldNamed(std::string_view name);

// The Setup with one field set from an entry. Numbers are coerced as above;
// the start date must be YYYY-MM-DD naming a day or empty (a cleared date
// picker), the flags "true" or "false", the format one of the keys. None when
// the entry does not fit such a field.
std::optional<Setup> applySetupEntry(Setup setup, SetupField field, std::string_view entry);

}  // namespace vuo
