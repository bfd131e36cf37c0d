// What a path names when it is no plain file, in words: a pipe would make its
// reader wait for a writer for ever, a device may never end, and a folder
// holds no plan. Only plain files are read as plans.
#pragma once

#include <sys/stat.h>

namespace vuo {

// "a folder", "a pipe", "a socket" or "a device"; null for a plain file.
inline const char* notAPlainFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

}  // namespace vuo
