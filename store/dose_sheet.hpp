// The dose sheet: 28 days of a plan on one printed page, for people who
// would rather tick off a paper than a screen. A row a day with its step,
// each dose's time and amount in every form the plan measures it out, a box
// to tick per dose, a box for each chosen symptom's rating and a line for a
// note; the day a step begins is marked.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/calendar_day.hpp"
#include "engine/check_in.hpp"
#include "fields.hpp"
#include "plan_views.hpp"

namespace vuo {

inline constexpr int kDoseSheetDays = 28;

struct SheetDose {
  std::string timeText;    // "08:00"; empty without a dose time
  std::string amountText;  // "3.38 mg"

  static constexpr std::string_view typeName = "SheetDose";
  static constexpr auto fields() {
    using D = SheetDose;
    return std::tuple{field("timeText", &D::timeText), field("amountText", &D::amountText)};
  }
};

struct SheetDay {
  std::string dateText;  // in the plan's format
  std::string dayName;   // "Mon"
  std::string stepText;  // "Step 12", "Before the first cut", "After the end"
  // On the day a step begins: what it changes ("Cut to 6.43 mg a day", a
  // hold or an increase named as such); else empty.
  std::string changeText;
  // The day's amount and what to prepare for it: "6.77 mg a day; remove
  // 29.25 ml of the day's liquid (3 draws of 10 ml)"; after the end
  // "nothing: the plan has ended"; on a step's later days of the sheet
  // "6.77 mg a day, as above", as are the forms of its doses.
  std::string dailyText;
  // What each dose is in the other forms the plan uses: "each dose 1½ × 2 mg
  // + ¾ × 0.5 mg, makes 3.375 mg; pill weight 90 mg; 135.38 ml"; empty for
  // none.
  std::string doseFormsText;
  std::vector<SheetDose> doses;

  static constexpr std::string_view typeName = "SheetDay";
  static constexpr auto fields() {
    using D = SheetDay;
    return std::tuple{field("dateText", &D::dateText),   field("dayName", &D::dayName),
                      field("stepText", &D::stepText),   field("changeText", &D::changeText),
                      field("dailyText", &D::dailyText), field("doseFormsText", &D::doseFormsText),
                      field("doses", &D::doses)};
  }
};

struct DoseSheet {
  std::string title;      // "Dose sheet: My plan"
  std::string rangeText;  // "1st Mar 2026 to 28th Mar 2026"
  std::vector<std::string> symptoms;
  double mostDoses = 0;  // the most doses a day of the sheet has
  std::vector<SheetDay> days;

  static constexpr std::string_view typeName = "DoseSheet";
  static constexpr auto fields() {
    using S = DoseSheet;
    return std::tuple{field("title", &S::title), field("rangeText", &S::rangeText),
                      field("symptoms", &S::symptoms), field("mostDoses", &S::mostDoses),
                      field("days", &S::days)};
  }
};

// The sheet of the kDoseSheetDays days from `from`.
DoseSheet doseSheet(std::string_view planName, const Setup& setup, const Rows& rows,
                    const PlanShown& plan, const CheckIns& checkIns, CalendarDay from);

}  // namespace vuo
