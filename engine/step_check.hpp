// Whether a step's change of amount can be measured with the user's tool.
// The rule people who weigh or draw their doses go by: a change smaller than
// ten reading steps cannot be measured reliably, since one reading step is
// then more than a tenth of it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "resolution.hpp"

namespace vuo {

enum class StepCheck {
  Unmeasurable,  // the amount changes but the tool shows the same reading
  Coarse,        // the change spans fewer than ten reading steps
  Ok,
};

inline constexpr double kStepsPerMeasurableChange = 10;

// The step from `previous` to `current` (amounts per dose or per day, as the
// tool measures them); `doseChanged` when the daily amount of active
// ingredient differs from the previous row's. None without a tool or with
// an amount that is not finite.
std::optional<StepCheck> checkStep(double previous, double current, bool doseChanged,
                                   const Resolution& tool);

// The checks' names in the order of their values: "none", "coarse", "ok".
inline constexpr std::array<std::string_view, 3> kStepCheckNames{"none", "coarse", "ok"};

inline std::string_view stepCheckText(StepCheck check) {
  return kStepCheckNames.at(static_cast<std::size_t>(check));
}

}  // namespace vuo
