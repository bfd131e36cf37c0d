#include "commands.hpp"

#include "cli/file_input.hpp"
#include "cli/schedule_output.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/schedule.hpp"
#include "store/calendar_file.hpp"
#include "store/check_ins_export.hpp"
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
  std::string notes{};  // for standard error, one line each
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
  for (const std::string& note : built.notes) {
    if (!notes.empty()) notes += '\n';
    notes += "vuo-plan: ";
    notes += note;
  }
  return {PlanState{*built.setup, std::move(*rows), {}}, std::nullopt, std::move(notes)};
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

// One line a day: the date, what was taken, the ratings, the hours slept
// and the note.
std::string checkInLinesText(const PlanState& plan) {
  std::string out;
  for (const Json& entry : checkInsJson(plan.setup, plan.rows, plan.checkIns)) {
    out += entry.at("date").get<std::string>() + "  ";
    out += entry.at("skipped").get<bool>()   ? "skipped"
           : entry.at("takenMg").is_number() ? numberText(entry.at("takenMg").get<double>()) + " mg"
                                             : "taken";
    for (const auto& [symptom, value] : entry.at("ratings").items()) {
      out += "  " + symptom + " " + numberText(value.get<double>());
    }
    if (entry.at("sleepHours").is_number()) {
      out += "  slept " + numberText(entry.at("sleepHours").get<double>()) + " h";
    }
    const std::string note = entry.at("note").get<std::string>();
    if (!note.empty()) out += "  " + collapseWhiteSpace(note);
    out += "\n";
  }
  return out;
}

Outcome checkins(const Options& options) {
  const PlanOrError read = readPlanFile(*options.file);
  if (!read.plan) return *read.error;
  const PlanState& plan = *read.plan;
  if (options.csv) return {0, checkInsCsv(plan.setup, plan.rows, plan.checkIns), ""};
  if (options.json)
    return {0, jsonText(checkInsJson(plan.setup, plan.rows, plan.checkIns)) + "\n", ""};
  return {0, checkInLinesText(plan), ""};
}

}  // namespace

Outcome run(const Options& options) {
  if (options.command == "checkins") return checkins(options);
  if (options.command == "show") return show(options);
  if (options.command == "export") return exportPlan(options);
  if (options.command == "calendar") return calendar(options);
  return schedule(options);
}

}  // namespace vuo::cli
