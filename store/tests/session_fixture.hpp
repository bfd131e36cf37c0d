// A plan session on storage in memory, a fixed clock and known random draws.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/plan_map_storage.hpp"
#include "store/plan_session.hpp"
#include "test_ports.hpp"

namespace vuo::testing {

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() { clock.set(clock.startOfDay({2026, 3, 1}) + 9 * 3600000.0); }

  PlanSession& session() {
    if (!session_) {
      plans_ = std::make_unique<PlanMapStorage>(storage);
      session_ = std::make_unique<PlanSession>(*plans_, clock, random);
      session_->start();
    }
    return *session_;
  }
  // A new session on the same storage, as after closing and starting again.
  PlanSession& restart() {
    session_.reset();
    plans_.reset();
    return session();
  }

  // The stored map as written.
  Json stored() const { return *parseJson(storage.values.at(kPlanStoreKey)); }

  // Creates a plan and generates its default schedule.
  std::string createGenerated(const std::string& name) {
    session().createNewSchedule(name);
    session().updateState(session().setup(), *generateRows(session().setup()));
    return *session().currentScheduleId();
  }

  void later(double ms) { clock.set(clock.now() + ms); }

  MemoryStorage storage;
  FixedClock clock;
  SequenceRandom random;

 private:
  std::unique_ptr<PlanMapStorage> plans_;
  std::unique_ptr<PlanSession> session_;
};

}  // namespace vuo::testing
