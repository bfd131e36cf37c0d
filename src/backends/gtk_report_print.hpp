// Printing goes through the print dialog the user sees. WebKit's own dialog
// prints blank pages once the page setup is landscape, while the same setup
// printed without that dialog comes out right: so the host shows GTK's print
// dialog itself and hands the user's choices to WebKit.
#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <functional>
#include <string>

#include "src/webview.hpp"

namespace vuo {

// The printed page: 6 mm top and bottom, 4 mm left and right, on `paper`
// (none: GTK's default paper). WebKitGTK ignores the document's @page size,
// so the host sets it.
GtkPageSetup* newPrintPageSetup(GtkPageOrientation orientation, GtkPaperSize* paper = nullptr);

class ReportPrintDialog {
 public:
  // Both are the dialog's, valid during the call.
  using Chosen = std::function<void(GtkPrintSettings* settings, GtkPageSetup* page)>;
  using Dismissed = std::function<void()>;

  ReportPrintDialog() = default;
  ~ReportPrintDialog();
  ReportPrintDialog(const ReportPrintDialog&) = delete;
  ReportPrintDialog& operator=(const ReportPrintDialog&) = delete;

  // Shows the dialog over `parent`, unless it is open already; `chosen`
  // follows when the user prints, `dismissed` when the user does not. The
  // dialog opens with the printer, paper and options chosen last time in
  // this run; with the orientation chosen last time too, when it is the
  // user's to choose (portrait at first). A print to a file is offered as
  // `fileName` plus the format's extension (empty: as GTK names it), in the
  // folder of the last one.
  void show(GtkWindow* parent, PrintOrientation orientation, const std::string& fileName,
            Chosen chosen, Dismissed dismissed);
  bool isOpen() const { return dialog_ != nullptr; }
  // The choices the next dialog opens with, the paper among them if set.
  void offer(GtkPrintSettings* settings);

 private:
  static void onResponse(GtkDialog* dialog, int response, gpointer self);

  GtkPageOrientation orientationOf(PrintOrientation orientation) const;
  // A new reference to the settings the dialog opens with, or null.
  GtkPrintSettings* offeredSettings(const std::string& fileName) const;

  GtkWidget* dialog_ = nullptr;
  PrintOrientation orientation_ = PrintOrientation::Landscape;
  Chosen chosen_;
  Dismissed dismissed_;
  GtkPrintSettings* settings_ = nullptr;
  GtkPaperSize* paper_ = nullptr;  // none: GTK's default
  GtkPageOrientation chosenOrientation_ = GTK_PAGE_ORIENTATION_PORTRAIT;
  GtkPageSetup* page_ = nullptr;  // the last page printed on
};

}  // namespace vuo
