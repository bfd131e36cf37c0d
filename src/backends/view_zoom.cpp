#include "src/backends/view_zoom.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <iterator>

namespace vuo {
namespace {

// Ctrl with the main keyboard's or the keypad's plus, minus or 0; the plus
// also as "=", the key it shares on most layouts.
gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer) {
  auto* view = WEBKIT_WEB_VIEW(widget);
  const auto mods =
      event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
  if (mods != GDK_CONTROL_MASK) return FALSE;
  const double zoom = webkit_web_view_get_zoom_level(view);
  switch (event->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      webkit_web_view_set_zoom_level(view, nextZoomStep(zoom, +1));
      return TRUE;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_KP_Subtract:
      webkit_web_view_set_zoom_level(view, nextZoomStep(zoom, -1));
      return TRUE;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
      webkit_web_view_set_zoom_level(view, 1.0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

double nextZoomStep(double zoom, int direction) {
  constexpr double kSame = 0.001;
  if (direction > 0) {
    for (const double step : kZoomSteps) {
      if (step > zoom + kSame) return step;
    }
  } else {
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step) {
      if (*step < zoom - kSame) return *step;
    }
  }
  return zoom;
}

void takeZoomKeys(WebKitWebView* view) {
  // Before WebKit's own handler, which hands the keys to the document.
  g_signal_connect(view, "key-press-event", G_CALLBACK(onKeyPress), nullptr);
}

}  // namespace vuo
