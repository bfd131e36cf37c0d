// vuo-host-driver: the host with its real window, document and bridge,
// driven by line-delimited JSON on stdin. Each command may carry an "id",
// echoed in its one answer line:
//   {"id":1,"ok":true,"value":...}  or  {"id":1,"ok":false,"error":"..."}
// Events arrive as lines without an id: {"event":"loaded","uri":...},
// {"event":"saveDialog",...}, {"event":"overwriteQuestion","path":...},
// {"event":"told","primary":...,"secondary":...} (a message to the user).
// End of input closes the window.
#include <cstdio>

#include "src/host.hpp"
#include "tests/host/driver/driver_webview.hpp"

namespace vuo::driver {
namespace {

// Answers and events both leave through here. The flush is needed because stdout is buffered in
// blocks when it is a pipe, and a reader waiting for its answer would otherwise get nothing.
void writeLine(const Json& message) {
  const std::string line = jsonText(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The id is captured by value, since the answer may come long after the command it belongs to is
// gone.
DriverWebview::Done<Json> answerTo(const Json& id) {
  return [id](Result<Json> result) {
    if (result.ok()) return writeLine(Json{{"id", id}, {"ok", true}, {"value", result.value()}});
    writeLine(Json{{"id", id}, {"ok", false}, {"error", result.error()}});
  };
}

// Each command gets one answer: a branch either hands the callback to the view or calls it itself,
// then returns, so the last line is reached only by a name that matched nothing.
void run(DriverWebview& view, const Json& command) {
  const Json* idMember = jsonMember(command, "id");
  auto answer = answerTo(idMember ? *idMember : Json(nullptr));
  const std::string name = jsonString(command, "cmd").value_or("");
  const std::string path = jsonString(command, "path").value_or("");
  if (name == "eval") return view.eval(jsonString(command, "js").value_or(""), answer);
  if (name == "screenshot") return view.screenshot(path, answer);
  if (name == "print") {
    return view.print(path, jsonString(command, "js").value_or(""),
                      jsonString(command, "paper").value_or(""), answer);
  }
  if (name == "answerSaveDialog") {
    // Only queues the reply for a later dialog, so the command must arrive before the page opens
    // one. Without a "path" the dialog will count as cancelled.
    view.answerSaveDialog(jsonString(command, "path"), jsonBool(command, "replace").value_or(true));
    return answer(Json(nullptr));
  }
  if (name == "answerOpenDialog") {
    view.answerOpenDialog(jsonString(command, "path"));
    return answer(Json(nullptr));
  }
  if (name == "loadForeign") {
    return view.loadForeign(jsonString(command, "html").value_or(""),
                            jsonString(command, "baseUri").value_or("https://example.org/"),
                            answer);
  }
  if (name == "close") {
    // Answers first, because closing the window may end the main loop.
    answer(Json(nullptr));
    return view.close();
  }
  answer(Error{"unknown driver command \"" + name + "\""});
}

gboolean onInput(GIOChannel* channel, GIOCondition, gpointer data) {
  auto& view = *static_cast<DriverWebview*>(data);
  gchar* line = nullptr;
  // Reads one line per call; lines already buffered in the channel make the watch fire again.
  const GIOStatus status = g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr);
  if (status == G_IO_STATUS_NORMAL && line) {
    const std::optional<Json> command = parseJson(line);
    if (command && command->is_object())
      run(view, *command);
    else
      writeLine(Json{{"id", nullptr}, {"ok", false}, {"error", "not a JSON object"}});
  }
  // Also reached when no line was read, as g_free accepts null.
  g_free(line);
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
    view.close();
    // At its end the input stays readable for good, so a watch left in place would fire without
    // pause.
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace
}  // namespace vuo::driver

int main() {
  using namespace vuo::driver;
  // Declared before the host, which refers to it, and so destroyed after it.
  DriverWebview view(writeLine);
  vuo::Host host(view);
  GIOChannel* input = g_io_channel_unix_new(0);
  // The hang-up condition wakes onInput when the other side closes the pipe. In C++ the combined
  // flags are an int, hence the cast.
  g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, &view);
  const vuo::Status status = host.run();
  g_io_channel_unref(input);
  if (!status.ok()) {
    std::fprintf(stderr, "vuo-host-driver: fatal error: %s\n", status.error().c_str());
    return 101;
  }
  return 0;
}
