// The GTK backend with test hooks that the real `vuo` never has: scripts
// run from outside, snapshots, the print dialog opened on GTK's PDF printer,
// save dialogs answered in advance, and foreign pages loaded on purpose.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/json_text.hpp"
#include "src/backends/gtk_webkit.hpp"

namespace vuo::driver {

class DriverWebview : public GtkWebkitWebview {
 public:
  using Emit = std::function<void(const Json& event)>;
  template <typename T>
  using Done = std::function<void(Result<T>)>;

  explicit DriverWebview(Emit emit) : emit_(std::move(emit)) {}

  // Runs `body` as an async function in the document's world; its awaited
  // return value as JSON (null for undefined).
  void eval(const std::string& body, Done<Json> done);
  void screenshot(const std::string& path, Done<Json> done);
  // Runs `trigger`, a script that asks for a print; the print dialog that
  // follows opens on "Print to File" as after a print into `path` (empty:
  // the first print) and on the paper named `paper` (a PWG name; empty:
  // GTK's default), and what the user does in it is theirs. Answers when
  // the print has been written.
  void print(const std::string& path, const std::string& trigger, const std::string& paper,
             Done<Json> done);
  // The next save dialog answers `path` (none: cancelled) without showing
  // GTK; `replace` answers the host's own overwrite question, if asked.
  void answerSaveDialog(std::optional<std::string> path, bool replace);
  // The next file chooser of the document is answered with `path`.
  void answerOpenDialog(std::optional<std::string> path);
  // Loads a page of another origin past the navigation policy.
  void loadForeign(const std::string& html, const std::string& baseUri, Done<Json> done);
  void close();

 protected:
  Result<bool> createImpl(const WindowSettings& settings) override;
  void chooseOpenFile(GtkFileFilter* filter, SaveDialogDone done) override;
  void chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done) override;
  void confirmOverwrite(const std::string& path, std::function<void(bool)> done) override;
  void printed(std::optional<std::string> error) override;
  void tellImpl(const HostMessage& message) override;
  bool allowsNavigation(std::string_view uri) const override;

 private:
  struct SaveAnswer {
    std::optional<std::string> path;
    bool replace;
  };
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

  Emit emit_;
  std::deque<SaveAnswer> saveAnswers_;
  std::deque<std::optional<std::string>> openAnswers_;
  bool replace_ = true;
  Done<Json> printed_;
  bool foreignLoad_ = false;
  Done<Json> loaded_;
};

}  // namespace vuo::driver
