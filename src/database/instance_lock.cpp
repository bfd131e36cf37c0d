#include "src/database/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vuo {

InstanceLock::InstanceLock(const std::string& path) {
  // Close-on-exec: a child that outlived this process must not keep the lock.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    failure_ = path + ": " + std::strerror(errno);
    return;
  }
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  held_ = locked == 0;
  if (!held_ && errno != EWOULDBLOCK) failure_ = path + ": " + std::strerror(errno);
}

InstanceLock::~InstanceLock() {
  // Closing the file releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vuo
