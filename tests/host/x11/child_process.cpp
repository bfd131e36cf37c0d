/*
 * Starts a program with its standard input and output on pipes and its standard error in a
 * temporary file, then lets a test talk to it line by line. The constructor spawns the child,
 * readLine buffers what arrives and cuts it at newlines, and waitExit collects the exit status
 * once and keeps it. The destructor ends a child that still runs before it releases the
 * descriptors and the file.
 */
#include "tests/host/x11/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace vuo {
namespace {

// "NAME=value" replaces a variable and a bare "NAME" removes it: "DISPLAY" has no '=', so the old
// entry is erased and nothing is added. Changes apply in order, so the last one for a name wins.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) result.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(result, [&](const std::string& e) { return e.substr(0, e.find('=')) == name; });
    if (change.find('=') != std::string::npos) result.push_back(change);
  }
  return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                           const std::vector<std::string>& arguments) {
  // A child that died must fail the test, not kill it on the next write.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child, which would otherwise hold its
  // own input open and never see it end. The copies made by dup2 below do not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  char errorPattern[] = "/tmp/vuo-child-stderr-XXXXXX";
  const int errorFd = mkstemp(errorPattern);
  errorFile_ = errorPattern;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);

  // `envp` points into these strings, so `env` has to live until the spawn is done.
  const std::vector<std::string> env = changedEnvironment(environment);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);

  // The child has its own copies now. With out[1] still open here, readLine would never see the
  // end of the output.
  close(in[0]);
  close(out[1]);
  if (errorFd >= 0) close(errorFd);
  input_ = in[1];
  output_ = out[0];
}

ChildProcess::~ChildProcess() {
  // Once the status is collected the pid may belong to another process, so it must not be
  // signalled.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGTERM);
    if (!waitExit(3000) && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  closeInput();
  if (output_ >= 0) close(output_);
  if (!errorFile_.empty()) unlink(errorFile_.c_str());
}

// A pipe may take only part of the text, hence the loop. After closeInput nothing is written and
// the result is false.
bool ChildProcess::writeLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (input_ >= 0 && written < text.size()) {
    const ssize_t n = write(input_, text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return written == text.size();
}

// None means the time ran out or the output ended. Bytes of an unfinished line stay in `buffer_`
// after a timeout, and the next call goes on from them.
std::optional<std::string> ChildProcess::readLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || output_ < 0) return std::nullopt;
    pollfd fd{output_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check above.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(output_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

void ChildProcess::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

// A zero timeout still checks once. Later calls return the stored status, as waitpid can collect a
// child only once.
std::optional<int> ChildProcess::waitExit(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!status_ && pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A death by signal is told as shells do: SIGKILL, 9, gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

// Being a file and not a pipe, it can be read at any time, also while the child runs, and never
// fills up unread.
std::string ChildProcess::errorOutput() const {
  std::ifstream in(errorFile_);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vuo
