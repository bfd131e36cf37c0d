// The plan's day in words, made once for Today, the check-in list, the
// check-ins' CSV, "How it went" and the visit pack: which step a day falls
// in, what the plan has for it and what comes next, from the figures the
// table shows (shown_values.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan_day.hpp"
#include "shown_values.hpp"

namespace vuo {

// "Step 12 of 53, day 5 of 14"; with steps deleted the step's id and its
// place among the steps: "Step 4 (3rd of 52), day 5 of 14"; "The plan ended
// on …" and the like for the other places.
std::string dayHeadline(const PlanDay& where, const Rows& rows, std::string_view dateFormat);

// The next step as what it is: "Next cut on 15th Mar 2026: 6.77 mg a day",
// "Next step on …: the amount stays 6.77 mg a day", "Next step on …: an
// increase to 7.13 mg a day"; empty without a next step.
std::string nextStepText(const PlanDay& where, const Rows& rows,
                         const std::vector<ShownRow>& shown);

// On the plan's last day and after it: what the end is ("0.49 mg a day
// reaches the jump dose …"), with the summary's note where the schedule
// stops above the jump dose; empty elsewhere.
std::string endText(const PlanDay& where, const Setup& setup, const std::vector<ShownRow>& shown,
                    const std::string& endNote);

// The step a day falls in, as the check-in list names it: "Step 12",
// "Before the first cut", "Step 53, the last day", "After the end".
std::string stepOfDayText(const PlanDay& where, const Rows& rows);

// The plan's amount for a day as the table writes it: "6.77 mg"; after the
// end "nothing, the plan ended on 27th Feb 2028"; empty without rows.
std::string plannedText(const PlanDay& where, const std::vector<ShownRow>& shown);

// Taking a day's dose as planned, in words: "As planned (6.77 mg)"; after the
// end "As planned: nothing, the plan ended on 27th Feb 2028", which is also
// what the check-ins say of such a day; "As planned" without rows.
std::string asPlannedText(const PlanDay& where, const std::vector<ShownRow>& shown);

}  // namespace vuo
