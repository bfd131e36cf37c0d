// The name the print dialog offers for a print to a file, read as a user
// meets it: the user only presses Enter, and the file the print lands in is
// the name the dialog offered. The real program names each print by the
// plan and its page; GTK's folder at first, then the folder of the last print.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// The desktop names a Documents folder, where GTK puts the first print to a file.
fs::path withDocumentsFolder(const fs::path& home) {
  const fs::path documents = home / "Documents";
  fs::create_directories(documents);
  fs::create_directories(home / "config");
  std::ofstream(home / "config" / "user-dirs.dirs")
      << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
  return documents;
}

class PrintName : public testing::Test {
 protected:
  TempDir home;
  const fs::path documents = withDocumentsFolder(home.path());
};

TEST_F(PrintName, TheDialogOffersThePlansNameForTheReportAndTheSummary) {
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers(createGeneratedPlan("Jon diazepam") + R"(
    await until(() => document.querySelector('.recharts-area-curve'));
  )"));

  // The first print: GTK's folder, the plan's name and the page.
  ASSERT_EQ(printThroughDialog(host, "", kPressPrintReport)["ok"], true);
  const PdfReport report = readPdf((documents / "Jon diazepam - report.pdf").string());
  ASSERT_FALSE(report.pageTexts.empty()) << "no report where the dialog offered it";
  EXPECT_NE(report.pageTexts.front().find("Report Generated"), std::string::npos)
      << report.pageTexts.front();

  // After a print into another folder: that folder, the summary's name.
  const fs::path elsewhere = home.path() / "For the visit";
  fs::create_directory(elsewhere);
  ASSERT_EQ(printThroughDialog(host, (elsewhere / "mine.pdf").string(), kPressPrintSummary)["ok"],
            true);
  const PdfReport summary = readPdf((elsewhere / "Jon diazepam - summary.pdf").string());
  ASSERT_FALSE(summary.pageTexts.empty()) << "no summary where the dialog offered it";
  EXPECT_NE(summary.pageTexts.front().find("Where the plan stands today"), std::string::npos)
      << summary.pageTexts.front();
  EXPECT_FALSE(fs::exists(elsewhere / "mine.pdf"));
}

}  // namespace
}  // namespace vuo::integration
