// The document's file chooser (its import): GTK's open dialog, and only a
// plain file handed to the document. A pipe would make the document's read
// wait for ever, a device never end; either is refused with a message.
#include <sys/stat.h>

#include <memory>
#include <string>

#include "src/backends/gtk_webkit.hpp"
#include "src/file_kind.hpp"

namespace vuo {
namespace {

// Runs when the user answers the chooser. Only an accepted dialog with a local file name yields a
// path; any other end passes an empty optional, so `done` hears of a dismissal too.
void onOpenResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  // Takes back the callback that chooseOpenFile allocated, and frees it on return.
  std::unique_ptr<Webview::SaveDialogDone> done(static_cast<Webview::SaveDialogDone*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      path = name;
      g_free(name);
    }
  }
  // A native dialog belongs to whoever created it, so the reference from chooseOpenFile is dropped
  // here, once the name has been copied out.
  g_object_unref(dialog);
  (*done)(std::move(path));
}

}  // namespace

void GtkWebkitWebview::chooseOpenFile(GtkFileFilter* filter, SaveDialogDone done) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Open File", window_, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  // The filter is null when the page names no accepted types; the chooser then shows files of
  // every type.
  if (filter)
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), GTK_FILE_FILTER(g_object_ref(filter)));
  g_signal_connect(dialog, "response", G_CALLBACK(onOpenResponse),
                   new SaveDialogDone(std::move(done)));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // Returns at once; `done` follows later, from the main loop.
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

gboolean GtkWebkitWebview::onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request,
                                            gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  // The answer comes after this handler has returned, so the request needs a reference of its own
  // until the callback has answered it.
  g_object_ref(request);
  host->chooseOpenFile(webkit_file_chooser_request_get_mime_types_filter(request),
                       [host, request](std::optional<std::string> path) {
                         struct stat status {};
                         // stat follows symbolic links, so a link to a pipe is judged as the pipe.
                         const char* kind = path && ::stat(path->c_str(), &status) == 0
                                                ? notAPlainFile(status.st_mode)
                                                : nullptr;
                         if (path && !kind) {
                           const gchar* files[] = {path->c_str(), nullptr};
                           webkit_file_chooser_request_select_files(request, files);
                         } else {
                           // Both a dismissed dialog and a refused file end here, so the page gets
                           // an answer either way; only the refused file has a `kind` and so a
                           // message.
                           webkit_file_chooser_request_cancel(request);
                         }
                         if (kind) {
                           // A file name may be any bytes; the display name is valid UTF-8, as the
                           // message box needs.
                           gchar* name = g_filename_display_basename(path->c_str());
                           host->tell({"This file cannot be imported",
                                       std::string("\u201c") + name + "\u201d is " + kind +
                                           ", not a file: only a plan's file can be imported."});
                           g_free(name);
                         }
                         g_object_unref(request);
                       });
  // TRUE keeps WebKit from showing its own chooser as well.
  return TRUE;
}

}  // namespace vuo
