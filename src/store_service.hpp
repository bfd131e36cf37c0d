// The profile's plan database, served to the document through the bridge's
// "store" method: its operations are those of host_protocol.hpp, named by
// the request's "op". The database lives on a thread of its own: the window
// and the bridge never wait for the disk, and the requests are done one
// after another in the order they came, each write answered once it is on
// disk. A failure answers the reason in plain words ("the disk is full").
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/json_text.hpp"
#include "src/database/profile_store.hpp"
#include "src/host_protocol.hpp"
#include "src/result.hpp"

namespace vuo {

class StoreService {
 public:
  // Runs a task on the main thread.
  using Dispatch = std::function<void(std::function<void()>)>;
  // The result's JSON text, or the failure; called on the main thread.
  using Answer = std::function<void(Result<std::string>)>;
  using Remembered = std::map<std::string, std::string>;

  // Starts opening the store of `profile` at once (checks, move-in, repair).
  StoreService(std::filesystem::path profile, Dispatch toMain);
  // Does every request already made, copies the plans if they changed, then
  // closes the database.
  ~StoreService();
  StoreService(const StoreService&) = delete;
  StoreService& operator=(const StoreService&) = delete;

  // The remembered values as the document should see them when it loads:
  // waits the few milliseconds their first read takes, then kept up to date
  // with every value the document writes.
  const Remembered& remembered();
  // `changed` is called (main thread) each time the document writes a value.
  void whenRememberedChanges(std::function<void(const Remembered&)> changed) {
    rememberedChanged_ = std::move(changed);
  }
  // `told` gets the start's report on the main thread once the store is open.
  void whenStarted(std::function<void(const db::StartReport&)> told);
  // One request of the bridge (main thread).
  void handle(const Json& params, Answer answer);

 private:
  using Task = std::function<void()>;
  // An operation's answer, given on the store's thread.
  template <class T>
  using Answered = std::function<void(Result<T>)>;

  void post(Task task);
  void work();
  void start();
  // The operations of VUO_STORE_OPERATIONS, called on the main thread.
  void list(NoParams, Answered<StoreList> answer);
  void record(RecordParams params, Answered<std::optional<std::string>> answer);
  void write(PlanWrite write, Answered<WriteAnswer> answer);
  void backups(NoParams, Answered<std::vector<BackupListing>> answer);
  void backupPlan(BackupPlanParams params, Answered<std::optional<StoredPlan>> answer);
  void restore(RestoreParams params, Answered<std::nullptr_t> answer);
  // Why no copy of the plans could be made, as the document's notice says it (the worker's).
  std::optional<std::string> copyProblem() const;

  std::filesystem::path profile_;
  Dispatch toMain_;
  std::promise<Remembered> firstValues_;
  // The main thread's.
  std::optional<Remembered> remembered_;
  std::function<void(const Remembered&)> rememberedChanged_;
  std::optional<db::StartReport> startReport_;
  std::function<void(const db::StartReport&)> told_;

  // The worker's own.
  std::optional<db::ProfileStore> store_;
  // What the start found wrong, told with the first list only.
  std::optional<std::string> startProblem_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace vuo
