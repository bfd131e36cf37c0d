// Today's two offers in words: what the check-ins show, and what pressing
// does to the plan, with the dates that move. Made from the plan and the
// rows the edit would give, so what is said is what happens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "companion_types.hpp"
#include "engine/check_in.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"
#include "engine/shown_values.hpp"

namespace vuo {

struct PlanInView {
  const Setup& setup;
  const Rows& rows;
  const std::vector<ShownRow>& shown;
  const CheckIns& checkIns;
  CalendarDay today;
};

// "Since step 2 began your ratings rose: …"; empty when no symptom rose.
std::string holdSeenText(const PlanInView& plan);

// Holding the step in effect `days` more days.
HoldPreview holdPreview(const PlanInView& plan, double days);

struct ContinueOffer {
  std::string seenText;    // "Your check-ins show 6.5 mg on …"
  std::string effectText;  // "Step 3 then begins today at 6.6 mg a day; …"
  std::string buttonText;  // "Continue from 6.6 mg"
  Rows rows;               // the plan after pressing
};
std::optional<ContinueOffer> continueOffer(const PlanInView& plan);

}  // namespace vuo
