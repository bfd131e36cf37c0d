/*
 * Takes one family of variables out of the environment and words the notice for each; a process
 * started before the removal keeps its own copy of them.
 */
#include "src/inspector_variables.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <string_view>

namespace vuo {

std::vector<std::string> removeInspectorVariables() {
  constexpr std::string_view kPrefix = "WEBKIT_INSPECTOR_";
  std::vector<std::string> names;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // Copied, as the view points into environ: "WEBKIT_INSPECTOR_SERVER=x" gives
    // "WEBKIT_INSPECTOR_SERVER".
    if (variable.starts_with(kPrefix)) names.emplace_back(variable.substr(0, variable.find('=')));
  }
  // Unset after the walk: unsetenv moves the entries of environ.
  for (const std::string& name : names) ::unsetenv(name.c_str());
  return names;
}

std::string inspectorVariableIgnored(const std::string& name) {
  return name +
         " is set, and is ignored: it would let other programs on this computer read and change "
         "the plans through the window";
}

}  // namespace vuo
