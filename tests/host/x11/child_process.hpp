// A program started with piped stdin and stdout, for tests and benchmarks
// that drive the host from outside.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace vuo {

class ChildProcess {
 public:
  // `environment` entries ("NAME=value", or "NAME" to remove it) change a
  // copy of this process's environment.
  ChildProcess(const std::string& program, const std::vector<std::string>& environment,
               const std::vector<std::string>& arguments = {});
  // Kills a child that is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  bool writeLine(const std::string& line);
  // One line of stdout without its newline; none on timeout or end of output.
  std::optional<std::string> readLine(int timeoutMs);
  void closeInput();
  // The exit status (128 + the signal's number when a signal ended it), or
  // none when it is still running after the timeout.
  std::optional<int> waitExit(int timeoutMs);
  // Everything the child wrote to stderr so far.
  std::string errorOutput() const;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string errorFile_;
  std::string buffer_;
  std::optional<int> status_;
};

}  // namespace vuo
