/*
 * Keeps files private in two ways: the process umask covers what is created later, and a walk over
 * the given folders repairs what already exists. The walk stops at the first error and names the
 * path.
 */
#include "src/private_profile.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace vuo {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kOthersAccess = fs::perms::group_all | fs::perms::others_all;

void tighten(const fs::path& path, std::error_code& error) {
  // Reads the link itself, not its target, so that a link never changes the mode of something
  // outside the folder.
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || fs::is_symlink(status)) return;
  if ((status.permissions() & kOthersAccess) != fs::perms::none) {
    // Removes only the group and others bits: 0755 becomes 0700.
    fs::permissions(path, kOthersAccess, fs::perm_options::remove, error);
  }
}

Error fileError(const fs::path& path, const std::error_code& error) {
  return Error{path.string() + ": " + error.message()};
}

}  // namespace

// The mask is 077, so a file opened with mode 0666 is created as 0600.
void createPrivately() {
  ::umask(S_IRWXG | S_IRWXO);
}

Status makePrivate(const std::vector<std::string>& folders) {
  for (const fs::path folder : folders) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fileError(folder, error);
    tighten(folder, error);
    if (error) return fileError(folder, error);
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      tighten(entry->path(), error);
      if (error) return fileError(entry->path(), error);
    }
    if (error) return fileError(folder, error);
  }
  return Done{};
}

}  // namespace vuo
