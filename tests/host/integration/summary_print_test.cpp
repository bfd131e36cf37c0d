// The prescriber's summary printed by the real program through GTK's print
// dialog, as a user prints it: one upright page with the plan's figures, the
// curve and the notes; and a dialog closed without printing leaves the
// document ready to print the report again.
#include <X11/keysym.h>

#include <cstdlib>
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

class SummaryPrint : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(createGeneratedPlan("For the doctor") + R"(
      await until(() => document.querySelector('.recharts-area-curve'));
    )"));
  }

  TempDir home;
  HostSession host{home.path(), VUO_REAL_DRIVER};
};

TEST_F(SummaryPrint, OneUprightPageWithThePlansFiguresThroughThePrintDialog) {
  // The core's texts as the calculator shows them on screen.
  const Json shown = host.eval(R"(
    const chip = (n) => document.querySelectorAll('.vuo-summary__chip b')[n].textContent;
    return { steps: chip(0), weeks: chip(1), end: chip(3) };
  )");
  // The dialog offers the plan's name, in the folder of the last print.
  const std::string pdf = (home.path() / "For the doctor - summary.pdf").string();
  const Json printed =
      printThroughDialog(host, (home.path() / "earlier.pdf").string(), kPressPrintSummary);
  ASSERT_EQ(printed["ok"], true) << jsonText(printed);

  // A picture of the page to look at, beside the browser tests' pictures.
  std::filesystem::create_directories(VUO_OUTPUT_DIR);
  EXPECT_EQ(std::system(("pdftoppm -png -r 70 -singlefile '" + pdf +
                         "' '" VUO_OUTPUT_DIR "/host-summary-portrait'")
                            .c_str()),
            0);

  const PdfReport report = readPdf(pdf);
  ASSERT_EQ(report.pages, 1) << "one page";
  EXPECT_GT(report.height, report.width) << "upright, the dialog's first choice";
  // Words as they read, whatever room the columns leave between them.
  const std::string page = std::regex_replace(report.pageTexts.front(), std::regex(R"(\s+)"), " ");
  for (const std::string& text :
       {std::string("For the doctor"), std::string("Where the plan stands today"),
        std::string("Holds and increases"), std::string("Taper curve"), std::string("Notes"),
        "End " + shown["end"].get<std::string>(),
        shown["steps"].get<std::string>() + " steps, " + shown["weeks"].get<std::string>() +
            " weeks"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text << " in:\n" << page;
  }
  EXPECT_EQ(page.find("Report Generated"), std::string::npos) << "not the report";
  EXPECT_EQ(page.find("Jump dose reached"), std::string::npos) << "not the table";
  // The curve's axis is drawn, from 0 up.
  EXPECT_NE(page.find("0.0"), std::string::npos) << page;
  EXPECT_EQ(host.eval(withHelpers(R"(
    await until(() => !document.documentElement.classList.contains('vuo-print-summary'));
    return true;
  )")),
            true)
      << "the print is over";
}

TEST_F(SummaryPrint, ADialogClosedWithoutPrintingEndsTheSummarysPrint) {
  host.eval(kPressPrintSummary);
  EXPECT_EQ(host.eval("return document.documentElement.classList.contains('vuo-print-summary');"),
            true);
  X11Display display;
  const auto dialog = display.waitForWindow("Print", 20000);
  ASSERT_TRUE(dialog);
  display.pressKey(dialog->id, XK_Escape);
  const Json ended = host.eval(withHelpers(R"(
    await until(() => !document.documentElement.classList.contains('vuo-print-summary'));
    return !document.querySelector('article[aria-label="Summary for the prescriber"]');
  )"));
  EXPECT_EQ(ended, true);
}

}  // namespace
}  // namespace vuo::integration
