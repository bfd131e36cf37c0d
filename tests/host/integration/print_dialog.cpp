/*
 * Prints by sending the driver a command, pressing Return in the windows titled "Print" until the
 * driver answers, and then reading the PDF back through pdfinfo and pdftotext. The id returned by
 * the send ties the later answer to its print command. The reading half needs no session, only the
 * finished file.
 */
#include "tests/host/integration/print_dialog.hpp"

#include <X11/keysym.h>

#include <cstdio>
#include <regex>

#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kDialogTitle[] = "Print";

// The exit status is dropped, so a command that fails or cannot start shows only as missing
// output.
std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    pclose(pipe);
  }
  return output;
}

}  // namespace

Json printThroughDialog(HostSession& host, const std::string& pdf, const std::string& trigger,
                        const std::string& paper) {
  return answerPrintDialog(
      host, host.send({{"cmd", "print"}, {"path", pdf}, {"js", trigger}, {"paper", paper}}));
}

Json answerPrintDialog(HostSession& host, int id) {
  X11Display display;
  // The printer list fills in after the dialog appears; until then Enter
  // does nothing, so it is pressed again while the dialog stays.
  for (int tries = 0; tries < 20; ++tries) {
    // Waiting for the answer also paces the keys: 20 rounds of 1.5 seconds give about 30 seconds
    // of presses, followed by one last wait of 60 seconds.
    if (std::optional<Json> answered = host.answer(id, 1500)) return *answered;
    for (const X11Window& dialog : display.windowsTitled(kDialogTitle)) {
      display.pressKey(dialog.id, XK_Return);
    }
  }
  return host.answer(id, 60000).value_or(Json{{"ok", false}, {"error", "not printed"}});
}

// Whatever the tools do not report keeps its default, so an unreadable PDF comes back with 0 pages
// and no texts.
PdfReport readPdf(const std::string& pdf) {
  PdfReport report;
  const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  std::smatch match;
  if (std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))"))) {
    report.pages = std::stoi(match[1]);
  }
  if (std::regex_search(info, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
    report.width = std::stod(match[1]);
    report.height = std::stod(match[2]);
  }
  const std::string text = commandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  std::size_t start = 0;
  // pdftotext ends each page with a form feed: "A\fB\f" gives the pages "A" and "B", and nothing
  // is added for the empty rest.
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    report.pageTexts.push_back(text.substr(start, end - start));
  }
  return report;
}

}  // namespace vuo::integration
