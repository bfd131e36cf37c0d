// The plan store's start-up read on an arbitrary storage entry, followed by
// what a user does next: list the plans, open each, undo and redo, edit, let
// the autosave write, copy, rename, delete, create. A damaged entry or record
// must never crash the program, and the entry as found must never be lost:
// it is set aside before the first write when it does not read as a map.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/derived.hpp"
#include "engine/json_text.hpp"
#include "engine/step_edits.hpp"
#include "fuzz_ports.hpp"
#include "store/plan_map_storage.hpp"
#include "store/plan_session.hpp"

namespace {

using vuo::PlanSession;

// Enough plans and steps to reach every path; more only slows each run.
constexpr std::size_t kPlansOpened = 8;
constexpr int kSteps = 20;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void edit(PlanSession& session, const vuo::Clock& clock) {
  // The views' values of the open plan, computed before anything is drawn.
  const std::vector<vuo::ProcessedRow> processed =
      vuo::processedRows(session.setup(), session.rows());
  (void)vuo::stats(session.setup(), processed);
  (void)vuo::chartData(processed, clock);

  for (int i = 0; i < kSteps && session.undo(); ++i) {
  }
  for (int i = 0; i < kSteps && session.redo(); ++i) {
  }
  session.undo();

  // One edit of each kind the table offers, on whatever rows the record held.
  const vuo::Setup setup = session.setup();
  if (auto rows = vuo::addRow(setup, session.rows())) session.updateState(setup, std::move(*rows));
  if (!session.rows().empty()) {
    const double lastId = session.rows().back().id;
    if (auto rows = vuo::completeEdit(setup, session.rows(), lastId,
                                      vuo::EditField::ReductionPercent, "10")) {
      session.updateState(setup, std::move(*rows));
    }
    if (auto rows = vuo::deleteRow(setup, session.rows(), lastId)) {
      session.updateState(setup, std::move(*rows));
    }
  }
  if (auto rows = vuo::fillDateIntervalBelow(setup, session.rows(), 0, 7)) {
    session.updateState(setup, std::move(*rows));
  }
  session.undo();
  session.redo();
}

std::vector<std::string> listedIds(const PlanSession& session) {
  std::vector<std::string> ids;
  for (const vuo::PlanCard& card : session.planList()) ids.push_back(card.id);
  return ids;
}

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vuo::fuzz::FixedNowClock clock;
  const std::string entry(reinterpret_cast<const char*>(data), size);
  vuo::fuzz::MemoryStorage storage;
  storage.values[vuo::kPlanStoreKey] = entry;
  vuo::fuzz::SeededRandom random;

  vuo::PlanMapStorage plans(storage);
  PlanSession session(plans, clock, random);
  session.start();
  const std::vector<std::string> ids = listedIds(session);
  for (std::size_t i = 0; i < ids.size() && i < kPlansOpened; ++i) {
    session.loadSchedule(ids[i]);
    edit(session, clock);
    session.autosave();
    session.duplicateSchedule(ids[i]);
  }
  if (!ids.empty()) {
    session.renameSchedule(ids.front(), "  Renamed ");
    session.deleteSchedule(ids.back());
  }
  session.createNewSchedule("New");  // every input reaches a write

  const std::optional<std::string> written = storage.get(vuo::kPlanStoreKey);
  if (!written || !isAscii(*written)) fail("the entry written is missing or not ASCII");
  const std::optional<vuo::Json> map = vuo::parseJson(*written);
  if (!map || !map->is_object()) fail("the entry written does not read as a plan map");
  const std::optional<vuo::Json> found = vuo::parseJson(entry);
  if (!entry.empty() && !(found && found->is_object()) &&
      storage.get(vuo::kUnreadableStoreKey) != entry) {
    fail("an unreadable entry was replaced without being set aside");
  }

  // A restart reads back the same plans in the same order.
  vuo::fuzz::SeededRandom otherRandom;
  vuo::PlanMapStorage replans(storage);
  PlanSession restarted(replans, clock, otherRandom);
  restarted.start();
  if (listedIds(restarted) != listedIds(session)) fail("a restart lists other plans");
  return 0;
}
