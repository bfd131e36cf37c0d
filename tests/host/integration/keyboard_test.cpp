// The real program driven by the keyboard alone, with real key events from
// the X server (XTest): the main path from the terms to the printed report,
// pictures of the focus marks on the way; the desktop's text scale and the
// zoom keys.
#include <X11/keysym.h>

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

constexpr char kWindowTitle[] = "VUO - Vuoplan";

// The focused element as a person names it: "button Generate", "textbox Start Date".
constexpr char kFocused[] = R"(
  const focusedName = () => {
    const e = document.activeElement;
    if (!e || e === document.body) return 'body';
    const role = e.getAttribute('role') ?? (e.tagName === 'BUTTON' ? 'button'
        : e.tagName === 'A' ? 'link' : e.tagName === 'INPUT' ? (e.type === 'text' ? 'textbox' : e.type)
        : e.tagName.toLowerCase());
    const name = e.getAttribute('aria-label') ?? (e.labels?.[0]?.textContent ?? e.textContent ?? '').trim();
    return role + ' ' + name;
  };
  const inCell = (position, key) => {
    const cell = document.activeElement.closest('td');
    return !!cell && cell.classList.contains('vuo-col-' + key) && cell.parentElement.dataset.position === String(position);
  };
)";

class KeyboardInTheRealProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.loaded());
    const std::optional<X11Window> found = display.waitForWindow(kWindowTitle, 10000);
    ASSERT_TRUE(found);
    window = found->id;
  }

  // Waits until `condition` (a script expression, helpers at hand) holds in the document.
  bool until(const std::string& condition, int ms = 5000) {
    return host.eval(withHelpers(std::string(kFocused) + "try { await until(() => " + condition +
                                 ", " + std::to_string(ms) +
                                 "); return true; } catch { return false; }")) == true;
  }
  std::string focused() {
    return host.eval(std::string(kFocused) + "return focusedName();").get<std::string>();
  }
  // Presses `key` until `condition` holds for the focused element; false after `limit` presses.
  bool moveTo(const std::string& condition, unsigned long key = XK_Tab, bool shift = false,
              int limit = 150) {
    for (int i = 0; i < limit; ++i) {
      const std::string before = host.eval(std::string(kFocused) +
                                           "const e = document.activeElement; e.dataset.seen = "
                                           "String(Date.now()); return e.dataset.seen;")
                                     .get<std::string>();
      display.pressKeys(window, shift ? std::vector<unsigned long>{XK_Shift_L, key}
                                      : std::vector<unsigned long>{key});
      // The focus has moved once the focused element is not the one marked.
      until("document.activeElement.dataset.seen !== '" + before + "'", 3000);
      if (host.eval(std::string(kFocused) + "return !!(" + condition + ");") == true) return true;
    }
    return false;
  }
  bool moveToName(const std::string& name, bool shift = false) {
    return moveTo("focusedName() === " + Json(name).dump(), XK_Tab, shift);
  }
  void keys(const std::vector<unsigned long>& chord) { display.pressKeys(window, chord); }
  void type(const std::string& text) { display.typeText(window, text); }
  void screenshot(const std::string& name) {
    fs::create_directories(VUO_OUTPUT_DIR);
    const Json shot = host.command(
        {{"cmd", "screenshot"}, {"path", std::string(VUO_OUTPUT_DIR) + "/" + name + ".png"}});
    EXPECT_EQ(shot["ok"], true) << jsonText(shot);
  }
  std::string cellText(int position, const std::string& key) {
    return host
        .eval("return document.querySelector('tr[data-position=\"" + std::to_string(position) +
              "\"] td.vuo-col-" + key + "').innerText;")
        .get<std::string>();
  }

  TempDir home;
  HostSession host{home.path(), VUO_REAL_DRIVER};
  X11Display display;
  unsigned long window = 0;
};

