// vuo-bench-fill-store HOME PLANS STEPS [CUT]: a profile below HOME (as
// XDG_DATA_HOME=HOME/data gives the program) with PLANS plans of STEPS daily
// steps (or fewer, where a cut of CUT % a step, 0.09 unless given, reaches
// the jump dose) and full histories, for the benchmarks that start the
// program on a filled store (bench/store-startup.sh, bench/webkit-*.mjs).
// Prints the size of the database.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "plan_store_fill.hpp"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: vuo-bench-fill-store HOME PLANS STEPS [CUT]\n");
    return 2;
  }
  const std::filesystem::path home = argv[1];
  vuo::bench::fillPlanStore(home, std::atoi(argv[2]), std::atoi(argv[3]),
                            argc == 5 ? argv[4] : "0.09");
  const auto database = vuo::bench::profileBelow(home) / vuo::db::kDatabaseFile;
  std::printf("%s: %.1f MB\n", database.c_str(),
              static_cast<double>(std::filesystem::file_size(database)) / 1e6);
  return 0;
}
