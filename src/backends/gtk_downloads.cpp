/*
 * Routes each download of a web context to a free name in the user's folder. The context's signal
 * announces a new download, whose own signal then asks for the destination.
 */
#include "src/backends/gtk_downloads.hpp"

#include <string>

#include "src/free_file_name.hpp"

namespace vuo {
namespace {

gboolean onDecideDestination(WebKitDownload* download, const gchar* suggested, gpointer) {
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // GLib gives null when no Downloads folder is set up for the user; the home folder then stands
  // in.
  const std::string folder = downloads ? downloads : g_get_home_dir();
  const std::string path = freeFileIn(folder, suggested ? suggested : "").string();
  // Should a file of that name appear meanwhile, the download fails instead.
  webkit_download_set_allow_overwrite(download, FALSE);
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) {
    // TRUE below claims the decision, so without a destination the download has to be ended here,
    // or it would wait for one.
    webkit_download_cancel(download);
    return TRUE;
  }
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
}

}  // namespace

void keepDownloadsBesideOthers(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), nullptr);
}

}  // namespace vuo
