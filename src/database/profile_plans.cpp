/*
 * Passes the core's storage calls on to the profile store, flattening failures into empty results
 * or false; only a failed write keeps its reason.
 */
#include "src/database/profile_plans.hpp"

namespace vuo::db {

std::vector<PlanListing> ProfilePlans::readListings() {
  StoreResult<std::vector<PlanListing>> listings = store_.listings();
  if (!listings.ok()) return {};
  return std::move(listings.value());
}

std::optional<std::string> ProfilePlans::readRecord(const std::string& id) {
  StoreResult<std::optional<StoredPlan>> plan = store_.plan(id);
  // A failed read and an unknown id both give none.
  if (!plan.ok() || !plan.value()) return std::nullopt;
  return std::move(plan.value()->record);
}

bool ProfilePlans::writePlans(const PlanWrite& write) {
  StoreStatus written = store_.write(write);
  // Assigned on success too, which clears an earlier refusal.
  refused_ = written.ok() ? std::nullopt : std::optional<StoreError>(written.failure());
  return written.ok();
}

}  // namespace vuo::db
