// How many plans a browser's local storage holds, and what the user is told
// when it is full.
#include <gtest/gtest.h>

#include "engine/ports/system_ports.hpp"
#include "engine/step_edits.hpp"
#include "session_fixture.hpp"

namespace vuo {
namespace {

class CapacityTest : public testing::SessionTest {
 protected:
  testing::QuotaStorage quota;
  PlanMapStorage plans{quota};

  // Plans of 270 steps (cuts of 1 %), each with a full history of fifteen
  // states, until the storage refuses the write.
  int plansThatFit(PlanSession& session) {
    for (int plans = 0;; ++plans) {
      session.createNewSchedule("Plan " + std::to_string(plans));
      vuo::Setup setup = session.setup();
      setup.defaultRate = 1;
      session.updateState(setup, *generateRows(setup));
      for (int edit = 0; edit < 13; ++edit) {
        session.updateState(session.setup(),
                            *completeEdit(session.setup(), session.rows(), 5,
                                          EditField::ReductionPercent, std::to_string(6 + edit)));
      }
      session.autosave();
      if (session.lastWriteFailed()) return plans;
    }
  }
};

TEST_F(CapacityTest, EscapedPlansFitAboutTwiceAsMany) {
  SystemRandom ids;  // more plans than the test's fixed draws tell apart
  PlanSession session(plans, clock, ids);
  session.start();
  const int plans = plansThatFit(session);
  EXPECT_GE(plans, 12);
  std::cout << "[ capacity ] " << plans << " plans of 270 steps with full histories fit in 5 MiB\n";
  // Written as a browser writes JSON, every plan's "←" would make the
  // whole entry count two bytes a character.
  const std::string& ascii = quota.values.at(kPlanStoreKey);
  const std::string browser = jsonText(*parseJson(ascii));
  EXPECT_GT(testing::QuotaStorage::cost(browser), 1.8 * testing::QuotaStorage::cost(ascii));

  // The earlier content stays; the session reports the failure until a
  // write succeeds again.
  const std::string before = quota.values.at(kPlanStoreKey);
  session.renameSchedule(session.planList().back().id, "x");
  EXPECT_TRUE(session.lastWriteFailed());
  EXPECT_EQ(quota.values.at(kPlanStoreKey), before);
  for (int i = 0; i < 4; ++i) session.deleteSchedule(session.planList().back().id);
  EXPECT_FALSE(session.lastWriteFailed());
  EXPECT_EQ(restart().planList().size(), 0u);  // the fixture's own storage is untouched
}

}  // namespace
}  // namespace vuo
