// The texts a person gives a plan (names, comments, diary texts, check-in
// notes, symptom names), wherever they come in: typed, pasted, or read from a
// file someone sent. Control characters could move the cursor of a terminal
// or hide text, bidirectional controls show "took 0.5 mg" for a text that
// holds "5.0", and a text of millions of characters freezes every view that
// lays it out; none of them is anything a person means to write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuo {

// Questions: those the user brings to the prescriber, printed with the
// visit pack and kept nowhere.
enum class TextKind { PlanName, SymptomName, Comment, DiaryText, Note, Questions };

// The most UTF-16 code units each kind keeps: a name of a line, a symptom of
// a word or a few, a comment, a note or the questions of a long paragraph
// (what the visit pack's page has room for), a diary text of some pages.
std::size_t mostUnits(TextKind kind);
// "the comment", "the diary text", … as a note names it.
std::string_view kindWords(TextKind kind);

struct EnteredText {
  std::string text;
  bool cut = false;  // it was longer than mostUnits(kind)
};

// Without control characters (C0 but tab and line feed, DEL, C1) and
// bidirectional embeddings, overrides and isolates (U+061C, U+202A to
// U+202E, U+2066 to U+2069; the marks U+200E and U+200F stay); a line break
// (CR LF or CR) is a line feed, and in a name each tab or line feed a space;
// then cut to mostUnits(kind), never inside a character.
EnteredText cleanEnteredText(std::string_view text, TextKind kind);

// A text as a table cell shows it: at most `units` code units, the rest
// given as "…".
std::string shownInCell(std::string_view text, std::size_t units);
inline constexpr std::size_t kCellUnits = 300;

// A text for a terminal: every character that cleanEnteredText removes,
// and a tab, shown as a visible mark (␛ for ESC, ␡ for DEL, � for the
// others); line feeds stay.
std::string forTerminal(std::string_view text);

}  // namespace vuo
