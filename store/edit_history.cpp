/*
 * Adds a snapshot to the undo list after cutting off what could be redone, then trims the front
 * and points at the newest.
 */
#include "edit_history.hpp"

namespace vuo {

bool recordHistory(EditHistory& history, std::string snapshot) {
  auto& entries = history.entries;
  const int size = static_cast<int>(entries.size());
  if (history.position >= 0 && history.position < size && entries[history.position] == snapshot) {
    return false;
  }
  // At position 4 of 10 entries, 5 stay and the new one becomes index 5.
  const int keep = history.position < 0 ? 0 : std::min(history.position + 1, size);
  entries.resize(static_cast<std::size_t>(keep));
  entries.push_back(std::move(snapshot));
  if (entries.size() > static_cast<std::size_t>(HISTORY_LIMIT)) {
    entries.erase(entries.begin(), entries.end() - HISTORY_LIMIT);
  }
  history.position = static_cast<int>(entries.size()) - 1;
  return true;
}

}  // namespace vuo
