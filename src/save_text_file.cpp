#include "src/save_text_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vuo {
namespace {

Error osError(int number) {
  return Error{std::system_category().message(number) + " (os error " + std::to_string(number) +
               ")"};
}

Status writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return osError(errno);
    written += static_cast<std::size_t>(n);
  }
  return Done{};
}

}  // namespace

Status saveTextFile(const std::string& path, const std::string& contents) {
  // Straight into the named file, no temporary: the user picked this file,
  // and a rename would drop its permissions and links.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return osError(errno);
  Status written = writeAll(fd, contents);
  // A full disk can show up only at close on some file systems.
  const int closed = ::close(fd);
  if (!written.ok()) return written;
  if (closed != 0) return osError(errno);
  return Done{};
}

}  // namespace vuo
