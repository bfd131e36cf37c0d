/*
 * Keeps the plan database on one worker thread, fed from a queue by the main thread. A request is
 * read on the main thread and posted as a task; the worker runs it on store_ and sends the JSON
 * text back through toMain_. Opening the store is the first task posted, so later tasks find
 * store_ filled. The mutex guards only the queue and the stop flag, so a task must leave the main
 * thread's members alone.
 */
#include "src/store_service.hpp"

#include <cstdio>

#include "src/database/backup_listing.hpp"
#include "src/protocol_request.hpp"

namespace vuo {
namespace {

void logLine(const std::string& line) {
  std::fprintf(stderr, "vuo: %s\n", line.c_str());
}

// Expects a result that has failed. The detail goes to standard error, and the document gets only
// the plain reason.
template <typename T>
Error failed(const db::StoreResult<T>& result) {
  logLine(result.failure().detail);
  return Error{result.error()};
}

Result<std::nullptr_t> done(const db::StoreStatus& status) {
  if (!status.ok()) return failed(status);
  return nullptr;
}

}  // namespace

// worker_ is declared last in the class, so the queue, the mutex and the flag exist before the
// thread enters work().
StoreService::StoreService(std::filesystem::path profile, Dispatch toMain)
    : profile_(std::move(profile)), toMain_(std::move(toMain)), worker_([this] { work(); }) {
  post([this] { start(); });
}

StoreService::~StoreService() {
  // After every write asked for: a copy of what they changed.
  post([this] { store_->copyOnClose(); });
  {
    std::lock_guard lock(mutex_);
    // Changed under the mutex: otherwise the worker could test the flag, miss the notification and
    // sleep on, and the join would never return.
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
      // The condition is tested before sleeping too, so a task posted before the worker got here
      // is not missed.
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and everything asked for is done
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run with the mutex released, so that post() on the main thread does not wait for the disk.
    task();
  }
}

void StoreService::start() {
  // Done before the store is opened, because remembered() blocks the main thread until this value
  // is set.
  firstValues_.set_value(db::peekRememberedValues(profile_));
  store_ = db::ProfileStore::open(profile_, db::systemNowMs, logLine);
  store_->copyWhatTheLastRunLeft();
  if (store_->report().problem) startProblem_ = store_->report().problem->message;
  // The report is captured by copy, so the main thread does not reach into store_, which is the
  // worker's.
  toMain_([this, report = store_->report()] {
    startReport_ = report;
    if (told_) std::exchange(told_, nullptr)(report);
  });
}

const StoreService::Remembered& StoreService::remembered() {
  // get_future works only once for a promise, so the map is kept for later calls.
  if (!remembered_) remembered_ = firstValues_.get_future().get();
  return *remembered_;
}

void StoreService::whenStarted(std::function<void(const db::StartReport&)> told) {
  // This and the task that sets startReport_ both run on the main thread, so the report cannot
  // arrive between the test and the storing of told.
  if (startReport_) return told(*startReport_);
  told_ = std::move(told);
}

void StoreService::handle(const Json& params, Answer answer) {
  const std::string op = jsonString(params, "op").value_or("");
  // Each answer is written as JSON on the store's thread (a read may be
  // megabytes), then handed to the main thread.
#define VUO_STORE_DISPATCH(name, Params, Answer)                                                 \
  if (op == #name) {                                                                             \
    Result<Params> request = readRequest<Params>(params, "the plan store's " #name);             \
    if (!request.ok()) return answer(Error{request.error()});                                    \
    return name(std::move(request.value()), [this, answer](Result<Answer> result) {              \
      Result<std::string> text =                                                                 \
          result.ok() ? Result<std::string>(jsonTextOf(result.value())) : Error{result.error()}; \
      toMain_([answer, text = std::move(text)]() mutable { answer(std::move(text)); });          \
    });                                                                                          \
  }
  // The name in the list is both the text compared with op and the member called. Parameters that
  // do not read are refused at once, without queueing, so that answer can come before those of
  // earlier requests.
  VUO_STORE_OPERATIONS(VUO_STORE_DISPATCH)
#undef VUO_STORE_DISPATCH
  answer(Error{"the plan store's request names no known operation"});
}

void StoreService::list(NoParams, Answered<StoreList> answer) {
  post([this, answer = std::move(answer)] {
    db::StoreResult<std::vector<PlanListing>> listings = store_->listings();
    if (!listings.ok()) return answer(failed(listings));
    // The exchange empties startProblem_ as it is told. When the listings fail, the return above
    // leaves it for the next list.
    answer(StoreList{std::move(listings.value()), std::exchange(startProblem_, std::nullopt),
                     copyProblem()});
  });
}

void StoreService::record(RecordParams params, Answered<std::optional<std::string>> answer) {
  post([this, params = std::move(params), answer = std::move(answer)] {
    db::StoreResult<std::optional<StoredPlan>> plan = store_->plan(params.id);
    if (!plan.ok()) return answer(failed(plan));
    answer(plan.value() ? std::optional<std::string>(std::move(plan.value()->record))
                        : std::nullopt);
  });
}

void StoreService::write(PlanWrite write, Answered<WriteAnswer> answer) {
  // On the main thread, before the task is queued: a document that loads meanwhile already sees
  // the new values.
  if (!write.values.empty()) {
    // The call also fills remembered_, which the loop dereferences.
    remembered();  // the values read at start, before this write changes them
    for (const auto& [key, value] : write.values) (*remembered_)[key] = value;
    if (rememberedChanged_) rememberedChanged_(*remembered_);
  }
  post([this, write = std::move(write), answer = std::move(answer)] {
    const db::StoreStatus written = store_->write(write);
    if (!written.ok()) return answer(failed(written));
    answer(WriteAnswer{copyProblem()});
    // Once the write is answered: the copy of the day's work does not delay it.
    store_->copyIfDue();
  });
}

std::optional<std::string> StoreService::copyProblem() const {
  const std::optional<db::StoreError>& problem = store_->copyProblem();
  return problem ? std::optional<std::string>(problem->message) : std::nullopt;
}

void StoreService::backups(NoParams, Answered<std::vector<BackupListing>> answer) {
  post([this, answer = std::move(answer)] { answer(store_->backups()); });
}

void StoreService::backupPlan(BackupPlanParams params, Answered<std::optional<StoredPlan>> answer) {
  post([this, params = std::move(params), answer = std::move(answer)] {
    db::StoreResult<std::optional<StoredPlan>> plan = store_->backupPlan(params.backup, params.id);
    if (!plan.ok()) return answer(failed(plan));
    answer(std::move(plan.value()));
  });
}

void StoreService::restore(RestoreParams params, Answered<std::nullptr_t> answer) {
  post([this, params = std::move(params), answer = std::move(answer)] {
    answer(done(store_->restore(params.backup)));
  });
}

}  // namespace vuo
