/*
 * Matches a command's name to one overload of run, reads the JSON arguments into the type that
 * overload takes, and gives its answer back as JSON text. The pairs of name and type come from the
 * list in host_protocol.hpp, so a command added there with a new argument type needs a run for
 * that type here.
 */
#include "src/host_commands.hpp"

#include <string>

#include "src/free_file_name.hpp"
#include "src/host_protocol.hpp"
#include "src/protocol_request.hpp"
#include "src/save_text_file.hpp"
#include "src/webview.hpp"

namespace vuo {
namespace {

// A path of the page's own is never written: only a file chosen in the save
// dialog, by its token, once.
Result<std::nullptr_t> run(const SaveTextFileArgs& args, CommandScope& scope) {
  const std::optional<std::string> path = scope.chosen.take(args.token);
  if (!path) {
    return Error{
        "save_text_file writes only a file chosen in the save dialog, once: this token "
        "names none"};
  }
  Status saved = saveTextFile(*path, args.contents);
  if (!saved.ok()) return Error{saved.error()};
  return nullptr;
}

Result<std::nullptr_t> run(const PrintArgs& args, CommandScope& scope) {
  // Calling an empty std::function throws, so a scope without a lookup counts as one without a
  // main window.
  Webview* main = scope.windows ? scope.windows(kMainWindow.label) : nullptr;
  if (!main) return Error{"Main window not found"};
  Status handed = main->print(args.orientation.value_or(PrintOrientation::Landscape),
                              args.name ? plainFileName(*args.name) : "");
  if (!handed.ok()) return Error{handed.error()};
  return nullptr;
}

}  // namespace

Result<std::string> runHostCommand(std::string_view name, const Json& args, CommandScope& scope) {
  const Json empty = Json::object();
  // A reference, not a copy: the arguments of a save carry the whole text of the file.
  const Json& arguments = args.is_null() ? empty : args;
#define VUO_RUN_COMMAND(command, Args, Answer)                  \
  if (name == #command) {                                       \
    Result<Args> read = readRequest<Args>(arguments, #command); \
    if (!read.ok()) return Error{read.error()};                 \
    Result<Answer> answer = run(read.value(), scope);           \
    if (!answer.ok()) return Error{answer.error()};             \
    return jsonTextOf(answer.value());                          \
  }
  // One if for each command, returning on a match, so the error below is reached only by a name
  // not in the list.
  VUO_HOST_COMMANDS(VUO_RUN_COMMAND)
#undef VUO_RUN_COMMAND
  return Error{"unknown host command \"" + std::string(name) + "\""};
}

}  // namespace vuo
