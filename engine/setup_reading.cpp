#include "setup_reading.hpp"

#include "date_format.hpp"
#include "number_reading.hpp"
#include "setup_entry.hpp"
#include "typed_number.hpp"

namespace vuo {
namespace {

Setup readEntry(Setup setup, const SetupFieldRule& field, std::string_view entry, bool& refused) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      setup.*field.number = coerceDecimal(entry, field.fallback);
      break;
    case SetupFieldKind::WholeAtLeastOne:
      setup.*field.number = coerceWholeAtLeastOne(entry);
      break;
    case SetupFieldKind::ToolResolution:
      setup.*field.number = field.number == &Setup::scaleResolutionMg ? coerceScaleResolution(entry)
                                                                      : coerceToolResolution(entry);
      break;
    case SetupFieldKind::IsoDate:
      refused = !entry.empty() && !readIsoText(entry);
      if (!refused) setup.*field.text = std::string(entry);
      break;
    case SetupFieldKind::Flag:
      refused = entry != "true" && entry != "false";
      setup.*field.flag = entry == "true";
      break;
    case SetupFieldKind::DateFormatKey:
      refused = !isDateFormatKey(entry);
      if (!refused) setup.*field.text = std::string(entry);
      break;
  }
  return setup;
}

Setup readFileText(Setup setup, const SetupFieldRule& field, std::string_view text) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      setup.*field.number = readFileNumber(text).value.value_or(setup.*field.number);
      break;
    case SetupFieldKind::WholeAtLeastOne:
      setup.*field.number = readInteger(text).value_or(setup.*field.number);
      break;
    case SetupFieldKind::ToolResolution:
      setup.*field.number = coerceToolResolution(text);
      break;
    case SetupFieldKind::Flag:
      setup.*field.flag = text == "true";
      break;
    case SetupFieldKind::IsoDate:
    case SetupFieldKind::DateFormatKey:
      setup.*field.text = std::string(text);
      break;
  }
  return setup;
}

Setup readStored(Setup setup, const SetupFieldRule& field, const Json* stored) {
  if (stored == nullptr) return setup;
  if (field.isNumber() && stored->is_number()) setup.*field.number = stored->get<double>();
  if (field.flag != nullptr && stored->is_boolean()) setup.*field.flag = stored->get<bool>();
  if (field.text != nullptr && stored->is_string()) {
    setup.*field.text = stored->get<std::string>();
  }
  return setup;
}

}  // namespace

std::optional<Setup> readSetupValue(Setup setup, const SetupFieldRule& field,
                                    const SetupValue& value) {
  switch (value.source) {
    case SetupSource::Entry: {
      bool refused = false;
      Setup read = readEntry(std::move(setup), field, value.text, refused);
      if (refused) return std::nullopt;
      return read;
    }
    case SetupSource::File:
      return readFileText(std::move(setup), field, value.text);
    case SetupSource::Stored:
      return readStored(std::move(setup), field, value.stored);
  }
  return setup;
}

}  // namespace vuo
