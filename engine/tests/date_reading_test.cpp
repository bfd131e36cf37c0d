/*
 * Checks how typed text becomes a day, given the chosen display format and the browser-style
 * language tag. Both matter only when the text leaves the order of day and month open. The last
 * test closes the loop with notADateNote, feeding the forms it suggests back into
 * parseDateFlexible.
 */
#include "engine/date_reading.hpp"

#include <gtest/gtest.h>

#include "test_printers.hpp"

namespace vuo {
namespace {

struct Case {
  const char* text;
  const char* format;
  const char* language;
  MaybeDay expected;
};

TEST(ParseDateFlexible, ReadsEveryAcceptedForm) {
  const CalendarDay march1{2026, 3, 1};
  // For 03/04/2026 a numeric format key settles the order; with "ordinal" the language does, month
  // first for en-US in either case and day first for en-GB and de-DE. Under "ordinal" a part above
  // 12 can only be the day, so 02/13/2026 is 13 February even in en-GB. Numeric forms carry over:
  // 2026-02-30 becomes 2 March.
  const Case cases[] = {
      {"13/02/2026", "ordinal", "en-GB", CalendarDay{2026, 2, 13}},
      {"02/13/2026", "ordinal", "en-GB", CalendarDay{2026, 2, 13}},
      {"03/04/2026", "ordinal", "en-GB", CalendarDay{2026, 4, 3}},
      {"03/04/2026", "ordinal", "en-US", CalendarDay{2026, 3, 4}},
      {"03/04/2026", "ordinal", "EN-us", CalendarDay{2026, 3, 4}},
      {"03/04/2026", "ordinal", "de-DE", CalendarDay{2026, 4, 3}},
      {"03/04/2026", "mm/dd/yyyy", "en-GB", CalendarDay{2026, 3, 4}},
      {"03/04/2026", "dd/mm/yyyy", "en-US", CalendarDay{2026, 4, 3}},
      {"13/14/2026", "ordinal", "en-GB", CalendarDay{2027, 2, 13}},  // both over 12: day first
      {"03-04/2026", "ordinal", "en-GB", CalendarDay{2026, 4, 3}},
      {"3/4/2026", "ordinal", "en-GB", CalendarDay{2026, 4, 3}},
      {"1st Mar 2026", "ordinal", "en-GB", march1},
      {"1ST MAR 2026", "ordinal", "en-GB", march1},
      {"2th Mar 2026", "ordinal", "en-GB", CalendarDay{2026, 3, 2}},
      {"1st March 2026", "ordinal", "en-GB", march1},
      {"Mar 1, 2026", "ordinal", "en-GB", march1},
      {"march 1 2026", "ordinal", "en-GB", march1},
      {"1 Mar 2026", "long-eu", "en-GB", march1},
      {"  2026-03-01\t", "ordinal", "en-GB", march1},
      {"2026-02-30", "ordinal", "en-GB", CalendarDay{2026, 3, 2}},
      {"2026-13-01", "ordinal", "en-GB", CalendarDay{2027, 1, 1}},
      {"2026-03-00", "ordinal", "en-GB", CalendarDay{2026, 2, 28}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseDateFlexible(c.text, c.format, c.language), c.expected)
        << c.text << " / " << c.format << " / " << c.language;
  }
}

TEST(ParseDateFlexible, TextsThatAreNoDate) {
  // Forms with a month name are stricter than numeric ones: 31 Feb gives no day instead of
  // carrying over. The name must be the three-letter or the full one, so "Marc" and "Sept" fail,
  // and a suffix such as "1st" is accepted only when the day comes first.
  for (const char* text :
       {"", "   ", "hello", "2026-3-1", "1/2/26", "31 Feb 2026", "1st Mar", "Mar 1st, 2026",
        "1 Marc 2026", "0 Mar 2026", "1st  Mar 2026x", "2026-03-01T10:00", "Sept 1, 2026"}) {
    EXPECT_EQ(parseDateFlexible(text, "ordinal", "en-GB"), std::nullopt) << text;
  }
}

// The note shows forms the reader takes back: what it suggests must read as the example day.
TEST(NotADateNote, SuggestsFormsThatReadBack) {
  // Day 4 and month 1 are both at most 12, so a suggestion read in the wrong order would give 1
  // April and fail the test.
  const CalendarDay day{2027, 1, 4};
  EXPECT_EQ(notADateNote(day, "ordinal"), "Not a date: type it like 4th Jan 2027 or 2027-01-04");
  for (const DateFormat& format : DATE_FORMATS) {
    const std::string note = notADateNote(day, format.key);
    // Cuts out the text between "like " (five characters) and " or ", which is the example in the
    // chosen format.
    const std::string shown =
        note.substr(note.find("like ") + 5, note.find(" or ") - note.find("like ") - 5);
    // With en-US the language alone would read month first, so the dd/mm/yyyy suggestion reads
    // back only if the format key outranks it.
    EXPECT_EQ(parseDateFlexible(shown, format.key, "en-US"), day) << note;
    // The note ends with the ISO form, which is ten characters long.
    EXPECT_EQ(parseDateFlexible(note.substr(note.size() - 10), format.key, "en-US"), day) << note;
  }
}

}  // namespace
}  // namespace vuo
