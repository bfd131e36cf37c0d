// The commands of vuo-plan, as functions from options to output.
#pragma once

#include <string>

#include "cli/options.hpp"

namespace vuo::cli {

struct Outcome {
  int status = 0;
  std::string out;    // standard output
  std::string error;  // lines for standard error, or empty
};

Outcome run(const Options& options);

// Whether the command's standard output is text for a person (a table, a
// list, a message), not a file (an exchange file, a calendar, a CSV) or JSON.
bool printsText(const Options& options);

}  // namespace vuo::cli
