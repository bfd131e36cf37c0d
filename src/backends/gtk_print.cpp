// Printing: GTK's print dialog, the document laid out for the chosen page,
// then WebKit's print without its own dialog.
#include <cmath>
#include <memory>
#include <string>

#include "src/backends/gtk_document_hooks.hpp"
#include "src/backends/gtk_webkit.hpp"

namespace vuo {
namespace {

// The printed page as the web view lays it out, in CSS pixels: as wide as
// its printable width in points times a factor measured on WebKitGTK 2.50
// (content wider than that is shrunk, and the pages then no longer end where
// the document's page-sized parts do), and cut into pages of the same shape.
std::string printedPageJson(GtkPageSetup* page) {
  constexpr double kLayoutPerPoint = 1.2249;
  const double width =
      std::floor(gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS) * kLayoutPerPoint);
  const double height = std::floor(width * gtk_page_setup_get_page_height(page, GTK_UNIT_POINTS) /
                                   gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS));
  return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
}

}  // namespace

Status GtkWebkitWebview::printImpl(PrintOrientation orientation, const std::string& fileName) {
  if (!view_) return Error{"the main window is closing"};
  showPrintDialogSoon(orientation, fileName);
  return Done{};
}

// From the loop, after the bridge's answer has left (the document hears null
// at once) or after window.print() has returned; then the dialog follows.
void GtkWebkitWebview::showPrintDialogSoon(PrintOrientation orientation, std::string fileName) {
  struct Request {
    GtkWebkitWebview* self;
    PrintOrientation orientation;
    std::string fileName;
  };
  g_idle_add(
      [](gpointer data) {
        std::unique_ptr<Request> request(static_cast<Request*>(data));
        request->self->showPrintDialog(request->orientation, request->fileName);
        return G_SOURCE_REMOVE;
      },
      new Request{this, orientation, std::move(fileName)});
}

// A dialog closed without printing ends the print for the document as well:
// it may have laid itself out for this print when it asked.
void GtkWebkitWebview::showPrintDialog(PrintOrientation orientation, const std::string& fileName) {
  if (!window_ || closing_ || printing_) return;
  printDialog_.show(
      window_, orientation, fileName,
      [this](GtkPrintSettings* settings, GtkPageSetup* page) { printReport(settings, page); },
      [this] { askDocument("afterPrint", "null", kDocumentAnswerMs, [](const Json&) {}); });
}

// The document lays itself out for the chosen page first (WebKit repeats no
// table heading on its own, nor sizes a one-page sheet), then WebKit prints
// it without its dialog.
void GtkWebkitWebview::printReport(GtkPrintSettings* settings, GtkPageSetup* page) {
  if (!view_) return;
  printing_ = true;
  g_object_ref(settings);
  g_object_ref(page);
  askDocument(
      "beforePrint", printedPageJson(page), kDocumentAnswerMs, [this, settings, page](const Json&) {
        if (!view_ || closing_) {
          printing_ = false;
          printed("the window closed before printing");
        } else {
          WebKitPrintOperation* operation = webkit_print_operation_new(view_);
          webkit_print_operation_set_print_settings(operation, settings);
          webkit_print_operation_set_page_setup(operation, page);
          auto* error = new std::optional<std::string>;
          g_signal_connect(operation, "failed",
                           G_CALLBACK(+[](WebKitPrintOperation*, GError* failure, gpointer data) {
                             *static_cast<std::optional<std::string>*>(data) = failure->message;
                           }),
                           error);
          // "finished" follows "failed" too.
          g_signal_connect(operation, "finished",
                           G_CALLBACK(+[](WebKitPrintOperation* operation, gpointer data) {
                             auto* self = static_cast<GtkWebkitWebview*>(
                                 g_object_get_data(G_OBJECT(operation), "vuo-host"));
                             std::unique_ptr<std::optional<std::string>> error(
                                 static_cast<std::optional<std::string>*>(data));
                             g_object_unref(operation);
                             self->askDocument("afterPrint", "null", kDocumentAnswerMs,
                                               [](const Json&) {});
                             self->printing_ = false;
                             self->printed(std::move(*error));
                           }),
                           error);
          g_object_set_data(G_OBJECT(operation), "vuo-host", this);
          webkit_print_operation_print(operation);
        }
        g_object_unref(settings);
        g_object_unref(page);
      });
}

// window.print() in the document: the host's dialog, never WebKit's.
gboolean GtkWebkitWebview::onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
  static_cast<GtkWebkitWebview*>(self)->showPrintDialogSoon(PrintOrientation::Landscape, "");
  return TRUE;
}

}  // namespace vuo
