// vuo-plan: the taper plan core on the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "vuo_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const vuo::cli::Parsed parsed = vuo::cli::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "vuo-plan: " << parsed.error << " (see vuo-plan --help)\n";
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
  std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
  if (!outcome.error.empty()) std::cerr << outcome.error << "\n";
  return outcome.status;
}
