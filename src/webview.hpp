// The window and web view that hold the interface document, independent of
// the platform. A backend (backends/gtk_webkit.hpp) fills in the *Impl hooks;
// the public methods are the only way the rest of the host reaches it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "src/app_identity.hpp"
#include "src/host_messages.hpp"
#include "src/host_protocol.hpp"
#include "src/result.hpp"
#include "src/save_dialog_options.hpp"

namespace vuo {

class Webview {
 public:
  // Answers one bridge request with the reply's JSON text, now or later.
  using Reply = std::function<void(std::string reply)>;
  using RequestHandler = std::function<void(std::string_view request, Reply reply)>;
  // The chosen full path, or none when the user cancelled.
  using SaveDialogDone = std::function<void(std::optional<std::string> path)>;

  virtual ~Webview() = default;

  // Opens the window. False when this program is already running for the
  // user: the running one was raised, or the user told, and this one ends.
  // An error when the window system does not start.
  Result<bool> create(const WindowSettings& settings) { return createImpl(settings); }
  // Bridge requests from the document reach `handler` only once it is set.
  void onRequest(RequestHandler handler) { requestHandler_ = std::move(handler); }
  void navigate(std::string_view url) { navigateImpl(url); }
  // A script run in the document's top frame before the document's own
  // scripts, from the next load on; it replaces the one given before.
  void setStartScript(std::string source) { setStartScriptImpl(std::move(source)); }
  // Runs `task` on the window's thread; may be called from any thread.
  void dispatch(std::function<void()> task) { dispatchImpl(std::move(task)); }
  // Tells the user something at once, in a message with an OK button; the
  // window goes on meanwhile.
  void tell(const HostMessage& message) { tellImpl(message); }
  // The user's folder of this program's data (its plans among them).
  std::filesystem::path dataFolder() const { return dataFolderImpl(); }
  // Hands a print request to the web view without waiting for the dialog;
  // a print to a file is offered as `fileName` (a plain file name without
  // its extension; empty: the dialog's own).
  Status print(PrintOrientation orientation = PrintOrientation::Landscape,
               const std::string& fileName = "") {
    return printImpl(orientation, fileName);
  }
  void saveDialog(const SaveDialogOptions& options, SaveDialogDone done) {
    saveDialogImpl(options, std::move(done));
  }
  // Runs the event loop until the window closes; an error when the window
  // system failed while running. A close request first lets the document
  // write what it has not written yet.
  Status run() { return runImpl(); }

 protected:
  void handleRequest(std::string_view request, Reply reply) {
    if (requestHandler_) requestHandler_(request, std::move(reply));
  }

  virtual Result<bool> createImpl(const WindowSettings& settings) = 0;
  virtual void navigateImpl(std::string_view url) = 0;
  virtual void setStartScriptImpl(std::string source) = 0;
  virtual void dispatchImpl(std::function<void()> task) = 0;
  virtual void tellImpl(const HostMessage& message) = 0;
  virtual std::filesystem::path dataFolderImpl() const = 0;
  virtual Status printImpl(PrintOrientation orientation, const std::string& fileName) = 0;
  virtual void saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) = 0;
  virtual Status runImpl() = 0;

 private:
  RequestHandler requestHandler_;
};

}  // namespace vuo
