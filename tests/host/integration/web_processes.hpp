// The web view's processes of a host run, as the tests find and kill them.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vuo::integration {

// The child processes of `parent` whose name starts with `name`.
inline std::vector<pid_t> childrenNamed(pid_t parent, const std::string& name) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    pid_t pid = 0, ppid = 0;
    std::string comm, state;
    if (!(stat >> pid >> comm >> state >> ppid)) continue;
    if (ppid == parent && comm.starts_with("(" + name)) found.push_back(pid);
  }
  return found;
}

inline void killWebProcesses(pid_t host) {
  const std::vector<pid_t> webProcesses = childrenNamed(host, "WebKitWebProces");
  ASSERT_FALSE(webProcesses.empty());
  for (pid_t pid : webProcesses) kill(pid, SIGKILL);
}

}  // namespace vuo::integration
