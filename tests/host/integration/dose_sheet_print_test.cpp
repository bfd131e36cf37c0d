// The dose sheet printed by the real program through GTK's print dialog, as
// a user prints it: 28 days on one upright page, on A4 and on Letter as the
// dialog's paper says.
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

TEST(DoseSheetPrint, TwentyEightDaysOnOneUprightPageOfTheDialogsPaper) {
  TempDir home;
  HostSession host{home.path(), VUO_REAL_DRIVER};
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers(createGeneratedPlan("Sheet plan")));
  std::filesystem::create_directories(VUO_OUTPUT_DIR);
  // Sizes in points, 72 to the inch: Letter is 8.5 by 11 inches, so 612 by 792; A4 is 210 by 297
  // mm, about 595.3 by 841.9, hence the tolerance of 1 below.
  for (const auto& [paper, width, height] :
       {std::tuple{"na_letter", 612.0, 792.0}, std::tuple{"iso_a4", 595.0, 842.0}}) {
    const std::string pdf = (home.path() / "Sheet plan - dose sheet.pdf").string();
    // Both rounds print to the same name. Without this, the Letter file could pass for the A4 one
    // if the second print wrote nothing.
    std::filesystem::remove(pdf);
    // The earlier path only sets the folder the dialog starts in; the file name expected above
    // comes from the plan.
    const Json printed = printThroughDialog(host, (home.path() / "earlier.pdf").string(),
                                            kPressPrintDoseSheet, paper);
    ASSERT_EQ(printed["ok"], true) << jsonText(printed);
    const PdfReport report = readPdf(pdf);
    // Stops the test here on any other count, as the text of the first page is read below.
    ASSERT_EQ(report.pages, 1) << paper;
    EXPECT_NEAR(report.width, width, 1) << paper;
    EXPECT_NEAR(report.height, height, 1) << paper;
    // Line breaks and runs of spaces in the extracted text become single spaces, so a phrase that
    // wraps on the page is still found.
    const std::string page =
        std::regex_replace(report.pageTexts.front(), std::regex(R"(\s+)"), " ");
    for (const char* text : {"Dose sheet: Sheet plan", "The day's amount", "Dose 1", "Dose 2",
                             "Note", "a day, as above"}) {
      EXPECT_NE(page.find(text), std::string::npos) << text << " in:\n" << page;
    }
    EXPECT_EQ(page.find("Report Generated"), std::string::npos) << "not the report";
    const std::string picture = std::string(VUO_OUTPUT_DIR) + "/host-dose-sheet-" + paper;
    // The quotes keep the spaces in the PDF's name within one argument.
    EXPECT_EQ(
        std::system(("pdftoppm -png -r 70 -singlefile '" + pdf + "' '" + picture + "'").c_str()),
        0);
  }
}

}  // namespace
}  // namespace vuo::integration
