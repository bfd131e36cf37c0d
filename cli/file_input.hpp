// The bytes of a file named on the command line, "-" being standard input.
#pragma once

#include <optional>
#include <string>

namespace vuo::cli {

struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;  // why the file was not read, when bytes is empty
};

// Only a plain file or standard input is read: a pipe, a device or a folder
// is refused at once, without waiting. A file larger than a plan's file can
// be is not read: its error is the import's refusal of its size.
FileBytes readFileBytes(const std::string& path);

}  // namespace vuo::cli
