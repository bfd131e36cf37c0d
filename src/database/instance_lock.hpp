// One running program per profile: two would each hold their own copy of
// the plans and overwrite each other's.
#pragma once

#include <string>

#include "src/result.hpp"

namespace vuo {

class InstanceLock {
 public:
  // Takes the lock on the file at `path` (created if missing) for as long as
  // this object lives. held() is false when another process holds it.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool held() const { return held_; }
  // Why the lock could not be taken; empty when another process holds it.
  const std::string& failure() const { return failure_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string failure_;
};

}  // namespace vuo
