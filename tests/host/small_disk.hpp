// A file system of a few kilobytes of its own (a tmpfs mounted over a fresh
// folder), so that a write can run out of room as on a full disk. Mounting
// needs the right to mount: without it `mounted()` is false and the test
// says why it was skipped.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/host/temp_dir.hpp"

namespace vuo {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t kilobytes) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      why_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return why_; }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempDir folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace vuo
