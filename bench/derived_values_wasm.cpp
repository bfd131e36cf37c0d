// The derived values of a 3,001-row plan with both measuring tools set, in
// the WebAssembly build the interface runs (Google Benchmark is not built
// for it): run with Node.js, prints the median and the fastest of the runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_plans.hpp"

int main() {
  const vuo::Setup setup = vuo::bench::measuredSetup();
  const vuo::Rows rows = vuo::bench::planRows(setup, 3001);
  if (rows.size() != 3001) {
    std::fprintf(stderr, "not 3,001 rows\n");
    return 1;
  }
  constexpr int kRuns = 200;
  std::vector<double> ms;
  double sink = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    sink += vuo::bench::derivedValues(setup, rows);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "derived values of 3,001 rows, both checks (WebAssembly): median %.2f ms, min %.2f ms,"
      " %d runs (%g)\n",
      ms[ms.size() / 2], ms.front(), kRuns, sink / kRuns);
  return 0;
}
