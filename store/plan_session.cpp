#include "plan_session.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/date_format.hpp"
#include "engine/js_text.hpp"
#include "engine/plan_id.hpp"
#include "engine/plan_json.hpp"
#include "engine/stored_date.hpp"
#include "legacy_diary.hpp"

namespace vuo {
namespace {

// The record's rows that are objects: the only ones that become rows, and
// the ones whose stored date texts key the legacy diary.
Json rowObjects(const Json* rows) {
  Json out = Json::array();
  if (rows == nullptr || !rows->is_array()) return out;
  for (const Json& row : *rows) {
    if (row.is_object()) out.push_back(row);
  }
  return out;
}

EditHistory storedHistory(const Json& record, const Json& storedSetup, const Json& storedRows) {
  EditHistory history;
  const Json* list = jsonMember(record, "history");
  if (list != nullptr && list->is_array() && !list->empty()) {
    for (const Json& entry : *list) {
      history.entries.push_back(entry.is_string() ? entry.get<std::string>() : jsonText(entry));
    }
    const int last = static_cast<int>(history.entries.size()) - 1;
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

std::optional<double> momentOf(const Json& record, const char* member) {
  const std::optional<std::string> text = jsonString(record, member);
  return text ? readIsoMoment(*text) : std::nullopt;
}

// "Changed 1 Mar 2026, 09:05", the record's last change in local time; empty without one.
std::string changedText(const Json& record, const Clock& clock) {
  const std::optional<double> moment = momentOf(record, "updatedAt");
  if (!moment) return "";
  const LocalDateTime local = clock.localTime(*moment);
  const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return "Changed " + formatDateDisplay(local.date, "long-eu") + ", " + twoDigits(local.hour) +
         ":" + twoDigits(local.minute);
}

}  // namespace

PlanSession::PlanSession(Storage& storage, const Clock& clock, RandomSource& random)
    : storage_(storage), clock_(clock), random_(random), setup_(getDefaultSetup(clock)) {}

void PlanSession::start() {
  map_ = Json::object();
  recordTexts_.clear();
  const std::optional<std::string> text = storage_.get(kPlanStoreKey);
  if (!text || text->empty()) return;
  std::optional<Json> parsed = parseJson(*text);
  if (parsed && parsed->is_object()) {
    map_ = std::move(*parsed);
  } else {
    unreadableText_ = *text;
  }
}

std::vector<PlanCard> PlanSession::planList() const {
  std::vector<std::pair<double, PlanCard>> cards;
  for (const auto& [id, record] : map_.items()) {
    // A record from before creation times were kept stands by its last change.
    const double created =
        momentOf(record, "createdAt")
            .value_or(
                momentOf(record, "updatedAt").value_or(-std::numeric_limits<double>::infinity()));
    cards.push_back({created,
                     {id, jsonString(record, "name").value_or(""), currentId_ == id,
                      changedText(record, clock_)}});
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<PlanCard> out;
  for (auto& card : cards) out.push_back(std::move(card.second));
  return out;
}

void PlanSession::createNewSchedule(const std::string& name) {
  autosave();
  const Setup setup = getDefaultSetup(clock_);
  const std::string snapshot = snapshotText(setup, {}, clock_);
  const std::string id = newPlanId();
  map_[id] = newRecord(name, PlanState{setup, {}, {}}, snapshot);
  map_[id]["id"] = id;
  recordChanged(id);
  writeMap();
  open(id, name, PlanState{setup, {}, {}}, EditHistory{{snapshot}, 0});
}

void PlanSession::loadSchedule(const std::string& id) {
  const Json* record = jsonMember(map_, id);
  if (record == nullptr) return;
  autosave();
  const Json storedSetup =
      record->is_object() && record->contains("setup") ? record->at("setup") : Json::object();
  const Json storedRows = rowObjects(jsonMember(*record, "rows"));
  Rows rows = rowsFromStoredJson(storedRows, clock_);
  if (const Json* diary = jsonMember(*record, "diary"))
    migrateLegacyDiary(rows, storedRows, *diary);
  const Json* checkIns = jsonMember(*record, kCheckInsMember);
  open(id, jsonString(*record, "name").value_or(""),
       PlanState{setupFromJson(storedSetup, getDefaultSetup(clock_)), std::move(rows),
                 checkIns ? checkInsFromJson(*checkIns) : CheckIns{}},
       storedHistory(*record, storedSetup, storedRows));
}

void PlanSession::renameSchedule(const std::string& id, const std::string& text) {
  const std::string name(trimJs(text));
  if (name.empty() || jsonMember(map_, id) == nullptr || !map_[id].is_object()) return;
  map_[id]["name"] = name;
  recordChanged(id);
  forceSave();
  if (currentId_ == id) currentName_ = name;
}

void PlanSession::deleteSchedule(const std::string& id) {
  if (jsonMember(map_, id) == nullptr) return;
  map_.erase(id);
  recordChanged(id);
  forceSave();
  if (currentId_ == id) {
    currentId_.reset();
    currentName_.clear();
    rows_.clear();
    checkIns_ = {};
    history_ = EditHistory{};
    changed();
  }
}

void PlanSession::duplicateSchedule(const std::string& id) {
  const Json* source = jsonMember(map_, id);
  if (source == nullptr || !source->is_object()) return;
  Json copy = *source;
  const std::string copyId = newPlanId();
  const std::string now = nowText();
  copy["id"] = copyId;
  copy["name"] = jsonString(*source, "name").value_or("") + " (Copy)";
  copy["createdAt"] = now;
  copy["updatedAt"] = now;
  map_[copyId] = std::move(copy);
  recordChanged(copyId);
  writeMap();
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

void PlanSession::record() {
  recordHistory(history_, snapshotText(setup_, rows_, clock_, checkIns_));
  changed();
}

void PlanSession::updateSetup(Setup setup) {
  setup_ = std::move(setup);
  changed();
}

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
    return;
  }
  autosave();
  const std::string name(
      trimJs(collapseWhiteSpace(cleanedName.empty() ? "Imported Plan" : cleanedName)));
  const std::string snapshot = snapshotText(plan.setup, plan.rows, clock_, plan.checkIns);
  const std::string id = newPlanId();
  map_[id] = newRecord(name, plan, snapshot);
  map_[id]["id"] = id;
  recordChanged(id);
  writeMap();
  open(id, name, plan, EditHistory{{snapshot}, 0});
}

bool PlanSession::autosaveWanted() const {
  return unsaved_ && currentId_.has_value();
}

void PlanSession::autosave() {
  if (!autosaveWanted()) return;
  unsaved_ = false;
  Json* record = map_.is_object() && map_.contains(*currentId_) ? &map_[*currentId_] : nullptr;
  if (record == nullptr || !record->is_object()) return;  // deleted meanwhile: not brought back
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
  Json history = Json::array();
  for (const std::string& entry : history_.entries) history.push_back(entry);
  (*record)["history"] = std::move(history);
  (*record)["historyIndex"] = history_.position;
  recordChanged(*currentId_);
  writeMap();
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

bool PlanSession::writeMap() {
  // An entry that did not read as a plan map is kept before it is replaced;
  // if that fails, it is not replaced either.
  const bool ok = setAsideUnreadable() && storage_.set(kPlanStoreKey, mapText());
  lastWriteFailed_ = !ok;
  if (!ok) console_.push_back("Save failed");
  return ok;
}

std::string PlanSession::mapText() {
  std::string out;
  // Several megabytes when plans are long: grown once, not by doubling.
  out.reserve(lastMapTextSize_ + lastMapTextSize_ / 8 + 4096);
  out += '{';
  for (const auto& [id, record] : map_.items()) {
    if (out.size() > 1) out += ',';
    appendJsonString(out, id, JsonEscaping::Ascii);
    out += ':';
    if (const auto text = recordTexts_.find(id); text != recordTexts_.end()) {
      out += text->second;
    } else {
      const std::size_t start = out.size();
      appendJsonText(out, record, JsonEscaping::Ascii);
      // The open plan changes with every autosave: keeping its text would
      // only cost a copy.
      if (id != currentId_) recordTexts_.emplace(id, out.substr(start));
    }
  }
  out += '}';
  lastMapTextSize_ = out.size();
  return out;
}

void PlanSession::recordChanged(const std::string& id) {
  recordTexts_.erase(id);
}

void PlanSession::forceSave() {
  if (!writeMap()) console_.push_back("Force save failed");
}

bool PlanSession::setAsideUnreadable() {
  if (!unreadableText_) return true;
  std::string key = kUnreadableStoreKey;
  for (int n = 2; storage_.get(key).has_value(); ++n) {
    key = kUnreadableStoreKey;
    key += '_';
    key += std::to_string(n);
  }
  if (!storage_.set(key, *unreadableText_)) return false;
  unreadableText_.reset();
  return true;
}

std::string PlanSession::newPlanId() const {
  // Drawn again while empty or taken: a taken id would replace that plan.
  std::string id;
  do {
    id = generateId(random_);
  } while (id.empty() || map_.contains(id));
  return id;
}

std::string PlanSession::nowText() const {
  return isoMomentText(clock_.now());
}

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
  ++revision_;
  // Opening rewrites a plan that has rows (its card moves up); one without
  // rows, just created or imported empty, is as it was stored.
  unsaved_ = !rows_.empty();
}

}  // namespace vuo
