/*
 * Cleans, shortens and marks up text by decoding UTF-8 one character at a time and copying the
 * source bytes of what it keeps. isControl and isBidiControl decide both what cleanEnteredText
 * drops and what forTerminal replaces, so a change to either affects both. Lengths are counted in
 * UTF-16 units, with the limits taken from mostUnits.
 */
#include "entered_text.hpp"

#include <algorithm>

#include "js_text.hpp"

namespace vuo {
namespace {

bool isBidiControl(char32_t c) {
  return c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// C0 and C1 controls and DEL, tab and line feed among them.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isOneLine(TextKind kind) {
  return kind == TextKind::PlanName || kind == TextKind::SymptomName;
}

}  // namespace

std::size_t mostUnits(TextKind kind) {
  switch (kind) {
    case TextKind::PlanName:
      return 200;
    case TextKind::SymptomName:
      return 40;
    case TextKind::Comment:
    case TextKind::Note:
    case TextKind::Questions:
      return 2000;
    case TextKind::DiaryText:
      return 20000;
  }
  return 0;
}

std::string_view kindWords(TextKind kind) {
  switch (kind) {
    case TextKind::PlanName:
      return "the plan's name";
    case TextKind::SymptomName:
      return "a symptom's name";
    case TextKind::Comment:
      return "the comment";
    case TextKind::DiaryText:
      return "the diary text";
    case TextKind::Note:
      return "the check-in's note";
    case TextKind::Questions:
      return "the questions";
  }
  return "";
}

EnteredText cleanEnteredText(std::string_view text, TextKind kind) {
  // A character takes at most 3 bytes per UTF-16 code unit: past that many
  // bytes the text is cut, and the rest of a text of megabytes is not read.
  const std::size_t enough = 3 * mostUnits(kind) + 1;
  std::string out;
  out.reserve(std::min(text.size(), enough));
  // The one byte extra makes a cut detectable: for a limit of 40, 121 bytes hold at least 41
  // units, so a loop that stops early leaves more than the limit.
  for (std::size_t pos = 0; pos < text.size() && out.size() < enough;) {
    const std::size_t start = pos;
    char32_t c = decodeUtf8(text, pos);
    if (c == '\r') {
      if (pos < text.size() && text[pos] == '\n') ++pos;
      c = '\n';
    }
    // Tested before isControl, which counts tab and line feed as controls and would drop them.
    if ((c == '\n' || c == '\t') && isOneLine(kind)) {
      out.push_back(' ');
    } else if (c == '\n' || c == '\t') {
      out.push_back(static_cast<char>(c));
    } else if (!isControl(c) && !isBidiControl(c)) {
      out.append(text.substr(start, pos - start));
    }
  }
  const std::string_view kept = utf16Prefix(out, mostUnits(kind));
  // kept is a prefix of out, so equal sizes mean nothing was cut. Characters dropped above do not
  // count as a cut.
  if (kept.size() == out.size()) return {std::move(out), false};
  return {std::string(kept), true};
}

std::string shownInCell(std::string_view text, std::size_t units) {
  const std::string_view kept = utf16Prefix(text, units);
  if (kept.size() == text.size()) return std::string(text);
  // The ellipsis comes on top of the units kept.
  return std::string(kept) + "\u2026";
}

std::string forTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(text, pos);
    // Only the line feed is let through. A carriage return becomes a mark, not a line break as in
    // cleanEnteredText.
    if (c == '\n' || !(isControl(c) || isBidiControl(c))) {
      out.append(text.substr(start, pos - start));
    } else if (c == 0x1B) {
      out += "\u241B";
    } else if (c == 0x7F) {
      out += "\u2421";
    } else {
      out += "\uFFFD";
    }
  }
  return out;
}

}  // namespace vuo
