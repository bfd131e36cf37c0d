// The edit history as a plan's record keeps it. A snapshot of a long plan is
// large (some 190 characters a step) and the fifteen snapshots of a history
// differ little from one to the next, so the record keeps the newest in full
// and each older one as the changes that turn the snapshot after it into it:
// a text beginning with "~". Records of earlier versions hold every snapshot
// in full, and are read as they are. Reading gives back every snapshot text
// exactly, character for character, so undo and redo behave as before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json_text.hpp"

namespace vuo {

// The changes that make `target` from `base`, or `target` itself when they
// would not be shorter (or the texts are no JSON the changes can follow).
std::string storedSnapshot(std::string_view target, std::string_view base);
// The snapshot text of a stored entry, given the snapshot after it; an empty
// text (which reads as no snapshot) for changes that do not fit it.
std::string snapshotFromStored(std::string_view stored, std::string_view base);

// The texts of a stored history list, oldest first; an entry that is not a
// text, or changes without a readable snapshot after them, becomes an empty
// text (undo and redo then leave that state alone).
std::vector<std::string> historyFromStored(const Json& list);

// Makes the stored list of a history, remembering the last one it made: an
// autosave after one more edit works out only the changes that are new.
class StoredHistoryWriter {
 public:
  Json storedList(const std::vector<std::string>& entries);
  // The texts and stored list just read from a record: nothing to work out
  // for them at the next autosave.
  void remember(std::vector<std::string> entries, const Json& list);

 private:
  std::vector<std::string> entries_;
  std::vector<std::string> stored_;
};

}  // namespace vuo
