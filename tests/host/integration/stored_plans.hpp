// The plans of a test's profile as the user's own command line reads them:
// vuo-plan, on the profile below `home`, while the program runs or after.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/host/integration/host_session.hpp"

namespace vuo::integration {

// The profile folder of a host run below `home` (hostEnvironment).
std::filesystem::path profileFolder(const std::filesystem::path& home);

// `vuo-plan show --plan PLAN --json` ({"setup", "rows", "stats"}), or none
// when vuo-plan could not show it.
std::optional<Json> shownPlan(const std::filesystem::path& home, const std::string& plan);

// `vuo-plan checkins --plan PLAN --json`: the plan's check-ins, oldest first.
std::optional<Json> storedCheckIns(const std::filesystem::path& home, const std::string& plan);

// `vuo-plan plans --json`.
Json listedPlans(const std::filesystem::path& home);

// The cut of step `step` of the stored plan `plan`, as vuo-plan shows it.
std::optional<double> storedCut(const std::filesystem::path& home, const std::string& plan,
                                int step);

}  // namespace vuo::integration
