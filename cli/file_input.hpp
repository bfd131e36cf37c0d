// The bytes of a file named on the command line, "-" being standard input.
#pragma once

#include <optional>
#include <string>

namespace vuo::cli {

struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;  // why the file could not be read, when bytes is empty
};

FileBytes readFileBytes(const std::string& path);

}  // namespace vuo::cli
