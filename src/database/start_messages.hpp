// What the user is told about the plan store when it opens (in the program
// or in vuo-plan): a damaged or missing file and the copy restored in its
// place, or plans of the previous version that could not be read. Nothing
// when all went well.
#pragma once

#include <vector>

#include "src/database/profile_store.hpp"
#include "src/host_messages.hpp"

namespace vuo::db {

std::vector<HostMessage> startMessages(const db::StartReport& report);

}  // namespace vuo::db
