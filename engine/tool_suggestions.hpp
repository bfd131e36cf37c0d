// What would make every step of a plan measurable: a finer scale for the dry
// method, more prepared liquid for the liquid method.
#pragma once

#include <optional>
#include <vector>

#include "derived.hpp"

namespace vuo {

// The scale resolutions households buy, coarsest first, in mg: jewellers'
// scales reading to 0.001 g or 0.0001 g. Finer ones are laboratory balances.
inline constexpr double kScaleResolutionsMg[] = {1, 0.1};

// The graduations oral syringes are marked with, coarsest first, in ml: the
// finest on the smallest (1 ml) syringes.
inline constexpr double kSyringeGraduationsMl[] = {0.1, 0.05, 0.02, 0.01};

// The oral syringes pharmacies hand out, smallest first, in ml.
inline constexpr double kSyringeSizesMl[] = {1, 3, 5, 10, 20, 60};

// The coarsest of kScaleResolutionsMg with which every dry step is "ok";
// none when every step already is (or no scale is set), or when none of
// them suffices.
std::optional<double> suggestedScaleResolution(const std::vector<ProcessedRow>& processed);

// The least prepared liquid, a multiple of 10 ml, with which every liquid
// step is "ok" at the syringe's graduation; none when every step already is
// (or no graduation is set). The draws are not counted: more liquid means
// more of them.
std::optional<double> suggestedLiquidVolume(const Setup& setup,
                                            const std::vector<ProcessedRow>& processed);

// The coarsest of kSyringeGraduationsMl finer than the one set with which
// every liquid step is "ok"; none when every step already is, or when none
// of them suffices.
std::optional<double> suggestedSyringeGraduation(const Setup& setup,
                                                 const std::vector<ProcessedRow>& processed);

// The smallest of kSyringeSizesMl that draws the liquid of every step in
// kMaxDraws draws or fewer; none when the syringe set already does, or
// none of them does.
std::optional<double> suggestedSyringeSize(const Setup& setup,
                                           const std::vector<ProcessedRow>& processed);

}  // namespace vuo
