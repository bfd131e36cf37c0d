// Command-line options of vuo-plan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/setup.hpp"
#include "store/calendar_file.hpp"

namespace vuo::cli {

struct Options {
  // "schedule", "show", "export", "calendar", "pills", "checkins", "plans",
  // "backups", "import"
  std::string command;
  std::vector<std::pair<std::string, std::string>> sets;  // --set FIELD=VALUE, in order
  bool json = false;
  bool csv = false;                   // --csv of checkins
  std::optional<std::string> name;    // --name
  std::optional<std::string> file;    // FILE of show; --file of calendar, export, pills, checkins
  std::optional<std::string> planId;  // --id of calendar
  std::optional<ReminderTime> reminder;  // --alarm of calendar
  bool doses = false;                    // --doses of calendar
  std::optional<std::string>
      storedPlan;                      // --plan ID|NAME of show, export, calendar, pills, checkins
  std::optional<std::string> profile;  // --profile DIR
  std::vector<std::string> files;      // the FILEs of import
  bool help = false;
  bool version = false;  // --version
};

struct Parsed {
  std::optional<Options> options;
  std::string error;  // one line, when options is empty
};

Parsed parseOptions(const std::vector<std::string>& args);

// The default Setup with every --set applied by the setup panel's rules;
// an error text names the first entry that fits no field. A number that did
// not read gives the field's fallback and a note, as in the setup panel.
struct SetupOrError {
  std::optional<Setup> setup;
  std::string error;
  std::vector<std::string> notes{};  // "FIELD=VALUE: Not a number — 0 is used"
};
SetupOrError buildSetup(const Options& options, Setup defaults);

// The text of --help; the fields and their rules come from the Setup table.
std::string usage();

}  // namespace vuo::cli
