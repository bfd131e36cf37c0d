// The real program under Xvfb with its own interface document: a plan is
// generated, exported through the native save dialog, printed to a PDF file,
// and found again after the program is started anew.
#include <X11/keysym.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/print_dialog.hpp"
#include "tests/host/integration/stored_plans.hpp"
#include "tests/host/small_disk.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Landscape pages, in points; each paper's print in a folder of its own.
struct Paper {
  const char* name;
  const char* folder;
  double width;
  double height;
};
constexpr Paper kPapers[] = {{"iso_a4", "a4", 841.89, 595.28}, {"na_letter", "letter", 792, 612}};

class RealProgram : public testing::Test {
 protected:
  TempDir home;
};

TEST_F(RealProgram, GenerateExportPrintAndStartAgain) {
  const fs::path exported = home.path() / "My plan";
  std::vector<std::string> stepDates;
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(createGeneratedPlan("My plan") + R"(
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
    EXPECT_EQ(
        file.rfind("# Vuoplan (VUO) Export\n# Format,2\n# ScheduleName,My plan\n# Setup\n", 0), 0u);
    // Header lines, rows and the end line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 25 + 54 + 1);
    EXPECT_NE(file.find("\n53,"), std::string::npos);
    EXPECT_TRUE(file.ends_with("\n# END"));

    const Json dates = host.eval(R"(
      return [...document.querySelectorAll('.vuo-schedule-table tbody td.vuo-col-date')]
          .map((cell) => cell.innerText.split('\n')[0].trim());
    )");
    ASSERT_EQ(dates.size(), 54u);
    stepDates = dates.get<std::vector<std::string>>();

    // Print: the report's button, print_main_window, the print dialog, on
    // both papers the dialog commonly opens with.
    for (const Paper& paper : kPapers) {
      fs::create_directory(home.path() / paper.folder);
      const Json printed =
          printThroughDialog(host, (home.path() / paper.folder / "earlier.pdf").string(),
                             kPressPrintReport, paper.name);
      ASSERT_EQ(printed["ok"], true) << paper.name << ": " << jsonText(printed);
    }
    EXPECT_EQ(host.close(), 0);
  }
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    // The dialog offers the plan's name, in the folder of the last print.
    const PdfReport report =
        readPdf((home.path() / paper.folder / "My plan - report.pdf").string());
    ASSERT_GE(report.pages, 2);
    EXPECT_NEAR(report.width, paper.width, 1) << "landscape";
    EXPECT_NEAR(report.height, paper.height, 1);
    const std::string& first = report.pageTexts.front();
    EXPECT_NE(first.find("Report Generated:"), std::string::npos);
    EXPECT_NE(first.find("My plan"), std::string::npos);
    EXPECT_NE(report.pageTexts.back().find("Jump dose reached"), std::string::npos);
    std::string allPages;
    for (const std::string& page : report.pageTexts) {
      EXPECT_EQ(page.find("Taper Curve"), std::string::npos) << "the chart is not printed";
      // The heading row at the top of every page, which is never blank, up
      // to its last column: every column is on the page.
      EXPECT_TRUE(std::regex_search(page, std::regex(R"(STEP\s+DATE\s+DIARY\s+DAY)"))) << page;
      EXPECT_NE(page.find("COMMENT"), std::string::npos) << page;
      allPages += page;
    }
    for (const std::string& date : stepDates) {
      EXPECT_NE(allPages.find(date), std::string::npos) << date << " is missing";
    }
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

// A check-in typed on Today is in the plan's record after the window closes,
// as vuo-plan reads it from the plan database, and the plan opens on Today at
// the next start.
// An export over the user's earlier file on a disk that runs full: the
// earlier file stays as it was, the notice says so, and the new one goes to
// the Downloads folder.
TEST_F(RealProgram, AnExportOnAFullDiskLeavesTheEarlierFileAsItWas) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const fs::path earlier = disk.path() / "my-plan.vuo";
  const std::string old = "# Vuoplan (VUO) Export\n" + std::string(20000, '#');
  std::ofstream(earlier) << old;
  // The rest of the disk taken, as by other files.
  {
    std::ofstream filler(disk.path() / "other files");
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  const fs::path downloads = home.path() / "Downloads";
  fs::create_directories(downloads);
  fs::create_directories(home.path() / "config");
  std::ofstream(home.path() / "config" / "user-dirs.dirs")
      << "XDG_DOWNLOAD_DIR=\"" << downloads.string() << "\"\n";

  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers(createGeneratedPlan("My plan") +
                        "await until(() => document.body.textContent.includes('Jump dose'));"));
  ASSERT_EQ(host.command({{"cmd", "answerSaveDialog"}, {"path", earlier.string()}})["ok"], true);
  const std::string notice = host.eval(withHelpers(R"(
      await click('Export CSV');
      return (await until(() => [...document.querySelectorAll('*')]
          .find((e) => e.childElementCount === 0 && e.textContent.startsWith('Could not save')))).textContent;
    )"));
  const std::regex said(
      "Could not save " + earlier.string() +
      " \\(No space left on device \\(os error 28\\); the file there is "
      "unchanged\\)\\. It was saved to your Downloads folder instead, as "
      "(My plan_[0-9_-]+\\.vuo) \\(with a number added to the name if a file of that name was "
      "there\\)\\.");
  std::smatch named;
  ASSERT_TRUE(std::regex_match(notice, named, said)) << notice;
  EXPECT_EQ(readFile(earlier), old);
  const fs::path fallback = downloads / named[1].str();
  for (int i = 0; i < 200 && !readFile(fallback).ends_with("\n# END"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(readFile(fallback).ends_with("\n# END"));
  EXPECT_EQ(host.close(), 0);
}

// The program's import takes only a plain file: a pipe chosen in the open
// dialog is refused at once with a message (read, it would never end), and a
// plan's file opens the Import dialog.
TEST_F(RealProgram, TheImportTakesOnlyAPlainFile) {
  const fs::path pipe = home.path() / "plan.vuo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path file = home.path() / "Backup.vuo";
  std::ofstream(file) << "# Vuoplan (VUO) Export\nstartDate,2026-03-01\nid,date\n0,2026-02-28\n";
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers("await click('I Agree');"));
  const std::string clickImport = withHelpers("await click('\u2191 Import');");

  ASSERT_EQ(host.command({{"cmd", "answerOpenDialog"}, {"path", pipe.string()}})["ok"], true);
  host.eval(clickImport);
  const auto told = host.event("told");
  ASSERT_TRUE(told);
  EXPECT_EQ((*told)["primary"], "This file cannot be imported");
  EXPECT_EQ((*told)["secondary"],
            "\u201cplan.vuo\u201d is a pipe, not a file: only a plan's file can be imported.");

  ASSERT_EQ(host.command({{"cmd", "answerOpenDialog"}, {"path", file.string()}})["ok"], true);
  host.eval(clickImport);
  EXPECT_EQ(host.eval(withHelpers(R"(
      return (await until(() => document.querySelector('[role=dialog] h2'))).textContent;
    )")),
            "Import Schedule");
}

TEST_F(RealProgram, ACheckInIsKeptAfterClosing) {
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(createGeneratedPlan("Daily") + R"(
      await until(() => document.body.textContent.includes('Jump dose reached'));
      await click('Today');
      const amount = await until(() => document.querySelector('.vuo-checkin__amount input'));
      amount.focus();
    )"));
    // Typed with a decimal comma through the window system, as a user types it.
    X11Display display;
    const auto window = display.waitForWindow("VUO - Vuoplan", 5000);
    ASSERT_TRUE(window);
    for (const unsigned long key : {XK_6, XK_comma, XK_5}) display.pressKey(window->id, key);
    host.eval(withHelpers(R"(
      // The keys reach the page after the window system has passed them on.
      await until(() => document.querySelector('.vuo-checkin__amount input').value === '6,5');
      await click('Save check-in');
      await until(() => document.body.textContent.includes('Check-in saved.'));
    )"));
    host.command(
        {{"cmd", "screenshot"}, {"path", std::string(VUO_OUTPUT_DIR) + "/today-host.png"}});
    EXPECT_EQ(host.close(), 0) << host.process().errorOutput();
  }
  const std::optional<Json> checkIns = storedCheckIns(home.path(), "Daily");
  ASSERT_TRUE(checkIns && checkIns->size() == 1) << (checkIns ? checkIns->dump() : "none");
  EXPECT_EQ((*checkIns)[0]["takenMg"], 6.5);
  EXPECT_EQ((*checkIns)[0]["skipped"], false);

  HostSession again(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(again.loaded());
  const Json selected = again.eval(withHelpers(R"(
    await click('Open');
    await until(() => document.querySelector('.vuo-checkins tbody tr'));
    return document.querySelector('[role=tab][aria-selected=true]').textContent;
  )"));
  EXPECT_EQ(selected, "Today");
}

// A 30-line plan fills two pages: no third, blank one; every page says
// whose plan it is and which page of how many; the first carries the values
// the plan was made from.
TEST_F(RealProgram, TheReportSaysWhereTheReaderIsAndEndsWithItsLastRow) {
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers(createGeneratedPlan("Thirty lines") + R"(
    const label = [...document.querySelectorAll('label')].find((l) => l.textContent === 'Default % cut');
    const rate = document.getElementById(label.htmlFor);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(rate, '9');
    rate.dispatchEvent(new Event('input', { bubbles: true }));
    rate.focus();
    rate.blur();
    await click('Generate');
    await click('Continue');
    await until(() => document.querySelectorAll('.vuo-schedule-table tbody tr').length === 30);
  )"));
  // Offered under the plan's name, in the folder of the last print.
  const std::string pdf = (home.path() / "Thirty lines - report.pdf").string();
  const Json printed =
      printThroughDialog(host, (home.path() / "earlier.pdf").string(), kPressPrintReport, "iso_a4");
  ASSERT_EQ(printed["ok"], true) << jsonText(printed);
  fs::create_directories(VUO_OUTPUT_DIR);
  EXPECT_EQ(
      std::system(
          ("pdftoppm -png -r 60 '" + pdf + "' '" VUO_OUTPUT_DIR "/host-report-thirty'").c_str()),
      0);

  const PdfReport report = readPdf(pdf);
  ASSERT_GE(report.pages, 1);
  const std::string pages = std::to_string(report.pages);
  for (int n = 1; n <= report.pages; ++n) {
    const std::string& page = report.pageTexts[n - 1];
    SCOPED_TRACE("page " + std::to_string(n));
    EXPECT_NE(page.find("Thirty lines"), std::string::npos) << page;
    EXPECT_NE(page.find("Page " + std::to_string(n) + " of " + pages), std::string::npos) << page;
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(STEP\s+DATE\s+DIARY\s+DAY)"))) << page;
  }
  const std::string first = std::regex_replace(report.pageTexts.front(), std::regex(R"(\s+)"), " ");
  for (const char* value :
       {"Daily Active Ingredient (mg): 7.5", "Default % cut: 9", "Jump Dose (mg): 0.5"}) {
    EXPECT_NE(first.find(value), std::string::npos) << value << " in:\n" << first;
  }
  // The last page ends with the last step, the jump.
  EXPECT_NE(report.pageTexts.back().find("JUMP"), std::string::npos);
  EXPECT_EQ(report.pages, 2) << "30 lines fill two pages";
}

}  // namespace
}  // namespace vuo::integration
