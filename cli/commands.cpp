#include "commands.hpp"

#include "cli/schedule_output.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/schedule.hpp"

namespace vuo::cli {
namespace {

Outcome usageError(const std::string& message) {
  return {2, "", "vuo-plan: " + message + " (see vuo-plan --help)"};
}

Outcome printPlan(const Options& options, const Setup& setup, const Rows& rows) {
  return {0, options.json ? scheduleJson(setup, rows) : scheduleTable(setup, rows), ""};
}

Outcome schedule(const Options& options) {
  const SystemClock clock;
  const SetupOrError built = buildSetup(options, getDefaultSetup(clock));
  if (!built.setup) return usageError(built.error);
  const std::optional<Rows> rows = generateRows(*built.setup);
  if (!rows) return usageError("startDate is not a calendar day: " + built.setup->startDate);
  return printPlan(options, *built.setup, *rows);
}

}  // namespace

Outcome run(const Options& options) {
  if (options.command == "schedule") return schedule(options);
  return usageError("the " + options.command + " command is not available yet");
}

}  // namespace vuo::cli
