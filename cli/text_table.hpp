// Columns of text laid out for a terminal: each as wide as its widest cell,
// two spaces apart, numbers aligned to the right.
#pragma once

#include <string>
#include <vector>

namespace vuo::cli {

struct Column {
  std::string header;
  bool alignRight;
  std::vector<std::string> cells;
};

// The header line, then a line per cell of the columns, each ending in a
// line feed; no white space at the ends of lines.
std::string layOut(const std::vector<Column>& columns);

}  // namespace vuo::cli
