// A stored plan record as the program opens it: what `loadSchedule` shows,
// and what vuo-plan prints of a stored plan.
#pragma once

#include "engine/json_text.hpp"
#include "engine/ports/clock.hpp"
#include "snapshot.hpp"

namespace vuo {

// The record's Setup as stored (an empty object when it has none).
Json recordSetup(const Json& record);
// The record's rows that are objects: the only ones that become rows, and
// the ones whose stored date texts key the legacy diary.
Json recordRows(const Json& record);
// Its Setup (defaults for what is missing), rows (the diary of earlier
// versions moved into them) and check-ins.
PlanState openedPlan(const Json& record, const Clock& clock);

}  // namespace vuo
