/*
 * Lists VUO's stored plans and backups, finds one plan by id or name, and imports exchange files.
 * Listing and finding plans share one path: readStore opens the database without writing, and a
 * PlanSession on top of ReadOnlyPlans gives the plans in the program's order. Import takes another
 * path, for it writes: files first, then the lock, then the store and a Planner that adds one plan
 * after another. Each of them takes its folder from profileFolder and has profileRefusal look at
 * it before anything inside is opened.
 */
#include "cli/stored_plans.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "cli/file_input.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/stored_date.hpp"
#include "src/app_identity.hpp"
#include "src/database/instance_lock.hpp"
#include "src/database/profile_plans.hpp"
#include "src/database/profile_store.hpp"
#include "src/database/start_messages.hpp"
#include "store/json_fields.hpp"
#include "store/plan_record.hpp"
#include "store/plan_session.hpp"
#include "store/planner.hpp"

namespace vuo::cli {
namespace {

namespace fs = std::filesystem;

Outcome failure(const std::string& line) {
  return {1, "", "vuo-plan: " + line};
}

Outcome storeFailure(const db::StoreError& error) {
  return failure("the plans cannot be read: " + error.message + " (" + error.detail + ")");
}

// The stored plans as the program would start with them: their listings,
// and a record only when it is asked for. Never written.
class ReadOnlyPlans final : public Storage {
 public:
  ReadOnlyPlans(std::optional<db::PlanDatabase> db, std::vector<PlanListing> listings)
      : db_(std::move(db)), listings_(std::move(listings)) {}
  std::vector<PlanListing> readListings() override { return listings_; }
  // None stands for three cases: no database, a failed read and no plan of that id. Only the
  // failed read sets error_, which lets findStoredPlan tell it from a plan that is gone.
  std::optional<std::string> readRecord(const std::string& id) override {
    if (!db_) return std::nullopt;
    db::StoreResult<std::optional<vuo::StoredPlan>> plan = db_->plan(id);
    if (!plan.ok()) error_ = plan.failure();
    if (!plan.ok() || !plan.value()) return std::nullopt;
    return std::move(plan.value()->record);
  }
  // Refuses every write, so a PlanSession cannot change the database through these plans.
  bool writePlans(const PlanWrite&) override { return false; }
  // Why the last record asked for could not be read, if it could not.
  const std::optional<db::StoreError>& error() const { return error_; }

