// Holds and increases in words, as the prescriber summary and the visit
// pack name them: what was recorded in the plan, never a hold or an
// increase presented as a cut.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "row.hpp"
#include "setup.hpp"
#include "shown_values.hpp"

namespace vuo {

// "Step 12 (1st Mar 2026) keeps 7.13 mg a day for 21 days"; a step that
// cuts but is held longer than the plan's interval: "Step 12 (1st Mar
// 2026): 6.77 mg a day held 21 days, 7 more than the plan's 14".
std::string holdText(const Rows& rows, const std::vector<ShownRow>& shown, std::size_t position,
                     const Setup& setup);

// "Step 4 (29th Mar 2026) raised the daily amount by 9.7% to 0.80 mg".
std::string increaseText(const Rows& rows, const std::vector<ShownRow>& shown,
                         std::size_t position);

}  // namespace vuo
