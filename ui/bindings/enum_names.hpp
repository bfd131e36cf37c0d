// The names by which the interface passes the core's enumerations
// (store/named_enum.hpp).
#pragma once

#include <array>
#include <string_view>

#include "engine/setup_fields.hpp"
#include "engine/step_edits.hpp"
#include "store/companion_types.hpp"
#include "store/named_enum.hpp"
#include "store/plan_session.hpp"
#include "store/planner_types.hpp"

namespace vuo {

// Each specialization ties an enumeration to the name of its TypeScript type and to the strings
// that stand for its values. The type writer joins names in array order, here into
// 'reductionPercent' | 'dosesPerDay' | 'comment'. A typeName must be unique among the declared
// types, because a name already written is not declared again.
template <>
struct EnumNames<EditField> {
  static constexpr std::string_view typeName = "EditField";
  static constexpr std::array<std::string_view, 3> names{"reductionPercent", "dosesPerDay",
                                                         "comment"};
};

// These strings are what the interface passes as an argument; one that matches no name is read as
// no value.
template <>
struct EnumNames<ImportMode> {
  static constexpr std::string_view typeName = "ImportMode";
  static constexpr std::array<std::string_view, 2> names{"new", "replace"};
};

template <>
struct EnumNames<PrintSubject> {
  static constexpr std::string_view typeName = "PrintSubject";
  static constexpr std::array<std::string_view, 3> names{"report", "summary", "doseSheet"};
};

template <>
struct EnumNames<GenerateResult> {
  // Differs from the C++ name: the interface's types know this enumeration as GenerateKind.
  static constexpr std::string_view typeName = "GenerateKind";
  static constexpr std::array<std::string_view, 3> names{"applied", "confirm", "refused"};
};

template <>
struct EnumNames<TaperMethod> {
  static constexpr std::string_view typeName = "TaperMethod";
  static constexpr std::array<std::string_view, 4> names{"dry", "liquid", "both", "neither"};
};

template <>
struct EnumNames<SetupFieldKind> {
  static constexpr std::string_view typeName = "SetupFieldKind";
  // The size is written out by hand: a surplus name fails to compile, but a missing one would
  // leave an empty string at the end, and so '' in the union.
  static constexpr std::array<std::string_view, 10> names{
      "decimal",    "wholeAtLeastOne", "tool",         "isoDate",   "flag",
      "dateFormat", "cutMethod",       "tabletSplits", "strengths", "times"};
};

template <>
struct EnumNames<PlanColumn> {
  // The interface's types call this one ColumnKey.
  static constexpr std::string_view typeName = "ColumnKey";
  static constexpr std::array<std::string_view, 17> names{
      "step",         "date",          "diary",   "day",        "cut",         "dose",
      "dosesPerDay",  "perDose",       "tablets", "pillWeight", "pillPerDose", "liquid",
      "liquidRemove", "liquidPerDose", "left",    "comment",    "delete"};
};

template <>
struct EnumNames<StepCheck> {
  static constexpr std::string_view typeName = "StepCheck";
  // Takes the shared list with its own type and length, so no count has to be kept in step here.
  static constexpr auto names = kStepCheckNames;
};

template <>
struct EnumNames<PlanDayPlace> {
  static constexpr std::string_view typeName = "PlanDayPlace";
  static constexpr std::array<std::string_view, 5> names{"noSteps", "beforeStart", "inStep",
                                                         "endDay", "afterEnd"};
};

// In a table result an enumeration travels among the texts, as column kind 's', not as a number.
template <>
struct EnumNames<DoseTaken> {
  static constexpr std::string_view typeName = "DoseTaken";
  static constexpr std::array<std::string_view, 3> names{"asPlanned", "amount", "skipped"};
};

template <>
struct EnumNames<PaceCheck> {
  static constexpr std::string_view typeName = "PaceCheck";
  // As with StepCheck, the length follows the shared list.
  static constexpr auto names = kPaceCheckNames;
};

}  // namespace vuo