 private:
  std::optional<db::PlanDatabase> db_;
  std::vector<PlanListing> listings_;
  std::optional<db::StoreError> error_;
};

struct ReadStore {
  std::unique_ptr<ReadOnlyPlans> plans;
  std::optional<Outcome> error;
};

// Why the profile folder is not one to read or write: a file, or a link to
// another place (the program follows none); none for a folder or nothing.
std::optional<Outcome> profileRefusal(const fs::path& folder) {
  std::error_code error;
  // symlink_status looks at the path itself; a status that followed links would report the target
  // and hide the link. A path with nothing there passes both tests below, since an import may have
  // to make the folder.
  const fs::file_status status = fs::symlink_status(folder, error);
  if (fs::is_symlink(status)) {
    return failure(folder.string() +
                   " is a link to another place, which VUO does not follow: name the folder "
                   "itself");
  }
  if (fs::exists(status) && !fs::is_directory(status)) {
    return failure(folder.string() + " is a file, not a folder of VUO's plans");
  }
  return std::nullopt;
}

// The listings of the profile's plans; no record is read.
ReadStore readStore(const Options& options) {
  if (std::optional<Outcome> refused = profileRefusal(profileFolder(options))) {
    return {nullptr, std::move(refused)};
  }
  const fs::path file = profileFolder(options) / db::kDatabaseFile;
  std::error_code missing;
  // A missing database is no error: the profile then reads as an empty list, and readRecord finds
  // nothing.
  if (!fs::exists(file, missing))
    return {std::make_unique<ReadOnlyPlans>(std::nullopt, std::vector<PlanListing>()), {}};
  db::StoreResult<db::PlanDatabase> opened = db::PlanDatabase::open(file, db::OpenMode::ReadOnly);
  // A second try in the other mode when the first open fails, whatever the reason; if both fail,
  // the error reported is the second one's.
  if (!opened.ok()) opened = db::PlanDatabase::open(file, db::OpenMode::Immutable);
  // A failed open is carried over into listings, so one test below covers both, and opened.value()
  // is used only when the open worked.
  db::StoreResult<std::vector<PlanListing>> listings =
      opened.ok() ? opened.value().listings()
                  : db::StoreResult<std::vector<PlanListing>>(opened.failure());
  if (!listings.ok()) return {nullptr, storeFailure(listings.failure())};
  return {std::make_unique<ReadOnlyPlans>(std::move(opened.value()), std::move(listings.value())),
          {}};
}

// "2026-03-01 09:12" in the computer's time zone.
std::string localTime(double moment) {
  // The moment counts milliseconds, time_t seconds: 90500 becomes 90. The dropped rest does not
  // matter, as the text stops at minutes.
  const std::time_t seconds = static_cast<std::time_t>(moment / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string padded(std::string text, std::size_t width) {
  // Characters, not bytes: a name may hold letters beyond ASCII.
  std::size_t characters = 0;
  // Counts the bytes that begin a UTF-8 character: é is C3 A9, and A9 & C0 is 80, so it counts
  // once and a width of 4 adds three spaces. A text as long as the width or longer is returned
  // unchanged.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

}  // namespace

// A --profile folder is used as it is, while the default gets kProfileRoot added. An empty
// XDG_DATA_HOME counts as not set and falls back to .local/share under HOME.
fs::path profileFolder(const Options& options) {
  if (options.profile) return *options.profile;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base =
      data && *data ? fs::path(data) : fs::path(home ? home : "") / ".local/share";
  return base / std::string(kProfileRoot);
}

Outcome listPlans(const Options& options) {
  ReadStore read = readStore(options);
  if (read.error) return *read.error;
  const SystemClock clock;
  SystemRandom random;
  PlanSession session(*read.plans, clock, random);
  session.start();
  // In the plan list's order, each with its listing.
  std::vector<PlanListing> plans;
  for (const PlanCard& card : session.planList()) {
    for (const PlanListing& listing : session.listings()) {
      if (listing.id == card.id) plans.push_back(listing);
    }
  }
  if (options.json) {
    Json list = Json::array();
    for (const PlanListing& plan : plans) {
      list.push_back(Json{{"id", plan.id},
                          {"name", plan.name},
                          {"steps", plan.steps},
                          {"changed", plan.changed.empty() ? Json(nullptr) : Json(plan.changed)}});
    }
    return {0, jsonText(list) + "\n", ""};
  }
  if (plans.empty())
    return {0, "No plans are stored in " + profileFolder(options).string() + "\n", ""};
  std::string out = padded("ID", 11) + padded("STEPS", 7) + padded("CHANGED", 18) + "NAME\n";
  for (const PlanListing& plan : plans) {
    const std::optional<double> moment = readIsoMoment(plan.changed);
    out += padded(plan.id, 11) + padded(std::to_string(plan.steps), 7) +
           padded(moment ? localTime(*moment) : "-", 18) + plan.name + "\n";
  }
  return {0, out, ""};
}

Outcome listBackups(const Options& options) {
  if (std::optional<Outcome> refused = profileRefusal(profileFolder(options))) return *refused;
  const std::vector<BackupListing> listings =
      db::listBackups(db::BackupFolder(profileFolder(options) / db::kBackupFolder));
  if (options.json) return {0, jsonTextOf(listings) + "\n", ""};
  if (listings.empty()) return {0, "No copies of the plans yet\n", ""};
  std::string out = padded("MADE", 18) + padded("WHY", 16) + "PLANS\n";
  for (const BackupListing& listing : listings) {
    // Stays when the copy's plans could not be read. Otherwise the count comes first, so two plans
    // read as "2: A, B" and a copy without plans as "0".
    std::string plans = "(cannot be read)";
    if (listing.plans) {
      plans = std::to_string(listing.plans->size());
      for (std::size_t i = 0; i < listing.plans->size(); ++i)
        plans += (i == 0 ? ": " : ", ") + (*listing.plans)[i].name;
    }
    const std::optional<double> made = readIsoMoment(listing.made);
    out += padded(made ? localTime(*made) : listing.made, 18) +
           padded(std::string(enumName(listing.kind)), 16) + plans + "\n";
  }
  return {0, out, ""};
}

Outcome importFiles(const Options& options) {
  // Every file is read before the profile is locked: the program, started
  // meanwhile, is kept out only for the moment of the write.
  std::string notes;
  Outcome outcome{0, "", ""};
  std::vector<std::pair<std::string, std::string>> read;  // file, bytes
  for (const std::string& file : options.files) {
    FileBytes bytes = readFileBytes(file);
    if (bytes.bytes) {
      read.emplace_back(file, std::move(*bytes.bytes));
    } else {
      notes += "vuo-plan: " + bytes.error + "\n";
      outcome.status = 1;
    }
  }
  // With no file read there is nothing to write, so the profile is neither made nor locked. main
  // adds a line feed to the error, hence the last one is taken off.
  if (read.empty()) {
    if (!notes.empty()) notes.pop_back();
    outcome.error = notes;
    return outcome;
  }
  const fs::path folder = profileFolder(options);
  if (std::optional<Outcome> refused = profileRefusal(folder)) return *refused;
  // The profile holds health data: for the user alone, as the program makes it.
  ::umask(S_IRWXG | S_IRWXO);
  std::error_code error;
  // Has to come after the umask: with group and others masked out, new folders get mode 700.
  fs::create_directories(folder, error);
  // Declared before the store, so it is destroyed after it and outlasts the store's whole life.
  // When the lock is not held, an empty failure text is read as VUO being open.
  InstanceLock lock((folder / std::string(kInstanceLockFile)).string());
  if (!lock.held()) {
    return failure(lock.failure().empty()
                       ? "VUO is open; close it, then import again (the plans it shows would "
                         "overwrite the imported ones)"
                       : "cannot lock the profile: " + lock.failure());
  }
  db::ProfileStore store =
      db::ProfileStore::open(folder, db::systemNowMs,
                             [&](const std::string& line) { notes += "vuo-plan: " + line + "\n"; });
  for (const HostMessage& message : db::startMessages(store.report()))
    notes += "vuo-plan: " + message.primary + ". " + message.secondary + "\n";

  db::ProfilePlans storage(store);
  const SystemClock clock;
  const SystemLocale locale;
  SystemRandom random;
  Planner planner(storage, clock, locale, random);
  for (const auto& [file, bytes] : read) {
    // Named after the file, as the program names an imported plan.
    const std::string fileName = file == "-" ? "" : fs::path(file).filename().string();
    // completeImport below is given no file: it goes by what readImportFile has just read, so the
    // two calls must stay paired for each file.
    const ImportCheck check = planner.readImportFile(FileContent{bytes}, fileName);
    if (!check.read) {
      notes += "vuo-plan: " + file + ": " + check.message + "\n";
      outcome.status = 1;
      continue;
    }
    for (const std::string& cut : check.cutTexts) notes += "vuo-plan: " + file + ": " + cut + "\n";
    planner.completeImport(ImportMode::CreateNew);
    if (planner.lastWriteFailed() && storage.refused()) {
      notes += "vuo-plan: " + file + " was not imported: " + storage.refused()->message + " (" +
               storage.refused()->detail + ")\n";
      outcome.status = 1;
      continue;
    }
    outcome.out += "Imported \"" + planner.currentScheduleName() + "\" (" +
                   planner.currentScheduleId().value_or("") + ") from " + file + "\n";
  }
  // Called once, after all the files. A copy that fails adds a note but leaves the status as it
  // is, because it undoes none of the imports.
  store.copyOnClose();
  if (store.copyProblem()) {
    notes += "vuo-plan: no copy of the plans could be made: " + store.copyProblem()->message +
             " (" + store.copyProblem()->detail + ")\n";
  }
  if (!notes.empty()) notes.pop_back();
  outcome.error = notes;
  return outcome;
}

NamedPlanOrError findStoredPlan(const Options& options) {
  ReadStore read = readStore(options);
  if (read.error) return {std::nullopt, *read.error};
  const SystemClock clock;
  SystemRandom random;
  PlanSession session(*read.plans, clock, random);
  session.start();
  const std::string& wanted = *options.storedPlan;
  std::vector<PlanCard> named;
  for (const PlanCard& card : session.planList()) {
    // An id wins over names: it replaces whatever names have matched so far and ends the search.
    // If one plan is named X and a later one has the id X, only the later one is left.
    if (card.id == wanted) named = {card};
    if (card.id == wanted) break;
    if (card.name == wanted) named.push_back(card);
  }
  if (named.empty()) {
    return {std::nullopt, failure("no stored plan has the id or name \"" + wanted +
                                  "\" (vuo-plan plans lists them)")};
  }
  if (named.size() > 1) {
    std::string ids;
    for (const PlanCard& card : named) ids += (ids.empty() ? "" : ", ") + card.id;
    return {std::nullopt, failure(std::to_string(named.size()) + " plans are named \"" + wanted +
                                  "\"; name one by its id: " + ids)};
  }
  const PlanCard& card = named.front();
  // The list was read a moment ago and VUO may be open, so the plan can be gone by now; error()
  // tells that from a failed read.
  const std::optional<std::string> record = read.plans->readRecord(card.id);
  if (!record) {
    if (read.plans->error()) return {std::nullopt, storeFailure(*read.plans->error())};
    return {std::nullopt, failure("the plan \"" + wanted + "\" was deleted meanwhile")};
  }
  // A record that does not parse as JSON goes on as null, and openedPlan decides what comes of it.
  const std::optional<Json> parsed = parseJson(*record);
  return {NamedPlan{card.id, card.name, openedPlan(parsed ? *parsed : Json(nullptr), clock)}, {}};
}

}  // namespace vuo::cli
