/*
 * Finds a field by name or lists the fields by exchange line, startDate first with its 0. Both
 * return pointers into the constant table, which stay valid and leave its own order unchanged.
 */
#include "setup_fields.hpp"

#include <algorithm>

namespace vuo {

const SetupFieldRule* setupFieldNamed(std::string_view name) {
  for (const SetupFieldRule& field : kSetupFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::array<const SetupFieldRule*, kSetupFields.size()> setupFieldsInExchangeOrder() {
  std::array<const SetupFieldRule*, kSetupFields.size()> out{};
  for (std::size_t i = 0; i < kSetupFields.size(); ++i) out[i] = &kSetupFields[i];
  std::sort(out.begin(), out.end(),
            [](const auto* a, const auto* b) { return a->exchangeLine < b->exchangeLine; });
  return out;
}

}  // namespace vuo
