// The program's host commands, called by name from the document through the
// bridge. Every argument is checked before any command code runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json_text.hpp"
#include "src/chosen_files.hpp"
#include "src/result.hpp"

namespace vuo {

class Webview;

// The window with this label, or null when there is none.
using WindowLookup = std::function<Webview*(std::string_view label)>;

// What the commands reach: the windows, and the files chosen in the save
// dialog (the only ones `save_text_file` writes).
struct CommandScope {
  WindowLookup windows;
  ChosenFiles& chosen;
};

// Runs the command `name` (host_protocol.hpp) with the argument object
// `args` (null counts as no arguments). The value is the JSON text of the
// command's answer; the error is either the command's failure or the
// bridge's refusal of the call.
Result<std::string> runHostCommand(std::string_view name, const Json& args, CommandScope& scope);

}  // namespace vuo
