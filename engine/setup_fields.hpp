// The plan's parameters as one table: every place that names, stores, reads,
// writes or coerces a Setup field (the stored JSON, the setup panel's entry
// rules, the exchange file, the command line, the interface's types) walks
// this table instead of listing the fields again. A field's default is its
// initializer in `Setup`.
#pragma once

#include <array>
#include <string_view>
#include <vector>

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

// When the setup panel shows a field: it matters only with the columns, the
// method or the tablets it belongs to.
enum class ShownWhen {
  Always,
  DryColumns,     // showDryTaper
  LiquidColumns,  // useLiquidMethod
  PercentMethod,  // cutMethod "percent"
  AmountMethod,   // cutMethod "amount"
  TabletsSet,     // tablet strengths given
};

struct SetupFieldRule {
  std::string_view name;
  SetupFieldKind kind;
  // The member: `number` for the numeric kinds, `flag` for Flag, `text` for
  // the text kinds.
  double Setup::*number = nullptr;
  bool Setup::*flag = nullptr;
  std::string Setup::*text = nullptr;
  // A numeric field's value for an empty or unreadable entry.
  double fallback = 0;
  // Place among the exchange file's setup lines (the stored JSON keeps the
  // order of this table).
  int exchangeLine = 0;
  // The setup panel's label, also where the field is named away from it
  // (notes, the report), and the key of the string table that translates
  // it (empty for a label the table does not hold).
  std::string_view label;
  std::string_view labelKey = {};
  // Under the field, what to type there with an example; behind its "?",
  // what it is for. Either may be empty.
  std::string_view hint = {};
  std::string_view help = {};
  // The unit of a numeric value ("mg a day"); empty for none.
  std::string_view unit = {};
  // Place in the setup panel, and when it is shown there.
  int panelPlace = 0;
  ShownWhen shownWhen = ShownWhen::Always;
  // The jump dose: applied to the rows by its own button beside the field.
  bool withApply = false;
  // A field later versions added: left out of the stored JSON while it holds
  // its default, as the measuring tools while they are not set.
  bool addedLater = false;

  bool isNumber() const { return number != nullptr; }
  // 0 means the field is not set (a measuring tool): an empty entry.
  bool zeroIsUnset() const { return kind == SetupFieldKind::ToolResolution; }
  // Typed as text and kept as typed until it is committed (Enter, or
  // leaving the field): the numbers and the lists.
  bool typedAsText() const {
    return (isNumber() && kind != SetupFieldKind::TabletSplits) ||
           kind == SetupFieldKind::StrengthList || kind == SetupFieldKind::TimeList;
  }
  // Left out of the stored JSON while it holds its default (a tool not
  // set): plans that never set the field keep the text earlier versions
  // wrote, and their undo history compares equal to it.
  bool storedOnlyWhenSet() const { return zeroIsUnset() || addedLater; }
};

