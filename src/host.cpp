#include "src/host.hpp"

namespace vuo {

Host::Host(Webview& main)
    : main_(main), bridge_(main, [this](std::string_view label) -> Webview* {
        return label == kMainWindow.label ? &main_ : nullptr;
      }) {}

Status Host::run() {
  Result<bool> opened = main_.create(kMainWindow);
  if (!opened.ok()) return Error{opened.error()};
  if (!opened.value()) return Done{};
  main_.onRequest(
      [this](std::string_view request, Webview::Reply reply) { bridge_.handle(request, reply); });
  main_.navigate(kEntryUrl);
  return main_.run();
}

}  // namespace vuo
