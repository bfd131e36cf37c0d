// Printing as a user does: the document asks, GTK's print dialog opens, and
// the user presses Enter on the printer chosen (here GTK's "Print to File",
// which the driver preselects, writing a PDF).
#pragma once

#include <string>

#include "tests/host/integration/host_session.hpp"

namespace vuo::integration {

// Runs `trigger` in the document, answers the print dialog with the Enter
// key, and returns the driver's answer once the PDF is written. The dialog
// opens as after a print into `pdf` (empty: the first print), where a print
// the document names none lands; one it names lands in the same folder under
// that name. The dialog opens on the paper `paper` (a PWG name such as
// "na_letter"), or on GTK's default.
Json printThroughDialog(HostSession& host, const std::string& pdf, const std::string& trigger,
                        const std::string& paper = "");

// The same for a print the test asks for otherwise (a key pressed on the
// print button): `id` is the driver's "print" command, sent without a
// trigger; the dialog is answered once the key has opened it.
Json answerPrintDialog(HostSession& host, int id);

// What pdfinfo and pdftotext read in a PDF.
struct PdfReport {
  int pages = 0;
  double width = 0;  // points, of the first page
  double height = 0;
  std::vector<std::string> pageTexts;  // laid out as printed
};
PdfReport readPdf(const std::string& pdf);

}  // namespace vuo::integration
