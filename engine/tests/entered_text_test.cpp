/*
 * Checks the three ways typed text is made fit to keep or show. cleanEnteredText drops control
 * characters and cuts at a length set by the TextKind, shownInCell shortens for a table cell, and
 * forTerminal puts visible marks in place of controls. The string from everyControl goes through
 * both the cleaner and forTerminal, so the expected texts depend on the order in which it is
 * built.
 */
#include "engine/entered_text.hpp"

#include <gtest/gtest.h>

#include "engine/js_text.hpp"

namespace vuo {
namespace {

// Every control character, DEL, every C1 character and every bidirectional
// control, as UTF-8.
std::string everyControl() {
  std::string text;
  // Starts at 0, so the string holds a NUL byte. It has to stay a std::string, since a C string
  // would end there.
  for (char32_t c = 0; c < 0x20; ++c) appendUtf8(text, c);
  for (char32_t c = 0x7F; c <= 0x9F; ++c) appendUtf8(text, c);
  for (char32_t c :
       {0x061CU, 0x202AU, 0x202BU, 0x202CU, 0x202DU, 0x202EU, 0x2066U, 0x2067U, 0x2068U, 0x2069U}) {
    appendUtf8(text, c);
  }
  return text;
}

// "a", the text, "b": built by appending (gcc 12 warns falsely on "a" + text).
std::string between(const std::string& text) {
  std::string out = "a";
  out.append(text);
  out.push_back('b');
  return out;
}

TEST(CleanEnteredText, RemovesWhatNoPersonWritesAndKeepsTheLines) {
  const struct {
    const char* name;
    // In everyControl the tab, line feed and carriage return come in that order, with other
    // controls between the last two. They are therefore three separate breaks: a tab and two line
    // feeds in a comment, three spaces in a name. A carriage return directly followed by a line
    // feed counts as one.
    std::string text;
    TextKind kind;
    std::string clean;
  } cases[] = {
      // Tab and line feed stay, a carriage return is a line feed.
      {"controls in a comment", between(everyControl()), TextKind::Comment, "a\t\n\nb"},
      {"controls in a name", between(everyControl()), TextKind::PlanName, "a   b"},
      {"a reversed amount", "took \u202egm 5.0\u202c today", TextKind::Note, "took gm 5.0 today"},
      {"line breaks become line feeds", "one\r\ntwo\rthree\nfour", TextKind::DiaryText,
       "one\ntwo\nthree\nfour"},
      {"a name stays one line", "Spring\r\ntaper\tweek 1", TextKind::PlanName,
       "Spring taper week 1"},
      {"marks of direction stay", "\u05e9\u05dc\u05d5\u05dd\u200f 5 mg\u200e", TextKind::Comment,
       "\u05e9\u05dc\u05d5\u05dd\u200f 5 mg\u200e"},
      {"letters and emoji stay", "Gr\u00fc\u00dfe \U0001F4DD", TextKind::SymptomName,
       "Gr\u00fc\u00dfe \U0001F4DD"},
  };
  for (const auto& c : cases) {
    const EnteredText cleaned = cleanEnteredText(c.text, c.kind);
    EXPECT_EQ(cleaned.text, c.clean) << c.name;
    // Dropping controls is not cutting: the flag reports only text lost to the length limit.
    EXPECT_FALSE(cleaned.cut) << c.name;
  }
}

TEST(CleanEnteredText, CutsEachKindAtItsLengthNeverInsideACharacter) {
  const struct {
    TextKind kind;
    // Limits are in UTF-16 code units, not bytes. The ASCII letters used below are one of each, so
    // the string sizes match.
    std::size_t units;
  } kinds[] = {{TextKind::PlanName, 200},   {TextKind::SymptomName, 40},
               {TextKind::Comment, 2000},   {TextKind::Note, 2000},
               {TextKind::Questions, 2000}, {TextKind::DiaryText, 20000}};
  for (const auto& k : kinds) {
    EXPECT_EQ(mostUnits(k.kind), k.units);
    const std::string whole(k.units, 'x');
    EXPECT_FALSE(cleanEnteredText(whole, k.kind).cut);
    std::string longer = whole;
    longer.push_back('y');
    const EnteredText over = cleanEnteredText(longer, k.kind);
    EXPECT_TRUE(over.cut);
    EXPECT_EQ(over.text, whole);
    // A character of two code units that would end past the limit is left out whole.
    std::string withPair(k.units - 1, 'x');
    // The emoji takes two units, so the text is one over the limit. For a symptom name that is 39
    // + 2 = 41 against 40, and 39 units remain rather than half a character.
    withPair.append("\U0001F4DD");
    const EnteredText pair = cleanEnteredText(withPair, k.kind);
    EXPECT_TRUE(pair.cut);
    EXPECT_EQ(pair.text, std::string(k.units - 1, 'x'));
    // Removed characters do not count.
    std::string withControls = whole;
    // These two put the raw text over the limit, so the flag stays false only if removal comes
    // before measuring.
    withControls.append("\u202e\x1b");
    EXPECT_FALSE(cleanEnteredText(withControls, k.kind).cut);
  }
  // A one-word comment of 19 MB: its first 2000 characters.
  const EnteredText huge = cleanEnteredText(std::string(19'000'000, 'w'), TextKind::Comment);
  EXPECT_TRUE(huge.cut);
  EXPECT_EQ(huge.text.size(), 2000u);
}

TEST(ShownInCell, ALongTextEndsInAnEllipsis) {
  EXPECT_EQ(shownInCell("short", 10), "short");
  EXPECT_EQ(shownInCell(std::string(10, 'x'), 10), std::string(10, 'x'));
  std::string cut(10, 'x');
  cut.append("\u2026");
  // The ellipsis comes on top of the limit: 11 letters at a limit of 10 show as 10 letters and the
  // mark.
  EXPECT_EQ(shownInCell(std::string(11, 'x'), 10), cut);
  EXPECT_EQ(shownInCell("abc\U0001F4DD", 4), "abc\u2026");
}

TEST(ForTerminal, EveryControlIsAVisibleMark) {
  const std::string shown = forTerminal(between(everyControl()));
  std::string expected = "a";
  for (char32_t c = 0; c < 0x20; ++c) {
    // Follows the order of everyControl. Only the line feed passes unchanged; even the tab, which
    // a comment keeps, becomes a replacement mark. Escape and DEL have symbols of their own.
    expected += c == '\n' ? "\n" : c == 0x1B ? "\u241B" : "\uFFFD";
  }
  expected += "\u2421";
  for (int i = 0; i < 32 + 10; ++i) expected += "\uFFFD";
  expected.push_back('b');
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(forTerminal("Step 1: 5.0 %\n\u00e9\u200f"), "Step 1: 5.0 %\n\u00e9\u200f");
}

}  // namespace
}  // namespace vuo
