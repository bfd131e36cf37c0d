#include "setup_entry.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "date_format.hpp"
#include "js_text.hpp"
#include "number_reading.hpp"

namespace vuo {

double coerceAmount(std::string_view entry) {
  return readDecimal(trimJs(entry)).value_or(0);
}

double coerceWholeAtLeastOne(std::string_view entry) {
  const std::optional<double> value = readInteger(trimJs(entry));
  return value ? std::max(1.0, *value) : 1.0;
}

double coerceJumpDose(std::string_view entry) {
  return readDecimal(trimJs(entry)).value_or(0.025);
}

double coerceDefaultRate(std::string_view entry) {
  return readDecimal(trimJs(entry)).value_or(5);
}

double coerceCut(std::string_view entry) {
  return std::clamp(readDecimal(trimJs(entry)).value_or(0), -100.0, 100.0);
}

std::optional<SetupField> setupFieldNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, SetupField>, 11> kNames{{
      {"initialActiveDose", SetupField::InitialActiveDose},
      {"initialPillWeight", SetupField::InitialPillWeight},
      {"initialLiquidMl", SetupField::InitialLiquidMl},
      {"initialDosesPerDay", SetupField::InitialDosesPerDay},
      {"startDate", SetupField::StartDate},
      {"jumpDose", SetupField::JumpDose},
      {"defaultInterval", SetupField::DefaultInterval},
      {"defaultRate", SetupField::DefaultRate},
      {"useLiquidMethod", SetupField::UseLiquidMethod},
      {"showDryTaper", SetupField::ShowDryTaper},
      {"dateFormat", SetupField::DateFormat},
  }};
  for (const auto& [fieldName, field] : kNames) {
    if (fieldName == name) return field;
  }
  return std::nullopt;
}

namespace {

std::optional<bool> readFlag(std::string_view entry) {
  if (entry == "true") return true;
  if (entry == "false") return false;
  return std::nullopt;
}

}  // namespace

std::optional<Setup> applySetupEntry(Setup setup, SetupField field, std::string_view entry) {
  switch (field) {
    case SetupField::InitialActiveDose:
      setup.initialActiveDose = coerceAmount(entry);
      break;
    case SetupField::InitialPillWeight:
      setup.initialPillWeight = coerceAmount(entry);
      break;
    case SetupField::InitialLiquidMl:
      setup.initialLiquidMl = coerceAmount(entry);
      break;
    case SetupField::InitialDosesPerDay:
      setup.initialDosesPerDay = coerceWholeAtLeastOne(entry);
      break;
    case SetupField::JumpDose:
      setup.jumpDose = coerceJumpDose(entry);
      break;
    case SetupField::DefaultInterval:
      setup.defaultInterval = coerceWholeAtLeastOne(entry);
      break;
    case SetupField::DefaultRate:
      setup.defaultRate = coerceDefaultRate(entry);
      break;
    case SetupField::StartDate:
      if (!entry.empty() && !readIsoText(entry)) return std::nullopt;
      setup.startDate = std::string(entry);
      break;
    case SetupField::UseLiquidMethod:
    case SetupField::ShowDryTaper: {
      const std::optional<bool> flag = readFlag(entry);
      if (!flag) return std::nullopt;
      (field == SetupField::UseLiquidMethod ? setup.useLiquidMethod : setup.showDryTaper) = *flag;
      break;
    }
    case SetupField::DateFormat:
      if (!isDateFormatKey(entry)) return std::nullopt;
      setup.dateFormat = std::string(entry);
      break;
  }
  return setup;
}

}  // namespace vuo
