// What the document may ask of the host, once: the plan store's operations
// and the host commands, each with its parameters and its answer, and the
// values they carry. The host's dispatch (store_service.cpp,
// host_commands.cpp) and the interface's TypeScript types
// (ui/src/core/generated/vuo_host_api.d.ts, written by the WebAssembly
// build) are both made from these lists. Adding an operation: its types
// here, one line in its list and the member that does it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "store/fields.hpp"
#include "store/named_enum.hpp"
#include "store/storage.hpp"

namespace vuo {

// --- Values ---

// Why a copy of the plans was made: the day's first change, the day's work
// (hourly while plans change, when the program closes after changes, and at
// the next start when that copy could not be made), before an import,
// delete or restore, the plans of the previous version, what a damaged file
// still held.
enum class BackupKind {
  Daily,
  Hourly,
  OnClose,
  BeforeImport,
  BeforeDelete,
  BeforeRestore,
  MovedIn,
  Recovered,  // the plans read back from a damaged file
  AtStart,    // the changes of the run before, which it left in no copy
};

template <>
struct EnumNames<BackupKind> {
  static constexpr std::string_view typeName = "BackupKind";
  // As the copies' file names carry them.
  static constexpr std::array<std::string_view, 9> names{
      "daily",          "hourly",   "on-close",  "before-import", "before-delete",
      "before-restore", "moved-in", "recovered", "at-start"};
};

// The printed page's orientation: the report's fixed landscape, or whichever
// the user picks in the print dialog (a one-page sheet).
enum class PrintOrientation { Landscape, Chosen };

template <>
struct EnumNames<PrintOrientation> {
  static constexpr std::string_view typeName = "PrintOrientation";
  static constexpr std::array<std::string_view, 2> names{"landscape", "chosen"};
};

struct PlanLabel {
  std::string id;
  std::string name;

  static constexpr std::string_view typeName = "PlanLabel";
  static constexpr auto fields() {
    return std::tuple{field("id", &PlanLabel::id), field("name", &PlanLabel::name)};
  }
};

// A copy of the plans as the Restore dialog lists it.
struct BackupListing {
  std::string name;  // the copy's file name, by which the host finds it
  std::string made;  // ISO 8601 in UTC
  BackupKind kind = BackupKind::Daily;
  std::optional<std::vector<PlanLabel>> plans;  // in list order; none when it cannot be read

  static constexpr std::string_view typeName = "BackupListing";
  static constexpr auto fields() {
    return std::tuple{field("name", &BackupListing::name), field("made", &BackupListing::made),
                      field("kind", &BackupListing::kind), field("plans", &BackupListing::plans)};
  }
};

// Parameters of an operation that takes none.
struct NoParams {
  static constexpr std::string_view typeName = "NoParams";
  static constexpr auto fields() { return std::tuple{}; }
};

// The plan list as the document starts with it, why the plans cannot be
// saved when the host found that at start, and why no copy of them can be
// made (as WriteAnswer says it).
struct StoreList {
  std::vector<PlanListing> plans;
  std::optional<std::string> problem;
  std::optional<std::string> copyProblem;

  static constexpr std::string_view typeName = "StoreList";
  static constexpr auto fields() {
    return std::tuple{field("plans", &StoreList::plans), field("problem", &StoreList::problem),
                      field("copyProblem", &StoreList::copyProblem)};
  }
};

// A write's answer once it is on disk: while no copy of the plans can be
// made (they are written all the same), why.
struct WriteAnswer {
  std::optional<std::string> copyProblem;

  static constexpr std::string_view typeName = "WriteAnswer";
  static constexpr auto fields() {
    return std::tuple{field("copyProblem", &WriteAnswer::copyProblem)};
  }
};

struct RecordParams {
  std::string id;

  static constexpr std::string_view typeName = "RecordParams";
  static constexpr auto fields() { return std::tuple{field("id", &RecordParams::id)}; }
};

struct BackupPlanParams {
  std::string backup;  // the copy's name, as listed
  std::string id;

  static constexpr std::string_view typeName = "BackupPlanParams";
  static constexpr auto fields() {
    return std::tuple{field("backup", &BackupPlanParams::backup),
                      field("id", &BackupPlanParams::id)};
  }
};

struct RestoreParams {
  std::string backup;

  static constexpr std::string_view typeName = "RestoreParams";
  static constexpr auto fields() { return std::tuple{field("backup", &RestoreParams::backup)}; }
};

// The file is the one chosen in the save dialog, named by the token the
// dialog answered with (src/chosen_files.hpp).
struct SaveTextFileArgs {
  std::string token;
  std::string contents;

  static constexpr std::string_view typeName = "SaveTextFileArgs";
  static constexpr auto fields() {
    return std::tuple{field("token", &SaveTextFileArgs::token),
                      field("contents", &SaveTextFileArgs::contents)};
  }
};

struct PrintArgs {
  std::optional<PrintOrientation> orientation;  // landscape when left out
  // What a print to a file is offered as, before the format's extension
  // ("Jon diazepam - report"); GTK's own name when left out.
  std::optional<std::string> name;

  static constexpr std::string_view typeName = "PrintArgs";
  static constexpr auto fields() {
    return std::tuple{field("orientation", &PrintArgs::orientation),
                      field("name", &PrintArgs::name)};
  }
};

// --- The lists ---

// The plan store's operations, answered in the order they were asked, each
// write once it is on disk; a failure answers the reason in plain words. An
// answer of null tells only that it is done.
// OPERATION(name, parameters, answer)
#define VUO_STORE_OPERATIONS(OPERATION)                              \
  OPERATION(list, NoParams, StoreList)                               \
  OPERATION(record, RecordParams, std::optional<std::string>)        \
  OPERATION(write, PlanWrite, WriteAnswer)                           \
  OPERATION(backups, NoParams, std::vector<BackupListing>)           \
  OPERATION(backupPlan, BackupPlanParams, std::optional<StoredPlan>) \
  OPERATION(restore, RestoreParams, std::nullptr_t)

// The host commands, each run to its end when called; a failure answers the
// command's error text.
// COMMAND(name, arguments, answer)
#define VUO_HOST_COMMANDS(COMMAND)                          \
  COMMAND(save_text_file, SaveTextFileArgs, std::nullptr_t) \
  COMMAND(print_main_window, PrintArgs, std::nullptr_t)

}  // namespace vuo
