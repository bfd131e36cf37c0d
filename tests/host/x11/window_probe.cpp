// vuo-window-probe: start-to-painted time of the host, from outside, the way
// a user sees it. Starts the program, waits for its window to be mapped and
// then for the window to show drawn content, closes it and repeats.
//
//   vuo-window-probe <program> [runs]
//
// Each run uses the same fresh profile folder, so the first run starts
// with an empty profile and the others like a program used before.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/child_process.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
  double mapped = -1;
  double painted = -1;
};

Run measure(const std::string& program, const std::vector<std::string>& environment) {
  vuo::X11Display display;
  Run run;
  const auto start = Clock::now();
  // stdin stays open: the test driver closes its window at end of input.
  vuo::ChildProcess child(program, environment);
  const auto window = display.waitForWindow("VUO - Vuoplan", 30000);
  if (!window) return run;
  run.mapped = millisecondsSince(start);
  if (display.waitForDrawing(window->id, 30000)) run.painted = millisecondsSince(start);
  display.requestClose(window->id);
  child.waitExit(10000);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vuo-window-probe <program> [runs]\n");
    return 2;
  }
  const std::string program = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (!vuo::X11Display().open()) {
    std::fprintf(stderr, "vuo-window-probe: no X display (run under xvfb-run)\n");
    return 2;
  }
  vuo::TempDir home;
  const std::vector<std::string> environment = {
      "XDG_DATA_HOME=" + (home.path() / "data").string(),
      "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
      "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
  };
  std::vector<double> painted;
  for (int i = 0; i < runs; ++i) {
    const Run run = measure(program, environment);
    if (run.painted < 0) {
      std::fprintf(stderr, "run %d: the window %s\n", i + 1,
                   run.mapped < 0 ? "never appeared" : "never showed drawn content");
      return 1;
    }
    std::printf("run %d: window mapped %.0f ms, painted %.0f ms%s\n", i + 1, run.mapped,
                run.painted, i == 0 ? " (empty profile)" : "");
    if (i > 0 || runs == 1) painted.push_back(run.painted);
  }
  std::sort(painted.begin(), painted.end());
  std::printf("start to painted: median %.0f ms, min %.0f ms, max %.0f ms (%zu runs)\n",
              painted[painted.size() / 2], painted.front(), painted.back(), painted.size());
  return 0;
}
