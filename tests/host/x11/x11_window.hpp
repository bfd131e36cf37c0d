// What the X server knows of a program's top-level window, read the way a
// window manager reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace vuo {

struct X11Window {
  unsigned long id = 0;
  std::string title;
  int width = 0;  // the inner area, in pixels
  int height = 0;
  std::string instanceName;  // WM_CLASS
  std::string className;
  bool fixedSize = false;      // minimum and maximum size equal
  bool hasIcon = false;        // an icon image in WM_HINTS
  std::vector<int> iconSizes;  // the square sizes in _NET_WM_ICON, as task bars read them
};

class X11Display {
 public:
  X11Display();  // the display named by $DISPLAY
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  bool open() const { return display_ != nullptr; }
  // The mapped top-level window with this title, waiting up to `timeoutMs`.
  std::optional<X11Window> waitForWindow(const std::string& title, int timeoutMs);
  // Whether the window shows more than one colour: something has been drawn
  // beyond the blank backgrounds of the window and the web view.
  bool showsDrawing(unsigned long window);
  bool waitForDrawing(unsigned long window, int timeoutMs);
  // The mapped top-level windows with this title.
  std::vector<X11Window> windowsTitled(const std::string& title);
  // Asks the window to close, as a window manager's close button does.
  void requestClose(unsigned long window);
  // Gives the window the keyboard focus, as a window manager would on a
  // click, and presses and releases the key there (an X keysym, XK_Return).
  void pressKey(unsigned long window, unsigned long keysym);
  // The same for a chord: every key pressed in order (modifiers first, as
  // XK_Control_L), then released in the reverse order.
  void pressKeys(unsigned long window, const std::vector<unsigned long>& keysyms);
  // Types ASCII text key by key, with Shift where the layout needs it.
  void typeText(unsigned long window, const std::string& text);

  // Publishes the desktop's text scale as a settings daemon does (GNOME's
  // "Large Text"): the XSETTINGS value Xft/DPI, in 1024ths of a dot per inch.
  // This display then owns the settings until it closes; calling it again
  // changes the value, as the daemon does when the user changes it.
  void publishXftDpi(int dpi1024);

  enum class Drop { Refused, Dropped, NoAnswer };
  // Drags a text/uri-list (as a file manager does) from a window of this
  // display over `window` at (x, y) and drops it if the window accepts it.
  Drop dropUriList(unsigned long window, int x, int y, const std::string& uriList);

 private:
  std::optional<X11Window> describe(unsigned long window);
  ::_XDisplay* display_;
  unsigned long settingsWindow_ = 0;  // the XSETTINGS manager's window, once published
  unsigned long settingsSerial_ = 0;
};

}  // namespace vuo
