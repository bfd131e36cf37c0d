// What a key press makes a window repaint, as the X server sees it: the key
// sent through XTest, each repaint of the window reported by XDamage, and the
// time at which a given area of the window first shows other pixels.
#pragma once

#include <optional>
#include <vector>

struct _XDisplay;

namespace vuo {

struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One repaint reported by the X server: when it came (ms after the key was
// pressed), how many pixels it covered and the box around them.
struct Repaint {
  double atMs = 0;
  long pixels = 0;
  PixelArea bounds;
};

struct KeyEcho {
  // When `watched` first showed other pixels, ms after the press; none
  // when it did not change before the repaints settled.
  std::optional<double> echoMs;
  std::vector<Repaint> repaints;  // until the window was quiet for the settle time
};

class PaintWatch {
 public:
  // Watches `window` on the display named by $DISPLAY.
  explicit PaintWatch(unsigned long window);
  ~PaintWatch();
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  bool open() const { return damage_ != 0; }
  // Gives the window the focus, waits until it has not repainted for
  // `settleMs` (at most 3 s), presses the key (an X keysym) and releases it
  // 15 ms later as a finger does, and follows the window's repaints until
  // `watched` has changed and none came for `settleMs` after that (at most
  // 10 s). A change of `watched` counts once it spans three columns or more: a
  // blinking caret is one or two.
  KeyEcho pressKey(unsigned long keysym, const PixelArea& watched, int settleMs);

 private:
  std::vector<unsigned long> pixelsOf(const PixelArea& area);
  std::vector<Repaint> takeRepaints(double atMs);
  // Whether a damage event came, waiting up to `waitMs` for the first.
  bool takeDamageEvents(int waitMs);
  void waitQuiet(int quietMs, double longestMs);
  void sendKey(unsigned long keysym, bool press);

  ::_XDisplay* display_;
  unsigned long window_;
  unsigned long damage_ = 0;
  unsigned long parts_ = 0;  // the XFixes region the damage is taken into
  int damageEvent_ = 0;
};

}  // namespace vuo
