// The plan's parameters as one table: every place that names, stores, reads,
// writes or coerces a Setup field (the stored JSON, the setup panel's entry
// rules, the exchange file, the command line, the interface's types) walks
// this table instead of listing the fields again. A field's default is its
// initializer in `Setup`.
#pragma once

#include <array>
#include <string_view>

#include "setup.hpp"

namespace vuo {

// What a field holds and how an entry becomes its value.
enum class SetupFieldKind {
  Decimal,          // the number read; empty or unreadable: the field's fallback
  WholeAtLeastOne,  // the number read cut to a whole number, at least 1; else 1
  ToolResolution,   // the number read; negative, empty or unreadable: 0 (not set)
  IsoDate,          // YYYY-MM-DD naming a day, or empty (a cleared date picker)
  Flag,             // "true" or "false"
  DateFormatKey,    // one of the date formats' keys
  CutMethodKey,     // "percent" or "amount"
  TabletSplits,     // 1, 2 or 4 pieces a tablet
  StrengthList,     // tablet strengths in mg ("2, 0.5"); empty: not set
  TimeList,         // times of the day ("08:00, 20:00"); empty: not set
};

struct SetupFieldRule {
  std::string_view name;
  SetupFieldKind kind;
  // The member: `number` for the numeric kinds, `flag` for Flag, `text` for
  // the two text kinds.
  double Setup::*number = nullptr;
  bool Setup::*flag = nullptr;
  std::string Setup::*text = nullptr;
  // A numeric field's value for an empty or unreadable entry.
  double fallback = 0;
  // Place among the exchange file's setup lines (the stored JSON keeps the
  // order of this table).
  int exchangeLine = 0;
  // The setup panel's label, for notes shown away from the field.
  std::string_view label;
  // A field later versions added: left out of the stored JSON while it holds
  // its default, as the measuring tools while they are not set.
  bool addedLater = false;

  bool isNumber() const { return number != nullptr; }
  // 0 means the field is not set (a measuring tool): an empty entry.
  bool zeroIsUnset() const { return kind == SetupFieldKind::ToolResolution; }
  // Left out of the stored JSON while it holds its default (a tool not
  // set): plans that never set the field keep the text earlier versions
  // wrote, and their undo history compares equal to it.
  bool storedOnlyWhenSet() const { return zeroIsUnset() || addedLater; }
};

inline constexpr std::array<SetupFieldRule, 20> kSetupFields{{
    {"initialActiveDose",
     SetupFieldKind::Decimal,
     &Setup::initialActiveDose,
     {},
     {},
     0,
     1,
     "Daily Active Ingredient (mg)"},
    {"initialPillWeight",
     SetupFieldKind::Decimal,
     &Setup::initialPillWeight,
     {},
     {},
     0,
     2,
     "Pill Weight (mg/day)"},
    {"initialLiquidMl",
     SetupFieldKind::Decimal,
     &Setup::initialLiquidMl,
     {},
     {},
     0,
     3,
     "Liquid Volume (ml)"},
    {"initialDosesPerDay",
     SetupFieldKind::WholeAtLeastOne,
     &Setup::initialDosesPerDay,
     {},
     {},
     1,
     4,
     "Doses Per Day"},
    {"startDate", SetupFieldKind::IsoDate, {}, {}, &Setup::startDate, 0, 0, "Start Date"},
    // Cleared, the jump dose is 0.025 mg, not its default 0.5.
    {"jumpDose", SetupFieldKind::Decimal, &Setup::jumpDose, {}, {}, 0.025, 5, "Jump Dose (mg)"},
    {"defaultInterval",
     SetupFieldKind::WholeAtLeastOne,
     &Setup::defaultInterval,
     {},
     {},
     1,
     7,
     "Interval between cuts (days)"},
    {"defaultRate", SetupFieldKind::Decimal, &Setup::defaultRate, {}, {}, 5, 6, "Default % cut"},
    {"useLiquidMethod",
     SetupFieldKind::Flag,
     {},
     &Setup::useLiquidMethod,
     {},
     0,
     8,
     "Show Liquid Columns"},
    {"showDryTaper", SetupFieldKind::Flag, {}, &Setup::showDryTaper, {}, 0, 9, "Show Dry Columns"},
    {"dateFormat", SetupFieldKind::DateFormatKey, {}, {}, &Setup::dateFormat, 0, 10, "Date Format"},
    {"scaleResolutionMg",
     SetupFieldKind::ToolResolution,
     &Setup::scaleResolutionMg,
     {},
     {},
     0,
     11,
     "Scale reads to (mg)"},
    {"liquidResolutionMl",
     SetupFieldKind::ToolResolution,
     &Setup::liquidResolutionMl,
     {},
     {},
     0,
     12,
     "Syringe graduation (ml)"},
    {"syringeSizeMl",
     SetupFieldKind::ToolResolution,
     &Setup::syringeSizeMl,
     {},
     {},
     0,
     13,
     "Syringe size (ml)"},
    {"cutMethod",
     SetupFieldKind::CutMethodKey,
     {},
     {},
     &Setup::cutMethod,
     0,
     14,
     "Cut method",
     true},
    {"cutAmountMg",
     SetupFieldKind::Decimal,
     &Setup::cutAmountMg,
     {},
     {},
     0.5,
     15,
     "Cut per step (mg)",
     true},
    {"dailySteps",
     SetupFieldKind::Flag,
     {},
     &Setup::dailySteps,
     {},
     0,
     16,
     "Spread each cut over daily steps",
     true},
    {"tabletStrengthsMg",
     SetupFieldKind::StrengthList,
     {},
     {},
     &Setup::tabletStrengthsMg,
     0,
     17,
     "Tablet strengths (mg)",
     true},
    {"tabletSplits",
     SetupFieldKind::TabletSplits,
     &Setup::tabletSplits,
     {},
     {},
     1,
     18,
     "Tablets split into",
     true},
    {"doseTimes", SetupFieldKind::TimeList, {}, {}, &Setup::doseTimes, 0, 19, "Dose times", true},
}};

// The field of a member name ("initialActiveDose" …), or null.
const SetupFieldRule* setupFieldNamed(std::string_view name);

// The fields in the order of the exchange file's setup lines.
std::array<const SetupFieldRule*, kSetupFields.size()> setupFieldsInExchangeOrder();

}  // namespace vuo
