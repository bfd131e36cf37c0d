/*
 * Runs vuo-plan on a test's profile and hands its JSON output back as parsed values. The readers
 * pass a subcommand to one helper, which adds the shared flags, collects standard output and
 * checks the exit code before it parses.
 */
#include "tests/host/integration/stored_plans.hpp"

#include <gtest/gtest.h>

#include "tests/host/x11/child_process.hpp"

namespace vuo::integration {
namespace {

std::optional<Json> vuoPlanJson(const std::filesystem::path& home,
                                std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--json", "--profile", profileFolder(home).string()});
  ChildProcess vuoPlan(VUO_PLAN, {}, arguments);
  // Output is read to its end before the wait, since a child blocked on a full pipe could not
  // exit. The 20 seconds apply to each line, not to the whole run.
  std::string out;
  while (const std::optional<std::string> line = vuoPlan.readLine(20000)) out += *line + "\n";
  if (vuoPlan.waitExit(20000) != 0) {
    ADD_FAILURE() << "vuo-plan failed: " << vuoPlan.errorOutput();
    return std::nullopt;
  }
  // With exceptions off, text that is no JSON gives a discarded value, returned as none.
  const Json value = Json::parse(out, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path profileFolder(const std::filesystem::path& home) {
  return home / "data" / "com.zelkoworks.vuo";
}

std::optional<Json> shownPlan(const std::filesystem::path& home, const std::string& plan) {
  return vuoPlanJson(home, {"show", "--plan", plan});
}

std::optional<Json> storedCheckIns(const std::filesystem::path& home, const std::string& plan) {
  return vuoPlanJson(home, {"checkins", "--plan", plan});
}

Json listedPlans(const std::filesystem::path& home) {
  return vuoPlanJson(home, {"plans"}).value_or(Json());
}

std::optional<double> storedCut(const std::filesystem::path& home, const std::string& plan,
                                int step) {
  const std::optional<Json> shown = shownPlan(home, plan);
  if (!shown) return std::nullopt;
  for (const Json& row : (*shown)["rows"]) {
    if (row["id"] == step) return row["reductionPercent"].get<double>();
  }
  // No row has this step, which callers see just like a plan that could not be shown.
  return std::nullopt;
}

}  // namespace vuo::integration
