/*
 * Runs GTK's print dialog and remembers its outcome for the next one. Showing builds the dialog
 * from the remembered settings, paper and orientation; the response stores the new choices,
 * destroys the dialog and only then calls back. The object holds its own references to what it
 * remembers, and a non-null `dialog_` means that a dialog is open.
 */
#include "src/backends/gtk_report_print.hpp"

namespace vuo {

// The caller owns the returned setup. On portrait A4, 210 by 297 mm, the margins leave 202 by 285
// mm to print on.
GtkPageSetup* newPrintPageSetup(GtkPageOrientation orientation, GtkPaperSize* paper) {
  GtkPageSetup* setup = gtk_page_setup_new();
  if (paper) gtk_page_setup_set_paper_size(setup, paper);
  gtk_page_setup_set_orientation(setup, orientation);
  gtk_page_setup_set_top_margin(setup, 6, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup, 6, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup, 4, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup, 4, GTK_UNIT_MM);
  return setup;
}

ReportPrintDialog::~ReportPrintDialog() {
  // First, while the members are still alive: the "destroy" handler writes to `dialog_`. Neither
  // callback is called on this path.
  if (dialog_) gtk_widget_destroy(dialog_);
  if (settings_) g_object_unref(settings_);
  if (paper_) gtk_paper_size_free(paper_);
  if (page_) g_object_unref(page_);
}

GtkPageOrientation ReportPrintDialog::orientationOf(PrintOrientation orientation) const {
  return orientation == PrintOrientation::Chosen ? chosenOrientation_
                                                 : GTK_PAGE_ORIENTATION_LANDSCAPE;
}

void ReportPrintDialog::offer(GtkPrintSettings* settings) {
  // The new reference is taken before the old one is dropped, since both may be the same object.
  g_object_ref(settings);
  if (settings_) g_object_unref(settings_);
  settings_ = settings;
  // The paper size returned is a new copy that `paper_` takes over; settings without one leave the
  // earlier paper in place.
  if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
    if (paper_) gtk_paper_size_free(paper_);
    paper_ = paper;
  }
}

// GTK's file printer names the file by the settings' output URI, which the
// dialog sets to the last file printed; without one, by the output folder
// (GTK's own: the Documents folder, else the current one) and base name.
GtkPrintSettings* ReportPrintDialog::offeredSettings(const std::string& fileName) const {
  // A name that is not valid UTF-8 counts as empty: the remembered settings are offered unchanged,
  // with an added reference because the caller releases what it gets.
  if (fileName.empty() || !g_utf8_validate(fileName.data(), fileName.size(), nullptr)) {
    return settings_ ? GTK_PRINT_SETTINGS(g_object_ref(settings_)) : nullptr;
  }
  // A copy, so that this print's file name does not enter the remembered settings.
  GtkPrintSettings* settings =
      settings_ ? gtk_print_settings_copy(settings_) : gtk_print_settings_new();
  // If the last file was /tmp/a/old.pdf and `fileName` is "week", the folder becomes /tmp/a and
  // the base name "week". The folder is read first because unsetting the URI frees the string
  // `uri` points to.
  if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
    if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
      gchar* folder = g_path_get_dirname(path);
      gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder);
      g_free(folder);
      g_free(path);
    }
    gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  }
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, fileName.c_str());
  return settings;
}

void ReportPrintDialog::show(GtkWindow* parent, PrintOrientation orientation,
                             const std::string& fileName, Chosen chosen, Dismissed dismissed) {
  // An open dialog is only raised: it keeps its first orientation, file name and callbacks, and
  // the new ones are dropped.
  if (dialog_) return gtk_window_present(GTK_WINDOW(dialog_));
  orientation_ = orientation;
  chosen_ = std::move(chosen);
  dismissed_ = std::move(dismissed);
  dialog_ = gtk_print_unix_dialog_new("Print", parent);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(dialog_);
  // The paper is the user's to choose, in this dialog; the orientation too
  // when the document leaves it open, else it is landscape.
  GtkPageSetup* page = newPrintPageSetup(orientationOf(orientation), paper_);
  gtk_print_unix_dialog_set_page_setup(dialog, page);
  g_object_unref(page);
  // Puts paper and orientation into the dialog itself, where onResponse reads them back.
  gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
  if (GtkPrintSettings* settings = offeredSettings(fileName)) {
    gtk_print_unix_dialog_set_settings(dialog, settings);
    g_object_unref(settings);
  }
  // Options named here are offered for any printer; others appear only where the printing system
  // handles them itself.
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                   GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                   GTK_PRINT_CAPABILITY_SCALE));
  gtk_window_set_modal(GTK_WINDOW(dialog_), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog_), TRUE);
  g_signal_connect(dialog_, "response", G_CALLBACK(onResponse), this);
  // GTK may destroy the dialog along with its parent, so the pointer is cleared here, whoever
  // destroys it.
  g_signal_connect(dialog_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     static_cast<ReportPrintDialog*>(self)->dialog_ = nullptr;
                   }),
                   this);
  gtk_window_present(GTK_WINDOW(dialog_));
}

void ReportPrintDialog::onResponse(GtkDialog* widget, int response, gpointer self) {
  auto* dialog = static_cast<ReportPrintDialog*>(self);
  auto* printDialog = GTK_PRINT_UNIX_DIALOG(widget);
  // Moved to locals, since a callback may call show again, which fills these members anew.
  Chosen chosen = std::move(dialog->chosen_);
  Dismissed dismissed = std::move(dialog->dismissed_);
  if (response == GTK_RESPONSE_OK) {
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(printDialog);
    dialog->offer(settings);
    g_object_unref(settings);
    // The paper is taken from the dialog, the orientation when it was the
    // user's to choose; the margins are the host's.
    GtkPageSetup* chosenPage = gtk_print_unix_dialog_get_page_setup(printDialog);
    if (dialog->paper_) gtk_paper_size_free(dialog->paper_);
    // The page setup still belongs to the dialog, so its paper is copied before the dialog is
    // destroyed. It replaces the paper that offer may just have set.
    dialog->paper_ = gtk_paper_size_copy(gtk_page_setup_get_paper_size(chosenPage));
    if (dialog->orientation_ == PrintOrientation::Chosen) {
      // Stored before the page is built below, which reads it through orientationOf. A print fixed
      // to landscape leaves the user's earlier choice alone.
      dialog->chosenOrientation_ = gtk_page_setup_get_orientation(chosenPage);
    }
    if (dialog->page_) g_object_unref(dialog->page_);
    dialog->page_ = newPrintPageSetup(dialog->orientationOf(dialog->orientation_), dialog->paper_);
  }
  // Before the callbacks: this clears `dialog_`, so a callback can open a new dialog.
  gtk_widget_destroy(GTK_WIDGET(widget));
  if (response == GTK_RESPONSE_OK) {
    if (chosen) chosen(dialog->settings_, dialog->page_);
  } else if (dismissed) {
    // Any response but OK ends here, closing the window included.
    dismissed();
  }
}

}  // namespace vuo
