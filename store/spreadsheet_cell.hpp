// A spreadsheet that opens a CSV file runs a cell that begins with =, +, -,
// @, TAB or CR as a formula: a text from a received file could then call out
// to the network or show another figure. Every CSV text cell the program
// writes is kept from that.
#pragma once

#include <string_view>

namespace vuo {

inline bool readsAsFormula(std::string_view cell) {
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != cell.npos;
}

}  // namespace vuo
