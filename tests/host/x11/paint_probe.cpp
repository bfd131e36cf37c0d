// vuo-paint-probe: keys pressed into a window from outside, as XTest sends a
// user's, and what the window repaints after each, as XDamage reports it: for
// the benchmarks that time a key to its echo on the screen
// (bench/webkit-table-edit.mjs, bench/webkit-typing.mjs). One command a line
// on standard input, one JSON line answering each:
//
//   window TITLE                 -> {"window":ID,"width":W,"height":H}  once mapped and drawn (30 s
//   at most) type TEXT                    -> {}  the keys of ASCII text, nothing measured chord
//   KEYSYM...              -> {}  keys held together (Control_L a), nothing measured key KEYSYM X Y
//   W H SETTLE    -> {"echoMs":MS|null,"repaints":[[AT_MS,PIXELS,X,Y,W,H],...]}
//       the key pressed, the area X Y W H of the window watched for its echo,
//       repaints followed until it came and none came for SETTLE ms after it
#include <X11/Xlib.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/x11/paint_watch.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace {

void answer(const std::string& json) {
  std::printf("%s\n", json.c_str());
  std::fflush(stdout);
}

void fail(const std::string& why) {
  std::string quoted;
  for (const char c : why)
    quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  answer("{\"error\":\"" + quoted + "\"}");
}

std::string echoJson(const vuo::KeyEcho& echo) {
  std::ostringstream out;
  out << "{\"echoMs\":";
  if (echo.echoMs) {
    out << *echo.echoMs;
  } else {
    out << "null";
  }
  out << ",\"repaints\":[";
  for (std::size_t i = 0; i < echo.repaints.size(); ++i) {
    const vuo::Repaint& r = echo.repaints[i];
    out << (i ? "," : "") << '[' << r.atMs << ',' << r.pixels << ',' << r.bounds.x << ','
        << r.bounds.y << ',' << r.bounds.width << ',' << r.bounds.height << ']';
  }
  out << "]}";
  return out.str();
}

}  // namespace

int main() {
  vuo::X11Display display;
  if (!display.open()) {
    std::fprintf(stderr, "vuo-paint-probe: no X display\n");
    return 2;
  }
  unsigned long window = 0;
  std::unique_ptr<vuo::PaintWatch> watch;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "window") {
      std::string title;
      std::getline(words >> std::ws, title);
      const std::optional<vuo::X11Window> found = display.waitForWindow(title, 30000);
      if (!found || !display.waitForDrawing(found->id, 30000)) {
        fail("no window \"" + title + "\" drawn");
        continue;
      }
      window = found->id;
      watch = std::make_unique<vuo::PaintWatch>(window);
      if (!watch->open()) {
        fail("no XDamage or XFixes on this display");
        continue;
      }
      answer("{\"window\":" + std::to_string(window) + ",\"width\":" +
             std::to_string(found->width) + ",\"height\":" + std::to_string(found->height) + "}");
    } else if (!watch) {
      fail("no window chosen yet");
    } else if (command == "type") {
      std::string text;
      std::getline(words >> std::noskipws, text);
      if (!text.empty() && text.front() == ' ') text.erase(0, 1);
      display.typeText(window, text);
      answer("{}");
    } else if (command == "chord") {
      std::vector<unsigned long> keys;
      for (std::string name; words >> name;) keys.push_back(XStringToKeysym(name.c_str()));
      display.pressKeys(window, keys);
      answer("{}");
    } else if (command == "key") {
      std::string name;
      vuo::PixelArea area;
      int settleMs = 300;
      words >> name >> area.x >> area.y >> area.width >> area.height >> settleMs;
      const KeySym keysym = XStringToKeysym(name.c_str());
      if (!words && !words.eof()) {
        fail("key KEYSYM X Y W H SETTLE");
      } else if (keysym == NoSymbol || area.width <= 0 || area.height <= 0) {
        fail("no such key or an empty area: " + line);
      } else {
        answer(echoJson(watch->pressKey(keysym, area, settleMs)));
      }
    } else {
      fail("unknown command: " + line);
    }
  }
  return 0;
}
