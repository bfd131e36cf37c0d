// Why the plan database could not do what was asked: in plain words for the
// user, and in SQLite's own words, with the file, for the error output.
#pragma once

#include <string>

#include "src/result.hpp"

namespace vuo::db {

enum class StoreProblem {
  Full,        // no room left on the disk
  ReadOnly,    // the folder or the file may not be written
  Damaged,     // the file is not a database, or not a sound one
  Unopenable,  // the file cannot be opened at all (a folder, no permission, a lock)
  Busy,        // another program holds the database
  Newer,       // made by a later version of the program, which this one must not change
  Linked,      // the profile's folder or its backups/ is a link to another place
  NotACopy,    // a name that is none of the profile's copies
  Failed,      // anything else the disk or SQLite reported
};

struct StoreError {
  std::string message;  // completes "Your plans are not being saved: …"
  StoreProblem problem = StoreProblem::Failed;
  std::string detail;
};

template <typename T>
using StoreResult = Result<T, StoreError>;
using StoreStatus = StoreResult<Done>;

// The words for each problem; `detail` says where and what SQLite said.
StoreError storeError(StoreProblem problem, std::string detail);

}  // namespace vuo::db
