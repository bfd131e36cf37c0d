// What the document asks of the native save dialog, and the one rule the
// dialog of every platform must share: a name typed without an extension
// gets the first filter's first extension.
#pragma once

#include <string>
#include <vector>

#include "engine/json_text.hpp"
#include "src/result.hpp"

namespace vuo {

struct FileFilter {
  std::string name;                     // "VUO CSV"
  std::vector<std::string> extensions;  // without the dot: "vuo"
};

struct SaveDialogOptions {
  std::string defaultPath;  // a suggested file name, possibly with a folder
  std::vector<FileFilter> filters;
};

// Both members are optional; present ones must have their types.
Result<SaveDialogOptions> readSaveDialogOptions(const Json& options);

// The default extension ("vuo"), or empty when the options name none.
std::string defaultExtension(const SaveDialogOptions& options);

// `path` with "." + `extension` appended when its file name has no
// extension of its own; unchanged otherwise.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace vuo
