/*
 * Explains a failed open by probing the path itself: its type first, then SQLite's busy answer,
 * then a trial open for its errno.
 */
#include "src/database/unopenable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vuo::db {

namespace fs = std::filesystem;

std::string unopenableReason(const fs::path& file, const StoreError& error) {
  const std::string where = file.string();
  std::error_code ignored;
  const fs::file_status status = fs::symlink_status(file, ignored);
  if (fs::is_directory(status)) return where + " is a folder, not a file";
  // Must precede the trial open, which would wait on a pipe for a writer; a missing file passes on
  // to it and gets ENOENT's text.
  if (fs::exists(status) && !fs::is_regular_file(status)) return where + " is not a file";
  if (error.problem == StoreProblem::Busy) return "another program holds " + where + " locked";
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    // Saved at once, since building the strings may overwrite errno.
    const int cause = errno;
    if (cause == EACCES || cause == EPERM) return "VUO is not allowed to read " + where;
    return where + ": " + std::strerror(cause);
  }
  ::close(descriptor);
  // The system can open the file, so only SQLite's detail is left to tell.
  return where + " cannot be read (" + error.detail + ")";
}

StoreError unopenableFile(const fs::path& file, const StoreError& error) {
  return {"the file that holds them cannot be opened: " + unopenableReason(file, error),
          StoreProblem::Unopenable, error.detail};
}

}  // namespace vuo::db
