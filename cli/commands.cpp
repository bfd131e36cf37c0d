#include "commands.hpp"

#include "cli/file_input.hpp"
#include "cli/pills_output.hpp"
#include "cli/schedule_output.hpp"
#include "cli/stored_plans.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_notes.hpp"
#include "store/calendar_file.hpp"
#include "store/check_in_records.hpp"
#include "store/check_ins_export.hpp"
#include "store/exchange_file.hpp"
#include "store/exchange_reader.hpp"

namespace vuo::cli {
namespace {

Outcome usageError(const std::string& message) {
  return {2, "", "vuo-plan: " + message + " (see vuo-plan --help)"};
}

// A plan to print or write, with its name and the lines for standard error.
struct Source {
  std::optional<PlanState> plan;
  std::optional<Outcome> error;
  std::string name;
  std::vector<std::string> notes;
  std::string storedId{};  // the id of a plan read from the user's store
};

void addLine(std::string& text, const std::string& line) {
  text += (text.empty() ? "vuo-plan: " : "\nvuo-plan: ") + line;
}

std::string errorLines(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& note : notes) addLine(text, note);
  return text;
}

// What looks wrong in the plan's values, as the setup panel says it beside
// each field: "defaultRate=-5: Below 0, …".
void addSetupNotes(Source& source) {
  const SystemClock clock;
  const Setup& setup = source.plan->setup;
  for (const SetupNote& note : setupNotes(setup, clock.today())) {
    const SetupFieldRule& field = *note.field;
    const std::string value = field.isNumber() ? numberText(setup.*field.number)
                              : field.text     ? setup.*field.text
                                               : std::string(setup.*field.flag ? "true" : "false");
    source.notes.push_back(std::string(field.name) + "=" + value + ": " + note.text);
  }
}

// The plan `schedule`, `export` and `calendar` build: the defaults, each
// --set, Generate.
Source generate(const Options& options) {
  const SystemClock clock;
  const SetupOrError built = buildSetup(options, getDefaultSetup(clock));
  if (!built.setup) return {std::nullopt, usageError(built.error), "", {}};
  std::optional<Rows> rows = generateRows(*built.setup);
  if (!rows) {
    return {std::nullopt,
            usageError("startDate is not a calendar day: " + built.setup->startDate),
            "",
            {}};
  }
  Source source{PlanState{*built.setup, std::move(*rows), {}}, std::nullopt, "", built.notes};
  addSetupNotes(source);
  return source;
}

// A file's plan is named as an import names it: the file's name without its
// folders and extension, white space collapsed.
std::string fileStem(const std::string& path) {
  if (path == "-") return "";
  const std::size_t slash = path.find_last_of('/');
  const std::string fileName = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return std::string(trimJs(collapseWhiteSpace(cleanedFileName(fileName))));
}

// The rows a file's reading left out, the texts it cut and the values it
// did not read, as lines for standard error.
std::vector<std::string> skippedLines(FileReading& reading) {
  std::vector<std::string> lines = std::move(reading.skippedRows);
  const double more = reading.skippedRowCount - static_cast<double>(lines.size());
  if (more > 0) lines.push_back("and " + numberText(more) + " more rows left out");
  const double moreCut = reading.cutTextCount - static_cast<double>(reading.cutTexts.size());
  for (std::string& cut : reading.cutTexts) lines.push_back(std::move(cut));
  if (moreCut > 0) lines.push_back("and " + numberText(moreCut) + " more texts cut");
  for (std::string& note : reading.readNotes) lines.push_back(std::move(note));
  return lines;
}

// A plan read as an import reads a chosen file, so what is printed of it is
// what the program would open; a file that holds no plan is refused as the
// import refuses it. Named as the file names it, else after the file.
Source readPlanFile(const std::string& path) {
  const FileBytes file = readFileBytes(path);
  if (!file.bytes) return {std::nullopt, Outcome{1, "", "vuo-plan: " + file.error}, "", {}};
  const SystemClock clock;
  const SystemLocale locale;
  FileReading reading = parseVUOFile(decodeFileBytes(*file.bytes), clock, locale);
  const std::string shown = path == "-" ? "standard input" : path;
  if (!reading.holdsPlan()) {
    std::vector<std::string> lines = skippedLines(reading);
    lines.push_back(shown + ": " + reading.refusal);
    return {std::nullopt, Outcome{1, "", errorLines(lines)}, "", {}};
  }
  Source source{std::move(reading.plan), std::nullopt,
                reading.planName.empty() ? fileStem(path) : reading.planName,
                skippedLines(reading)};
  addSetupNotes(source);
  return source;
}

// The plan --plan names in the user's store, as the program opens it.
Source storedSource(const Options& options) {
  NamedPlanOrError stored = findStoredPlan(options);
  if (!stored.found) return {std::nullopt, stored.error, "", {}};
  return {std::move(stored.found->plan), std::nullopt, stored.found->name, {}, stored.found->id};
}

Source planFrom(const Options& options) {
  if (options.storedPlan) return storedSource(options);
  return options.file ? readPlanFile(*options.file) : generate(options);
}

Outcome printPlan(const Options& options, const Source& source) {
  const PlanState& plan = *source.plan;
  return {0,
          options.json ? scheduleJson(plan.setup, plan.rows) : scheduleTable(plan.setup, plan.rows),
          errorLines(source.notes)};
}

Outcome schedule(const Options& options) {
  const Source source = generate(options);
  if (!source.plan) return *source.error;
  return printPlan(options, source);
}

Outcome show(const Options& options) {
  const Source source = planFrom(options);
  if (!source.plan) return *source.error;
  return printPlan(options, source);
}

// The file text exactly as the program's export writes it: no line feed
// after the last line.
Outcome exportPlan(const Options& options) {
  const Source source = planFrom(options);
  if (!source.plan) return *source.error;
  const PlanState& plan = *source.plan;
  return {0, exportVUO(options.name.value_or(source.name), plan.setup, plan.rows, plan.checkIns),
          errorLines(source.notes)};
}

Outcome calendar(const Options& options) {
  const Source source = planFrom(options);
  if (!source.plan) return *source.error;
  CalendarOptions calendarOptions;
  // A stored plan's calendar is named as the program names the calendar of
  // the open plan.
  if (options.planId) {
    calendarOptions.planId = *options.planId;
  } else if (!source.storedId.empty()) {
    calendarOptions.planId = source.storedId;
  }
  calendarOptions.reminder = options.reminder;
  calendarOptions.doses = options.doses;
  if (options.doses && source.plan->setup.doseTimes.empty()) {
    return {1, "",
            errorLines(source.notes) + (source.notes.empty() ? "" : "\n") +
                "vuo-plan: the plan has no dose times (doseTimes)"};
  }
  const std::string name =
      options.name.value_or(source.name.empty() ? std::string("Taper plan") : source.name);
  const SystemClock clock;
  return {0, calendarText(name, source.plan->setup, source.plan->rows, calendarOptions, clock),
          errorLines(source.notes)};
}

Outcome pills(const Options& options) {
  const Source source = planFrom(options);
  if (!source.plan) return *source.error;
  const PlanState& plan = *source.plan;
  const std::optional<std::string> text =
      options.json ? pillsJson(plan.setup, plan.rows) : pillsText(plan.setup, plan.rows);
  if (!text) {
    return {1, "",
            errorLines(source.notes) + (source.notes.empty() ? "" : "\n") +
                "vuo-plan: the plan has no tablet strengths (tabletStrengthsMg)"};
  }
  return {0, *text, errorLines(source.notes)};
}

// One line a day: the date, what was taken, the ratings, the hours slept
// and the note, as the check-in list shows them.
std::string checkInLinesText(const PlanState& plan) {
  std::string out;
  for (const CheckInRecord& record : checkInRecords(plan.setup, plan.rows, plan.checkIns)) {
    const CheckIn& entry = *record.entry;
    out += isoText(entry.date) + "  " + record.takenText;
    for (const auto& [symptom, value] : entry.ratings) {
      out += "  " + symptom + " " + numberText(value);
    }
    if (!record.sleepFigure.empty()) out += "  slept " + record.sleepFigure + " h";
    if (!entry.note.empty()) out += "  " + collapseWhiteSpace(entry.note);
    out += "\n";
  }
  return out;
}

Outcome checkins(const Options& options) {
  const Source read = planFrom(options);
  if (!read.plan) return *read.error;
  const PlanState& plan = *read.plan;
  if (options.csv) return {0, checkInsCsv(plan.setup, plan.rows, plan.checkIns), ""};
  if (options.json)
    return {0, jsonText(checkInsJson(plan.setup, plan.rows, plan.checkIns)) + "\n", ""};
  return {0, checkInLinesText(plan), ""};
}

}  // namespace

bool printsText(const Options& options) {
  return !options.json && !options.csv && options.command != "export" &&
         options.command != "calendar";
}

Outcome run(const Options& options) {
  if (options.command == "checkins") return checkins(options);
  if (options.command == "plans") return listPlans(options);
  if (options.command == "backups") return listBackups(options);
  if (options.command == "import") return importFiles(options);
  if (options.command == "show") return show(options);
  if (options.command == "export") return exportPlan(options);
  if (options.command == "calendar") return calendar(options);
  if (options.command == "pills") return pills(options);
  return schedule(options);
}

}  // namespace vuo::cli
