#include "src/save_text_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace vuo {
namespace {

// As many links in a row as the kernel follows before ELOOP.
constexpr int kMostLinks = 40;
// A temporary name must stay within a file system's 255 bytes of a name.
constexpr std::size_t kLongestNamePart = 200;

Error osError(int number) {
  return Error{std::system_category().message(number) + " (os error " + std::to_string(number) +
               ")"};
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that `path` names once every link on the way is followed; the
// path itself when nothing is there yet.
Result<std::string> followLinks(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      return osError(errno);
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1,
                       '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return osError(errno);
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  return osError(ELOOP);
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

// The new text in a file of its own beside the target, on the disk and with
// the permissions (and, where allowed, the owner) of the file it replaces.
Status writeBeside(int fd, const std::string& contents, const std::optional<struct stat>& old) {
  Status written = writeAll(fd, contents);
  if (written.ok() && old) {
    if (::fchmod(fd, old->st_mode & 07777) != 0) written = osError(errno);
    // Another owner is kept only where the system allows it.
    if (written.ok() && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
      [[maybe_unused]] const int kept = ::fchown(fd, old->st_uid, old->st_gid);
    }
  }
  if (written.ok() && ::fsync(fd) != 0) written = osError(errno);
  // A full disk can show up only at close on some file systems.
  if (::close(fd) != 0 && written.ok()) written = osError(errno);
  return written;
}

Status replaceWith(const std::string& target, const std::string& contents,
                   const std::optional<struct stat>& old) {
  const std::string folder = folderOf(target);
  const std::string name = target.substr(target.find_last_of('/') + 1);
  std::string temporary = folder + "/." + name.substr(0, kLongestNamePart) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // 0600
  if (fd < 0) return osError(errno);
  Status written = writeBeside(fd, contents, old);
  if (written.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) written = osError(errno);
  if (!written.ok()) {
    ::unlink(temporary.c_str());
    return written;
  }
  // The rename itself reaches the disk with the folder's entry.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return Done{};
}

}  // namespace

Status saveTextFile(const std::string& path, const std::string& contents) {
  if (path.find('\0') != std::string::npos) {
    return Error{"The file name holds a NUL character, which no file name can hold"};
  }
  Result<std::string> target = followLinks(path);
  if (!target.ok()) return Error{target.error()};
  std::optional<struct stat> old;
  struct stat status {};
  if (::stat(target.value().c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return osError(EISDIR);
    if (!S_ISREG(status.st_mode)) {
      return Error{"It is not a plain file (a device, a pipe or a socket); nothing was written"};
    }
    old = status;
  }
  Status replaced = replaceWith(target.value(), contents, old);
  if (!replaced.ok() && old) return Error{replaced.error() + "; the file there is unchanged"};
  return replaced;
}

}  // namespace vuo
