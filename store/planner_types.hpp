// The values the planner hands to the interface: plain records, each with
// the list of its members (`fields`) and the name the interface knows it by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "fields.hpp"

namespace vuo {

// One card of the plan list.
struct PlanCard {
  std::string id;
  std::string name;
  bool isOpen = false;

  static constexpr std::string_view typeName = "PlanCard";
  static constexpr auto fields() {
    return std::tuple{field("id", &PlanCard::id), field("name", &PlanCard::name),
                      field("isOpen", &PlanCard::isOpen)};
  }
};

// One line of the schedule table: a row, its derived values and the texts
// it is shown with. Numbers without a finite result are NaN or infinite.
struct TableRow {
  double position = 0;  // 0-based place in the table
  double id = 0;
  bool isInitial = false;
  std::string date;      // YYYY-MM-DD for the date picker; empty without a day
  std::string dateText;  // in the plan's date format; empty without a day
  std::string dayName;   // "Sun" … "Sat"; empty without a day
  double dosesPerDay = 0;
  double reductionPercent = 0;
  double dose = 0;
  double pillWeight = 0;
  std::string comment;      // as stored
  std::string commentText;  // as shown: bidirectional controls removed
  std::string diaryText;    // empty when none
  bool hasDiary = false;    // the diary holds more than white space
  double dosePerServing = 0;
  double pillPerServing = 0;
  double liquidMl = 0;
  double liquidRemove = 0;
  double liquidPerDose = 0;
  double percentOfOriginal = 0;
  bool atJumpDose = false;
  double daysFromPrev = 0;  // NaN when a date is missing

  static constexpr std::string_view typeName = "TableRow";
  static constexpr auto fields() {
    using R = TableRow;
    return std::tuple{
        field("position", &R::position),
        field("id", &R::id),
        field("isInitial", &R::isInitial),
        field("date", &R::date),
        field("dateText", &R::dateText),
        field("dayName", &R::dayName),
        field("dosesPerDay", &R::dosesPerDay),
        field("reductionPercent", &R::reductionPercent),
        field("dose", &R::dose),
        field("pillWeight", &R::pillWeight),
        field("comment", &R::comment),
        field("commentText", &R::commentText),
        field("diaryText", &R::diaryText),
        field("hasDiary", &R::hasDiary),
        field("dosePerServing", &R::dosePerServing),
        field("pillPerServing", &R::pillPerServing),
        field("liquidMl", &R::liquidMl),
        field("liquidRemove", &R::liquidRemove),
        field("liquidPerDose", &R::liquidPerDose),
        field("percentOfOriginal", &R::percentOfOriginal),
        field("atJumpDose", &R::atJumpDose),
        field("daysFromPrev", &R::daysFromPrev),
    };
  }
};

// The summary bar.
struct Summary {
  double totalSteps = 0;
  double totalWeeks = 0;
  std::string totalMonths;  // one decimal
  std::string endDateText;  // in the plan's date format

  static constexpr std::string_view typeName = "Summary";
  static constexpr auto fields() {
    return std::tuple{
        field("totalSteps", &Summary::totalSteps), field("totalWeeks", &Summary::totalWeeks),
        field("totalMonths", &Summary::totalMonths), field("endDateText", &Summary::endDateText)};
  }
};

// One point of the taper chart.
struct ChartPointView {
  double id = 0;
  double dose = 0;
  double dateValue = 0;  // the date's local midnight in ms (0 without a date)
  std::string dateText;  // in the plan's date format

  static constexpr std::string_view typeName = "ChartPoint";
  static constexpr auto fields() {
    using P = ChartPointView;
    return std::tuple{field("id", &P::id), field("dose", &P::dose),
                      field("dateValue", &P::dateValue), field("dateText", &P::dateText)};
  }
};

// A display format of plan dates, as the Date Format list offers it.
struct DateFormatOption {
  std::string key;
  std::string label;

  static constexpr std::string_view typeName = "DateFormatOption";
  static constexpr auto fields() {
    return std::tuple{field("key", &DateFormatOption::key),
                      field("label", &DateFormatOption::label)};
  }
};

enum class GenerateResult { Applied, Confirm, Refused };

// What Generate did: applied at once on an empty plan, held for the
// confirmation when it would replace rows, or refused with a message.
struct GenerateOutcome {
  GenerateResult kind = GenerateResult::Applied;
  std::string message;  // when refused

  static constexpr std::string_view typeName = "GenerateOutcome";
  static constexpr auto fields() {
    return std::tuple{field("kind", &GenerateOutcome::kind),
                      field("message", &GenerateOutcome::message)};
  }
};

// An export: the exchange file's text and the name it is offered under.
struct ExportedFile {
  std::string text;
  std::string fileName;

  static constexpr std::string_view typeName = "ExportedFile";
  static constexpr auto fields() {
    return std::tuple{field("text", &ExportedFile::text),
                      field("fileName", &ExportedFile::fileName)};
  }
};

}  // namespace vuo
