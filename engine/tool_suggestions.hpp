// What would make every step of a plan measurable: a finer scale for the dry
// method, more prepared liquid for the liquid method.
#pragma once

#include <optional>
#include <vector>

#include "derived.hpp"

namespace vuo {

// The scale resolutions people buy, coarsest first, in mg.
inline constexpr double kScaleResolutionsMg[] = {1, 0.1, 0.01, 0.001};

// The coarsest of kScaleResolutionsMg with which every dry step is "ok";
// none when every step already is (or no scale is set), or when none of
// them suffices.
std::optional<double> suggestedScaleResolution(const std::vector<ProcessedRow>& processed);

// The least prepared liquid, a multiple of 10 ml, with which every liquid
// step is "ok" at the syringe's graduation; none when every step already is
// (or no graduation is set).
std::optional<double> suggestedLiquidVolume(const Setup& setup,
                                            const std::vector<ProcessedRow>& processed);

}  // namespace vuo
