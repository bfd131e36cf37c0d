#include "commands.hpp"

#include "cli/file_input.hpp"
#include "cli/schedule_output.hpp"
#include "engine/file_text.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/schedule.hpp"
#include "store/exchange_file.hpp"
#include "store/exchange_reader.hpp"

namespace vuo::cli {
namespace {

Outcome usageError(const std::string& message) {
  return {2, "", "vuo-plan: " + message + " (see vuo-plan --help)"};
}

Outcome printPlan(const Options& options, const Setup& setup, const Rows& rows) {
  return {0, options.json ? scheduleJson(setup, rows) : scheduleTable(setup, rows), ""};
}

// The plan `schedule` and `export` build: the defaults, each --set, Generate.
struct Generated {
  std::optional<PlanState> plan;
  std::optional<Outcome> error;
  std::string notes;  // for standard error, one line each
};

Generated generate(const Options& options) {
  const SystemClock clock;
  const SetupOrError built = buildSetup(options, getDefaultSetup(clock));
  if (!built.setup) return {std::nullopt, usageError(built.error)};
  std::optional<Rows> rows = generateRows(*built.setup);
  if (!rows) {
    return {std::nullopt, usageError("startDate is not a calendar day: " + built.setup->startDate)};
  }
  std::string notes;
  for (const std::string& note : built.notes)
    notes += (notes.empty() ? "" : "\n") + ("vuo-plan: " + note);
  return {PlanState{*built.setup, std::move(*rows)}, std::nullopt, std::move(notes)};
}

Outcome schedule(const Options& options) {
  const Generated generated = generate(options);
  if (!generated.plan) return *generated.error;
  Outcome printed = printPlan(options, generated.plan->setup, generated.plan->rows);
  printed.error = generated.notes;
  return printed;
}

// The file text exactly as the program's export writes it: no line feed
// after the last line.
Outcome exportPlan(const Options& options) {
  const Generated generated = generate(options);
  if (!generated.plan) return *generated.error;
  return {0, exportVUO(options.name.value_or(""), generated.plan->setup, generated.plan->rows),
          generated.notes};
}

// Read as an import reads a chosen file, so what this prints is what the
// program would open.
Outcome show(const Options& options) {
  const FileBytes file = readFileBytes(*options.file);
  if (!file.bytes) return {1, "", "vuo-plan: " + file.error};
  const SystemClock clock;
  const SystemLocale locale;
  const std::optional<PlanState> plan = parseVUOFile(decodeFileBytes(*file.bytes), clock, locale);
  if (!plan) return {1, "", "Failed to parse file"};
  return printPlan(options, plan->setup, plan->rows);
}

}  // namespace

Outcome run(const Options& options) {
  if (options.command == "show") return show(options);
  if (options.command == "export") return exportPlan(options);
  return schedule(options);
}

}  // namespace vuo::cli
