#include "src/host.hpp"

#include "src/bridge_scripts.hpp"
#include "src/database/start_messages.hpp"

namespace vuo {

Host::Host(Webview& main)
    : main_(main), bridge_(main, [this](std::string_view label) -> Webview* {
        return label == kMainWindow.label ? &main_ : nullptr;
      }) {}

Status Host::run() {
  Result<bool> opened = main_.create(kMainWindow);
  if (!opened.ok()) return Error{opened.error()};
  if (!opened.value()) return Done{};
  startStore();
  main_.onRequest(
      [this](std::string_view request, Webview::Reply reply) { bridge_.handle(request, reply); });
  main_.navigate(kEntryUrl);
  const Status ran = main_.run();
  // Every write the document asked for is done before the program ends.
  store_.reset();
  return ran;
}

// Only once this program holds the profile: one process at a time opens its
// database for writing. The document's first view needs the remembered
// values; its plans are read while it loads.
void Host::startStore() {
  store_ = std::make_unique<StoreService>(
      main_.dataFolder(), [this](std::function<void()> task) { main_.dispatch(std::move(task)); });
  bridge_.serveStore(store_.get());
  main_.setStartScript(rememberedValuesScript(store_->remembered()));
  store_->whenRememberedChanges([this](const StoreService::Remembered& values) {
    main_.setStartScript(rememberedValuesScript(values));
  });
  store_->whenStarted([this](const db::StartReport& report) {
    for (const HostMessage& message : db::startMessages(report)) main_.tell(message);
  });
}

}  // namespace vuo
