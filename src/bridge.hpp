// The host's end of the bridge. The document sends one JSON request
//   {"id": <any>, "method": "invoke" | "saveDialog" | "store", "params": ...}
// and gets one JSON reply with the same id:
//   {"id": ..., "ok": true, "result": <value>} or {"id": ..., "ok": false, "error": "<text>"}.
// invoke's params are {"command": <name>, "args": <object>}; saveDialog's are
// its options, and its result {"path": <chosen>, "token": <for save_text_file>}
// or null; store's are a request of the plan store (store_service.hpp).
// Nothing but these three methods reaches host code.
#pragma once

#include <string_view>

#include "src/host_commands.hpp"
#include "src/store_service.hpp"
#include "src/webview.hpp"

namespace vuo {

class Bridge {
 public:
  // `view` is the window the document lives in: its save dialog is shown there.
  Bridge(Webview& view, WindowLookup windows)
      : view_(view), commands_{std::move(windows), chosen_} {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  void handle(std::string_view request, const Webview::Reply& reply);
  // The plan store that "store" requests reach; none refuses them.
  void serveStore(StoreService* store) { store_ = store; }

 private:
  void saveDialog(const Json& id, const Json& params, const Webview::Reply& reply);

  Webview& view_;
  ChosenFiles chosen_;
  CommandScope commands_;
  StoreService* store_ = nullptr;
};

}  // namespace vuo
