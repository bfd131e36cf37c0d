#include "options.hpp"

#include <algorithm>

#include "engine/date_format.hpp"
#include "engine/number_format.hpp"
#include "engine/setup_entry.hpp"
#include "engine/setup_reading.hpp"

namespace vuo::cli {

namespace {

const char* const kCommands =
    "Usage:\n"
    "  vuo-plan schedule [--set FIELD=VALUE]... [--json]\n"
    "      Generate a taper schedule from the default plan and print it.\n"
    "  vuo-plan show FILE [--json]\n"
    "      Read an exchange file (.vuo; - for standard input) as an import reads it and\n"
    "      print its schedule. A file that cannot be opened or read, or that holds no\n"
    "      plan (empty, no steps, no Initial row, over 20 MB or 10000 rows): one line\n"
    "      saying why, with the file's line where one applies, status 1. Rows left\n"
    "      out (a date that is not a calendar day) are named on standard error.\n"
    "  vuo-plan export [--file FILE | --set FIELD=VALUE...] [--name NAME]\n"
    "      Write the exchange file of a freshly generated plan, or of the plan in an\n"
    "      exchange file (read as show reads it), to standard output, byte for byte as\n"
    "      the program saves it (no line feed after the last line). NAME defaults to\n"
    "      the plan's name written in the file, else the file's name.\n"
    "  vuo-plan calendar [--file FILE | --set FIELD=VALUE...] [--name NAME] [--id PLAN_ID]\n"
    "                    [--alarm HH:MM]\n"
    "      Write an iCalendar file (.ics) to standard output: one all-day event on the\n"
    "      day each step begins, of a freshly generated plan or of the plan in an\n"
    "      exchange file (read as show reads it; - for standard input). Events are\n"
    "      named after PLAN_ID (default: plan), so importing a newer calendar of the\n"
    "      same plan updates its events. NAME defaults to the plan's name written in\n"
    "      the file, else the file's name without .vuo or .csv, or \"Taper plan\".\n"
    "      --alarm adds a reminder at that time of each step's day (00:00 to 23:59).\n"
    "  vuo-plan checkins --file FILE [--json|--csv]\n"
    "      Print the daily check-ins of the plan in an exchange file (read as show\n"
    "      reads it): one line a day, or with --json an array of {date, takenMg,\n"
    "      skipped, ratings, sleepHours, note} (takenMg is the plan's amount for a\n"
    "      dose taken as planned, null when skipped), or with --csv the CSV file the\n"
    "      program's \"Export check-ins\" saves.\n"
    "\n"
    "FIELD is a plan parameter, set as the setup panel would. Numbers take a decimal\n"
    "point or a decimal comma (7,5 is 7.5); one that does not read, or reads two ways\n"
    "(1,000 may mean 1000 or 1), gives the value in brackets and a note on standard\n"
    "error. A value that looks wrong (a starting amount of 0, a cut of 0, below 0 or\n"
    "of 100 or more, a jump dose not below the starting amount, ...) is used as\n"
    "given, with a note on standard error, as the setup panel shows it:\n";

const char* const kOutputs =
    "\n"
    "--json prints {\"setup\": ..., \"rows\": [...], \"stats\": ...} instead of a table.\n"
    "Wrong usage prints one line on standard error and exits with status 2.\n";

std::string dateFormatKeys() {
  std::string keys;
  for (const DateFormat& format : DATE_FORMATS) {
    if (!keys.empty()) keys += ", ";
    keys += format.key;
  }
  return keys;
}

std::string valueRule(const SetupFieldRule& field) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      return "a number (unreadable: " + numberText(field.fallback) + ")";
    case SetupFieldKind::WholeAtLeastOne:
      return "a whole number, at least 1 (unreadable: 1)";
    case SetupFieldKind::ToolResolution:
      return "a number (0, negative or unreadable: not set)";
    case SetupFieldKind::IsoDate:
      return "YYYY-MM-DD (default: today)";
    case SetupFieldKind::Flag:
      return "true or false";
    case SetupFieldKind::DateFormatKey:
      return dateFormatKeys();
  }
  return "";
}

}  // namespace

std::string usage() {
  std::string text = kCommands;
  for (const SetupFieldRule& field : kSetupFields) {
    std::string line = "  " + std::string(field.name);
    line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
    text += line + valueRule(field) + "\n";
  }
  return text + kOutputs;
}

