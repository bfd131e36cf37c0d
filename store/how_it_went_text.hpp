// "How it went" in words, for whoever cannot see its drawing.
#pragma once

#include <string>
#include <vector>

#include "companion_types.hpp"

namespace vuo {

// The plan's curve (`curve`, as the taper chart says it), then where each
// symptom's 7-day average stood on the first and the last day it has one
// (its ratings, while there are too few for an average), and the days
// skipped: "… anxiety, 7-day average (0 to 10): 2.0 on 14th Mar 2026 and
// 5.4 on 20th Mar 2026. 1 day skipped, marked with a cross."
std::string howItWentText(const std::vector<std::string>& symptoms,
                          const std::vector<DayPoint>& days, const std::string& curve);

}  // namespace vuo
