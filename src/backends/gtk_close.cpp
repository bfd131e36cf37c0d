// The close protocol: the window manager's close button and the session's
// signals alike let the document write what waits (once the keys typed
// before the close have reached it) and close once that is on disk, or,
// when it cannot be written, once the user has said to close all the same.
#include <gdk/gdkkeysyms.h>

#include <utility>

#include "src/backends/gtk_document_hooks.hpp"
#include "src/backends/gtk_messages.hpp"
#include "src/backends/gtk_webkit.hpp"

namespace vuo {

void GtkWebkitWebview::requestClose() {
  if (closing_ || !window_) return;
  // A view started again after a crash closes once its document is back:
  // then nothing it holds is lost, and the message about it goes with the window.
  if (restarting_) {
    if (std::exchange(closeWhenBack_, true)) return;
    // A document that does not come back does not keep the window open.
    g_timeout_add(
        kCloseAnswerMs,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<GtkWebkitWebview*>(data);
          self->restarting_ = false;
          if (std::exchange(self->closeWhenBack_, false)) self->requestClose();
          return G_SOURCE_REMOVE;
        },
        this);
    return;
  }
  closing_ = true;
  // The window stays while the document takes the keys typed before the
  // close (a hidden page takes them late, seconds late on a busy machine),
  // a few seconds at most; then it goes, and the program ends once the
  // document's last write is on disk, or once the document has been given
  // up on. A document whose last changes cannot be written says so, and the
  // user is asked first.
  sendCloseMarker();
  askDocument("beforeClose", "null", kCloseAnswerMs, [this](const Json& answer) {
    if (hideTimer_) g_source_remove(std::exchange(hideTimer_, 0));
    const std::optional<std::string> unsaved = jsonString(answer, "unsaved");
    if (unsaved && window_) return askCloseAnyway(*unsaved);
    if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  });
  hideTimer_ = g_timeout_add(
      kDocumentAnswerMs,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<GtkWebkitWebview*>(data);
        self->hideTimer_ = 0;
        if (self->window_) gtk_widget_hide(GTK_WIDGET(self->window_));
        return G_SOURCE_REMOVE;
      },
      this);
}

void GtkWebkitWebview::askCloseAnyway(const std::string& reason) {
  gtk_widget_show(GTK_WIDGET(window_));
  askQuestion(window_, closeAnywayQuestion(reason), [this](bool closeAnyway) {
    if (!window_) return;
    if (closeAnyway) return gtk_widget_destroy(GTK_WIDGET(window_));
    closing_ = false;
    gtk_window_present(window_);
  });
}

// The key F24, queued behind the keys the user typed: the document writes
// once it has seen it, so an Enter typed just before the close is part of
// the write (a call into the document would overtake the keys). WebKit names
// the key's event.code after the evdev keycode, the same on every keyboard
// map; many maps have no F24 and would leave it without a name.
void GtkWebkitWebview::sendCloseMarker() {
  constexpr guint16 kEvdevF24 = 194 + 8;  // KEY_F24, as X numbers it
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!target) return;
  GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
  key->key.window = GDK_WINDOW(g_object_ref(target));
  key->key.send_event = TRUE;
  key->key.time = GDK_CURRENT_TIME;
  key->key.keyval = GDK_KEY_F24;
  key->key.hardware_keycode = kEvdevF24;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(target));
  gdk_event_set_device(key, gdk_seat_get_keyboard(seat));
  gtk_widget_event(GTK_WIDGET(view_), key);
  gdk_event_free(key);
}

gboolean GtkWebkitWebview::onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkWebkitWebview*>(self)->requestClose();
  return TRUE;
}

// Keys typed before the signal may still wait in the window system's queue,
// which a signal does not follow: fetch them all, let GTK hand them to the
// web view (events come before idle work), then close behind them.
gboolean GtkWebkitWebview::onQuitSignal(gpointer self) {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer self) -> gboolean {
        static_cast<GtkWebkitWebview*>(self)->requestClose();
        return G_SOURCE_REMOVE;
      },
      self, nullptr);
  return G_SOURCE_CONTINUE;
}

void GtkWebkitWebview::onDestroy(GtkWidget*, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  host->view_ = nullptr;
  host->window_ = nullptr;
  // Every write of the document was on disk when it answered the close.
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace vuo