inline constexpr std::array<SetupFieldRule, 20> kSetupFields{{
    {.name = "initialActiveDose",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::initialActiveDose,
     .exchangeLine = 1,
     .label = "Daily Active Ingredient (mg)",
     .labelKey = "ui.daily_active_ingredient_mg",
     .hint = "All of a day's doses together. Example: 15",
     .help = "The active pharmaceutical dose you are currently taking per DAY (we will calculate "
             "individual doses later). For example, if I take 15mg of diazepam a day in three "
             "pills divided to a morning and evening dose of 7.5mg each then the daily amount is "
             "15.",
     .unit = "mg a day",
     .panelPlace = 1},
    {.name = "initialPillWeight",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::initialPillWeight,
     .exchangeLine = 2,
     .label = "Pill Weight (mg/day)",
     .labelKey = "ui.pill_weight_mg_day",
     .hint = "All tablets of a day together, as weighed. Example: 3 \u00d7 100 mg \u2192 300",
     .help = "The actual average weight on the jeweller's scale of the pill/s, crumbs, powder or "
             "beads for the amount of active pharmaceutical ingredient you are taking daily. For "
             "example - if you take 3 pills daily (containing for example 5mg of diazepam) that "
             "weigh 100mg each in average - put 300",
     .unit = "mg a day",
     .panelPlace = 2},
    {.name = "initialLiquidMl",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::initialLiquidMl,
     .exchangeLine = 3,
     .label = "Liquid Volume (ml)",
     .labelKey = "ui.liquid_volume_ml",
     .hint = "The liquid a day's amount is dissolved in. Example: 100",
     // The interface adds where its publisher's videos tell more.
     .help = "Only important for liquid tapering. The total amount of liquid for the amount of "
             "active ingredient you consume a day.",
     .unit = "ml",
     .panelPlace = 3},
    {.name = "initialDosesPerDay",
     .kind = SetupFieldKind::WholeAtLeastOne,
     .number = &Setup::initialDosesPerDay,
     .fallback = 1,
     .exchangeLine = 4,
     .label = "Doses Per Day",
     .labelKey = "ui.doses_per_day",
     .hint = "How many times a day you take it. Example: 3",
     .help = "For example, if you take lorazepam 3 times a day - put 3",
     .unit = "doses",
     .panelPlace = 4},
    {.name = "startDate",
     .kind = SetupFieldKind::IsoDate,
     .text = &Setup::startDate,
     .exchangeLine = 0,
     .label = "Start Date",
     .labelKey = "ui.start_date",
     .hint = "Day of the first cut. Example: 1 March 2026 or 2026-03-01",
     .help = "Step 1 date (first cut). The baseline Initial row is automatically the day before.",
     .panelPlace = 6},
    // Cleared, the jump dose is 0.025 mg, not its default 0.5.
    {.name = "jumpDose",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::jumpDose,
     .fallback = 0.025,
     .exchangeLine = 5,
     .label = "Jump Dose (mg)",
     .labelKey = "ui.jump_dose_mg",
     .hint = "The daily amount at which you stop. Example: 0.5",
     .help = "The minimal dose at which you can stop taking the drug completely. For "
             "benzodiazepines and z-drugs - this is usually recommended to be 0.5mg equivalent of "
             "Diazepam by the ashton manual (please check the 'Benzo Equiv. Table' tab), however "
             "lower is possible.",
     .unit = "mg a day",
     .panelPlace = 11,
     .withApply = true},
    {.name = "defaultInterval",
     .kind = SetupFieldKind::WholeAtLeastOne,
     .number = &Setup::defaultInterval,
     .fallback = 1,
     .exchangeLine = 7,
     .label = "Interval between cuts (days)",
     .hint = "Days each step is held. Example: 14",
     .help = "Initial default interval in days between dose reductions. This is used when "
             "generating the schedule and when adding new rows.",
     .unit = "days",
     .panelPlace = 8},
    {.name = "defaultRate",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::defaultRate,
     .fallback = 5,
     .exchangeLine = 6,
     .label = "Default % cut",
     .hint = "Each cut, in % of the step before. Example: 5",
     .help = "Default percentage reduction used when you click Generate and when adding new "
             "rows. Example: 5 means a 5% cut per step.",
     .unit = "%",
     .panelPlace = 9,
     .shownWhen = ShownWhen::PercentMethod},
    {.name = "useLiquidMethod",
     .kind = SetupFieldKind::Flag,
     .flag = &Setup::useLiquidMethod,
     .exchangeLine = 8,
     .label = "Show Liquid Columns",
     .labelKey = "ui.show_liquid_columns",
     .panelPlace = 12},
    {.name = "showDryTaper",
     .kind = SetupFieldKind::Flag,
     .flag = &Setup::showDryTaper,
     .exchangeLine = 9,
     .label = "Show Dry Columns",
     .labelKey = "ui.show_dry_columns",
     .panelPlace = 13},
    {.name = "dateFormat",
     .kind = SetupFieldKind::DateFormatKey,
     .text = &Setup::dateFormat,
     .exchangeLine = 10,
     .label = "Date Format",
     .labelKey = "ui.date_format",
     .hint = "How the plan shows dates; you may type dates this way too",
     .help = "The date displayed in the tapering plan. Please note that editing is always "
             "displayed by the locale and can't be changed. Please double check accuracy after "
             "editing.",
     .panelPlace = 19},
    {.name = "scaleResolutionMg",
     .kind = SetupFieldKind::ToolResolution,
     .number = &Setup::scaleResolutionMg,
     .exchangeLine = 11,
     .label = "Scale reads to (mg)",
     .hint = "What your scale reads to: 0.001 g or 1 mg. Empty: no scale",
     .help = "The smallest step your scale shows, in mg: 1 for a scale that reads 0.001 g, 0.1 "
             "for one that reads 0.0001 g. A change smaller than ten of these steps cannot be "
             "weighed reliably, so the table marks the steps that change less than that and "
             "shows what your scale will really read. Leave it empty if you do not weigh your "
             "doses.",
     .unit = "mg",
     .panelPlace = 14,
     .shownWhen = ShownWhen::DryColumns},
    {.name = "liquidResolutionMl",
     .kind = SetupFieldKind::ToolResolution,
     .number = &Setup::liquidResolutionMl,
     .exchangeLine = 12,
     .label = "Syringe graduation (ml)",
     .hint = "The smallest mark of your syringe. Example: 0.1. Empty: none",
     .help = "The smallest mark on your oral syringe or measuring cup, in ml: for example 0.1, "
             "0.05 or 0.01. A change smaller than ten of these marks cannot be measured reliably, "
             "so the table marks the steps that change less than that and shows what you will "
             "really draw. Leave it empty if you do not measure liquid.",
     .unit = "ml",
     .panelPlace = 15,
     .shownWhen = ShownWhen::LiquidColumns},
    {.name = "syringeSizeMl",
     .kind = SetupFieldKind::ToolResolution,
     .number = &Setup::syringeSizeMl,
     .exchangeLine = 13,
     .label = "Syringe size (ml)",
     .hint = "How much your syringe holds. Example: 5. Empty: none",
     .help = "How much your syringe holds, in ml: 1, 5 or 10, say. Today tells how many draws the "
             "liquid to remove takes; more than 10 draws add up errors, so such steps are marked "
             "like coarse ones. Leave it empty if you do not measure liquid.",
     .unit = "ml",
     .panelPlace = 16,
     .shownWhen = ShownWhen::LiquidColumns},
    {.name = "cutMethod",
     .kind = SetupFieldKind::CutMethodKey,
     .text = &Setup::cutMethod,
     .exchangeLine = 14,
     .label = "Cut method",
     .hint = "How each step cuts: a % of the step before, or the same mg",
     .help = "Percentage: each cut takes the same share of the amount before it, so "
             "the cuts get smaller in mg as the amount falls. Fixed amount: each cut takes the "
             "same mg, so its share of the amount grows towards the end, and the pace marks show "
             "where a step becomes fast. A cut changed in the table is that step's own; the steps "
             "after it follow the method again.",
     .panelPlace = 7,
     .addedLater = true},
    {.name = "cutAmountMg",
     .kind = SetupFieldKind::Decimal,
     .number = &Setup::cutAmountMg,
     .fallback = 0.5,
     .exchangeLine = 15,
     .label = "Cut per step (mg)",
     .hint = "The mg each step removes. Example: 0.5",
     .help = "The amount in mg each step removes from the step before, used when you click "
             "Generate and when adding new rows. With daily steps it is the cut of the whole "
             "interval, spread over its days. No step goes below 0 mg.",
     .unit = "mg",
     .panelPlace = 9,
     .shownWhen = ShownWhen::AmountMethod,
     .addedLater = true},
    {.name = "dailySteps",
     .kind = SetupFieldKind::Flag,
     .flag = &Setup::dailySteps,
     .exchangeLine = 16,
     .label = "Spread each cut over daily steps",
     .hint = "A small cut every day, at the same pace",
     .help = "Each interval's cut is made in one small step a day instead of one step at its "
             "start, at the same pace per interval: 10% every 14 days becomes 14 daily cuts of "
             "about 0.75%, 0.1 mg every 14 days 14 daily cuts of 0.0071 mg. Suits liquid "
             "tapering, where a small daily change can be measured. A plan of daily steps may "
             "have up to 5,000 steps.",
     .panelPlace = 10,
     .addedLater = true},
    {.name = "tabletStrengthsMg",
     .kind = SetupFieldKind::StrengthList,
     .text = &Setup::tabletStrengthsMg,
     .exchangeLine = 17,
     .label = "Tablet strengths (mg)",
     .hint = "The tablets you have. Example: 2, 0.5. Empty: none",
     .help = "The strengths of the tablets you have, in mg, separated by commas or spaces: 2, "
             "0.5 for tablets of 2 mg and 0.5 mg. The table then shows the tablets and pieces "
             "that make each dose (the nearest amount they can make, with the fewest pieces), "
             "and marks a step they cannot make lower than the one before. Leave it empty if "
             "you do not take tablets.",
     .unit = "mg",
     .panelPlace = 17,
     .addedLater = true},
    {.name = "tabletSplits",
     .kind = SetupFieldKind::TabletSplits,
     .number = &Setup::tabletSplits,
     .fallback = 1,
     .exchangeLine = 18,
     .label = "Tablets split into",
     .hint = "How you cut them. Example: halves",
     .help = "Whether you take the tablets whole or split them with a tablet cutter into halves "
             "or quarters. Split only tablets that are scored for it, or that your pharmacist "
             "says can be split.",
     .panelPlace = 18,
     .shownWhen = ShownWhen::TabletsSet,
     .addedLater = true},
    {.name = "doseTimes",
     .kind = SetupFieldKind::TimeList,
     .text = &Setup::doseTimes,
     .exchangeLine = 19,
     .label = "Dose times",
     .hint = "The time of each dose. Example: 08:00, 20:00. Empty: none",
     .help = "The times of the day you take your doses, one for each dose (as many as Doses Per "
             "Day). Today lists the day's doses with these times to tick off, and the calendar "
             "file can remind you of each. Leave it empty if you want no dose times.",
     .panelPlace = 5,
     .addedLater = true},
}};

// Whether the setup panel shows the field for this Setup.
bool fieldShown(const SetupFieldRule& field, const Setup& setup);

// A value a field's list offers, and its label.
struct FieldChoice {
  std::string_view key;
  std::string_view label;
};

// The values a list field offers (the date formats, the cut methods, the
// tablet splits), in order; none for another field.
std::vector<FieldChoice> fieldChoices(const SetupFieldRule& field);

// The field of a member name ("initialActiveDose" …), or null.
const SetupFieldRule* setupFieldNamed(std::string_view name);

// The fields in the order of the exchange file's setup lines, and of the
// setup panel.
std::array<const SetupFieldRule*, kSetupFields.size()> setupFieldsInExchangeOrder();
std::array<const SetupFieldRule*, kSetupFields.size()> setupFieldsInPanelOrder();

}  // namespace vuo
