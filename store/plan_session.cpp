/*
 * Holds the open plan's state, the list of plans and a cache of their records, and carries changes
 * to storage. Opening turns a record into setup, rows, check-ins and an edit history; edits change
 * that state and mark it unsaved, and autosave puts it back into the cached record. Changed ids
 * collect until one write sends them together, and a refused write leaves them for the next.
 * start() comes first, since an operation on a stored plan needs its listing.
 */
#include "plan_session.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/date_format.hpp"
#include "engine/entered_text.hpp"
#include "engine/js_text.hpp"
#include "engine/plan_id.hpp"
#include "engine/plan_json.hpp"
#include "engine/stored_date.hpp"
#include "plan_listing.hpp"
#include "plan_record.hpp"
#include "stored_history.hpp"

namespace vuo {
namespace {

// The edit history a record opens with. A record without a usable list gets a single entry made of
// its stored setup, rows and check-ins, so the first edit has a state to go back to.
EditHistory storedHistory(const Json& record, const Json& storedSetup, const Json& storedRows) {
  EditHistory history;
  const Json* list = jsonMember(record, "history");
  if (list != nullptr && list->is_array() && !list->empty()) {
    history.entries = historyFromStored(*list);
    const int last = static_cast<int>(history.entries.size()) - 1;
    // With 5 entries, a stored index of 9 becomes 4, -2 becomes 0 and 2.7 becomes 2; a missing or
    // non-finite one gives the last entry. Clamping comes before the cast, as a double outside
    // int's range must not be cast.
    const std::optional<double> index = jsonNumber(record, "historyIndex");
    // A position outside the list (a damaged record) is brought back into it.
    history.position = index && std::isfinite(*index)
                           ? static_cast<int>(std::clamp(std::trunc(*index), 0.0, double(last)))
                           : last;
    return history;
  }
  Json snapshot = Json::object();
  snapshot["setup"] = storedSetup;
  snapshot["rows"] = storedRows;
  if (const Json* checkIns = jsonMember(record, kCheckInsMember)) {
    snapshot[kCheckInsMember] = *checkIns;
  }
  history.entries.push_back(jsonText(snapshot));
  history.position = 0;
  return history;
}

// "Changed 1 Mar 2026, 09:05", the plan's last change in local time; empty without one.
std::string changedText(const PlanListing& plan, const Clock& clock) {
  const std::optional<double> moment = readIsoMoment(plan.changed);
  if (!moment) return "";
  const LocalDateTime local = clock.localTime(*moment);
  const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return "Changed " + formatDateDisplay(local.date, "long-eu") + ", " + twoDigits(local.hour) +
         ":" + twoDigits(local.minute);
}

}  // namespace

PlanSession::PlanSession(Storage& storage, const Clock& clock, RandomSource& random)
    : storage_(storage), clock_(clock), random_(random), setup_(getDefaultSetup(clock)) {}

// Reads only the listings; recordOf fetches a record when it is first needed. Changes not yet
// written are dropped here.
void PlanSession::start() {
  listings_ = storage_.readListings();
  records_.clear();
  unwritten_.clear();
}

std::vector<PlanCard> PlanSession::planList() const {
  std::vector<std::pair<double, PlanCard>> cards;
  for (const PlanListing& plan : listings_) {
    // A record from before creation times were kept stands by its last change.
    const double created =
        readIsoMoment(plan.created)
            .value_or(
                readIsoMoment(plan.changed).value_or(-std::numeric_limits<double>::infinity()));
    cards.push_back(
        {created, {plan.id, plan.name, currentId_ == plan.id, changedText(plan, clock_)}});
  }
  // Newest first. Plans with no readable time carry minus infinity and so come last, and the
  // stable sort leaves equal times in listing order.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<PlanCard> out;
  for (auto& card : cards) out.push_back(std::move(card.second));
  return out;
}

void PlanSession::createNewSchedule(const std::string& name) {
  // Saves the open plan's edits first: open() below replaces the state and clears the unsaved
  // mark, which would lose them.
  autosave();
  const Setup setup = getDefaultSetup(clock_);
  const std::string snapshot = snapshotText(setup, {}, clock_);
  const std::string id = newPlanId();
  Json record = newRecord(name, PlanState{setup, {}, {}}, snapshot);
  record["id"] = id;
  add(id, std::move(record));
  // Opened first: the new record is kept in memory as the open plan's.
  open(id, name, PlanState{setup, {}, {}}, EditHistory{{snapshot}, 0});
  writeChanges();
}

void PlanSession::loadSchedule(const std::string& id) {
  if (listing(id) == nullptr) return;
  // Comes before recordOf for two reasons: loading the plan that is already open must find its
  // latest edits in the record, and the write inside may drop cached records, which would leave a
  // pointer taken earlier dangling.
  autosave();
  const Json* record = recordOf(id);
  if (record == nullptr) return;
  EditHistory history = storedHistory(*record, recordSetup(*record), recordRows(*record));
  // Has to precede open(), into which `history` is moved.
  if (const Json* list = jsonMember(*record, "history"))
    historyWriter_.remember(history.entries, *list);
  open(id, listing(id)->name, openedPlan(*record, clock_), std::move(history));
}

void PlanSession::renameSchedule(const std::string& id, const std::string& text) {
  const std::string name(trimJs(cleanEnteredText(text, TextKind::PlanName).text));
  if (name.empty()) return;
  Json* record = recordOf(id);
  if (record == nullptr || !record->is_object()) return;
  (*record)["name"] = name;
  listing(id)->name = name;
  recordChanged(id);
  // Written at once, not left to autosave. Edits of the open plan that are still unsaved are not
  // in its record yet and keep waiting for autosave.
  forceSave();
  if (currentId_ == id) currentName_ = name;
}

void PlanSession::deleteSchedule(const std::string& id) {
  if (listing(id) == nullptr) return;
  // The listing goes before the write, because writeChanges takes a changed id without a listing
  // as a removal.
  std::erase_if(listings_, [&](const PlanListing& plan) { return plan.id == id; });
  records_.erase(id);
  recordChanged(id);
  forceSave(BackupBefore::Delete);
  if (currentId_ == id) {
    currentId_.reset();
    currentName_.clear();
    rows_.clear();
    checkIns_ = {};
    history_ = EditHistory{};
    // Raises the revision for the emptied state. The unsaved mark it sets leads to no write, since
    // autosave needs an open plan.
    changed();
  }
}

void PlanSession::duplicateSchedule(const std::string& id) {
  const Json* source = recordOf(id);
  if (source == nullptr || !source->is_object()) return;
  // The copy takes over all members, history included; only id, name and times are replaced. A
  // plan named "Garden" gives "Garden (Copy)". The open plan stays open.
  Json copy = *source;
  const std::string copyId = newPlanId();
  const std::string now = nowText();
  copy["id"] = copyId;
  copy["name"] = jsonString(*source, "name").value_or("") + " (Copy)";
  copy["createdAt"] = now;
  copy["updatedAt"] = now;
  add(copyId, std::move(copy));
  writeChanges();
}

// The result tells whether the text held a record, not whether it was written: after a refused
// write the plan is still listed and its id waits for the next write.
bool PlanSession::restorePlan(const std::string& recordText) {
  std::optional<Json> record = parseJson(recordText);
  if (!record || !record->is_object()) return false;
  const std::string id = newPlanId();
  (*record)["id"] = id;
  (*record)["name"] = jsonString(*record, "name").value_or("") + " (Restored)";
  // A new plan in the list: it comes first, where the user looks for it.
  (*record)["createdAt"] = nowText();
  (*record)["updatedAt"] = (*record)["createdAt"];
  add(id, std::move(*record));
  writeChanges(BackupBefore::Restore);
  return true;
}

void PlanSession::updateState(Setup setup, Rows rows) {
  setup_ = std::move(setup);
  rows_ = std::move(rows);
  record();
}

void PlanSession::updateCheckIns(CheckIns checkIns) {
  checkIns_ = std::move(checkIns);
  record();
}

void PlanSession::updatePlan(Setup setup, Rows rows, CheckIns checkIns) {
  setup_ = std::move(setup);
  rows_ = std::move(rows);
  checkIns_ = std::move(checkIns);
  record();
}

// The shared end of edits that can be undone. The snapshot is made from the members, so they must
// hold the new state before this is called.
void PlanSession::record() {
  recordHistory(history_, snapshotText(setup_, rows_, clock_, checkIns_));
  changed();
}

// Unlike updateState this adds no history step; the new setup enters the history with the next
// recorded edit.
void PlanSession::updateSetup(Setup setup) {
  setup_ = std::move(setup);
  changed();
}

// Steps back without adding to the history: at position 2 of 3 entries it reads entry 1 and moves
// there, and entry 2 stays for redo. The snapshot is read before any member changes, so a failed
// read leaves the plan as it was.
bool PlanSession::undo() {
  if (!history_.canUndo()) return false;
  std::optional<PlanState> state = readSnapshot(history_.entries[history_.position - 1], clock_);
  if (!state) return false;  // a damaged snapshot: the step does nothing
  setup_ = std::move(state->setup);
  rows_ = std::move(state->rows);
  checkIns_ = std::move(state->checkIns);
  --history_.position;
  changed();
  return true;
}

// The mirror of undo: reads the entry after the position and moves only once that has succeeded.
bool PlanSession::redo() {
  if (!history_.canRedo()) return false;
  std::optional<PlanState> state = readSnapshot(history_.entries[history_.position + 1], clock_);
  if (!state) return false;
  setup_ = std::move(state->setup);
  rows_ = std::move(state->rows);
  checkIns_ = std::move(state->checkIns);
  ++history_.position;
  changed();
  return true;
}

// Replacing the open plan is recorded like an edit and can be undone; without an open plan it does
// nothing. The other way adds a new plan and opens it, after saving the one open before.
void PlanSession::completeImport(ImportMode mode, const PlanState& plan,
                                 const std::string& cleanedName) {
  if (mode == ImportMode::ReplaceCurrent) {
    if (!currentId_) return;
    // A file without check-ins (an earlier version's) keeps the plan's own:
    // they are what happened, not part of the plan being replaced.
    setup_ = plan.setup;
    rows_ = plan.rows;
    if (!plan.checkIns.empty()) checkIns_ = plan.checkIns;
    record();
    // Nothing is written here, so the wish for a backup is kept until autosave writes the replaced
    // plan.
    backupBeforeAutosave_ = BackupBefore::Import;
    return;
  }
  autosave();
  const std::string clean = cleanEnteredText(cleanedName, TextKind::PlanName).text;
  const std::string name(trimJs(collapseWhiteSpace(clean.empty() ? "Imported Plan" : clean)));
  const std::string snapshot = snapshotText(plan.setup, plan.rows, clock_, plan.checkIns);
  const std::string id = newPlanId();
  Json record = newRecord(name, plan, snapshot);
  record["id"] = id;
  add(id, std::move(record));
  open(id, name, plan, EditHistory{{snapshot}, 0});
  writeChanges(BackupBefore::Import);
}

bool PlanSession::autosaveWanted() const {
  return unsaved_ && currentId_.has_value();
}

void PlanSession::autosave() {
  if (!autosaveWanted()) return;
  unsaved_ = false;
  // The cache is enough here, because forgetWrittenRecords spares the open plan's record.
  const auto found = records_.find(*currentId_);
  // Deleted meanwhile: not brought back.
  if (found == records_.end() || !found->second.is_object()) return;
  Json* record = &found->second;
  (*record)["updatedAt"] = nowText();
  (*record)["setup"] = setupToJson(setup_, SetupJsonForm::Stored);
  (*record)["rows"] = storedRowsJson(rows_, clock_);
  // Written only once there are any: the record of a plan without check-ins
  // stays as earlier versions wrote it.
  if (checkIns_.empty()) {
    record->erase(kCheckInsMember);
  } else {
    (*record)[kCheckInsMember] = checkInsToJson(checkIns_);
  }
  (*record)["history"] = historyWriter_.storedList(history_.entries);
  (*record)["historyIndex"] = history_.position;
  recordChanged(*currentId_);
  // The exchange resets the wish, so one import asks for one backup and later autosaves ask for
  // none.
  writeChanges(std::exchange(backupBeforeAutosave_, BackupBefore::None));
}

std::vector<std::string> PlanSession::takeConsoleMessages() {
  std::vector<std::string> out;
  out.swap(console_);
  return out;
}

void PlanSession::changed() {
  ++revision_;
  unsaved_ = true;
}

// Sorts the changed ids into two groups: those still listed are sent with their records, those
// without a listing as removals. With a and b changed and b deleted, a is written and b removed.
bool PlanSession::writeChanges(BackupBefore backup) {
  PlanWrite write;
  write.backup = backup;
  for (PlanListing& plan : listings_) {
    if (std::find(unwritten_.begin(), unwritten_.end(), plan.id) == unwritten_.end()) continue;
    const auto record = records_.find(plan.id);
    if (record == records_.end()) continue;
    // Remakes the listing from the record, so the list shows what is being stored; the earlier
    // name serves if the record has none.
    plan = listingOf(plan.id, record->second, plan.name);
    write.records.push_back(StoredPlan{plan, jsonText(record->second)});
  }
  for (const std::string& id : unwritten_) {
    if (listing(id) == nullptr) write.removed.push_back(id);
  }
  const bool ok = storage_.writePlans(write);
  lastWriteFailed_ = !ok;
  if (ok) {
    // Cleared before the cache is trimmed, which spares records whose ids are still in this list.
    // After a failure both stay, and the next write sends the same changes again.
    unwritten_.clear();
    forgetWrittenRecords();
  } else {
    console_.push_back("Save failed");
  }
  return ok;
}

void PlanSession::recordChanged(const std::string& id) {
  if (std::find(unwritten_.begin(), unwritten_.end(), id) == unwritten_.end())
    unwritten_.push_back(id);
}

// A failure leaves two messages, the one from writeChanges and then this one.
void PlanSession::forceSave(BackupBefore backup) {
  if (!writeChanges(backup)) console_.push_back("Force save failed");
}

std::string PlanSession::newPlanId() const {
  // Drawn again while empty or taken: a taken id would replace that plan.
  std::string id;
  do {
    id = generateId(random_);
  } while (id.empty() || listing(id) != nullptr);
  return id;
}

// The pointer leads into listings_ and holds only until that vector grows or shrinks.
const PlanListing* PlanSession::listing(const std::string& id) const {
  const auto found = std::find_if(listings_.begin(), listings_.end(),
                                  [&](const PlanListing& plan) { return plan.id == id; });
  return found == listings_.end() ? nullptr : &*found;
}

// Gives the cached record, or reads and caches it. Text that does not parse is cached as null,
// which is why callers that change the record check is_object first. The pointer ends when the
// record is dropped from the cache.
Json* PlanSession::recordOf(const std::string& id) {
  if (listing(id) == nullptr) return nullptr;
  if (const auto known = records_.find(id); known != records_.end()) return &known->second;
  const std::optional<std::string> text = storage_.readRecord(id);
  if (!text) return nullptr;
  std::optional<Json> record = parseJson(*text);
  return &(records_[id] = record ? std::move(*record) : Json(nullptr));
}

// Lists, caches and marks the record as changed in one step; it reaches storage with the caller's
// writeChanges.
void PlanSession::add(const std::string& id, Json record) {
  listings_.push_back(listingOf(id, record));
  records_[id] = std::move(record);
  recordChanged(id);
}

// Keeps the open plan's record, which autosave fills in, and those not yet written, whose only
// current copy is here. The others can be read from storage again.
void PlanSession::forgetWrittenRecords() {
  std::erase_if(records_, [&](const auto& entry) {
    return entry.first != currentId_ &&
           std::find(unwritten_.begin(), unwritten_.end(), entry.first) == unwritten_.end();
  });
}

std::string PlanSession::nowText() const {
  return isoMomentText(clock_.now());
}

// The id stays empty for the caller to fill in. The history holds just `snapshot`, the same single
// entry the callers give to open(), so record and session start alike.
Json PlanSession::newRecord(const std::string& name, const PlanState& state,
                            const std::string& snapshot) const {
  const std::string now = nowText();
  Json record = Json::object();
  record["id"] = "";
  record["name"] = name;
  record["createdAt"] = now;
  record["updatedAt"] = now;
  record["setup"] = setupToJson(state.setup, SetupJsonForm::Stored);
  record["rows"] = storedRowsJson(state.rows, clock_);
  record["diary"] = Json::object();
  if (!state.checkIns.empty()) record[kCheckInsMember] = checkInsToJson(state.checkIns);
  record["history"] = Json::array({snapshot});
  record["historyIndex"] = 0;
  return record;
}

void PlanSession::open(const std::string& id, const std::string& name, PlanState state,
                       EditHistory history) {
  currentId_ = id;
  currentName_ = name;
  setup_ = std::move(state.setup);
  rows_ = std::move(state.rows);
  checkIns_ = std::move(state.checkIns);
  history_ = std::move(history);
  // Raised directly and not through changed(), which would also mark the plan unsaved.
  ++revision_;
  // Opening is reading: nothing is written until the plan is changed.
  unsaved_ = false;
  // Runs after currentId_ is set, so the new plan's record is spared and the previous plan's can
  // go.
  forgetWrittenRecords();
}

}  // namespace vuo
