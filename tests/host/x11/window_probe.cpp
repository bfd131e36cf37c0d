// vuo-window-probe: the start-up of the desktop host under Xvfb, measured
// from outside the way a user sees it, against its floor measured in the same
// run. Each round starts
//  - the bare window (vuo-bare-window: GTK and WebKitGTK showing a small
//    static page) and times its window's mapping and its first drawn frame;
//  - the program, and times its window's mapping, its first drawn frame (the
//    first frame that is not one plain colour) and the drawing of the plan
//    list, which the document reports on its console with the wall-clock
//    time (VUO_WRITE_CONSOLE=1).
// Every run of a program uses the same fresh profile folder: its first run
// starts with an empty profile and the terms gate, which the probe agrees to
// as a user does (Tab to "I Agree", Enter); the others start like a program
// used before.
//
//   vuo-window-probe <program> <bare-window> [rounds]
//
// With --stores, the program's start on two profiles made beforehand (the
// plan store's benchmark, bench/store-startup.sh), measured in the same
// rounds: the plan list drawn on profile B against profile A.
//
//   vuo-window-probe <program> --stores <home-A> <home-B> [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>

#include "tests/host/profile_environment.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/child_process.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace {

using Clock = std::chrono::system_clock;
constexpr int kTimeoutMs = 30000;
constexpr char kProgramTitle[] = "VUO - Vuoplan";
constexpr char kBareTitle[] = "bare WebKitGTK window";
constexpr char kPlanListMark[] = "vuo:plan-list-drawn at ";

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
  double mapped = -1;
  double drawn = -1;
  double planList = -1;  // the program only
};

// Its own profile, and the document's console on the program's output.
std::vector<std::string> profileIn(const std::filesystem::path& home) {
  std::vector<std::string> environment = vuo::profileEnvironment(home);
  environment.push_back("VUO_WRITE_CONSOLE=1");
  return environment;
}

