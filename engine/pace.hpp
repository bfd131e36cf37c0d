// A step's pace: its cut spread over the days its amount is held, as the
// share of the amount cut per 14 days. Guidance on benzodiazepine tapers
// (NICE NG222; the joint ASAM guideline of 2025: 5 to 10 % every 2 to 4
// weeks, typically no more than 25 % every 2 weeks) makes more than 10 % per
// 14 days fast and more than 25 % very fast.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "row.hpp"
#include "setup.hpp"

namespace vuo {

inline constexpr double kPaceDays = 14;
inline constexpr double kFastPacePercent = 10;
inline constexpr double kVeryFastPacePercent = 25;

enum class PaceCheck { Ok, Fast, VeryFast };

// The names of the checks in the order of their values.
inline constexpr std::array<std::string_view, 3> kPaceCheckNames{"ok", "fast", "veryFast"};

inline std::string_view paceCheckText(PaceCheck check) {
  return kPaceCheckNames.at(static_cast<std::size_t>(check));
}

// 100 × (1 − (amount ÷ previous)^(14 ÷ days)); none when the previous amount
// is not above 0, the days are not above 0 or a value is not finite. A hold
// is 0, an increase negative.
std::optional<double> pacePer14Days(double previous, double amount, double days);

// The pace as every output writes it, one decimal: "10.0".
std::string paceFigure(double pacePercent);

// Judged at the figure shown, so a pace that reads 10.0 % is not faster
// than 10 %.
PaceCheck paceCheck(double pacePercent);

// Why a step's pace is marked: "12.3% per 14 days: fast. Guidance advises
// …"; empty for a pace within the guidance or none.
std::string paceNote(std::optional<double> pacePercent, std::optional<PaceCheck> check);

struct StepPace {
  std::optional<double> pacePer14Days;  // none on the Initial row
  std::optional<PaceCheck> check;
};

// Per row, in row order: each step's amount held until the next row's date,
// the last step for one step of the plan's method (stepDays).
std::vector<StepPace> stepPaces(const Rows& rows, const Setup& setup);

}  // namespace vuo
