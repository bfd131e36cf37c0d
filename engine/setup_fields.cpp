/*
 * Answers questions about the setup fields by walking kSetupFields: lookup by name, the two
 * orderings, visibility and list choices. The orderings and the lookup hand out pointers into that
 * constant table, which stay valid for the whole run and need no freeing.
 */
#include "setup_fields.hpp"

#include <algorithm>

#include "date_format.hpp"

namespace vuo {

const SetupFieldRule* setupFieldNamed(std::string_view name) {
  for (const SetupFieldRule& field : kSetupFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

namespace {

using FieldOrder = std::array<const SetupFieldRule*, kSetupFields.size()>;

FieldOrder fieldsBy(int SetupFieldRule::*place) {
  FieldOrder out{};
  for (std::size_t i = 0; i < kSetupFields.size(); ++i) out[i] = &kSetupFields[i];
  // Stable, so fields sharing a place keep their table order: defaultRate and cutAmountMg both
  // have panel place 9.
  std::stable_sort(out.begin(), out.end(),
                   [place](const auto* a, const auto* b) { return a->*place < b->*place; });
  return out;
}

}  // namespace

FieldOrder setupFieldsInExchangeOrder() {
  return fieldsBy(&SetupFieldRule::exchangeLine);
}

FieldOrder setupFieldsInPanelOrder() {
  return fieldsBy(&SetupFieldRule::panelPlace);
}

bool fieldShown(const SetupFieldRule& field, const Setup& setup) {
  switch (field.shownWhen) {
    case ShownWhen::Always:
      return true;
    case ShownWhen::DryColumns:
      return setup.showDryTaper;
    case ShownWhen::LiquidColumns:
      return setup.useLiquidMethod;
    case ShownWhen::PercentMethod:
      // Any text other than "amount" counts as the percent method, so exactly one of the two
      // methods' fields is shown.
      return setup.cutMethod != kAmountMethod;
    case ShownWhen::AmountMethod:
      return setup.cutMethod == kAmountMethod;
    case ShownWhen::TabletsSet:
      return !setup.tabletStrengthsMg.empty();
  }
  return true;
}

std::vector<FieldChoice> fieldChoices(const SetupFieldRule& field) {
  switch (field.kind) {
    case SetupFieldKind::DateFormatKey: {
      std::vector<FieldChoice> out;
      for (const DateFormat& format : DATE_FORMATS) out.push_back({format.key, format.label});
      return out;
    }
    case SetupFieldKind::CutMethodKey:
      return {{kPercentMethod, "Percentage"}, {kAmountMethod, "Fixed amount"}};
    case SetupFieldKind::TabletSplits:
      // The keys are text although tabletSplits is a number, so a chosen key has to be converted
      // before it is stored.
      return {{"1", "Whole tablets"}, {"2", "Halves"}, {"4", "Quarters"}};
    default:
      return {};
  }
}

}  // namespace vuo
