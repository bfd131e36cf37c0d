// Variables that open the web view to other programs. WebKit starts its
// remote inspector when WEBKIT_INSPECTOR_SERVER or WEBKIT_INSPECTOR_HTTP_SERVER
// is set, even with developer extras off: any process of the computer could
// then connect, without a question, run script in the document and read every
// plan. One left in a shell profile must not do that to this program.
#pragma once

#include <string>
#include <vector>

namespace vuo {

// Removes every WEBKIT_INSPECTOR_* variable from this process's environment
// (and so from the web view's processes, started later); the names removed.
std::vector<std::string> removeInspectorVariables();

// The line for standard error that says one was ignored and why.
std::string inspectorVariableIgnored(const std::string& name);

}  // namespace vuo
