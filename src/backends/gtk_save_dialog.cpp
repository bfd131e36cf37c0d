// The native save dialog: GTK's file chooser with the document's file types,
// the extension the host adds, and the question before replacing a file.
#include <memory>
#include <string>

#include "src/backends/gtk_webkit.hpp"

namespace vuo {
namespace {

// "*.[vV][uU][oO]": GTK 3 file filter patterns are case-sensitive.
std::string anyCasePattern(const std::string& extension) {
  // Only ASCII letters get a bracket pair, anything else stands for itself: "mp3" becomes
  // "*.[mM][pP]3".
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += {'[', g_ascii_tolower(c), g_ascii_toupper(c), ']'};
    } else {
      pattern += c;
    }
  }
  return pattern;
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtkFilter, anyCasePattern(extension).c_str());
    }
    // The chooser takes over the new filter's floating reference, so nothing is released here.
    gtk_file_chooser_add_filter(chooser, gtkFilter);
  }
}

// An absolute path sets both folder and name: "/tmp/a/plan.vuo" opens in "/tmp/a" with "plan.vuo"
// typed in. A bare "plan.vuo" sets the name and leaves the folder to GTK.
void suggestPath(GtkFileChooser* chooser, const std::string& path) {
  if (path.empty()) return;
  gchar* name = g_path_get_basename(path.c_str());
  if (g_path_is_absolute(path.c_str())) {
    gchar* folder = g_path_get_dirname(path.c_str());
    gtk_file_chooser_set_current_folder(chooser, folder);
    g_free(folder);
  }
  gtk_file_chooser_set_current_name(chooser, name);
  g_free(name);
}

void onChooserResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  // Takes back the callback that chooseSaveFile() put on the heap; it is freed when this handler
  // ends, after the call.
  std::unique_ptr<Webview::SaveDialogDone> done(static_cast<Webview::SaveDialogDone*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    // The name is null when the choice has no local path; the result then stays empty, as for a
    // cancelled dialog.
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      path = name;
      g_free(name);
    }
  }
  // Drops the reference chooseSaveFile() left with the open dialog. It comes before the callback,
  // which may open the next chooser.
  g_object_unref(dialog);
  (*done)(std::move(path));
}

// Any answer but Replace, closing the question included, counts as declining.
void onQuestionResponse(GtkDialog* dialog, int response, gpointer data) {
  std::unique_ptr<std::function<void(bool)>> done(static_cast<std::function<void(bool)>*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*done)(response == GTK_RESPONSE_ACCEPT);
}

}  // namespace

void GtkWebkitWebview::saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) {
  // One dialog at a time; a second request while one is open counts as cancelled.
  if (saveDialogOpen_ || !window_) return done(std::nullopt);
  // Stays set through the whole exchange, overwrite questions and reopened choosers included. It
  // is cleared just before `done` runs, so that `done` can ask for another dialog.
  saveDialogOpen_ = true;
  askSavePath(options, [this, done = std::move(done)](std::optional<std::string> path) {
    saveDialogOpen_ = false;
    done(std::move(path));
  });
}

// GTK confirms overwriting only the name as typed; the extension the host
// appends may name another existing file, which gets the same question.
// Declining goes back to the dialog, as declining GTK's own question does.
void GtkWebkitWebview::askSavePath(SaveDialogOptions options, SaveDialogDone done) {
  // The callback's capture below empties `options` before chooseSaveFile() starts to read its
  // argument, so the chooser gets a copy of its own.
  SaveDialogOptions asked = options;
  chooseSaveFile(asked, [this, options = std::move(options),
                         done = std::move(done)](std::optional<std::string> chosen) mutable {
    if (!chosen) return done(std::nullopt);
    std::string path = withDefaultExtension(*chosen, defaultExtension(options));
    // An unchanged name was already confirmed by GTK. If "plan" was typed and became "plan.vuo",
    // GTK checked only "plan", so an existing "plan.vuo" needs the question here.
    if (path == *chosen || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return done(path);
    confirmOverwrite(path, [this, path, options = std::move(options),
                            done = std::move(done)](bool replace) mutable {
      if (replace) return done(path);
      // The chooser reopens on the completed name, in the folder the user had picked, rather than
      // on the document's first suggestion.
      options.defaultPath = path;
      askSavePath(std::move(options), std::move(done));
    });
  });
}

// Returns as soon as the dialog is shown; the answer reaches `done` later through
// onChooserResponse(), which also releases the dialog.
void GtkWebkitWebview::chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Save File", window_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  // askSavePath() relies on this question when it accepts an unchanged name without asking.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  addFilters(chooser, options.filters);
  suggestPath(chooser, options.defaultPath);
  g_signal_connect(dialog, "response", G_CALLBACK(onChooserResponse),
                   new SaveDialogDone(std::move(done)));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkWebkitWebview::confirmOverwrite(const std::string& path, std::function<void(bool)> done) {
  // The display forms are valid UTF-8, as GTK labels need, even if the file name is not. For
  // "/tmp/a/plan.vuo" the question names "plan.vuo" and the folder "a".
  gchar* name = g_filename_display_basename(path.c_str());
  gchar* folder = g_path_get_dirname(path.c_str());
  gchar* folderName = g_filename_display_basename(folder);
  GtkWidget* question = gtk_message_dialog_new(
      window_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
      "A file named \u201c%s\u201d already exists.  Do you want to replace it?", name);
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(question),
      "The file already exists in \u201c%s\u201d.  Replacing it will overwrite its contents.",
      folderName);
  gtk_dialog_add_buttons(GTK_DIALOG(question), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                         GTK_RESPONSE_ACCEPT, nullptr);
  // Pressing Enter at once keeps the existing file.
  gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
  g_signal_connect(question, "response", G_CALLBACK(onQuestionResponse),
                   new std::function<void(bool)>(std::move(done)));
  gtk_widget_show(question);
  // The dialog has formatted its own texts by now, so the names can go.
  g_free(folderName);
  g_free(folder);
  g_free(name);
}

}  // namespace vuo
