#include "commands.hpp"

#include "cli/file_input.hpp"
#include "cli/schedule_output.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/schedule.hpp"
#include "store/calendar_file.hpp"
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

struct PlanOrError {
  std::optional<PlanState> plan;
  std::optional<Outcome> error;
  std::string notes;  // for standard error, one line each
};

// The plan `schedule`, `export` and `calendar` build: the defaults, each
// --set, Generate.
PlanOrError generate(const Options& options) {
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

// A plan read as an import reads a chosen file, so what is printed of it is
// what the program would open.
PlanOrError readPlanFile(const std::string& path) {
  const FileBytes file = readFileBytes(path);
  if (!file.bytes) return {std::nullopt, Outcome{1, "", "vuo-plan: " + file.error}};
  const SystemClock clock;
  const SystemLocale locale;
  std::optional<PlanState> plan = parseVUOFile(decodeFileBytes(*file.bytes), clock, locale);
  if (!plan) return {std::nullopt, Outcome{1, "", "Failed to parse file"}};
  return {std::move(plan), std::nullopt};
}

Outcome schedule(const Options& options) {
  const PlanOrError generated = generate(options);
  if (!generated.plan) return *generated.error;
  Outcome printed = printPlan(options, generated.plan->setup, generated.plan->rows);
  printed.error = generated.notes;
  return printed;
}

// The file text exactly as the program's export writes it: no line feed
// after the last line.
Outcome exportPlan(const Options& options) {
  const PlanOrError generated = generate(options);
  if (!generated.plan) return *generated.error;
  return {0, exportVUO(options.name.value_or(""), generated.plan->setup, generated.plan->rows),
          generated.notes};
}

Outcome show(const Options& options) {
  const PlanOrError read = readPlanFile(*options.file);
  if (!read.plan) return *read.error;
  return printPlan(options, read.plan->setup, read.plan->rows);
}

// A file's plan is named as an import names it: the file's name without its
// folders and extension, white space collapsed.
std::string calendarName(const Options& options) {
  if (options.name) return *options.name;
  if (options.file && *options.file != "-") {
    const std::size_t slash = options.file->find_last_of('/');
    const std::string fileName = options.file->substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string name(trimJs(collapseWhiteSpace(cleanedFileName(fileName))));
    if (!name.empty()) return name;
  }
  return "Taper plan";
}

Outcome calendar(const Options& options) {
  const PlanOrError source = options.file ? readPlanFile(*options.file) : generate(options);
  if (!source.plan) return *source.error;
  CalendarOptions calendarOptions;
  if (options.planId) calendarOptions.planId = *options.planId;
  calendarOptions.reminder = options.reminder;
  const SystemClock clock;
  return {0,
          calendarText(calendarName(options), source.plan->setup, source.plan->rows,
                       calendarOptions, clock),
          ""};
}

}  // namespace

Outcome run(const Options& options) {
  if (options.command == "show") return show(options);
  if (options.command == "export") return exportPlan(options);
  if (options.command == "calendar") return calendar(options);
  return schedule(options);
}

}  // namespace vuo::cli
