// The GTK 3 + WebKitGTK 4.1 backend: one GtkWindow holding one
// WebKitWebView, the document origin served from the embedded table, the
// bridge reachable only from the origin's top frame. This file and
// gtk_webkit.cpp hold the window and view primitives; each service has a
// unit of its own: serving the scheme (gtk_scheme), the bridge's page end
// (gtk_bridge), calls into the document (gtk_document_hooks), the save
// dialog (gtk_save_dialog.cpp), the document's file chooser
// (gtk_open_dialog.cpp), printing (gtk_print.cpp, gtk_report_print),
// the close protocol (gtk_close.cpp) and the single-instance guard
// (gtk_single_instance).
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/backends/gtk_document_hooks.hpp"
#include "src/backends/gtk_report_print.hpp"
#include "src/backends/gtk_single_instance.hpp"
#include "src/crash_budget.hpp"
#include "src/webview.hpp"

namespace vuo {

class GtkWebkitWebview : public Webview {
 public:
  GtkWebkitWebview() = default;
  ~GtkWebkitWebview() override;
  GtkWebkitWebview(const GtkWebkitWebview&) = delete;
  GtkWebkitWebview& operator=(const GtkWebkitWebview&) = delete;

 protected:
  Result<bool> createImpl(const WindowSettings& settings) override;
  void navigateImpl(std::string_view url) override;
  void setStartScriptImpl(std::string source) override;
  void dispatchImpl(std::function<void()> task) override;
  void tellImpl(const HostMessage& message) override;
  std::filesystem::path dataFolderImpl() const override;
  Status printImpl(PrintOrientation orientation, const std::string& fileName) override;
  void saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) override;
  Status runImpl() override;

  // Steps that show GTK's own dialogs or decide on navigation; virtual only
  // so the test driver can answer them without a person at the screen.
  virtual void chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done);
  virtual void confirmOverwrite(const std::string& path, std::function<void(bool)> done);
  // The document's file chooser: the chosen file, or none (gtk_open_dialog.cpp).
  virtual void chooseOpenFile(GtkFileFilter* filter, SaveDialogDone done);
  virtual bool allowsNavigation(std::string_view uri) const;
  // After each print the user asked for: the error text, or none.
  virtual void printed(std::optional<std::string> /*error*/) {}

  // As the window manager's close button: the document writes what is
  // waiting (given a few seconds at most), then the window goes.
  void requestClose();
  GtkWindow* window() const { return window_; }
  WebKitWebView* webView() const { return view_; }
  ReportPrintDialog& printDialog() { return printDialog_; }

 private:
  // The window and the view (gtk_webkit.cpp).
  WebKitWebView* newWebView();
  bool showsOwnDocument() const;
  // Calls the document's hook `name` with `argument` (JSON text) when the
  // program's own document is shown; `done` follows either way, once.
  void askDocument(const char* name, const std::string& argument, unsigned timeoutMs,
                   HookAnswered done);
  void restartView(WebKitWebProcessTerminationReason reason);
  // The save dialog (gtk_save_dialog.cpp).
  void askSavePath(SaveDialogOptions options, SaveDialogDone done);
  // Printing (gtk_print.cpp).
  void showPrintDialogSoon(PrintOrientation orientation, std::string fileName);
  void showPrintDialog(PrintOrientation orientation, const std::string& fileName);
  void printReport(GtkPrintSettings* settings, GtkPageSetup* page);
  // The close protocol (gtk_close.cpp).
  void sendCloseMarker();
  void askCloseAnyway(const std::string& reason);

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self);
  static gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request,
                                   gpointer self);
  static gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
  static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onQuitSignal(gpointer self);
  static void onDestroy(GtkWidget*, gpointer self);

  SingleInstance instance_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;  // owned by window_
  WebKitUserScript* startScript_ = nullptr;
  std::optional<std::string> failure_;  // why the event loop ended early
  bool saveDialogOpen_ = false;
  bool closing_ = false;
  guint hideTimer_ = 0;         // hides the window of a close that waits for the document
  bool restarting_ = false;     // a crashed view's document is loading again
  bool closeWhenBack_ = false;  // asked to close meanwhile
  bool printing_ = false;
  ReportPrintDialog printDialog_;
  CrashBudget crashes_;
};

}  // namespace vuo
