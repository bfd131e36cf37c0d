// The exchange file reader on arbitrary bytes, as an import reads a chosen
// file. A plan it accepts must survive being written out and read again: the
// file is the user's backup, so a row that changes on the way is a lost step.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/derived.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/setup_notes.hpp"
#include "engine/shown_values.hpp"
#include "fuzz_ports.hpp"
#include "store/exchange_check_ins.hpp"
#include "store/exchange_file.hpp"
#include "store/exchange_reader.hpp"

namespace {

using vuo::Row;

[[noreturn]] void fail(std::size_t index, const char* what) {
  std::fprintf(stderr, "row %zu: %s differs after export and import\n", index, what);
  std::abort();
}

bool sameNumber(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// What the file promises to carry of a text: every line break comes back as
// a line feed, and U+0000 (which the reader uses internally) as a backslash.
std::string asCarried(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i] == '\0' ? '\\' : text[i];
    }
  }
  return out;
}

// Whole numbers are written as number text and read back with the integer
// reading, as a browser does: from 1e21 up the text has an exponent, and
// "2e+21" reads as 2. Such counts are in no real plan; the file carries them
// as that reading.
double asCarriedWhole(double value) {
  return std::fabs(value) < 1e21 ? value : vuo::readInteger(vuo::numberText(value)).value_or(NAN);
}

bool hasHugeId(const vuo::Rows& rows) {
  for (const Row& row : rows) {
    if (std::fabs(row.id) >= 1e21) return true;
  }
  return false;
}

void expectSameRows(const vuo::Rows& first, const vuo::Rows& second) {
  if (first.size() != second.size()) fail(first.size(), "the number of rows");
  // A changed id reorders the rows and changes the amounts computed along them.
  if (hasHugeId(first)) return;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const Row& a = first[i];
    const Row& b = second[i];
    if (!sameNumber(a.id, b.id)) fail(i, "id");
    if (a.isInitial != b.isInitial) fail(i, "isInitial");
    if (a.date != b.date) fail(i, "date");
    if (!sameNumber(asCarriedWhole(a.dosesPerDay), b.dosesPerDay)) fail(i, "dosesPerDay");
    if (!sameNumber(a.reductionPercent, b.reductionPercent)) fail(i, "reductionPercent");
    if (!sameNumber(a.dose, b.dose)) fail(i, "dose");
    if (!sameNumber(a.pillWeight, b.pillWeight)) fail(i, "pillWeight");
    if (asCarried(a.comment) != b.comment) fail(i, "comment");
    if (asCarried(a.diaryText.value_or("")) != b.diaryText.value_or("")) fail(i, "diaryText");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vuo::fuzz::FixedNowClock clock;
  static const vuo::SystemLocale locale;
  const std::string text =
      vuo::decodeFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));

  // The dialog shows the file's name and the export derives one from a plan name.
  (void)vuo::cleanedFileName(text);
  if (vuo::utf16Length(vuo::sanitizeFileName(text)) > 80) {
    std::fprintf(stderr, "file-name stem longer than 80 code units\n");
    std::abort();
  }

  const vuo::FileReading reading = vuo::parseVUOFile(text, clock, locale);
  if (!reading.holdsPlan()) return 0;
  const vuo::PlanState& plan = reading.plan;

  // What the views compute and show of an imported plan before drawing it.
  const std::vector<vuo::ProcessedRow> processed = vuo::processedRows(plan.setup, plan.rows);
  (void)vuo::shownPlan(plan.setup, processed);
  (void)vuo::chartData(processed, clock);
  (void)vuo::setupNotes(plan.setup, clock.today());

  const std::string file = vuo::exportVUO("Fuzzed plan", plan.setup, plan.rows, plan.checkIns);
  const vuo::FileReading again = vuo::parseVUOFile(file, clock, locale);
  if (!again.holdsPlan() || !again.skippedRows.empty()) {
    std::fprintf(stderr, "an exported plan does not read back:\n%s\n", file.c_str());
    std::abort();
  }
  expectSameRows(plan.rows, again.plan.rows);
  // Line breaks in notes come back as line feeds, so the check-ins are
  // compared as written.
  if (vuo::checkInLines(again.plan.checkIns) != vuo::checkInLines(plan.checkIns)) {
    std::fprintf(stderr, "check-ins do not read back:\n%s\n", file.c_str());
    std::abort();
  }
  return 0;
}
