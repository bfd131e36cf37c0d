// Start-up of the host: the main window, its plan store, its bridge and its
// document, then the event loop until the window closes.
#pragma once

#include <memory>

#include "src/bridge.hpp"
#include "src/store_service.hpp"
#include "src/webview.hpp"

namespace vuo {

class Host {
 public:
  explicit Host(Webview& main);

  // An error when the window system failed to start or while it ran.
  Status run();

 private:
  void startStore();

  Webview& main_;
  Bridge bridge_;
  std::unique_ptr<StoreService> store_;
};

}  // namespace vuo
