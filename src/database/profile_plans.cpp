#include "src/database/profile_plans.hpp"

namespace vuo::db {

std::vector<StoredPlan> ProfilePlans::readPlans() {
  StoreResult<StoreContents> contents = store_.read();
  if (!contents.ok()) return {};
  return std::move(contents.value().plans);
}

bool ProfilePlans::writePlans(const PlanWrite& write) {
  StoreStatus written = store_.write(write);
  refused_ = written.ok() ? std::nullopt : std::optional<StoreError>(written.failure());
  return written.ok();
}

}  // namespace vuo::db
