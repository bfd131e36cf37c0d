// A profile's plan store as a user who tapers a little every day fills it:
// plans of thousands of daily steps, each with a full edit history (diary
// notes and changed cuts) and the terms agreed to, written through the
// profile's store as the program writes them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/ports/system_ports.hpp"
#include "engine/setup_fields.hpp"
#include "src/database/profile_plans.hpp"
#include "store/planner.hpp"

namespace vuo::bench {

// The profile folder of a program run with XDG_DATA_HOME=`home`/data.
inline std::filesystem::path profileBelow(const std::filesystem::path& home) {
  return home / "data" / "com.zelkoworks.vuo";
}

// Fills the profile below `home` with `plans` plans of `steps` daily steps
// or fewer: `cut` (% a step) decides where the jump dose is reached, at
// about 3,000 steps for 0.09, 1,000 for 0.27 and 53 for 5.
inline void fillPlanStore(const std::filesystem::path& home, int plans, int steps,
                          const std::string& cut = "0.09") {
  db::ProfileStore store =
      db::ProfileStore::open(profileBelow(home), db::systemNowMs, [](const std::string&) {});
  (void)store.write({.values = {{"vuo_eula_accepted_v1", "yes"}}});
  db::ProfilePlans storage(store);
  SystemClock clock;
  SystemLocale locale;
  SystemRandom random;
  Planner planner(storage, clock, locale, random);
  const auto set = [&](const char* field, const std::string& entry) {
    planner.setSetupField(*setupFieldNamed(field), entry);
  };
  for (int plan = 0; plan < plans; ++plan) {
    planner.createNewSchedule("Daily taper " + std::to_string(plan + 1));
    set("startDate", "2026-03-01");
    set("defaultInterval", "1");
    set("defaultRate", cut);
    planner.generate();
    const std::string jumpDose = planner.numberText(planner.setup().jumpDose);
    for (std::size_t rows = planner.tableRows().size(); rows < std::size_t(steps);) {
      planner.applyJumpDose(jumpDose);
      const std::size_t next = planner.tableRows().size();
      if (next == rows) break;
      rows = next;
    }
    // Fourteen edits, as the history keeps them: mostly diary notes, now and
    // then a cut held a little longer (steps 100 and 200 on, or from the
    // start again in a shorter plan).
    const std::size_t rows = planner.tableRows().size();
    for (int edit = 1; edit < 15; ++edit) {
      if (edit % 4 == 0) {
        planner.completeEdit(planner.tableRows().at((100 + edit) % rows).id,
                             EditField::ReductionPercent, "0.05");
      } else {
        planner.saveDiary(static_cast<int>((200 + edit) % rows),
                          "Day " + std::to_string(edit) +
                              ": slept badly, tense in the afternoon; walked for "
                              "twenty minutes and felt a little better.");
      }
    }
    planner.autosave();
  }
}

}  // namespace vuo::bench
