#pragma once

#include <string>

#include "src/result.hpp"

namespace vuo {

// Writes `contents` byte for byte into the file at `path`: created when
// missing, emptied when present. No folder is created and the path is used
// as given. A failure reads like "No such file or directory (os error 2)".
Status saveTextFile(const std::string& path, const std::string& contents);

}  // namespace vuo
