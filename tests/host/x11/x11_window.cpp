/*
 * Finds, inspects and drives other programs' top-level windows over one Xlib connection. A search
 * walks the root window's children, describes each viewable one and compares titles; the id it
 * returns is what the drawing, closing and key methods take. Waiting is done by polling with short
 * sleeps, not by selecting events. Without a display the public methods return empty or false
 * results or do nothing. The settings window and its serial are the only state kept between calls,
 * so that a repeated publication updates the first one.
 */
#include "tests/host/x11/x11_window.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace vuo {
namespace {

// Gives an empty title when the property is missing or has another type. The length is counted in
// 32-bit units, so 1024 reads at most 4096 bytes of the title.
std::string utf8Title(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string title;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  return title;
}

// _NET_WM_ICON is a list of images, each its width, its height and its pixels.
std::vector<int> iconSizes(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  std::vector<int> sizes;
  // The limit is again in 32-bit units: 1 << 22 of them are 16 MiB of icon data.
  if (XGetWindowProperty(display, window, icon, 0, 1 << 22, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib returns format 32 items as longs, even where long has 64 bits, so reading them as
    // 32-bit integers would give wrong sizes.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long at = 0; at + 2 <= count;) {
      const unsigned long width = values[at], height = values[at + 1];
      if (width == height) sizes.push_back(static_cast<int>(width));
      // Skips the two size items and the pixels to reach the next image. With a 16x16 and a 32x32
      // icon, `at` goes from 0 to 258 and then to 1284, which equals `count` and ends the loop.
      at += 2 + width * height;
    }
  }
  if (data) XFree(data);
  return sizes;
}

}  // namespace

// A failed connection leaves `display_` null, which open() reports. The error handler set here
// holds for the whole process, so failed requests on its other connections are ignored too and
// show only in return values.
X11Display::X11Display() : display_(XOpenDisplay(nullptr)) {
  // A window may vanish between listing and reading it; Xlib's default
  // handler would end the whole process for that.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

X11Display::~X11Display() {
  // Closing the connection also destroys the windows it created, so the published settings lose
  // their owner here.
  if (display_) XCloseDisplay(display_);
}

// None for a window that has vanished or is not viewable. Needs an open display, which
// windowsTitled checks before calling.
std::optional<X11Window> X11Display::describe(unsigned long window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
  if (attributes.map_state != IsViewable) return std::nullopt;
  X11Window result;
  result.id = window;
  result.title = utf8Title(display_, window);
  result.width = attributes.width;
  result.height = attributes.height;
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint)) {
    // Either name may be null, and a std::string must not be built from a null pointer.
    result.instanceName = hint.res_name ? hint.res_name : "";
    result.className = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  // The icon pixmap for window managers of old; task bars read _NET_WM_ICON below.
  if (XWMHints* wmHints = XGetWMHints(display_, window)) {
    result.hasIcon = wmHints->flags & IconPixmapHint;
    XFree(wmHints);
  }
  result.iconSizes = iconSizes(display_, window);
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display_, window, &hints, &supplied)) {
    // The sizes mean something only when their flags are set. A window with minimum and maximum
    // both 400x300 is fixed; one that gives only a minimum is not.
    result.fixedSize = (hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
                       hints.min_width == hints.max_width && hints.min_height == hints.max_height;
  }
  return result;
}

std::vector<X11Window> X11Display::windowsTitled(const std::string& title) {
  std::vector<X11Window> found;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  // Lists the root's direct children from the bottom of the stack to the top, so waitForWindow
  // returns the lowest of several windows with the same title.
  if (display_ &&
      XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      if (auto window = describe(children[i]); window && window->title == title) {
        found.push_back(*window);
      }
    }
    if (children) XFree(children);
  }
  return found;
}

