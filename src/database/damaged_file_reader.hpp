// What a damaged plan database (or copy) still holds, read page by page as
// SQLite's file format lays them out, without SQLite: a file whose first page
// is hit does not open at all, yet the pages of its tables are still there,
// and its write-ahead log holds the newest of them. Every leaf page of a
// table is read (the log's last committed image of a page over the file's),
// each record of the plans' shape is taken whole with its overflow pages:
// a plan's id, name and record (text, or a copy's compressed record), and
// the remembered values.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/storage.hpp"

namespace vuo::db {

struct ReadBack {
  // Whole plans, one per id (the newest `updatedAt` where several were
  // found), in the order their pages came.
  std::vector<StoredPlan> plans;
  // Plans whose name could be read but not their whole record.
  std::vector<StoredPlan> partial;
  std::map<std::string, std::string> values;
};

// Reads `file` and, when it is there, `file`-wal.
ReadBack readDamagedFile(const std::filesystem::path& file);

// The `updatedAt` of a plan's record, or empty.
std::string changedAt(const StoredPlan& plan);

}  // namespace vuo::db