Parsed parseOptions(const std::vector<std::string>& args) {
  Options options;
  std::optional<std::string> fileOption;  // --file, of calendar and export
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--csv") {
      options.csv = true;
    } else if (arg == "--set") {
      const std::optional<std::string> entry = value();
      if (!entry || entry->find('=') == std::string::npos) {
        return {std::nullopt, "--set needs FIELD=VALUE"};
      }
      const std::size_t eq = entry->find('=');
      options.sets.emplace_back(entry->substr(0, eq), entry->substr(eq + 1));
    } else if (arg == "--name") {
      options.name = value();
      if (!options.name) return {std::nullopt, "--name needs a value"};
    } else if (arg == "--file") {
      fileOption = value();
      if (!fileOption) return {std::nullopt, "--file needs a FILE (- for standard input)"};
    } else if (arg == "--id") {
      options.planId = value();
      if (!options.planId || options.planId->empty()) return {std::nullopt, "--id needs a plan id"};
    } else if (arg == "--alarm") {
      const std::optional<std::string> time = value();
      if (!time) return {std::nullopt, "--alarm needs a time HH:MM"};
      options.reminder = readReminderTime(*time);
      if (!options.reminder) {
        return {std::nullopt, "invalid --alarm time \"" + *time + "\": HH:MM from 00:00 to 23:59"};
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return {std::nullopt, "unknown option " + arg};
    } else if (options.command.empty()) {
      options.command = arg;
    } else if (options.command == "show" && !options.file) {
      options.file = arg;
    } else {
      return {std::nullopt, "unexpected argument " + arg};
    }
  }
  if (options.help) return {options, ""};
  if (options.command != "schedule" && options.command != "show" && options.command != "export" &&
      options.command != "calendar" && options.command != "checkins") {
    return {std::nullopt, options.command.empty()
                              ? "missing command (schedule, show, export, calendar or checkins)"
                              : "unknown command " + options.command};
  }
  if (options.command == "checkins") {
    if (!fileOption) return {std::nullopt, "checkins needs --file FILE (- for standard input)"};
    if (!options.sets.empty() || options.name || options.planId || options.reminder) {
      return {std::nullopt, "checkins takes --file and --json or --csv"};
    }
    if (options.json && options.csv)
      return {std::nullopt, "checkins takes --json or --csv, not both"};
    options.file = fileOption;
    return {options, ""};
  }
  if (options.csv) return {std::nullopt, "--csv is an option of checkins"};
  if (options.command != "calendar" && (options.planId || options.reminder)) {
    return {std::nullopt, "--id and --alarm are options of calendar"};
  }
  if (fileOption && options.command != "calendar" && options.command != "export") {
    return {std::nullopt, "--file is an option of calendar, export and checkins"};
  }
  if (fileOption && !options.sets.empty()) {
    return {std::nullopt, options.command + " takes --file or --set, not both"};
  }
  if (options.command == "show") {
    if (!options.file) return {std::nullopt, "show needs a FILE (- for standard input)"};
    if (!options.sets.empty() || options.name) {
      return {std::nullopt, "show takes no --set or --name"};
    }
  }
  if (options.command == "export" && options.json) return {std::nullopt, "export takes no --json"};
  if (options.command == "export") options.file = fileOption;
  if (options.command == "schedule" && options.name) {
    return {std::nullopt, "schedule takes no --name"};
  }
  if (options.command == "calendar") {
    if (options.json) return {std::nullopt, "calendar takes no --json"};
    options.file = fileOption;
  }
  return {options, ""};
}

SetupOrError buildSetup(const Options& options, Setup setup) {
  std::vector<std::string> notes;
  for (const auto& [name, value] : options.sets) {
    const SetupFieldRule* field = setupFieldNamed(name);
    if (field == nullptr) return {std::nullopt, "unknown field " + name};
    std::optional<Setup> next = readSetupValue(setup, *field, SetupValue::entry(value));
    if (!next || (field->kind == SetupFieldKind::IsoDate && value.empty())) {
      return {std::nullopt, "invalid value for " + name + ": " + value};
    }
    setup = std::move(*next);
    const std::string note = field->isNumber() ? entryNote(value, field->fallback) : "";
    if (!note.empty()) notes.push_back(name + "=" + value + ": " + note);
  }
  return {setup, "", std::move(notes)};
}

}  // namespace vuo::cli
