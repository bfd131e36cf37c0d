#include "setup_fields.hpp"

#include <algorithm>

namespace vuo {

const SetupFieldSpec* setupFieldNamed(std::string_view name) {
  for (const SetupFieldSpec& field : kSetupFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::array<const SetupFieldSpec*, kSetupFields.size()> setupFieldsInExchangeOrder() {
  std::array<const SetupFieldSpec*, kSetupFields.size()> out{};
  for (std::size_t i = 0; i < kSetupFields.size(); ++i) out[i] = &kSetupFields[i];
  std::sort(out.begin(), out.end(),
            [](const auto* a, const auto* b) { return a->exchangeLine < b->exchangeLine; });
  return out;
}

}  // namespace vuo
