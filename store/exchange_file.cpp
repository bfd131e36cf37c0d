/*
 * Writes a plan out as exchange-file text and builds the names exported files go by. exportVUO
 * puts down the title and format lines, the plan name, one line per Setup field, the column line,
 * the rows, the check-in lines and the end line, in that order. Names and Setup texts are
 * flattened to one line and guarded, while comments and diary texts go through csvEscape, which
 * keeps their line breaks as escapes. The file-name functions stand apart from this and take the
 * moment and clock from the caller.
 */
#include "exchange_file.hpp"

#include <cstdio>

#include "engine/date_format.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/setup_fields.hpp"
#include "exchange_check_ins.hpp"
#include "spreadsheet_cell.hpp"

namespace vuo {
namespace {

// Names and Setup texts are written unquoted: a line break in one would
// start a line of its own, which the reader would take as Setup or row data.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

std::string replaceAll(std::string_view text, char from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == from) {
      out.append(to);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string encodeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\n";
      // CR LF is one break: without this skip the line feed would be written as a second one.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

constexpr std::string_view kGuardMark = "\\'";

std::string spreadsheetGuard(std::string_view cell) {
  // A cell that already begins with the mark gets another, so that taking exactly one off gives
  // the cell back. Encoded text never begins with the mark, since its backslashes are doubled;
  // names and Setup texts are not encoded and can.
  if (!readsAsFormula(cell) && !cell.starts_with(kGuardMark)) return std::string(cell);
  return std::string(kGuardMark) + std::string(cell);
}

std::string_view withoutSpreadsheetGuard(std::string_view cell) {
  return cell.starts_with(kGuardMark) ? cell.substr(kGuardMark.size()) : cell;
}

std::string csvEscape(std::string_view text) {
  std::string quoted = "\"";
  // The order matters: the guard goes on after encoding, or its own backslash would be doubled.
  // The comment =1+1 is written as "\'=1+1".
  quoted += replaceAll(spreadsheetGuard(encodeText(text)), '"', "\"\"");
  quoted += '"';
  return quoted;
}

std::string exportVUO(std::string_view name, const Setup& s, const Rows& rows,
                      const CheckIns& checkIns) {
  std::string out;
  out += std::string(kExchangeTitleLine) + "\n";
  out += std::string(kExchangeFormatLine) + "\n";
  // The guard comes last, so it judges the text as it will stand in the file.
  out += "# ScheduleName," + spreadsheetGuard(replaceAll(oneLine(name), ',', " ")) + "\n";
  out += "# Setup\n";
  for (const SetupFieldRule* field : setupFieldsInExchangeOrder()) {
    out += std::string(field->name) + ",";
    if (field->isNumber()) {
      out += numberText(s.*field->number);
    } else if (field->flag != nullptr) {
      out += s.*field->flag ? "true" : "false";
    } else {
      out += spreadsheetGuard(oneLine(s.*field->text));
    }
    out += "\n";
  }
  out += "# ROWS\n";
  out += "id,date,dosesPerDay,reductionPercent,comment,diaryText";
  // The line feed goes before each row, since the column line has none and checkInLines begins
  // with its own.
  for (const Row& row : rows) {
    out += '\n';
    out += numberText(row.id) + "," + formatDateForInput(row.date) + "," +
           numberText(row.dosesPerDay) + "," + numberText(row.reductionPercent) + "," +
           csvEscape(row.comment) + "," + csvEscape(row.diaryText.value_or(""));
  }
  return out + checkInLines(checkIns) + "\n" + std::string(kExchangeEndLine);
}

std::string sanitizeFileName(std::string_view name) {
  std::string stem(trimJs(name));
  for (char& c : stem) {
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
  stem = std::string(utf16Prefix(collapseWhiteSpace(stem), 80));
  // A name of nothing but white space ends here too, as "VUO".
  return stem.empty() ? "VUO" : stem;
}

std::string formatDateForFileName(double moment, const Clock& clock) {
  const LocalDateTime t = clock.localTime(moment);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d_%02d%02d", t.date.year, t.date.month, t.date.day,
                t.hour, t.minute);
  return buf;
}

std::string exportFileName(std::string_view name, double moment, const Clock& clock,
                           std::string_view extension) {
  return sanitizeFileName(name.empty() ? "VUO" : name) + "_" +
         formatDateForFileName(moment, clock) + std::string(extension);
}

}  // namespace vuo
