#include "file_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "src/file_kind.hpp"
#include "store/exchange_reader.hpp"

namespace vuo::cli {
namespace {

// Reads to the end or past `limit` bytes, whichever comes first; the error
// number of a failed read (a directory, a device that fails), else 0.
int readAll(int fd, std::string& out, std::size_t limit) {
  char buffer[1 << 16];
  while (out.size() <= limit) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) break;
    out.append(buffer, static_cast<std::size_t>(count));
  }
  return 0;
}

}  // namespace

FileBytes readFileBytes(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string shown = standardInput ? "standard input" : path;
  // Opened without waiting: a pipe would otherwise wait for a writer for ever
  // (and an import hold the profile meanwhile). Anything but a plain file is
  // refused before a byte is read; standard input is read as it comes.
  const int fd =
      standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, "cannot open " + shown + ": " + std::strerror(errno)};
  struct stat status {};
  if (!standardInput) {
    if (::fstat(fd, &status) != 0) {
      const int error = errno;
      ::close(fd);
      return {std::nullopt, "cannot read " + shown + ": " + std::strerror(error)};
    }
    if (const char* kind = notAPlainFile(status.st_mode)) {
      ::close(fd);
      return {std::nullopt, shown + " is " + kind + ", not a file: only a plan's file is read"};
    }
    const std::string refusal = fileSizeRefusal(static_cast<double>(status.st_size));
    if (!refusal.empty()) {
      ::close(fd);
      return {std::nullopt, shown + ": " + refusal};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  const auto limit = static_cast<std::size_t>(kLargestPlanFileBytes);
  std::string bytes;
  const int readError = readAll(fd, bytes, limit);
  if (!standardInput) ::close(fd);
  if (readError != 0)
    return {std::nullopt, "cannot read " + shown + ": " + std::strerror(readError)};
  // A size known before the read is no proof: a file may grow while it is read.
  if (bytes.size() > limit) return {std::nullopt, shown + ": " + fileSizeRefusal(std::nullopt)};
  return {std::move(bytes), ""};
}

}  // namespace vuo::cli
