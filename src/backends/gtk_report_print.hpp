// The printed report goes through the print dialog the user sees. WebKit's
// own dialog prints blank pages once the page setup is landscape, while the
// same setup printed without that dialog comes out right: so the host shows
// GTK's print dialog itself and hands the user's choices to WebKit.
#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <functional>

namespace vuo {

// The report's page: landscape, 6 mm top and bottom, 4 mm left and right, on
// `paper` (none: GTK's default paper). WebKitGTK ignores the document's
// @page size, so the host sets it.
GtkPageSetup* newReportPageSetup(GtkPaperSize* paper = nullptr);

class ReportPrintDialog {
 public:
  // Both are the dialog's, valid during the call.
  using Chosen = std::function<void(GtkPrintSettings* settings, GtkPageSetup* page)>;

  ReportPrintDialog() = default;
  ~ReportPrintDialog();
  ReportPrintDialog(const ReportPrintDialog&) = delete;
  ReportPrintDialog& operator=(const ReportPrintDialog&) = delete;

  // Shows the dialog over `parent`, unless it is open already; `chosen`
  // follows only when the user prints. The dialog opens with the printer,
  // paper and options chosen last time in this run.
  void show(GtkWindow* parent, Chosen chosen);
  bool isOpen() const { return dialog_ != nullptr; }
  // The choices the next dialog opens with, the paper among them if set.
  void offer(GtkPrintSettings* settings);

 private:
  static void onResponse(GtkDialog* dialog, int response, gpointer self);

  GtkWidget* dialog_ = nullptr;
  Chosen chosen_;
  GtkPrintSettings* settings_ = nullptr;
  GtkPageSetup* page_ = nullptr;
};

}  // namespace vuo
