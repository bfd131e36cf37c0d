// The real program under Xvfb with its own interface document: a plan is
// generated, exported through the native save dialog, printed to a PDF file,
// and found again after the program is started anew.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// Script helpers in the page: wait for an element by its text, then click it.
constexpr char kHelpers[] = R"(
  const until = async (find, ms = 15000) => {
    const end = Date.now() + ms;
    for (;;) {
      const found = find();
      if (found) return found;
      if (Date.now() > end) throw new Error('not found: ' + find);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const button = (text) => until(() => [...document.querySelectorAll('button')]
      .find((b) => b.textContent.trim() === text && !b.disabled));
  const click = async (text) => (await button(text)).click();
)";

std::string run(const std::string& body) {
  return std::string(kHelpers) + body;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    pclose(pipe);
  }
  return output;
}

class RealProgram : public testing::Test {
 protected:
  TempDir home;
};

TEST_F(RealProgram, GenerateExportPrintAndStartAgain) {
  const fs::path exported = home.path() / "My plan";
  const fs::path pdf = home.path() / "report.pdf";
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(run(R"(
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
    const Json notice = host.eval(run(R"(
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

    // Print: the report's button goes through print_main_window to the web view.
    const Json printed =
        host.command({{"cmd", "print"},
                      {"path", pdf.string()},
                      {"js",
                       "[...document.querySelectorAll('button')].find((b) => b.textContent === "
                       "'Print/Save as PDF').click();"}},
                     60000);
    ASSERT_EQ(printed["ok"], true) << jsonText(printed);
    EXPECT_EQ(host.close(), 0);
  }
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  double width = 0, height = 0;
  const std::size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info;
  std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height);
  EXPECT_GT(width, height) << "landscape";
  EXPECT_NE(text.find("Report Generated:"), std::string::npos);
  EXPECT_NE(text.find("My plan"), std::string::npos);
  EXPECT_NE(text.find("Jump dose reached"), std::string::npos);
  EXPECT_EQ(text.find("Taper Curve"), std::string::npos) << "the chart is not printed";

  // Started anew on the same profile: the plan is there.
  HostSession again(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(again.loaded());
  const Json names = again.eval(run(R"(
    await until(() => document.querySelector('article h3'));
    return [...document.querySelectorAll('article h3')].map((h) => h.textContent);
  )"));
  EXPECT_EQ(names, Json::array({"My plan"}));
}

}  // namespace
}  // namespace vuo::integration