TEST_F(KeyboardInTheRealProgram, TheMainPathFromTheTermsToThePrintedReport) {
  ASSERT_TRUE(until("document.querySelector('.vuo-terms')"));
  ASSERT_TRUE(moveToName("button I Agree"));
  keys({XK_Return});
  ASSERT_TRUE(moveToName("button + New"));
  screenshot("host-keyboard-new");
  keys({XK_Return});
  ASSERT_TRUE(until("focusedName() === 'textbox Name'"));
  type("Keys plan");
  keys({XK_Return});
  ASSERT_TRUE(until("focusedName() === 'h1 Keys plan'"));

  // The start date typed: the focus alone opens no picker (it once trapped Tab).
  ASSERT_TRUE(moveToName("textbox Start Date"));
  EXPECT_EQ(host.eval("return document.querySelectorAll('[aria-modal]').length;"), 0);
  keys({XK_Control_L, XK_a});
  type("4 January 2027");
  keys({XK_Return});
  ASSERT_TRUE(
      until("focusedName() === 'textbox Start Date' && document.activeElement.value === '4th "
            "January 2027'"));
  // ... and chosen in the calendar: Alt+Down, a day to the right, Enter.
  keys({XK_Alt_L, XK_Down});
  ASSERT_TRUE(until("focusedName() === 'gridcell Monday 4 January 2027'"));
  keys({XK_Right});
  ASSERT_TRUE(until("focusedName() === 'gridcell Tuesday 5 January 2027'"));
  screenshot("host-keyboard-date-picker");
  keys({XK_Return});
  ASSERT_TRUE(until("document.activeElement.value === '5th January 2027'"));

  ASSERT_TRUE(moveToName("button Generate"));
  screenshot("host-keyboard-generate");
  keys({XK_Return});
  ASSERT_TRUE(until("document.querySelector('tr[data-position=\"53\"]')"));

  // A cut changed, undone and redone with the keys.
  ASSERT_TRUE(moveTo("inCell(2, 'cut')"));
  keys({XK_Return});
  ASSERT_TRUE(until("document.activeElement.tagName === 'INPUT'"));
  keys({XK_Control_L, XK_a});
  type("4");
  keys({XK_Return});
  ASSERT_TRUE(until("inCell(2, 'cut') && document.activeElement.textContent === '4.0%'"));
  screenshot("host-keyboard-cut");
  keys({XK_Control_L, XK_z});
  ASSERT_TRUE(until("document.activeElement.textContent === '5.0%'"));
  keys({XK_Control_L, XK_y});
  ASSERT_TRUE(until("document.activeElement.textContent === '4.0%'"));

  // The step's diary, in its dialog; Escape keeps what was written.
  keys({XK_Shift_L, XK_Tab});
  ASSERT_TRUE(until("focusedName() === 'button Diary of step 2'"));
  keys({XK_Return});
  ASSERT_TRUE(until("focusedName() === 'textarea Diary notes'"));
  type("Slept well");
  screenshot("host-keyboard-diary");
  keys({XK_Escape});
  ASSERT_TRUE(until("focusedName() === 'button Diary of step 2'"));
  EXPECT_EQ(cellText(2, "diary").substr(0, 4), "📝");

  // The report, printed from its button with Enter through the print dialog.
  ASSERT_TRUE(moveToName("button Print/Save as PDF", true));
  screenshot("host-keyboard-print-button");
  // Offered under the plan's name, in the folder of the last print.
  const std::string pdf = (home.path() / "Keys plan - report.pdf").string();
  const int id =
      host.send({{"cmd", "print"}, {"path", (home.path() / "earlier.pdf").string()}, {"js", ""}});
  keys({XK_Return});
  const Json printed = answerPrintDialog(host, id);
  ASSERT_EQ(printed["ok"], true) << jsonText(printed);
  const PdfReport report = readPdf(pdf);
  ASSERT_GE(report.pages, 2);
  EXPECT_NE(report.pageTexts.front().find("Keys plan"), std::string::npos);
  EXPECT_NE(report.pageTexts.front().find("Slept well"), std::string::npos);
}

// The desktop's "Large Text" (GTK's text scale: Xft/DPI from the desktop's
// settings daemon, here 1.5 × 96 dpi) enlarges the document, once and not
// twice, and follows a change at once; Ctrl+plus, Ctrl+minus and Ctrl+0 zoom
// it over that.
TEST(TextScale, TheDesktopsTextScaleAndTheZoomKeys) {
  TempDir home;
  X11Display desktop;  // the settings daemon, for the test's life
  desktop.publishXftDpi(96 * 1024 * 3 / 2);
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  X11Display display;
  const std::optional<X11Window> window = display.waitForWindow(kWindowTitle, 10000);
  ASSERT_TRUE(window);
  const double width = window->width;
  // CSS pixels across the window: fewer as the document grows.
  const auto cssWidthNear = [&](double expected) {
    return host.eval(withHelpers("try { await until(() => Math.abs(window.innerWidth - " +
                                 std::to_string(expected) +
                                 ") <= 2, 5000); return true; } catch { return false; }")) == true;
  };
  EXPECT_TRUE(cssWidthNear(width / 1.5)) << "the text scale is followed";

  display.pressKeys(window->id, {XK_Control_L, XK_plus});
  EXPECT_TRUE(cssWidthNear(width / (1.5 * 1.1)));
  display.pressKeys(window->id, {XK_Control_L, XK_0});
  EXPECT_TRUE(cssWidthNear(width / 1.5)) << "Ctrl+0 comes back to the desktop's scale";
  display.pressKeys(window->id, {XK_Control_L, XK_minus});
  EXPECT_TRUE(cssWidthNear(width / (1.5 * 0.9)));
  display.pressKeys(window->id, {XK_Control_L, XK_0});

  // The user makes the text twice as large while the program runs: 200 %.
  desktop.publishXftDpi(96 * 1024 * 2);
  EXPECT_TRUE(cssWidthNear(width / 2)) << "a change of the text scale is followed at once";
  host.eval(withHelpers(createGeneratedPlan("Large text")));
  fs::create_directories(VUO_OUTPUT_DIR);
  const Json shot = host.command(
      {{"cmd", "screenshot"}, {"path", std::string(VUO_OUTPUT_DIR) + "/host-text-scale-200.png"}});
  EXPECT_EQ(shot["ok"], true) << jsonText(shot);
  // At 200 % the calculator still fits the window's width: nothing runs off to the side.
  EXPECT_EQ(host.eval("return document.documentElement.scrollWidth <= window.innerWidth;"), true);
}

}  // namespace
}  // namespace vuo::integration
