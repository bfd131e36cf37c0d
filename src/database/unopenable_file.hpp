// Why a plan file that SQLite cannot open at all cannot be: in plain words
// with where it is, as the user must mend it (a folder where the file
// should be, no permission to read it, a lock another program holds).
#pragma once

#include <filesystem>
#include <string>

#include "src/database/store_error.hpp"

namespace vuo::db {

// "…/plans.sqlite3 is a folder, not a file"; `error` is what SQLite said.
std::string unopenableReason(const std::filesystem::path& file, const StoreError& error);

// The store's problem for such a file: it completes "Your plans are not being saved: …".
StoreError unopenableFile(const std::filesystem::path& file, const StoreError& error);

}  // namespace vuo::db
