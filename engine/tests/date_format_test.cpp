/*
 * Checks how a day is written for display, for input fields and in the long form of the start
 * date. Most cases start from a CalendarDay and a format key, but formatDateLongOrdinal takes
 * text, so it also has to cope with text that is no date. A missing day gives empty text
 * throughout.
 */
#include "engine/date_format.hpp"

#include <gtest/gtest.h>

#include "test_printers.hpp"

namespace vuo {
namespace {

TEST(DateFormat, EveryKeyShowsTheSameDay) {
  const CalendarDay day{2026, 3, 1};
  EXPECT_EQ(formatDateDisplay(day, "ordinal"), "1st Mar 2026");
  EXPECT_EQ(formatDateDisplay(day, "dd/mm/yyyy"), "01/03/2026");
  EXPECT_EQ(formatDateDisplay(day, "mm/dd/yyyy"), "03/01/2026");
  EXPECT_EQ(formatDateDisplay(day, "yyyy-mm-dd"), "2026-03-01");
  EXPECT_EQ(formatDateDisplay(day, "long-us"), "Mar 1, 2026");
  EXPECT_EQ(formatDateDisplay(day, "long-eu"), "1 Mar 2026");
  // An unknown key falls back to the ordinal form, the same result as leaving the key out.
  EXPECT_EQ(formatDateDisplay(day, "no-such-key"), "1st Mar 2026");
  EXPECT_EQ(formatDateDisplay(day), "1st Mar 2026");
  EXPECT_EQ(formatDateDisplay(std::nullopt, "ordinal"), "");
  EXPECT_EQ(formatDateDisplay(CalendarDay{2026, 12, 22}, "long-eu"), "22 Dec 2026");
}

TEST(DateFormat, FormatsAreListedInTheirOrder) {
  // These labels pair with DATE_FORMATS by index and the loop runs to the size of DATE_FORMATS, so
  // a format added there needs its label here at the same position.
  const char* labels[] = {"1st Mar 2026", "DD/MM/YYYY",  "MM/DD/YYYY",
                          "YYYY-MM-DD",   "Mar 1, 2026", "1 Mar 2026"};
  for (std::size_t i = 0; i < DATE_FORMATS.size(); ++i) {
    EXPECT_EQ(DATE_FORMATS[i].label, labels[i]);
  }
  EXPECT_TRUE(isDateFormatKey("long-us"));
  EXPECT_FALSE(isDateFormatKey("LONG-US"));
}

TEST(DateFormat, OrdinalSuffixes) {
  // 11, 12 and 13 take "th" although they end in 1, 2 and 3; from 21 on the last digit decides
  // again.
  const std::pair<int, const char*> cases[] = {
      {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"},
      {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {30, "th"}, {31, "st"}};
  for (const auto& [n, suffix] : cases) EXPECT_EQ(getOrdinalSuffix(n), suffix) << n;
}

TEST(DateFormat, DayNamesAndInputText) {
  EXPECT_EQ(getDayName(CalendarDay{2026, 3, 1}), "Sun");
  EXPECT_EQ(getDayName(CalendarDay{2026, 2, 28}), "Sat");
  EXPECT_EQ(getDayName(std::nullopt), "");
  EXPECT_EQ(formatDateForInput(CalendarDay{2026, 3, 1}), "2026-03-01");
  EXPECT_EQ(formatDateForInput(std::nullopt), "");
}

TEST(DateFormat, LongOrdinalOfTheStartDate) {
  EXPECT_EQ(formatDateLongOrdinal("2026-03-01"), "1st March 2026");
  EXPECT_EQ(formatDateLongOrdinal("2026-03-22"), "22nd March 2026");
  // The day is not checked against the length of its month, so 31 February keeps its number
  // instead of carrying into March.
  EXPECT_EQ(formatDateLongOrdinal("2026-02-31"), "31st February 2026");
  EXPECT_EQ(formatDateLongOrdinal(" 2026-12-13 "), "13th December 2026");
  // The year is written as a number, which drops its leading zeros.
  EXPECT_EQ(formatDateLongOrdinal("0026-01-02"), "2nd January 26");
  // Text that cannot be read, here because there is no month 13, comes back unchanged.
  EXPECT_EQ(formatDateLongOrdinal("2026-13-01"), "2026-13-01");
  EXPECT_EQ(formatDateLongOrdinal("1 March"), "1 March");
  EXPECT_EQ(formatDateLongOrdinal(""), "");
}

}  // namespace
}  // namespace vuo
