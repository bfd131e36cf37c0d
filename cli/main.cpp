// vuo-plan: the taper plan core on the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "engine/entered_text.hpp"
#include "vuo_version.h"

using vuo::forTerminal;

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const vuo::cli::Parsed parsed = vuo::cli::parseOptions(args);
  if (!parsed.options) {
    std::cerr << forTerminal("vuo-plan: " + parsed.error + " (see vuo-plan --help)\n");
    return 2;
  }
  if (parsed.options->help) {
    std::cout << vuo::cli::usage();
    return 0;
  }
  if (parsed.options->version) {
    std::cout << "vuo-plan " VUO_VERSION_TEXT "\n";
    return 0;
  }
  const vuo::cli::Outcome outcome = vuo::cli::run(*parsed.options);
  // What a person reads shows every control character of a plan's texts or a
  // file's name as a mark: none can move the terminal's cursor or turn text
  // round to show another amount. Files and JSON are written as they are.
  const std::string out =
      vuo::cli::printsText(*parsed.options) ? forTerminal(outcome.out) : outcome.out;
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!outcome.error.empty()) std::cerr << forTerminal(outcome.error) << "\n";
  return outcome.status;
}
