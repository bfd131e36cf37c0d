// The doses of one day of a plan, as Today lists them to tick off and the
// dose sheet prints them: their times (Setup::doseTimes), their amount and
// what measures it out.
#pragma once

#include <string>
#include <vector>

#include "companion_types.hpp"
#include "engine/plan_day.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"
#include "engine/shown_values.hpp"

namespace vuo {

// The doses of the row in effect (none once the plan has ended, or without
// steps): the first ones at the plan's dose times, in order.
std::vector<DoseOfDay> dosesOfDay(const Setup& setup, const Rows& rows,
                                  const std::vector<ShownRow>& shown, const PlanDay& where);

// The amount typed for a check-in of k of the day's doses ticked, for k from
// 0 to all of them: k times the amount per dose, exactly.
std::vector<std::string> amountsForDoses(const Rows& rows, const PlanDay& where);

// What one dose is in the forms the plan measures it out besides its mg:
// "1½ × 2 mg + 1 × 0.5 mg, makes 3.5 mg; pill weight 95 mg (≈ 94 mg on the
// scale); 142.50 ml"; empty for none. With its mg first: doseForms.
std::string doseOtherForms(const Setup& setup, const ShownRow& shown);
std::string doseForms(const Setup& setup, const ShownRow& shown);

}  // namespace vuo
