/*
 * Reads one value into one member of a Setup, which the field rule names by a pointer to member.
 * `readSetupValue` picks a reader by the value's source, and that reader picks the conversion by
 * the field's kind, or for stored values by the JSON type. The Setup travels by value, so a
 * caller's own copy changes only when it takes the result. Only a typed entry can be refused; the
 * other two sources keep the present value or settle on a default where a value does not fit.
 */
#include "setup_reading.hpp"

#include "date_format.hpp"
#include "number_reading.hpp"
#include "setup_entry.hpp"
#include "setup_lists.hpp"
#include "typed_number.hpp"

namespace vuo {
namespace {

bool isCutMethod(std::string_view text) {
  return text == kPercentMethod || text == kAmountMethod;
}

bool isTabletSplit(double pieces) {
  return pieces == 1 || pieces == 2 || pieces == 4;
}

// The written form of a list field.
std::string listText(const SetupFieldRule& field, std::string_view text) {
  return field.kind == SetupFieldKind::StrengthList ? readStrengthList(text).text
                                                    : readTimeList(text).text;
}

// `refused` has to come in false, since the coercing kinds never set it. When it comes back true
// the returned Setup is not to be used.
Setup readEntry(Setup setup, const SetupFieldRule& field, std::string_view entry, bool& refused) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      setup.*field.number = coerceDecimal(entry, field.fallback);
      break;
    case SetupFieldKind::WholeAtLeastOne:
      setup.*field.number = coerceWholeAtLeastOne(entry);
      break;
    case SetupFieldKind::ToolResolution:
      // Both resolutions share one kind, so the member pointer itself tells the scale, which has
      // its own coercion, from the other tool.
      setup.*field.number = field.number == &Setup::scaleResolutionMg ? coerceScaleResolution(entry)
                                                                      : coerceToolResolution(entry);
      break;
    case SetupFieldKind::IsoDate:
      // An empty entry is accepted and clears the date; other text must read as a day and is then
      // kept as typed.
      refused = !entry.empty() && !readIsoText(entry);
      if (!refused) setup.*field.text = std::string(entry);
      break;
    case SetupFieldKind::Flag:
      refused = entry != "true" && entry != "false";
      // Written even when refused, which does no harm because `readSetupValue` then drops this
      // Setup.
      setup.*field.flag = entry == "true";
      break;
    case SetupFieldKind::DateFormatKey:
      refused = !isDateFormatKey(entry);
      if (!refused) setup.*field.text = std::string(entry);
      break;
    case SetupFieldKind::CutMethodKey:
      refused = !isCutMethod(entry);
      if (!refused) setup.*field.text = std::string(entry);
      break;
    case SetupFieldKind::TabletSplits: {
      const TypedNumber pieces = readTypedNumber(entry);
      // Only 1, 2 or 4 pieces pass; 3 reads as a number and is still refused.
      refused = pieces.kind != TypedKind::Number || !isTabletSplit(pieces.value);
      if (!refused) setup.*field.number = pieces.value;
      break;
    }
    case SetupFieldKind::StrengthList:
    case SetupFieldKind::TimeList:
      // Never refused: items that do not read are dropped, and if none is left the field becomes
      // empty.
      setup.*field.text = listText(field, entry);
      break;
  }
  return setup;
}

Setup readFileText(Setup setup, const SetupFieldRule& field, std::string_view text) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      // A number that does not read leaves the member as it was, where a typed entry would go
      // through the field's fallback.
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
    case SetupFieldKind::CutMethodKey:
      // Any text but the amount key selects the percentage, so an unknown method in a file never
      // reaches the Setup.
      setup.*field.text = text == kAmountMethod ? kAmountMethod : kPercentMethod;
      break;
    case SetupFieldKind::TabletSplits: {
      const std::optional<double> pieces = readInteger(text);
      // A missing or unsupported count, such as 3, keeps the present one.
      if (pieces && isTabletSplit(*pieces)) setup.*field.number = *pieces;
      break;
    }
    case SetupFieldKind::StrengthList:
    case SetupFieldKind::TimeList:
      setup.*field.text = listText(field, text);
      break;
  }
  return setup;
}

Setup readStored(Setup setup, const SetupFieldRule& field, const Json* stored) {
  // A missing member, or one of another JSON type, leaves the Setup unchanged. Texts are copied as
  // stored, lists included, without being rewritten.
  if (stored == nullptr) return setup;
  if (field.isNumber() && stored->is_number()) setup.*field.number = stored->get<double>();
  if (field.flag != nullptr && stored->is_boolean()) setup.*field.flag = stored->get<bool>();
  if (field.text != nullptr && stored->is_string()) {
    setup.*field.text = stored->get<std::string>();
  }
  return setup;
}

}  // namespace

std::string entryNoteFor(const SetupFieldRule& field, std::string_view entry) {
  // Runs the entry through the list readers again just for their notes, so it can be asked without
  // changing a Setup.
  if (field.isNumber()) return entryNote(entry, field.fallback);
  if (field.kind == SetupFieldKind::StrengthList) return readStrengthList(entry).note;
  if (field.kind == SetupFieldKind::TimeList) return readTimeList(entry).note;
  return "";
}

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
  // Reached only for a source outside the three cases; `setup` is moved from only inside them, so
  // it is still whole here.
  return setup;
}

}  // namespace vuo
