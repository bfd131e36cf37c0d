// The GTK 3 + WebKitGTK 4.1 backend: one GtkWindow holding one
// WebKitWebView, the document origin served from the embedded table, the
// bridge reachable only from the origin's top frame.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "src/webview.hpp"

namespace vuo {

class GtkWebkitWebview : public Webview {
 public:
  GtkWebkitWebview() = default;
  ~GtkWebkitWebview() override;
  GtkWebkitWebview(const GtkWebkitWebview&) = delete;
  GtkWebkitWebview& operator=(const GtkWebkitWebview&) = delete;

 protected:
  Status createImpl(const WindowSettings& settings) override;
  void navigateImpl(std::string_view url) override;
  Status printImpl() override;
  void saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) override;
  Status runImpl() override;

  // Steps that show GTK's own dialogs or decide on navigation; virtual only
  // so the test driver can answer them without a person at the screen.
  virtual void chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done);
  virtual void confirmOverwrite(const std::string& path, std::function<void(bool)> done);
  // TRUE when the print operation was dealt with, FALSE to let WebKit show
  // its print dialog.
  virtual bool presentPrint(WebKitPrintOperation* operation);
  virtual bool allowsNavigation(std::string_view uri) const;

  GtkWindow* window() const { return window_; }
  WebKitWebView* webView() const { return view_; }

 private:
  WebKitWebView* newWebView();
  void askSavePath(SaveDialogOptions options, SaveDialogDone done);
  bool showsOwnDocument() const;

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self);
  static gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
  static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
  static void onDestroy(GtkWidget*, gpointer self);

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;       // owned by window_
  std::optional<std::string> failure_;  // why the event loop ended early
  bool saveDialogOpen_ = false;
};

// The printed report's page: landscape, 6 mm top and bottom, 4 mm left and
// right. WebKitGTK ignores the document's @page size, so the host sets it.
GtkPageSetup* newReportPageSetup();

}  // namespace vuo
