#include "src/host.hpp"

namespace vuo {

Host::Host(Webview& main)
    : main_(main), bridge_(main, [this](std::string_view label) -> Webview* {
        return label == kMainWindow.label ? &main_ : nullptr;
      }) {}

Status Host::run() {
  Status created = main_.create(kMainWindow);
  if (!created.ok()) return created;
  main_.onRequest(
      [this](std::string_view request, Webview::Reply reply) { bridge_.handle(request, reply); });
  main_.navigate(kEntryUrl);
  return main_.run();
}

}  // namespace vuo
