/*
 * Lays columns out as aligned text: the first pass finds each column's widest header or cell, the
 * second pads and joins the header and rows to those widths.
 */
#include "text_table.hpp"

#include <algorithm>

#include "engine/js_text.hpp"

namespace vuo::cli {
namespace {

std::string pad(const std::string& text, std::size_t width, bool right) {
  const std::size_t length = utf16Length(text);
  // Without the test, the unsigned subtraction would wrap around for a text wider than `width`.
  const std::string fill(width > length ? width - length : 0, ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

std::string layOut(const std::vector<Column>& columns) {
  std::vector<std::size_t> widths;
  for (const Column& c : columns) {
    std::size_t width = utf16Length(c.header);
    for (const std::string& cell : c.cells) width = std::max(width, utf16Length(cell));
    widths.push_back(width);
  }
  std::string out;
  const auto line = [&](const auto& cellOf) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += "  ";
      text += pad(cellOf(columns[i]), widths[i], columns[i].alignRight);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  };
  line([](const Column& c) { return c.header; });
  // The first column sets the number of rows, so the others need at least as many cells.
  const std::size_t count = columns.empty() ? 0 : columns[0].cells.size();
  for (std::size_t r = 0; r < count; ++r) line([&](const Column& c) { return c.cells[r]; });
  return out;
}

}  // namespace vuo::cli
