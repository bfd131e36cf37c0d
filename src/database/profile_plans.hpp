// The core's storage port on a profile's plan database, for the programs
// that change the plans without the interface (vuo-plan import, the
// benchmarks' stores): the writes go through the profile's store, with its
// copies, as the program's do.
#pragma once

#include <optional>

#include "src/database/profile_store.hpp"
#include "store/storage.hpp"

namespace vuo::db {

class ProfilePlans final : public Storage {
 public:
  explicit ProfilePlans(ProfileStore& store) : store_(store) {}

  std::vector<PlanListing> readListings() override;
  std::optional<std::string> readRecord(const std::string& id) override;
  bool writePlans(const PlanWrite& write) override;

  // Why the last write was refused, if it was.
  const std::optional<StoreError>& refused() const { return refused_; }

 private:
  ProfileStore& store_;
  std::optional<StoreError> refused_;
};

}  // namespace vuo::db
