/*
 * Turns the command line into an Options or a one-line error, and builds the help text and the
 * Setup that --set entries ask for. parseOptions goes through the arguments once and mostly just
 * collects them; checkCombination then decides whether the command may have what was collected, so
 * the first one's refusals come before the second's. The field names and values of --set pass
 * through both unjudged and are tested later by buildSetup. Nothing here opens a file or a stored
 * plan.
 */
#include "options.hpp"

#include <algorithm>

#include "engine/date_format.hpp"
#include "engine/number_format.hpp"
#include "engine/setup_entry.hpp"
#include "engine/setup_reading.hpp"

namespace vuo::cli {

namespace {

// The last line ends in a colon because usage() adds the field list straight after it. The
// commands are also listed in isCommand and in the missing command message, so a new command has
// to be added in all three.
const char* const kCommands =
    "Usage:\n"
    "  vuo-plan --version\n"
    "      Print the program's version.\n"
    "  vuo-plan schedule [--set FIELD=VALUE]... [--json]\n"
    "      Generate a taper schedule from the default plan and print it.\n"
    "  vuo-plan show FILE|--plan ID|NAME [--json]\n"
    "      Read an exchange file (.vuo; - for standard input) as an import reads it, or\n"
    "      a plan stored by VUO, and print its schedule. A file that cannot be opened\n"
    "      or read, or that holds no\n"
    "      plan (empty, no steps, no Initial row, over 20 MB or 10000 rows): one line\n"
    "      saying why, with the file's line where one applies, status 1. Rows left out\n"
    "      (a date that is not a calendar day) are named on standard error.\n"
    "  vuo-plan export [--file FILE|--plan ID|NAME|--set FIELD=VALUE...] [--name NAME]\n"
    "      Write the exchange file of a freshly generated plan, of the plan in an\n"
    "      exchange file (read as show reads it) or of a stored plan, to standard\n"
    "      output, byte for byte as the program saves it (no line feed after the last\n"
    "      line). NAME defaults to the plan's name written in the file or stored, else\n"
    "      the file's name.\n"
    "  vuo-plan calendar [--file FILE|--plan ID|NAME|--set FIELD=VALUE...] [--name NAME]\n"
    "                    [--id PLAN_ID] [--alarm HH:MM] [--doses]\n"
    "      Write an iCalendar file (.ics) to standard output: one all-day event on the\n"
    "      day each step begins, of a freshly generated plan, of the plan in an\n"
    "      exchange file (read as show reads it; - for standard input) or of a stored\n"
    "      plan. Events are named after PLAN_ID (default: the stored plan's id, else\n"
    "      plan), so importing a newer calendar of the same plan updates its events.\n"
    "      NAME defaults to the plan's name stored or written in the file, else the\n"
    "      file's name without .vuo or .csv, or \"Taper plan\". --alarm adds a\n"
    "      reminder at that time of each step's day (00:00 to 23:59). --doses adds, for\n"
    "      each of the plan's dose times (doseTimes), an event at that time repeated\n"
    "      daily over each step's days, with a reminder; a plan without dose times:\n"
    "      one line saying so, status 1.\n"
    "  vuo-plan pills [--file FILE|--plan ID|NAME|--set FIELD=VALUE...] [--json]\n"
    "      Print the tablets a plan with tablet strengths set takes, as a pharmacy\n"
    "      fills them: for each step (held until the next step, the last one day) and\n"
    "      for the whole plan, how many tablets of each strength, rounded up to whole\n"
    "      tablets. A plan without tablet strengths: one line saying so, status 1.\n"
    "  vuo-plan checkins --file FILE|--plan ID|NAME [--json|--csv]\n"
    "      Print the daily check-ins of the plan in an exchange file (read as show\n"
    "      reads it) or of a stored plan: one line a day, or with --json an array of\n"
    "      {date, takenMg, skipped, ratings, sleepHours, note} (takenMg is the plan's\n"
    "      amount for a dose taken as planned, null when skipped), or with --csv the\n"
    "      CSV file the program's \"Export check-ins\" saves.\n"
    "  vuo-plan plans [--json]\n"
    "      List the plans VUO keeps, the latest changed first: id, steps, last change\n"
    "      and name. --json prints [{\"id\", \"name\", \"steps\", \"changed\"}...], changed\n"
    "      as stored: an ISO 8601 date and time in UTC.\n"
    "  vuo-plan backups [--json]\n"
    "      List the copies VUO keeps of its plans: when and why each was made, and its\n"
    "      plans. The program's plan list restores them (\"Restore...\").\n"
    "  vuo-plan import FILE...\n"
    "      Add the plan of each exchange file to VUO's plans, named after the file, as\n"
    "      the program's import does. Refused while VUO is open.\n"
    "\n"
    "--plan ID|NAME names a stored plan by its id, or by its name when only one plan\n"
    "bears it. Stored plans are read from VUO's folder, $XDG_DATA_HOME/com.zelkoworks.vuo\n"
    "(~/.local/share/com.zelkoworks.vuo when XDG_DATA_HOME is not set), or from\n"
    "--profile DIR. Reading is safe while VUO is open.\n"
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

// Gives the right-hand text of a field's line in the help. There is no default case: a kind
// without a case of its own falls out of the switch and prints an empty rule.
std::string valueRule(const SetupFieldRule& field) {
  switch (field.kind) {
    case SetupFieldKind::Decimal:
      // The fallback belongs to the field, so two Decimal fields can show different values in
      // brackets; the 1 of WholeAtLeastOne is fixed text and does not follow field.fallback.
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
    case SetupFieldKind::CutMethodKey:
      return "percent or amount";
    case SetupFieldKind::TabletSplits:
      return "1 (whole), 2 (halves) or 4 (quarters)";
    case SetupFieldKind::StrengthList:
      return "strengths, such as \"2, 0.5\" (empty: not set)";
    case SetupFieldKind::TimeList:
      return "times of the day, such as \"08:00, 20:00\" (empty: not set)";
  }
  return "";
}

}  // namespace

std::string usage() {
  std::string text = kCommands;
  for (const SetupFieldRule& field : kSetupFields) {
    std::string line = "  " + std::string(field.name);
    // Fills the line to 22 characters and keeps at least one space after a longer name: a name of
    // 10 letters makes 12 with its indent and is filled to 22, a name of 25 makes 27 and grows to
    // 28.
    line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
    text += line + valueRule(field);
    if (!field.unit.empty()) text += "; " + std::string(field.unit);
    text += "\n";
  }
  return text + kOutputs;
}

namespace {

bool isCommand(const std::string& command) {
  for (const char* known : {"schedule", "show", "export", "calendar", "pills", "checkins", "plans",
                            "backups", "import"}) {
    if (command == known) return true;
  }
  return false;
}

// The options each command takes, and the ones that exclude each other.
Parsed checkCombination(Options options, const std::optional<std::string>& fileOption) {
  const auto refuse = [](std::string why) { return Parsed{std::nullopt, std::move(why)}; };
  const std::string& command = options.command;
  if (!isCommand(command)) {
    return refuse(command.empty() ? "missing command (schedule, show, export, calendar, "
                                    "pills, checkins, plans, backups or import)"
                                  : "unknown command " + command);
  }
  // checkins is settled first and returns on its own, because it is the one command that takes
  // --csv; past this block --csv can be refused for whatever command is left.
  if (command == "checkins") {
    if (!fileOption && !options.storedPlan) {
      return refuse("checkins needs --file FILE (- for standard input) or --plan");
    }
    if (fileOption && options.storedPlan)
      return refuse("checkins takes --file or --plan, not both");
    if (!options.sets.empty() || options.name || options.planId || options.reminder ||
        options.doses) {
      return refuse("checkins takes --file or --plan, and --json or --csv");
    }
    if (options.profile && !options.storedPlan) {
      return refuse("--profile goes with plans, backups, import or --plan");
    }
    if (options.json && options.csv) return refuse("checkins takes --json or --csv, not both");
    options.file = fileOption;
    return {options, ""};
  }
  if (options.csv) return refuse("--csv is an option of checkins");
  const bool storeCommand = command == "plans" || command == "backups" || command == "import";
  if (command != "calendar" && (options.planId || options.reminder || options.doses)) {
    return refuse("--id, --alarm and --doses are options of calendar");
  }
  const bool takesPlan = command == "export" || command == "calendar" || command == "pills";
  if (fileOption && !takesPlan) {
    return refuse("--file is an option of calendar, export, pills and checkins");
  }
  if (options.storedPlan && command != "show" && !takesPlan) {
    return refuse("--plan is an option of show, export, calendar, pills and checkins");
  }
  // Each source counts once, however many --set entries there are: --file with --plan gives 1 + 1
  // + 0 = 2 and is refused, three --set entries alone give 0 + 0 + 1 = 1 and pass.
  if ((fileOption ? 1 : 0) + (options.storedPlan ? 1 : 0) + (options.sets.empty() ? 0 : 1) > 1) {
    return refuse(command + " takes one of --file, --plan and --set");
  }
  // A profile folder goes only with stored plans: export --plan ID --profile DIR passes, export
  // --file FILE --profile DIR does not, as it names no stored plan.
  if (options.profile && !storeCommand && !options.storedPlan) {
    return refuse("--profile goes with plans, backups, import or --plan");
  }
  if (storeCommand && (!options.sets.empty() || options.name)) {
    return refuse(command + " takes no --set or --name");
  }
  if (command == "import") {
    if (options.files.empty()) return refuse("import needs at least one FILE");
    if (options.json) return refuse("import takes no --json");
  }
  if (command == "show") {
    if (!options.file && !options.storedPlan) {
      return refuse("show needs a FILE (- for standard input) or --plan");
    }
    if (options.file && options.storedPlan) return refuse("show takes a FILE or --plan, not both");
    if (!options.sets.empty() || options.name) return refuse("show takes no --set or --name");
  }
  if (command == "export" && options.json) return refuse("export takes no --json");
  if (command == "schedule" && options.name) return refuse("schedule takes no --name");
  if (command == "calendar" && options.json) return refuse("calendar takes no --json");
  if (command == "pills" && options.name) return refuse("pills takes no --name");
  // Up to here --file was kept apart from options.file, so that show --file could be told from
  // show FILE. From here on the commands find their file in one place. The condition matters: for
  // show, the empty fileOption would wipe out the FILE already stored.
  if (takesPlan) options.file = fileOption;
  return {options, ""};
}

}  // namespace

// Options may stand before or after the command, but the command must be the first plain argument:
// "plan.vuo show" takes plan.vuo as the command and stops at show as an unexpected argument. A
// repeated option keeps its last value, while --set entries and import's files add up. The first
// error ends the reading.
Parsed parseOptions(const std::vector<std::string>& args) {
  Options options;
  std::optional<std::string> fileOption;  // --file, of calendar and export
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again. It is taken whatever it looks like: --name --json gives the name "--json", and
    // --file - gets its dash. None when the option is the last argument.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--csv") {
      options.csv = true;
    } else if (arg == "--doses") {
      options.doses = true;
    } else if (arg == "--set") {
      const std::optional<std::string> entry = value();
      if (!entry || entry->find('=') == std::string::npos) {
        return {std::nullopt, "--set needs FIELD=VALUE"};
      }
      // Split at the first equals sign, so a value may hold more of them: FIELD=b=c gives the
      // value b=c. FIELD= gives an empty value, which is left to buildSetup.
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
    } else if (arg == "--plan") {
      options.storedPlan = value();
      if (!options.storedPlan || options.storedPlan->empty())
        return {std::nullopt, "--plan needs the id or name of a stored plan"};
    } else if (arg == "--profile") {
      options.profile = value();
      if (!options.profile || options.profile->empty())
        return {std::nullopt, "--profile needs a folder"};
    } else if (arg == "--alarm") {
      const std::optional<std::string> time = value();
      if (!time) return {std::nullopt, "--alarm needs a time HH:MM"};
      options.reminder = readReminderTime(*time);
      if (!options.reminder) {
        return {std::nullopt, "invalid --alarm time \"" + *time + "\": HH:MM from 00:00 to 23:59"};
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone "-" is not an option: it goes on to the branches below, where show and import take
      // it as the file that means standard input.
      return {std::nullopt, "unknown option " + arg};
    } else if (options.command.empty()) {
      options.command = arg;
    } else if (options.command == "show" && !options.file) {
      options.file = arg;
    } else if (options.command == "import") {
      options.files.push_back(arg);
    } else {
      return {std::nullopt, "unexpected argument " + arg};
    }
  }
  // Help and version skip the checks of the command, so --help works alone or with an incomplete
  // command. An argument that could not be read has returned its error before this, even next to
  // --help.
  if (options.help || options.version) return {options, ""};
  return checkCombination(std::move(options), fileOption);
}

// Works on its own copy of the setup. Each entry is read against what the earlier entries left, so
// their order on the command line is kept. The first unknown field or refused value ends the work
// with an error and no setup, while notes only gather.
SetupOrError buildSetup(const Options& options, Setup setup) {
  std::vector<std::string> notes;
  for (const auto& [name, value] : options.sets) {
    const SetupFieldRule* field = setupFieldNamed(name);
    if (field == nullptr) return {std::nullopt, "unknown field " + name};
    std::optional<Setup> next = readSetupValue(setup, *field, SetupValue::entry(value));
    // An empty date is refused whatever readSetupValue made of it: on the command line, the
    // default day is had by leaving the field out.
    if (!next || (field->kind == SetupFieldKind::IsoDate && value.empty())) {
      return {std::nullopt, "invalid value for " + name + ": " + value};
    }
    setup = std::move(*next);
    // Made from the text as typed, not from the value now in the setup, which no longer tells how
    // the entry was written. The value has already been taken: a note never stops it.
    const std::string note = entryNoteFor(*field, value);
    if (!note.empty()) notes.push_back(name + "=" + value + ": " + note);
  }
  return {setup, "", std::move(notes)};
}

}  // namespace vuo::cli