// The wall-clock time of the plan list's drawing, from the program's console
// lines (WebKit writes them to standard output or, when that is a pipe, to
// standard error).
std::optional<double> planListTime(vuo::ChildProcess& child, Clock::time_point start) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  std::string output;
  while (std::chrono::steady_clock::now() < deadline) {
    while (const std::optional<std::string> line = child.readLine(0)) output += *line + "\n";
    const std::string seen = output + child.errorOutput();
    if (const auto at = seen.find(kPlanListMark); at != std::string::npos) {
      const double epochMs = std::atof(seen.c_str() + at + sizeof kPlanListMark - 1);
      return epochMs - std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

enum class Kind { Bare, Program, ProgramAgreeing };

Run measure(const std::string& program, const std::string& title,
            const std::vector<std::string>& environment, Kind kind) {
  const bool readsPlanList = kind != Kind::Bare;
  vuo::X11Display display;
  Run run;
  const auto start = Clock::now();
  // stdin stays open: the test driver closes its window at end of input.
  vuo::ChildProcess child(program, environment);
  const auto window = display.waitForWindow(title, kTimeoutMs);
  if (!window) return run;
  run.mapped = millisecondsSince(start);
  if (display.waitForDrawing(window->id, kTimeoutMs)) run.drawn = millisecondsSince(start);
  if (readsPlanList) run.planList = planListTime(child, start).value_or(-1);
  if (kind == Kind::ProgramAgreeing) {
    display.pressKey(window->id, XK_Tab);
    display.pressKey(window->id, XK_Return);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  display.requestClose(window->id);
  child.waitExit(10000);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values) {
  const auto [least, most] = std::minmax_element(values.begin(), values.end());
  std::printf("  %-34s median %5.0f ms  (min %.0f, max %.0f)\n", what, median(values), *least,
              *most);
}

void verdict(const char* what, double value, double target) {
  std::printf("  %-46s %.2f  (target <= %.1f: %s)\n", what, value, target,
              value <= target ? "met" : "NOT met");
}

}  // namespace

// The program on two profiles made beforehand, one start of each a round.
int compareStores(const std::string& program, const std::filesystem::path& homeA,
                  const std::filesystem::path& homeB, int rounds) {
  std::vector<double> a, b;
  for (int i = 0; i < rounds; ++i) {
    const Run runA = measure(program, kProgramTitle, profileIn(homeA), Kind::Program);
    const Run runB = measure(program, kProgramTitle, profileIn(homeB), Kind::Program);
    if (runA.planList < 0 || runB.planList < 0) {
      std::fprintf(stderr, "round %d: the program never reported its plan list\n", i + 1);
      return 1;
    }
    std::printf("round %d: plan list drawn %4.0f ms (A), %4.0f ms (B)\n", i + 1, runA.planList,
                runB.planList);
    a.push_back(runA.planList);
    b.push_back(runB.planList);
  }
  report("A: plan list drawn", a);
  report("B: plan list drawn", b);
  verdict("plan list drawn, B / A", median(b) / median(a), 1.5);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[2]) == "--stores") {
    if (!vuo::X11Display().open()) {
      std::fprintf(stderr, "vuo-window-probe: no X display (run under xvfb-run)\n");
      return 2;
    }
    return compareStores(argv[1], argv[3], argv[4], argc > 5 ? std::max(1, std::atoi(argv[5])) : 6);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: vuo-window-probe <program> <bare-window> [rounds]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string bare = argv[2];
  const int rounds = argc > 3 ? std::max(2, std::atoi(argv[3])) : 6;
  if (!vuo::X11Display().open()) {
    std::fprintf(stderr, "vuo-window-probe: no X display (run under xvfb-run)\n");
    return 2;
  }
  vuo::TempDir programHome;
  vuo::TempDir bareHome;
  std::vector<Run> programRuns, bareRuns;
  for (int i = 0; i < rounds; ++i) {
    const Run floor = measure(bare, kBareTitle, profileIn(bareHome.path()), Kind::Bare);
    const Run run = measure(program, kProgramTitle, profileIn(programHome.path()),
                            i == 0 ? Kind::ProgramAgreeing : Kind::Program);
    if (floor.drawn < 0 || run.drawn < 0 || run.planList < 0) {
      std::fprintf(stderr, "round %d: %s never %s\n", i + 1,
                   floor.drawn < 0 ? bare.c_str() : program.c_str(),
                   floor.mapped < 0 || run.mapped < 0 ? "showed its window"
                   : floor.drawn < 0 || run.drawn < 0 ? "drew its window"
                                                      : "reported its plan list");
      return 1;
    }
    std::printf(
        "round %d: bare window mapped %4.0f, drawn %4.0f | program mapped %4.0f, first drawn "
        "%4.0f, plan list %4.0f ms%s\n",
        i + 1, floor.mapped, floor.drawn, run.mapped, run.drawn, run.planList,
        i == 0 ? " (empty profiles)" : "");
    bareRuns.push_back(floor);
    programRuns.push_back(run);
  }
  // The first round is the first run on empty profiles; the others are warm.
  auto warm = [](const std::vector<Run>& runs, double Run::*figure) {
    std::vector<double> values;
    for (size_t i = 1; i < runs.size(); ++i) values.push_back(runs[i].*figure);
    return values;
  };
  std::printf("warm starts (%d rounds), time from starting the program:\n", rounds - 1);
  report("bare window: page drawn", warm(bareRuns, &Run::drawn));
  report("program: window mapped", warm(programRuns, &Run::mapped));
  report("program: first drawn frame", warm(programRuns, &Run::drawn));
  report("program: plan list drawn", warm(programRuns, &Run::planList));
  const double floor = median(warm(bareRuns, &Run::drawn));
  const double planList = median(warm(programRuns, &Run::planList));
  const double firstDrawn = median(warm(programRuns, &Run::drawn));
  std::printf(
      "first run (empty profiles): bare window drawn %.0f ms; program first drawn %.0f ms, plan "
      "list %.0f ms\n",
      bareRuns[0].drawn, programRuns[0].drawn, programRuns[0].planList);
  std::printf("ratios (medians of the warm starts):\n");
  verdict("plan list drawn / bare window drawn", planList / floor, 1.5);
  verdict("first drawn frame / bare window drawn", firstDrawn / floor, 1.1);
  verdict("first run / warm: plan list drawn", programRuns[0].planList / planList, 2.0);
  verdict("first run / warm: first drawn frame", programRuns[0].drawn / firstDrawn, 2.0);
  return 0;
}
