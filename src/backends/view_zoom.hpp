// Ctrl+plus, Ctrl+minus and Ctrl+0 enlarge, shrink and reset the document,
// as in a browser. The desktop's text scale (GNOME's "Large Text", GTK's
// gtk-xft-dpi) WebKitGTK applies by itself, under this zoom.
#pragma once

#include <webkit2/webkit2.h>

namespace vuo {

// The zoom steps of Ctrl+plus and Ctrl+minus.
inline constexpr double kZoomSteps[] = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                        1.25, 1.5,  1.75, 2.0, 2.5, 3.0};

// The next zoom step from `zoom` towards `direction` (+1 larger, -1 smaller),
// or `zoom` itself at the end of the steps.
double nextZoomStep(double zoom, int direction);

// Takes the zoom keys for `view`, before the document sees them.
void takeZoomKeys(WebKitWebView* view);

}  // namespace vuo
