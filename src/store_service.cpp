/*
 * Runs the plan store on one worker thread, so that database work does not block the caller.
 * Requests are checked on the calling thread, queued, carried out in the order they were posted,
 * and answered through the dispatch function to the main thread. The queue and the stop flag are
 * shared under the mutex; the open store and the contents read at start are used by worker tasks
 * only. Opening the store is the first task, so each later one finds it open.
 */
#include "src/store_service.hpp"

#include <cstdio>

namespace vuo {
namespace {

void logLine(const std::string& line) {
  std::fprintf(stderr, "vuo: %s\n", line.c_str());
}

Error refused(const std::string& why) {
  return Error{"the plan store's request " + why};
}

Result<db::BackupReason> backupReason(const Json& params) {
  const Json* member = jsonMember(params, "backup");
  const std::string reason = member && member->is_string() ? member->get<std::string>() : "";
  // Has to come before the test for empty: a backup of another type also leaves reason empty and
  // would otherwise pass as no backup.
  if (member && !member->is_string()) return refused("has a backup that is not a text");
  if (reason.empty()) return db::BackupReason::None;
  if (reason == "import") return db::BackupReason::Import;
  if (reason == "delete") return db::BackupReason::Delete;
  if (reason == "restore") return db::BackupReason::Restore;
  return refused("names an unknown backup reason");
}

// The write's parts, each checked: nothing of a malformed write is stored.
Result<db::StoreWrite> storeWrite(const Json& params) {
  db::StoreWrite write;
  const Json* records = jsonMember(params, "records");
  const Json* removed = jsonMember(params, "removed");
  const Json* values = jsonMember(params, "values");
  // Both lists are required even when empty; values and backup may be left out.
  if (!records || !records->is_array() || !removed || !removed->is_array()) {
    return refused("needs the lists records and removed");
  }
  for (const Json& record : *records) {
    const auto id = jsonString(record, "id");
    const auto name = jsonString(record, "name");
    const Json* text = jsonMember(record, "record");
    if (!id || !name || !text || !text->is_string()) {
      return refused("has a record without its id, name and text");
    }
    write.put.push_back({*id, *name, text->get<std::string>()});
  }
  for (const Json& id : *removed) {
    if (!id.is_string()) return refused("removes an id that is not a text");
    write.removed.push_back(id.get<std::string>());
  }
  if (values) {
    if (!values->is_object()) return refused("has values that are not an object");
    for (const auto& [key, value] : values->items()) {
      if (!value.is_string()) return refused("has a value that is not a text");
      write.values[key] = value.get<std::string>();
    }
  }
  Result<db::BackupReason> backup = backupReason(params);
  if (!backup.ok()) return Error{backup.error()};
  write.backupFirst = backup.value();
  return write;
}

// The record goes in as a JSON string, not as a nested object: the record {"x":1} is sent as
// "{\"x\":1}", and the reader has to parse it a second time.
std::string planText(const db::PlanRow& plan) {
  std::string out = "{\"id\":";
  appendJsonString(out, plan.id, JsonEscaping::Browser);
  out += ",\"name\":";
  appendJsonString(out, plan.name, JsonEscaping::Browser);
  out += ",\"record\":";
  appendJsonString(out, plan.record, JsonEscaping::Browser);
  out += '}';
  return out;
}

std::string contentsText(const db::StoreContents& contents,
                         const std::optional<db::StoreError>& problem) {
  std::size_t size = 64;
  // An estimate to avoid regrowing the string: an 800 byte record counts as 900 + 64. A low guess
  // costs only a reallocation.
  for (const db::PlanRow& plan : contents.plans) size += plan.record.size() * 9 / 8 + 64;
  std::string out;
  out.reserve(size);
  out += "{\"plans\":[";
  for (const db::PlanRow& plan : contents.plans) {
    // After the first plan the text ends with '}', so only the first goes without a comma.
    if (out.back() != '[') out += ',';
    out += planText(plan);
  }
  out += "],\"problem\":";
  out += problem ? jsonText(Json(problem->message)) : "null";
  out += '}';
  return out;
}

// The detail goes to stderr; the document receives only the message.
template <typename T>
Result<std::string> failed(const db::StoreResult<T>& result) {
  logLine(result.failure().detail);
  return Error{result.error()};
}

}  // namespace

StoreService::StoreService(std::filesystem::path profile, Dispatch toMain)
    : profile_(std::move(profile)), toMain_(std::move(toMain)), worker_([this] { work(); }) {
  post([this] { start(); });
}

StoreService::~StoreService() {
  {
    // Set under the lock, so that the worker cannot miss it between testing its condition and
    // going to sleep. Tasks still queued are finished before join returns.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void StoreService::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void StoreService::work() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and everything asked for is done
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs without the lock, so post() does not wait for a slow database call.
    task();
  }
}

void StoreService::start() {
  // Handed over before the store is opened: remembered() may already be waiting for it, and it
  // should not wait for the open and the full read too.
  firstValues_.set_value(db::peekRememberedValues(profile_));
  store_ = db::ProfileStore::open(profile_, db::systemNowMs, logLine);
  db::StoreResult<db::StoreContents> contents = store_->read();
  // If this read fails, startContents_ stays empty and the first "read" request tries again.
  if (contents.ok()) startContents_ = std::move(contents.value());
  toMain_([this, report = store_->report()] {
    // The report is kept as well as told, so whenStarted works whether it is called before or
    // after this point. The exchange empties told_, so the callback runs once.
    startReport_ = report;
    if (told_) std::exchange(told_, nullptr)(report);
  });
}

const StoreService::Remembered& StoreService::remembered() {
  // Blocks until the worker has read the values. A promise gives out its future only once, so the
  // result is cached for later calls.
  if (!remembered_) remembered_ = firstValues_.get_future().get();
  return *remembered_;
}

void StoreService::whenStarted(std::function<void(const db::StartReport&)> told) {
  if (startReport_) return told(*startReport_);
  told_ = std::move(told);
}

void StoreService::answerOnMain(Answer answer, Result<std::string> result) {
  toMain_([answer = std::move(answer), result = std::move(result)]() mutable {
    answer(std::move(result));
  });
}

void StoreService::handle(const Json& params, Answer answer) {
  const std::string op = jsonString(params, "op").value_or("");
  if (op == "read") {
    return post([this, answer = std::move(answer)] {
      if (startContents_) {
        // The contents read at start serve one request and are then released. Only this answer
        // carries the problem from the start report; later reads send null there.
        const db::StoreContents contents = std::move(*startContents_);
        startContents_.reset();
        return answerOnMain(answer, contentsText(contents, store_->report().problem));
      }
      db::StoreResult<db::StoreContents> contents = store_->read();
      if (!contents.ok()) return answerOnMain(answer, failed(contents));
      answerOnMain(answer, contentsText(contents.value(), std::nullopt));
    });
  }
  if (op == "write") {
    Result<db::StoreWrite> write = storeWrite(params);
    // A malformed write is answered at once and never reaches the queue.
    if (!write.ok()) return answer(Error{write.error()});
    if (!write.value().values.empty()) {
      // Called for its effect: it fills remembered_, which the next line dereferences.
      remembered();  // the values read at start, before this write changes them
      for (const auto& [key, value] : write.value().values) (*remembered_)[key] = value;
      // Told before the write is queued, so the listener has the new values without waiting for
      // the database.
      if (rememberedChanged_) rememberedChanged_(*remembered_);
    }
    // The local variable write hides the method, hence this->.
    return this->write(std::move(write.value()), std::move(answer));
  }
  if (op == "backups") {
    return post([this, answer = std::move(answer)] {
      answerOnMain(answer, db::backupListingsJson(store_->backups()));
    });
  }
  // A missing backup or id becomes an empty text and is passed on to the store to answer.
  const std::string backup = jsonString(params, "backup").value_or("");
  if (op == "backupPlan") {
    const std::string id = jsonString(params, "id").value_or("");
    return post([this, answer = std::move(answer), backup, id] {
      db::StoreResult<std::optional<db::PlanRow>> plan = store_->backupPlan(backup, id);
      if (!plan.ok()) return answerOnMain(answer, failed(plan));
      // A plan that the store does not find is a success with the answer null, not an error.
      answerOnMain(answer, plan.value() ? planText(*plan.value()) : "null");
    });
  }
  if (op == "restore") {
    return post([this, answer = std::move(answer), backup] {
      // Dropped before the restore, so that a later "read" fetches the restored plans and not
      // those from the start.
      startContents_.reset();
      db::StoreStatus restored = store_->restore(backup);
      answerOnMain(answer, restored.ok() ? Result<std::string>("null") : failed(restored));
    });
  }
  answer(refused("names no known operation"));
}

void StoreService::write(db::StoreWrite write, Answer answer) {
  post([this, write = std::move(write), answer = std::move(answer)] {
    startContents_.reset();  // the start's read no longer says what is stored
    db::StoreStatus written = store_->write(write);
    answerOnMain(answer, written.ok() ? Result<std::string>("null") : failed(written));
  });
}

}  // namespace vuo
