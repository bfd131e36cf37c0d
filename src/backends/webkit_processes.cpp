/*
 * Scans /proc for this process's running WebKit network processes, and later tells whether one of
 * them has ended. Both functions ask readStat, which takes name, state and parent from one line,
 * and keep nothing between calls.
 */
#include "src/backends/webkit_processes.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vuo {
namespace {

// The kernel keeps 15 characters of a program's name.
constexpr char kNetworkProcessName[] = "WebKitNetworkPr";

struct ProcessStat {
  std::string name;
  char state = 0;
  pid_t parent = 0;
};

// From /proc/<pid>/stat: "pid (name) state ppid ...", the name may hold spaces.
bool readStat(pid_t pid, ProcessStat& stat) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return false;
  const auto open = line.find('(');
  // The last ')' counts, since a name may hold one. In "12 (a) S 34" the state stands two
  // characters after it and the parent four.
  const auto close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 4 > line.size())
    return false;
  stat.name = line.substr(open + 1, close - open - 1);
  stat.state = line[close + 2];
  stat.parent = static_cast<pid_t>(std::atol(line.c_str() + close + 4));
  return true;
}

}  // namespace

std::vector<pid_t> webkitNetworkProcesses() {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  const pid_t self = getpid();
  while (const dirent* entry = readdir(proc)) {
    // Names that are not numbers come out as 0 and are skipped.
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    ProcessStat stat;
    if (pid > 0 && readStat(pid, stat) && stat.parent == self && stat.name == kNetworkProcessName &&
        stat.state != 'Z')
      found.push_back(pid);
  }
  closedir(proc);
  return found;
}

// A pid reused by a process with another parent counts as ended too.
bool processEnded(pid_t pid) {
  ProcessStat stat;
  return !readStat(pid, stat) || stat.parent != getpid() || stat.state == 'Z';
}

}  // namespace vuo
