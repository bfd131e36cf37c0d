// Printing to GTK's PDF printer with the page setup the host gives every
// print request: the pages come out landscape.
#include <cstdio>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

struct PdfPages {
  int count = 0;
  double width = 0;  // points, of the first page
  double height = 0;
};

PdfPages pdfinfo(const std::string& file) {
  PdfPages pages;
  FILE* pipe = popen(("pdfinfo '" + file + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return pages;
  std::string output;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
  pclose(pipe);
  std::smatch match;
  if (std::regex_search(output, match, std::regex(R"(Pages:\s+(\d+))"))) {
    pages.count = std::stoi(match[1]);
  }
  if (std::regex_search(output, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
    pages.width = std::stod(match[1]);
    pages.height = std::stod(match[2]);
  }
  return pages;
}

class Printing : public testing::Test {
 protected:
  // Prints what `trigger` (a script; none: the driver itself) asks for into a PDF.
  PdfPages print(const std::optional<std::string>& trigger) {
    const std::string pdf = (home.path() / "report.pdf").string();
    Json command{{"cmd", "print"}, {"path", pdf}};
    if (trigger) command["js"] = *trigger;
    const Json printed = host.command(command, 60000);
    EXPECT_EQ(printed["ok"], true) << jsonText(printed);
    return pdfinfo(pdf);
  }

  static void expectLandscape(const PdfPages& pages) {
    EXPECT_GE(pages.count, 1);
    EXPECT_GT(pages.width, pages.height);
  }

  TempDir home;
  HostSession host{home.path()};
};

TEST_F(Printing, PrintMainWindowAnswersNullAndPrintsLandscape) {
  ASSERT_TRUE(host.loaded());
  expectLandscape(print("window.printAnswer = await vuoHost.invoke('print_main_window', {});"));
  EXPECT_EQ(host.eval("return 'printAnswer' in window && window.printAnswer === null;"), true);
}

TEST_F(Printing, TheDocumentsOwnPrintCallPrintsLandscape) {
  ASSERT_TRUE(host.loaded());
  expectLandscape(print("window.print();"));
}

TEST_F(Printing, TheReportPageSetupIsLandscape) {
  ASSERT_TRUE(host.loaded());
  expectLandscape(print(std::nullopt));
}

}  // namespace
}  // namespace vuo::integration
