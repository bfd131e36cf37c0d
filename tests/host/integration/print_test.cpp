// Printing through GTK's print dialog, answered with the keyboard, to GTK's
// PDF printer: the pages come out landscape and with the document on them.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

class Printing : public testing::Test {
 protected:
  // A failed print is noted, but the PDF is read all the same, since ASSERT cannot be used in a
  // function that returns a value. The missing file then gives a report with 0 pages.
  PdfReport print(const std::string& trigger) {
    const std::string pdf = (home.path() / "report.pdf").string();
    const Json printed = printThroughDialog(host, pdf, trigger);
    EXPECT_EQ(printed["ok"], true) << jsonText(printed);
    return readPdf(pdf);
  }

  // The ASSERT on pageTexts comes before front(), which must not be called on an empty vector. A
  // failed ASSERT leaves this helper only, not the test that called it.
  static void expectLandscapeWithTheDocument(const PdfReport& report) {
    ASSERT_GE(report.pages, 1);
    EXPECT_GT(report.width, report.height);
    ASSERT_FALSE(report.pageTexts.empty());
    EXPECT_NE(report.pageTexts.front().find("Schedule · Diary"), std::string::npos)
        << "a blank page";
  }

  // Declared before `host`, which is built from its path; members are destroyed in reverse, so the
  // folder outlasts the session.
  TempDir home;
  HostSession host{home.path()};
};

TEST_F(Printing, PrintMainWindowAnswersNullThenTheDialogPrints) {
  ASSERT_TRUE(host.loaded());
  expectLandscapeWithTheDocument(
      print("window.printAnswer = await vuoHost.invoke('print_main_window', {});"));
  // The strict comparison accepts null alone: an answer of undefined would fail.
  EXPECT_EQ(host.eval("return 'printAnswer' in window && window.printAnswer === null;"), true);
}

TEST_F(Printing, TheDocumentsOwnPrintCallGoesThroughTheSameDialog) {
  ASSERT_TRUE(host.loaded());
  expectLandscapeWithTheDocument(print("window.print();"));
}

// The name the document asks for is made a plain file name: the print lands
// in the folder of the last one, whatever folders or marks the name holds.
TEST_F(Printing, ANameFromTheDocumentNamesTheFileInTheFolderOnly) {
  ASSERT_TRUE(host.loaded());
  const std::filesystem::path folder = home.path() / "prints" / "inner";
  std::filesystem::create_directories(folder);
  const Json printed =
      printThroughDialog(host, (folder / "earlier.pdf").string(),
                         "await vuoHost.invoke('print_main_window', {name: '../../.x\\u0007y'});");
  ASSERT_EQ(printed["ok"], true) << jsonText(printed);
  expectLandscapeWithTheDocument(readPdf((folder / "xy.pdf").string()));
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(home.path() / "prints"),
                          std::filesystem::recursive_directory_iterator()),
            2)
      << "the folder and the print alone";
}

}  // namespace
}  // namespace vuo::integration
