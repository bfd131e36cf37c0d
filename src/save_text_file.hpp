#pragma once

#include <string>

#include "src/result.hpp"

namespace vuo {

// Replaces the file at `path` with `contents`, byte for byte, whole or not
// at all: the text goes to a new file in the same folder, is flushed to the
// disk, takes the old file's permissions (0600 for a new file) and is then
// renamed over the old one. A link is followed to the file it names, which is
// replaced and the link kept. No folder is created. A failure reads like "No
// space left on device (os error 28); the file there is unchanged".
Status saveTextFile(const std::string& path, const std::string& contents);

}  // namespace vuo
