// A plan's undo and redo history: at most HISTORY_LIMIT snapshots, oldest
// first, and the position of the current state among them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace vuo {

inline constexpr int HISTORY_LIMIT = 15;

struct EditHistory {
  std::vector<std::string> entries;
  int position = -1;  // -1 when no plan is open

  bool canUndo() const { return position > 0; }
  bool canRedo() const { return position >= 0 && position + 1 < static_cast<int>(entries.size()); }
};

// Records a snapshot unless it equals the one at the position; drops the redo
// tail and the oldest entries beyond the limit. True when it recorded one.
bool recordHistory(EditHistory& history, std::string snapshot);

}  // namespace vuo
