// The web view stays on the program's origin; links that ask for a new
// window go to the system's browser, and only http(s) links; the document's
// own downloads land in the Downloads folder, each under a name of its own.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// A file that does not exist yet, or cannot be opened, reads as an empty string, the same as an
// empty file. The polling loops below rely on that: they can ask again and again before anything
// has been written.
std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The newline at the end of the file adds no empty last line, so two noted addresses give exactly
// two entries.
std::vector<std::string> sortedLinesOf(const fs::path& file) {
  std::istringstream text(textOf(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A stand-in browser, registered as the default for http and https in the
// session's own config and data folders, that notes every address it is given.
fs::path installTestBrowser(const fs::path& home) {
  // Only the path is made here. The script's `>>` creates the file with the first address, so a
  // missing file means that no browser was started.
  const fs::path opened = home / "opened.txt";
  const fs::path script = home / "browser.sh";
  // The temporary stream is closed at the end of the statement, so the script is complete on disk
  // before its permissions change. Each call appends its first argument and a newline, which
  // waitForLines counts.
  std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  fs::create_directories(home / "data" / "applications");
  fs::create_directories(home / "config");
  // The launcher puts the address in place of `%u`, and it reaches the script as `$1`. The name of
  // this file is the key that mimeapps.list refers to, so the two must change together.
  std::ofstream(home / "data" / "applications" / "vuo-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << script.string()
      << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
  std::ofstream(home / "config" / "mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=vuo-test-browser.desktop\n"
         "x-scheme-handler/https=vuo-test-browser.desktop\n";
  return opened;
}

// Polls for at most 100 × 50 ms, about 5 seconds, and returns without a failure even when lines
// are missing; the caller's comparison reports that. The last pause leaves time for an address too
// many to show up in that same comparison.
void waitForLines(const fs::path& file, int lines) {
  for (int i = 0; i < 100; ++i) {
    const std::string text = textOf(file);
    // Newlines are counted, so an address still being written without its line end does not count
    // yet.
    if (std::count(text.begin(), text.end(), '\n') >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // and nothing more
}

TEST(Navigation, TheViewNeverLeavesTheOrigin) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  for (const char* away : {"https://example.org/", "file:///etc/hostname", "about:blank",
                           "data:text/html,<p>away</p>", "vuo://elsewhere/index.html"}) {
    // The address is pasted between single quotes in the script, so an entry of this list must not
    // contain one.
    host.eval(std::string("location.href = '") + away + "';");
    // Assigning location.href only starts a navigation. Without the pause the next line could read
    // the old address before the view had a chance to leave it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(host.eval("return location.href;"), "vuo://localhost/index.html") << away;
  }
}

// Four windows are asked for, through both a clicked link and window.open. Just the https and the
// http address may reach the test browser; the file address and the program's own page must leave
// no line there.
TEST(Navigation, NewWindowLinksOpenInTheSystemBrowserOnly) {
  TempDir home;
  const fs::path opened = installTestBrowser(home.path());
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  host.eval(R"(
    const link = (href) => {
      const a = document.createElement('a');
      a.href = href;
      a.target = '_blank';
      document.body.append(a);
      a.click();
    };
    link('https://example.org/about');
    window.open('http://example.org/window-open');
    link('file:///etc/hostname');
    window.open('vuo://localhost/index.html');
  )");
  waitForLines(opened, 2);
  // Each address starts a browser of its own: they may note them in either order.
  EXPECT_EQ(sortedLinesOf(opened), (std::vector<std::string>{"http://example.org/window-open",
                                                             "https://example.org/about"}));
  EXPECT_EQ(host.eval("return location.href;"), "vuo://localhost/index.html");
}

// home/Downloads, made the Downloads folder of the session's config.
fs::path downloadsFolderOf(const fs::path& home) {
  const fs::path downloads = home / "Downloads";
  fs::create_directories(downloads);
  fs::create_directories(home / "config");
  std::ofstream(home / "config" / "user-dirs.dirs")
      << "XDG_DOWNLOAD_DIR=\"" << downloads.string() << "\"\n";
  return downloads;
}

// The name of the file in `folder` that holds `text` once it is written,
// 20 s at most; empty when none does.
std::string fileHolding(const fs::path& folder, const std::string& text) {
  for (int i = 0; i < 400; ++i) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (textOf(entry.path()) == text) return entry.path().filename().string();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

TEST(Navigation, TheDocumentsOwnDownloadLandsInTheDownloadsFolder) {
  TempDir home;
  const fs::path downloads = downloadsFolderOf(home.path());
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  host.eval(R"(
    const blob = new Blob(['Step\n1,Grüße\n'], { type: 'text/csv;charset=utf-8' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'Taper.vuo';
    document.body.append(link);
    link.click();
  )");
  const fs::path file = downloads / "Taper.vuo";
  for (int i = 0; i < 100 && textOf(file).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(textOf(file), "Step\n1,Grüße\n");
  EXPECT_EQ(host.eval("return location.href;"), "vuo://localhost/index.html");
}

// Under a name the host picks there: beside a file of the same name, never
// over it, and never outside the folder, whatever name the page suggests.
TEST(Navigation, ADownloadNeverTakesANameTwiceNorLeavesTheFolder) {
  TempDir home;
  const fs::path downloads = downloadsFolderOf(home.path());
  std::ofstream(downloads / "plan.vuo") << "the user's own plan";
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  // One after the other: a second click while the first download starts
  // would take the first one's place.
  std::vector<std::string> names;
  for (const char* text : {"first", "second", "third"}) {
    const std::string name = text == std::string("third") ? "../../.bashrc" : "plan.vuo";
    host.eval(
        "const link = document.createElement('a');"
        "link.href = URL.createObjectURL(new Blob(['" +
        std::string(text) + "'], { type: 'text/plain' })); link.download = '" + name +
        "'; document.body.append(link); link.click(); link.remove();");
    names.push_back(fileHolding(downloads, text));
  }
  EXPECT_EQ(textOf(downloads / "plan.vuo"), "the user's own plan");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "plan (2).vuo");
  EXPECT_EQ(names[1], "plan (3).vuo");
  EXPECT_FALSE(names[2].empty() || names[2].starts_with(".")) << names[2];
  EXPECT_FALSE(fs::exists(home.path() / ".bashrc"));
  EXPECT_EQ(host.close(), 0);
}

}  // namespace
}  // namespace vuo::integration
