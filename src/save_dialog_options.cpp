/*
 * Reads the save dialog's options from JSON and completes a typed file name. Reading is strict:
 * one wrong type anywhere refuses the whole set with the same error text, while null or missing
 * members leave the defaults. The extension found in the first filter is what the name completion
 * expects as its argument.
 */
#include "src/save_dialog_options.hpp"

namespace vuo {
namespace {

const Error kBadOptions{
    "saveDialog options must be {defaultPath: string, filters: [{name: string, extensions: "
    "string[]}]}"};

Result<FileFilter> readFilter(const Json& filter) {
  const auto name = jsonString(filter, "name");
  const Json* extensions = jsonMember(filter, "extensions");
  if (!name || !extensions || !extensions->is_array()) return kBadOptions;
  FileFilter result{*name, {}};
  for (const Json& extension : *extensions) {
    if (!extension.is_string()) return kBadOptions;
    result.extensions.push_back(extension.get<std::string>());
  }
  return result;
}

}  // namespace

Result<SaveDialogOptions> readSaveDialogOptions(const Json& options) {
  if (options.is_null()) return SaveDialogOptions{};
  if (!options.is_object()) return kBadOptions;
  SaveDialogOptions result;
  if (const Json* path = jsonMember(options, "defaultPath")) {
    if (!path->is_string()) return kBadOptions;
    result.defaultPath = path->get<std::string>();
  }
  if (const Json* filters = jsonMember(options, "filters")) {
    if (!filters->is_array()) return kBadOptions;
    for (const Json& filter : *filters) {
      Result<FileFilter> read = readFilter(filter);
      if (!read.ok()) return Error{read.error()};
      result.filters.push_back(std::move(read.value()));
    }
  }
  return result;
}

std::string defaultExtension(const SaveDialogOptions& options) {
  // Only the first filter counts; if it lists no extensions, later filters are not tried.
  if (options.filters.empty() || options.filters.front().extensions.empty()) return "";
  return options.filters.front().extensions.front();
}

// A dot counts only inside the file name and with something after it. In "/a.b/plan" the name
// starts at 5 and the last dot is at 2, so "vuo" gives "/a.b/plan.vuo". "plan." already ends with
// its dot and becomes "plan.vuo", not "plan..vuo".
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  const std::size_t nameStart = path.find_last_of('/') + 1;  // npos + 1 == 0
  const std::size_t dot = path.find_last_of('.');
  // A leading dot names a hidden file, not an extension.
  const bool hasExtension = dot != std::string::npos && dot > nameStart && dot + 1 < path.size();
  if (hasExtension) return path;
  return path + (path.ends_with('.') ? "" : ".") + extension;
}

}  // namespace vuo
