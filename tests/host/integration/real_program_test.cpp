// The real program under Xvfb with its own interface document: a plan is
// generated, exported through the native save dialog, printed to a PDF file,
// and found again after the program is started anew.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RealProgram : public testing::Test {
 protected:
  TempDir home;
};

TEST_F(RealProgram, GenerateExportPrintAndStartAgain) {
  const fs::path exported = home.path() / "My plan";
  const fs::path pdf = home.path() / "report.pdf";
  std::vector<std::string> stepDates;
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(R"(
      await click('I Agree');
      await click('Create First Schedule');
      await until(() => document.querySelector('[role=dialog] input'));
      const name = document.querySelector('[role=dialog] input');
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(name, 'My plan');
      name.dispatchEvent(new Event('input', { bubbles: true }));
      await click('Create');
      await click('Generate');
      await until(() => document.body.textContent.includes('Jump dose reached'));
      // The chart's code is evaluated from text on first use: the curve is drawn in this web view too.
      await until(() => document.querySelector('.recharts-area-curve'));
    )"));

    // Export: the native dialog (answered without a name extension) and save_text_file.
    ASSERT_EQ(host.command({{"cmd", "answerSaveDialog"}, {"path", exported.string()}})["ok"], true);
    const Json notice = host.eval(withHelpers(R"(
      await click('Export CSV');
      return (await until(() => [...document.querySelectorAll('*')]
          .find((e) => e.childElementCount === 0 && e.textContent.startsWith('Saved: ')))).textContent;
    )"));
    EXPECT_EQ(notice, "Saved: " + exported.string() + ".vuo");
    const std::string file = readFile(exported.string() + ".vuo");
    EXPECT_EQ(file.rfind("# Vuoplan (VUO) Export\n# ScheduleName,My plan\n# Setup\n", 0), 0u);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 17 + 54);  // header lines and rows
    EXPECT_NE(file.find("\n53,"), std::string::npos);
    EXPECT_NE(file.back(), '\n');

    const Json dates = host.eval(R"(
      return [...document.querySelectorAll('.vuo-schedule-table tbody td.vuo-col-date')]
          .map((cell) => cell.innerText.split('\n')[0].trim());
    )");
    ASSERT_EQ(dates.size(), 54u);
    stepDates = dates.get<std::vector<std::string>>();

    // Print: the report's button, print_main_window, the print dialog.
    const Json printed =
        printThroughDialog(host, pdf.string(),
                           "[...document.querySelectorAll('button')].find((b) => b.textContent === "
                           "'Print/Save as PDF').click();");
    ASSERT_EQ(printed["ok"], true) << jsonText(printed);
    EXPECT_EQ(host.close(), 0);
  }
  const PdfReport report = readPdf(pdf.string());
  ASSERT_GE(report.pages, 1);
  EXPECT_GT(report.width, report.height) << "landscape";
  const std::string& first = report.pageTexts.front();
  EXPECT_NE(first.find("Report Generated:"), std::string::npos);
  EXPECT_NE(first.find("My plan"), std::string::npos);
  EXPECT_NE(report.pageTexts.back().find("Jump dose reached"), std::string::npos);
  ASSERT_GE(report.pages, 2);
  std::string allPages;
  for (const std::string& page : report.pageTexts) {
    EXPECT_EQ(page.find("Taper Curve"), std::string::npos) << "the chart is not printed";
    // The heading row at the top of every page, which is never blank.
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(STEP\s+DATE\s+DIARY\s+DAY)"))) << page;
    allPages += page;
  }
  for (const std::string& date : stepDates) {
    EXPECT_NE(allPages.find(date), std::string::npos) << date << " is missing";
  }

  // Started anew on the same profile: the plan is there.
  HostSession again(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(again.loaded());
  const Json names = again.eval(withHelpers(R"(
    await until(() => document.querySelector('article h3'));
    return [...document.querySelectorAll('article h3')].map((h) => h.textContent);
  )"));
  EXPECT_EQ(names, Json::array({"My plan"}));
}

}  // namespace
}  // namespace vuo::integration
