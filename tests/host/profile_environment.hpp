// The environment that gives one run of a WebKitGTK program its own data,
// cache and config folders below `home`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vuo {

inline std::vector<std::string> profileEnvironment(const std::filesystem::path& home) {
  return {
      "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_CONFIG_HOME=" + (home / "config").string(),
  };
}

}  // namespace vuo
