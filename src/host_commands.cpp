/*
 * Maps a command name from the document to a function through a fixed table and runs it. The
 * dispatcher settles the shape of the arguments, then each command checks its own members before
 * it touches a file or a window. Failures come back as error texts, and both commands answer JSON
 * null on success.
 */
#include "src/host_commands.hpp"

#include <array>
#include <string>

#include "src/save_text_file.hpp"
#include "src/webview.hpp"

namespace vuo {
namespace {

using Command = Result<Json> (*)(std::string_view name, const Json& args,
                                 const WindowLookup& windows);

Error missingText(std::string_view command, std::string_view argument) {
  return Error{std::string(command) + " needs the argument \"" + std::string(argument) +
               "\" as a string"};
}

Result<Json> saveTextFileCommand(std::string_view name, const Json& args, const WindowLookup&) {
  const auto path = jsonString(args, "path");
  if (!path) return missingText(name, "path");
  const auto contents = jsonString(args, "contents");
  if (!contents) return missingText(name, "contents");
  Status saved = saveTextFile(*path, *contents);
  if (!saved.ok()) return Error{saved.error()};
  return Json(nullptr);
}

// "orientation": absent or "landscape" (the report), or "chosen" (the dialog's).
Result<PrintOrientation> printOrientation(std::string_view command, const Json& args) {
  const Json* orientation = jsonMember(args, "orientation");
  // A value that is not a string equals neither word and so ends in the error below.
  if (!orientation || *orientation == "landscape") return PrintOrientation::Landscape;
  if (*orientation == "chosen") return PrintOrientation::Chosen;
  return Error{std::string(command) +
               " takes the argument \"orientation\" as \"landscape\" or \"chosen\""};
}

Result<Json> printMainWindowCommand(std::string_view name, const Json& args,
                                    const WindowLookup& windows) {
  // The orientation is read before the window is looked up, so a bad argument is reported even
  // when there is no window.
  const Result<PrintOrientation> orientation = printOrientation(name, args);
  if (!orientation.ok()) return Error{orientation.error()};
  // The lookup may be an empty std::function, and calling that would throw; it is treated like a
  // window that was not found.
  Webview* main = windows ? windows(kMainWindow.label) : nullptr;
  if (!main) return Error{"Main window not found"};
  Status handed = main->print(orientation.value());
  if (!handed.ok()) return Error{handed.error()};
  return Json(nullptr);
}

// A new command needs a row here, the shared Command signature and a larger array size.
constexpr std::array<std::pair<std::string_view, Command>, 2> kCommands{{
    {"save_text_file", saveTextFileCommand},
    {"print_main_window", printMainWindowCommand},
}};

}  // namespace

Result<Json> runHostCommand(std::string_view name, const Json& args, const WindowLookup& windows) {
  const Json empty = Json::object();
  // Null becomes an empty object, so a command that needs an argument names the missing one
  // instead of refusing the whole call.
  const Json& arguments = args.is_null() ? empty : args;
  for (const auto& [commandName, command] : kCommands) {
    if (commandName != name) continue;
    if (!arguments.is_object()) {
      return Error{"the arguments of " + std::string(name) + " must be an object"};
    }
    return command(name, arguments, windows);
  }
  return Error{"unknown host command \"" + std::string(name) + "\""};
}

}  // namespace vuo
