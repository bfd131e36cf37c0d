/*
 * Times a key press against the window repaints that follow it, over an X connection of its own.
 * pressKey lets earlier painting settle, copies the watched pixels and then loops: damage events
 * wake it, takeRepaints empties the gathered damage into a region and measures it, and a second
 * copy of the pixels decides whether the echo has come. The damage object and the region live as
 * long as the connection; when the constructor cannot set them up, damage_ stays 0 and pressKey
 * returns an empty result.
 */
#include "tests/host/x11/paint_watch.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace vuo {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Right and bottom edges are exclusive, so areas that merely touch do not overlap: x 0 with width
// 10 against x 10 gives 10 < 10, false.
bool overlaps(const PixelArea& a, const PixelArea& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// How many columns lie between the first and the last that differ.
int changedColumns(const std::vector<unsigned long>& before,
                   const std::vector<unsigned long>& after, int width) {
  // pixelsOf returns an empty vector when the image cannot be fetched, so a failed copy on one
  // side counts as no change. With width 4, differences at indices 1 and 7 fall in columns 1 and 3
  // and give 3; at 1 and 5 both fall in column 1 and give 1.
  if (before.size() != after.size() || width <= 0) return 0;
  int first = width, last = -1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int column = static_cast<int>(i % width);
    first = std::min(first, column);
    last = std::max(last, column);
  }
  return last < 0 ? 0 : last - first + 1;
}

}  // namespace

PaintWatch::PaintWatch(unsigned long window) : display_(XOpenDisplay(nullptr)), window_(window) {
  int damageError = 0, fixesEvent = 0, fixesError = 0;
  if (!display_ || !XDamageQueryExtension(display_, &damageEvent_, &damageError) ||
      !XFixesQueryExtension(display_, &fixesEvent, &fixesError)) {
    return;
  }
  parts_ = XFixesCreateRegion(display_, nullptr, 0);
  // This level sends an event when the damage goes from empty to non-empty, so another comes only
  // after takeRepaints has emptied it.
  damage_ = XDamageCreate(display_, window_, XDamageReportNonEmpty);
  XSync(display_, False);
}

PaintWatch::~PaintWatch() {
  if (!display_) return;
  if (damage_) XDamageDestroy(display_, damage_);
  if (parts_) XFixesDestroyRegion(display_, parts_);
  XCloseDisplay(display_);
}

std::vector<unsigned long> PaintWatch::pixelsOf(const PixelArea& area) {
  std::vector<unsigned long> pixels;
  XImage* image =
      XGetImage(display_, window_, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) pixels.push_back(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return pixels;
}

// The damage gathered since the last call, as one repaint (none if empty).
std::vector<Repaint> PaintWatch::takeRepaints(double atMs) {
  XDamageSubtract(display_, damage_, None, parts_);
  int count = 0;
  XRectangle bounds{};
  XRectangle* rects = XFixesFetchRegionAndBounds(display_, parts_, &count, &bounds);
  Repaint repaint{atMs, 0, {bounds.x, bounds.y, bounds.width, bounds.height}};
  for (int i = 0; i < count; ++i) repaint.pixels += long(rects[i].width) * rects[i].height;
  if (rects) XFree(rects);
  if (repaint.pixels == 0) return {};
  return {repaint};
}

bool PaintWatch::takeDamageEvents(int waitMs) {
  // Events Xlib has already read no longer make the socket readable; polling without this check
  // could sleep while they wait in its queue.
  if (!XPending(display_)) {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, waitMs);
  }
  bool damaged = false;
  XEvent event;
  while (XPending(display_)) {
    XNextEvent(display_, &event);
    damaged = damaged || event.type == damageEvent_ + XDamageNotify;
  }
  return damaged;
}

void PaintWatch::waitQuiet(int quietMs, double longestMs) {
  const auto start = Clock::now();
  double lastRepaintMs = 0;
  // Drops damage left from before this wait, which also lets the next repaint raise an event.
  takeRepaints(0);
  for (double now = 0; now - lastRepaintMs < quietMs && now < longestMs;
       now = millisecondsSince(start)) {
    if (takeDamageEvents(5) && !takeRepaints(now).empty()) lastRepaintMs = now;
  }
}

void PaintWatch::sendKey(unsigned long keysym, bool press) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press, CurrentTime);
  XFlush(display_);
}

KeyEcho PaintWatch::pressKey(unsigned long keysym, const PixelArea& watched, int settleMs) {
  constexpr double kHeldMs = 15, kQuietAtMostMs = 3000, kLongestMs = 10000;
  KeyEcho echo;
  if (!open()) return echo;
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XSync(display_, False);
  // What is painted before the key is not its doing: the press waits until
  // an earlier change has been drawn.
  waitQuiet(settleMs, kQuietAtMostMs);
  const std::vector<unsigned long> before = pixelsOf(watched);

  const auto start = Clock::now();
  sendKey(keysym, true);
  bool released = false;
  double lastRepaintMs = 0;
  for (;;) {
    const double now = millisecondsSince(start);
    if (!released && now >= kHeldMs) {
      sendKey(keysym, false);
      released = true;
    }
    // Until the echo has come and the window is quiet again after it.
    if ((echo.echoMs && released && now - lastRepaintMs >= settleMs) || now >= kLongestMs) break;
    // The wait is 1 ms so that the key's release and both time limits are checked even while
    // nothing repaints.
    if (!takeDamageEvents(1)) continue;
    const double at = millisecondsSince(start);
    for (const Repaint& repaint : takeRepaints(at)) {
      echo.repaints.push_back(repaint);
      lastRepaintMs = at;
      // The box test spares an image fetch for repaints elsewhere. The box may cover pixels that
      // were not painted, so the comparison with the earlier copy has the last word.
      if (!echo.echoMs && overlaps(repaint.bounds, watched) &&
          changedColumns(before, pixelsOf(watched), watched.width) >= 3) {
        echo.echoMs = at;
      }
    }
  }
  if (!released) sendKey(keysym, false);
  return echo;
}

}  // namespace vuo
