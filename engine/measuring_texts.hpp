// What the user's scale and syringe make of a schedule, in words: the same
// sentences in the table's notes, the summary, the printed report and
// `vuo-plan`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "derived.hpp"

namespace vuo {

// A tool counts only while the columns it measures for are shown.
bool scaleInUse(const Setup& setup);
bool syringeInUse(const Setup& setup);

// The measured amount's figure where it differs from the amount as shown
// ("9" beside "9.5"); none where they read the same or nothing is measured.
std::optional<std::string> measuredFigure(const std::string& shownAmount,
                                          const std::optional<double>& measured);

// "12 steps too fine for your scale" (`tool` "scale" or "syringe").
std::string tooFineText(double steps, std::string_view tool);
// "53 steps hard to measure with your syringe", where draws count too.
std::string hardToMeasureText(double steps, std::string_view tool);
inline constexpr std::string_view kEveryStepMeasurable = "Every step measurable";

// "Scale reads to 1 mg: …" and "Syringe graduation 0.1 ml: …": how many
// steps are coarse or not measurable, and what would measure every step.
std::string scaleNote(const Setup& setup, const ScheduleStats& stats);
std::string syringeNote(const Setup& setup, const ScheduleStats& stats);

// Why a step the tool measures coarsely or not at all is marked: how much
// it changes, what the tool really measures and the cut that makes, and
// what would help. Empty for a step that is "ok" or not checked.
std::string dryStepNote(const ProcessedRow& previous, const ProcessedRow& row, const Setup& setup,
                        const ScheduleStats& stats);
std::string liquidStepNote(const ProcessedRow& previous, const ProcessedRow& row,
                           const Setup& setup, const ScheduleStats& stats);

}  // namespace vuo