std::optional<X11Window> X11Display::waitForWindow(const std::string& title, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (display_ && std::chrono::steady_clock::now() < deadline) {
    const std::vector<X11Window> found = windowsTitled(title);
    if (!found.empty()) return found.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

bool X11Display::showsDrawing(unsigned long window) {
  XWindowAttributes attributes;
  if (!display_ || !XGetWindowAttributes(display_, window, &attributes)) return false;
  // XGetImage fails for any part of the window beyond the screen's edges.
  const int width = std::min(attributes.width, WidthOfScreen(attributes.screen) - attributes.x);
  // A window 200 high at y = 700 on a screen 768 high is read for 68 rows only.
  const int height = std::min(attributes.height, HeightOfScreen(attributes.screen) - attributes.y);
  if (width <= 0 || height <= 0) return false;
  XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return false;
  // The top left pixel stands for the background; one sampled pixel that differs from it counts as
  // drawing.
  const unsigned long first = XGetPixel(image, 0, 0);
  bool drawn = false;
  // Every fourth pixel of every fourth row is plenty to see text or a logo.
  for (int y = 0; y < image->height && !drawn; y += 4) {
    for (int x = 0; x < image->width && !drawn; x += 4) drawn = XGetPixel(image, x, y) != first;
  }
  XDestroyImage(image);
  return drawn;
}

bool X11Display::waitForDrawing(unsigned long window, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (showsDrawing(window)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Only sends the request and returns; the program decides whether and when to close, so a caller
// has to wait for that itself.
void X11Display::requestClose(unsigned long window) {
  if (!display_) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void X11Display::pressKey(unsigned long window, unsigned long keysym) {
  pressKeys(window, {keysym});
}

void X11Display::pressKeys(unsigned long window, const std::vector<unsigned long>& keysyms) {
  if (!display_) return;
  // XTest keys go to whichever window has the focus, so it must be set before the first key.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  std::vector<KeyCode> codes;
  for (const unsigned long keysym : keysyms) codes.push_back(XKeysymToKeycode(display_, keysym));
  // A key is held for a moment, as a finger does; XSync lets the server take
  // each event before anything this client sends next.
  for (const KeyCode code : codes) {
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  // Releasing in reverse keeps the modifiers down until the last key is up: Control down, S down,
  // S up, Control up.
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    XTestFakeKeyEvent(display_, *code, False, CurrentTime);
    XSync(display_, False);
  }
}

void X11Display::typeText(unsigned long window, const std::string& text) {
  if (!display_) return;
  for (const char c : text) {
    // Printable ASCII characters are their own keysyms.
    const auto keysym = static_cast<unsigned long>(static_cast<unsigned char>(c));
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    // Compares with what the key gives unshifted in the first layout group. On a US layout the key
    // for "A" gives "a", which differs, so Shift is held; for "a" they match.
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
    if (shifted) {
      pressKeys(window, {XK_Shift_L, keysym});
    } else {
      pressKeys(window, {keysym});
    }
  }
}

// The value is the resolution times 1024: 96 dots per inch is 98304.
void X11Display::publishXftDpi(int dpi1024) {
  if (!display_) return;
  const int screen = DefaultScreen(display_);
  const Window root = RootWindow(display_, screen);
  const Atom selection =
      XInternAtom(display_, ("_XSETTINGS_S" + std::to_string(screen)).c_str(), False);
  const Atom settings = XInternAtom(display_, "_XSETTINGS_SETTINGS", False);
  const bool first = settingsWindow_ == 0;
  if (first) {
    settingsWindow_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    // Settings clients find the manager by the owner of this selection, which is named after the
    // screen number.
    XSetSelectionOwner(display_, selection, settingsWindow_, CurrentTime);
  }
  // The XSETTINGS layout: byte order, serial, count, then each setting
  // (type 0 is an integer) with its name padded to 4 bytes.
  std::vector<unsigned char> data;
  // Writes the lowest byte first, matching the LSBFirst mark at the start of the data: 98304
  // becomes 00 80 01 00.
  const auto card32 = [&data](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) data.push_back((value >> shift) & 0xff);
  };
  const std::string name = "Xft/DPI";
  data.insert(data.end(), {LSBFirst, 0, 0, 0});
  // Raised on each call, so that clients can tell the new data from what they read before.
  card32(++settingsSerial_);
  card32(1);
  // Type, an unused byte and the name's length as two bytes, low byte first. Header, these four
  // and the seven-letter name make 23 bytes, so one byte of padding follows; serial and value
  // bring the total to 32.
  data.insert(data.end(), {0, 0, static_cast<unsigned char>(name.size()), 0});
  data.insert(data.end(), name.begin(), name.end());
  while (data.size() % 4 != 0) data.push_back(0);
  // The setting's own last-change serial equals the overall one, because each publication writes
  // this one setting anew.
  card32(settingsSerial_);
  card32(static_cast<std::uint32_t>(dpi1024));
  XChangeProperty(display_, settingsWindow_, settings, settings, 8, PropModeReplace, data.data(),
                  static_cast<int>(data.size()));
  if (first) {
    // Clients waiting for a manager hear of this one from the root window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = root;
    event.xclient.message_type = XInternAtom(display_, "MANAGER", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = static_cast<long>(selection);
    event.xclient.data.l[2] = static_cast<long>(settingsWindow_);
    // Sent after the property is written, so that a client that reacts at once finds the settings.
    // The mask reaches the clients that listen for structure changes on the root.
    XSendEvent(display_, root, False, StructureNotifyMask, &event);
  }
  // Waits until the server has handled the requests, so the new value is in place when this
  // returns.
  XSync(display_, False);
}

}  // namespace vuo
