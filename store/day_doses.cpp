/*
 * Builds the dose texts of one plan day from its row and the shown row at the same position.
 * hasDoses guards both list builders, so a position is used as an index only after it has been
 * checked. doseForms wraps doseOtherForms, and dosesOfDay repeats that one text in each label.
 * `shown` must run parallel to `rows`, as its own size is not checked.
 */
#include "day_doses.hpp"

#include "engine/number_format.hpp"
#include "engine/setup_lists.hpp"

namespace vuo {
namespace {

bool hasDoses(const PlanDay& where, const Rows& rows) {
  // The size test has to stand before the row is read: && stops at the first false, so a position
  // past the end reads nothing.
  return where.place != PlanDayPlace::NoSteps && where.place != PlanDayPlace::AfterEnd &&
         where.position < rows.size() && rows[where.position].dosesPerDay >= 1;
}

std::string clockText(int minutes) {
  // 485 minutes gives 485 / 60 = 8 and 485 % 60 = 5, each padded to two digits: "08:05".
  const std::string hours = std::to_string(minutes / 60);
  const std::string mins = std::to_string(minutes % 60);
  return (hours.size() < 2 ? "0" + hours : hours) + ":" + (mins.size() < 2 ? "0" + mins : mins);
}

}  // namespace

std::string doseOtherForms(const Setup& setup, const ShownRow& shown) {
  std::vector<std::string> forms;
  if (!shown.tablets.empty()) {
    forms.push_back(shown.tablets + (shown.tabletsMade.empty() ? "" : ", " + shown.tabletsMade));
  }
  if (setup.showDryTaper) {
    const std::string& scale = shown.pillPerServingMeasured;
    forms.push_back("pill weight " + shown.pillPerServing + " mg" +
                    (scale.empty() ? "" : " (" + scale + " on the scale)"));
  }
  if (setup.useLiquidMethod) forms.push_back(shown.liquidPerDose + " ml");
  std::string text;
  for (const std::string& form : forms) text += (text.empty() ? "" : "; ") + form;
  return text;
}

std::string doseForms(const Setup& setup, const ShownRow& shown) {
  const std::string others = doseOtherForms(setup, shown);
  const std::string mg = shown.dosePerServing + " mg";
  return others.empty() ? mg : mg + " (" + others + ")";
}

std::vector<DoseOfDay> dosesOfDay(const Setup& setup, const Rows& rows,
                                  const std::vector<ShownRow>& shown, const PlanDay& where) {
  std::vector<DoseOfDay> out;
  if (!hasDoses(where, rows)) return out;
  const std::vector<int> times = minutesOf(setup.doseTimes);
  const auto count = static_cast<std::size_t>(rows[where.position].dosesPerDay);
  const std::string forms = doseForms(setup, shown[where.position]);
  for (std::size_t k = 0; k < count; ++k) {
    DoseOfDay dose;
    dose.number = static_cast<double>(k + 1);
    // Times pair with doses by index: with three doses and two times, the third dose gets no time
    // and its label leaves out " at …". Surplus times go unused.
    dose.timeText = k < times.size() ? clockText(times[k]) : "";
    dose.label = "Dose " + numberText(dose.number) +
                 (dose.timeText.empty() ? "" : " at " + dose.timeText) + ": " + forms;
    out.push_back(std::move(dose));
  }
  return out;
}

std::vector<std::string> amountsForDoses(const Rows& rows, const PlanDay& where) {
  std::vector<std::string> out;
  if (!hasDoses(where, rows)) return out;
  const Row& row = rows[where.position];
  const auto count = static_cast<std::size_t>(row.dosesPerDay);
  // Runs up to and including count, so the index is the number of doses ticked: 7.5 mg in 2 doses
  // gives 0, 3.75 and 7.5.
  for (std::size_t k = 0; k <= count; ++k) {
    out.push_back(numberText(static_cast<double>(k) * row.dose / row.dosesPerDay));
  }
  return out;
}

}  // namespace vuo
