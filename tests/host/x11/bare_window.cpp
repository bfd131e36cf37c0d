// vuo-bare-window: the floor of the host's start-up. A GTK window of the main
// window's size with a WebKitGTK view showing a small static page, and nothing
// else: no profile, no bridge, no single-instance check, no document table.
//
//   vuo-bare-window [uri]   (a page to show instead of the static one)
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "src/app_identity.hpp"

namespace {

constexpr char kTitle[] = "bare WebKitGTK window";
constexpr char kPage[] = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>bare</title>
<style>body{font-family:sans-serif;margin:2rem;color:#1f2937}h1{color:#0f766e}</style></head>
<body><h1>A bare window</h1><p>A small static page, drawn as soon as it arrives.</p></body></html>
)";

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), vuo::kMainWindow.width, vuo::kMainWindow.height);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  if (argc > 1) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  } else {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
  }
  gtk_main();
  return 0;
}
