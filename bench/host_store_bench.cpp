// The host's side of the plan store on a store of 20 plans of 3,000 daily
// steps with full histories: the autosave of one edit of such a plan, timed
// from the bridge's request (as the document sends it) to the host's answer
// that it is on disk, through the real Bridge, StoreService and database; and
// the read of the whole store that the document asks for when it starts.
// Manual times: the core's own part of the edit is not the host's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <memory>

#include "plan_store_fill.hpp"
#include "src/bridge.hpp"
#include "store/json_fields.hpp"
#include "tests/host/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPlans = 20;
constexpr int kSteps = 3000;

// A window that runs the store's answers at once, on the store's thread.
class NoWindow final : public vuo::Webview {
 protected:
  vuo::Result<bool> createImpl(const vuo::WindowSettings&) override { return true; }
  void navigateImpl(std::string_view) override {}
  void setStartScriptImpl(std::string) override {}
  void dispatchImpl(std::function<void()> task) override { task(); }
  void tellImpl(const vuo::HostMessage&) override {}
  fs::path dataFolderImpl() const override { return {}; }
  vuo::Status printImpl(vuo::PrintOrientation, const std::string&) override { return vuo::Done{}; }
  void saveDialogImpl(const vuo::SaveDialogOptions&, SaveDialogDone done) override {
    done(std::nullopt);
  }
  vuo::Status runImpl() override { return vuo::Done{}; }
};

// The document's storage port in the program: each write a "store" request.
class BridgePlans final : public vuo::Storage {
 public:
  explicit BridgePlans(vuo::Bridge& bridge) : bridge_(bridge) {}

  std::vector<vuo::PlanListing> readListings() override {
    const vuo::Json answer = ask(R"({"op":"list"})");
    return vuo::JsonForm<std::vector<vuo::PlanListing>>::read(answer["result"]["plans"])
        .value_or(std::vector<vuo::PlanListing>());
  }
  std::optional<std::string> readRecord(const std::string& id) override {
    const vuo::Json answer = ask(vuo::jsonText(vuo::Json{{"op", "record"}, {"id", id}}));
    return vuo::JsonForm<std::string>::read(answer["result"]);
  }
  bool writePlans(const vuo::PlanWrite& write) override {
    std::string params = vuo::jsonTextOf(write);
    params.insert(1, R"("op":"write",)");
    return ask(params)["ok"] == true;
  }

  Clock::duration lastAnswer{};

 private:
  // The request as the document sends it: its parameters' JSON text inside.
  vuo::Json ask(const std::string& params) {
    const std::string request =
        R"({"id":)" + std::to_string(++id_) + R"(,"method":"store","params":)" + params + "}";
    std::promise<std::string> replied;
    const Clock::time_point asked = Clock::now();
    bridge_.handle(request, [&](std::string reply) { replied.set_value(std::move(reply)); });
    const std::string reply = replied.get_future().get();
    lastAnswer = Clock::now() - asked;
    return vuo::parseJson(reply).value_or(vuo::Json());
  }

  vuo::Bridge& bridge_;
  int id_ = 0;
};

struct HostStore {
  vuo::TempDir home;
  NoWindow window;
  vuo::Bridge bridge{window, [](std::string_view) { return nullptr; }};
  std::unique_ptr<vuo::StoreService> store;
  std::unique_ptr<BridgePlans> plans;
  vuo::SystemClock clock;
  vuo::SystemLocale locale;
  vuo::SystemRandom random;
  std::unique_ptr<vuo::Planner> planner;

  HostStore() {
    vuo::bench::fillPlanStore(home.path(), kPlans, kSteps);
    store = std::make_unique<vuo::StoreService>(
        vuo::bench::profileBelow(home.path()),
        [this](std::function<void()> task) { window.dispatch(std::move(task)); });
    bridge.serveStore(store.get());
    plans = std::make_unique<BridgePlans>(bridge);
    planner = std::make_unique<vuo::Planner>(*plans, clock, locale, random);
  }
};

HostStore& hostStore() {
  static HostStore store;
  return store;
}

void AutosaveOfOneEditIn3000StepPlan(benchmark::State& state) {
  HostStore& host = hostStore();
  vuo::Planner& planner = *host.planner;
  planner.loadSchedule(planner.plans().front().id);
  planner.autosave();
  int edit = 0;
  for (auto _ : state) {
    planner.completeEdit(planner.tableRows().at(500).id, vuo::EditField::ReductionPercent,
                         ++edit % 2 ? "0.08" : "0.09");
    planner.autosave();
    if (planner.lastWriteFailed()) state.SkipWithError("the write was refused");
    state.SetIterationTime(std::chrono::duration<double>(host.plans->lastAnswer).count());
  }
}
BENCHMARK(AutosaveOfOneEditIn3000StepPlan)->UseManualTime()->Unit(benchmark::kMillisecond);

void ReadOfTheWholeStore(benchmark::State& state) {
  HostStore& host = hostStore();
  std::size_t plans = 0;
  for (auto _ : state) {
    plans = host.plans->readListings().size();
    state.SetIterationTime(std::chrono::duration<double>(host.plans->lastAnswer).count());
  }
  if (plans != kPlans) state.SkipWithError("not every plan was read");
}
BENCHMARK(ReadOfTheWholeStore)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
