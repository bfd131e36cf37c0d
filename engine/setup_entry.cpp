#include "setup_entry.hpp"

#include <algorithm>

#include "date_format.hpp"
#include "js_text.hpp"
#include "number_reading.hpp"

namespace vuo {

double coerceDecimal(std::string_view entry, double fallback) {
  return readDecimal(trimJs(entry)).value_or(fallback);
}

double coerceWholeAtLeastOne(std::string_view entry) {
  const std::optional<double> value = readInteger(trimJs(entry));
  return value ? std::max(1.0, *value) : 1.0;
}

double coerceCut(std::string_view entry) {
  return std::clamp(coerceDecimal(entry, 0), -100.0, 100.0);
}

std::optional<Setup> applySetupEntry(Setup setup, const SetupFieldSpec& field,
                                     std::string_view entry) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      setup.*field.number = coerceDecimal(entry, field.fallback);
      return setup;
    case SetupFieldKind::WholeAtLeastOne:
      setup.*field.number = coerceWholeAtLeastOne(entry);
      return setup;
    case SetupFieldKind::IsoDate:
      if (!entry.empty() && !readIsoText(entry)) return std::nullopt;
      break;
    case SetupFieldKind::Flag:
      if (entry != "true" && entry != "false") return std::nullopt;
      setup.*field.flag = entry == "true";
      return setup;
    case SetupFieldKind::DateFormatKey:
      if (!isDateFormatKey(entry)) return std::nullopt;
      break;
  }
  setup.*field.text = std::string(entry);
  return setup;
}

}  // namespace vuo
