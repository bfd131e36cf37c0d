// The host's end of the bridge. The document sends one JSON request
//   {"id": <any>, "method": "invoke" | "saveDialog", "params": ...}
// and gets one JSON reply with the same id:
//   {"id": ..., "ok": true, "result": <value>} or {"id": ..., "ok": false, "error": "<text>"}.
// invoke's params are {"command": <name>, "args": <object>}; saveDialog's are
// its options. Nothing but these two methods reaches host code.
#pragma once

#include <string_view>

#include "src/host_commands.hpp"
#include "src/webview.hpp"

namespace vuo {

class Bridge {
 public:
  // `view` is the window the document lives in: its save dialog is shown there.
  Bridge(Webview& view, WindowLookup windows) : view_(view), windows_(std::move(windows)) {}

  void handle(std::string_view request, const Webview::Reply& reply) const;

 private:
  void saveDialog(const Json& id, const Json& params, const Webview::Reply& reply) const;

  Webview& view_;
  WindowLookup windows_;
};

}  // namespace vuo
