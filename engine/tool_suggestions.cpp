/*
 * Looks for the least change of tool or volume that makes the steps of a plan measurable, and
 * gives no value when nothing needs changing or nothing tried suffices. Scale, volume and
 * graduation are judged by running checkStep again over neighbouring rows with the candidate in
 * place of what is set; the syringe size is judged by its number of draws. The candidate tables
 * are walked in their given order and the first that passes is returned, so that order is part of
 * the result. Rows must come in plan order, since each is compared with the one before it.
 */
#include "tool_suggestions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vuo {
namespace {

constexpr double kLiquidStepMl = 10;

bool everyCheckOk(const std::vector<ProcessedRow>& processed,
                  std::optional<StepCheck> ProcessedRow::*check) {
  // A row without a check passes, so a plan with no rows or no checks counts as ok and gets no
  // suggestion.
  return std::all_of(processed.begin(), processed.end(), [&](const ProcessedRow& row) {
    return !(row.*check) || *(row.*check) == StepCheck::Ok;
  });
}

// Every step checked again with `tool`, on the amounts `amountOf` gives.
template <class AmountOf>
bool everyStepOkWith(const std::vector<ProcessedRow>& processed, const Resolution& tool,
                     AmountOf amountOf) {
  // The first row has no step before it and serves only as the start of the next; a plan of one
  // row or none passes.
  for (std::size_t i = 1; i < processed.size(); ++i) {
    const ProcessedRow& previous = processed[i - 1];
    const ProcessedRow& row = processed[i];
    const std::optional<StepCheck> check =
        checkStep(amountOf(previous), amountOf(row), row.dose != previous.dose, tool);
    if (check && *check != StepCheck::Ok) return false;
  }
  return true;
}

}  // namespace

std::optional<double> suggestedScaleResolution(const std::vector<ProcessedRow>& processed) {
  if (everyCheckOk(processed, &ProcessedRow::dryCheck)) return std::nullopt;
  for (const double resolution : kScaleResolutionsMg) {
    if (everyStepOkWith(processed, Resolution(resolution),
                        [](const ProcessedRow& row) { return row.pillPerServing; })) {
      return resolution;
    }
  }
  return std::nullopt;
}

// Computed, not searched: a step removes V × |dose change| ÷ starting dose
// of V ml prepared, so the smallest dose change among the checked steps sets
// the least volume that gives every step ten graduations. That volume,
// rounded up to 10 ml, is then checked by the rule itself.
std::optional<double> suggestedLiquidVolume(const Setup& setup,
                                            const std::vector<ProcessedRow>& processed) {
  const Resolution syringe(setup.liquidResolutionMl);
  // The graduation's judgement alone: more liquid only adds draws.
  const auto removed = [](const ProcessedRow& row) { return row.liquidRemove; };
  if (!syringe.isSet() || everyStepOkWith(processed, syringe, removed)) return std::nullopt;
  // Stays infinite when no checked step changes the dose; the volume then comes out as 0 and is
  // turned away below.
  double leastShare = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < processed.size(); ++i) {
    const ProcessedRow& row = processed[i];
    if (row.liquidCheck && row.dose != processed[i - 1].dose) {
      leastShare = std::min(leastShare,
                            std::abs((row.dose - processed[i - 1].dose) / setup.initialActiveDose));
    }
  }
  const double leastVolume = kStepsPerMeasurableChange * syringe.step() / leastShare;
  // With a graduation of 0.1 ml, a starting dose of 24 and a smallest change of 1, the share is
  // 1/24, the least volume 24 ml and the result 30 ml.
  const double volume = std::ceil(leastVolume / kLiquidStepMl) * kLiquidStepMl;
  if (!std::isfinite(volume) || volume <= 0) return std::nullopt;
  // The rows' own liquidRemove belongs to the volume now set, so the amount is worked out afresh
  // for the new one.
  const bool enough = everyStepOkWith(processed, syringe, [&](const ProcessedRow& row) {
    return volume - liquidHolding(volume, row.dose, setup.initialActiveDose);
  });
  if (!enough) return std::nullopt;
  return volume;
}

std::optional<double> suggestedSyringeGraduation(const Setup& setup,
                                                 const std::vector<ProcessedRow>& processed) {
  const Resolution syringe(setup.liquidResolutionMl);
  const auto removed = [](const ProcessedRow& row) { return row.liquidRemove; };
  if (!syringe.isSet() || everyStepOkWith(processed, syringe, removed)) return std::nullopt;
  for (const double graduation : kSyringeGraduationsMl) {
    // With 0.05 ml set, 0.1 and 0.05 are passed over and 0.02 is the first one tried.
    if (graduation >= syringe.step()) continue;
    if (everyStepOkWith(processed, Resolution(graduation), removed)) return graduation;
  }
  return std::nullopt;
}

std::optional<double> suggestedSyringeSize(const Setup& setup,
                                           const std::vector<ProcessedRow>& processed) {
  double most = 0;
  bool tooMany = false;
  for (std::size_t i = 1; i < processed.size(); ++i) {
    if (!std::isfinite(processed[i].liquidRemove)) continue;
    // Only the largest amount is kept, as the step that needs the most draws decides the size.
    most = std::max(most, std::abs(processed[i].liquidRemove));
    tooMany = tooMany || processed[i].tooManyDraws;
  }
  if (!tooMany) return std::nullopt;
  for (const double size : kSyringeSizesMl) {
    if (size > setup.syringeSizeMl && drawsFor(most, size) <= kMaxDraws) return size;
  }
  return std::nullopt;
}

}  // namespace vuo
