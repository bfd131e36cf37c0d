/*
 * Checks how typed text, lines of an exchange file and members of a stored record become fields of
 * a Setup, and which notes the result earns. Each test wraps its input with SetupValue::entry,
 * file or member, looks the field up by name and hands both to readSetupValue with a base Setup.
 * That call gives a new Setup, or nullopt where an entry is refused. Notes come by two routes:
 * setupNotes judges a finished Setup as a whole, while entryNoteFor judges the typed text of a
 * list.
 */
#include "engine/setup_reading.hpp"

#include <gtest/gtest.h>

#include "engine/setup_lists.hpp"
#include "engine/setup_notes.hpp"

namespace vuo {
namespace {

// The notes on dates count from this day and not from the clock, so the ten-year limits below fall
// on the same dates whenever the tests run.
constexpr CalendarDay kToday{2026, 3, 1};

vuo::Setup setupOn(const char* startDate) {
  vuo::Setup setup;
  setup.startDate = startDate;
  return setup;
}

// Gives the first note on the field, or "" where it has none, so a table can expect "" for a value
// that passes without a note.
std::string noteOf(const vuo::Setup& setup, std::string_view field) {
  for (const SetupNote& note : setupNotes(setup, kToday)) {
    if (note.field->name == field) return note.text;
  }
  return "";
}

// An implausible value is taken as each source has always taken it (the
// panel and --set coerce a typed number, a file and a stored record take
// what reads), and the same note follows it whichever way it came.
TEST(SetupReading, ImplausibleValuesAreTakenAndNoted) {
  // The two values differ only for "abc" and for an interval of 0. The note is the one the typed
  // value earns: for "abc" it speaks of the entered 0, not of the 7.5 a file keeps.
  const struct {
    const char* field;
    const char* text;
    double entryValue;  // typed into the panel or given to --set
    double fileValue;   // a line of an exchange file
    const char* note;
  } cases[] = {
      {"initialActiveDose", "-5", -5, -5,
       "0 mg or less \u2014 enter the daily amount you take now"},
      {"initialActiveDose", "0", 0, 0, "0 mg or less \u2014 enter the daily amount you take now"},
      // Typed, no number gives 0 (and "Not a number"); a file keeps its default.
      {"initialActiveDose", "abc", 0, 7.5,
       "0 mg or less \u2014 enter the daily amount you take now"},
      {"initialPillWeight", "0", 0, 0, "0 mg or less \u2014 enter what your pills weigh in a day"},
      {"initialLiquidMl", "-1", -1, -1,
       "0 ml or less \u2014 enter the liquid you prepare a day, or hide the liquid columns"},
      {"defaultRate", "0", 0, 0, "A 0% cut never lowers the dose \u2014 enter a cut, such as 5"},
      {"defaultRate", "-5", -5, -5,
       "Below 0, each step raises the dose \u2014 enter a cut above 0, such as 5"},
      {"defaultRate", "100", 100, 100,
       "100% or more ends the plan at once \u2014 enter a smaller cut, such as 5"},
      {"defaultRate", "250", 250, 250,
       "100% or more ends the plan at once \u2014 enter a smaller cut, such as 5"},
      {"defaultRate", "99.9", 99.9, 99.9, ""},
      {"jumpDose", "7.5", 7.5, 7.5,
       "Not below the daily amount, so the plan has no steps \u2014 enter a lower jump dose"},
      {"jumpDose", "9", 9, 9,
       "Not below the daily amount, so the plan has no steps \u2014 enter a lower jump dose"},
      {"jumpDose", "7.49", 7.49, 7.49, ""},
      {"defaultInterval", "400", 400, 400,
       "More than a year between cuts \u2014 check the number of days"},
      {"defaultInterval", "365", 365, 365, ""},
      {"defaultInterval", "0", 1, 0, ""},  // the panel's rule lifts it to 1; a file keeps 0
  };
  for (const auto& c : cases) {
    const SetupFieldRule& field = *setupFieldNamed(c.field);
    // The three sources start from the same base, so a difference between their results comes from
    // the source alone.
    const vuo::Setup base = setupOn("2026-03-01");
    const vuo::Setup entered = *readSetupValue(base, field, SetupValue::entry(c.text));
    const vuo::Setup filed = *readSetupValue(base, field, SetupValue::file(c.text));
    // The stored member is a JSON number made from fileValue, not the text. The value below is
    // given its address, so it has to be alive while the field is read.
    const Json stored(c.fileValue);
    const vuo::Setup kept = *readSetupValue(base, field, SetupValue::member(&stored));
    // The rule's `number` points at the Setup member it fills, so each field in this table must be
    // a numeric one; the list fields further down go through `text`.
    EXPECT_EQ(entered.*field.number, c.entryValue) << c.field << " " << c.text;
    EXPECT_EQ(filed.*field.number, c.fileValue) << c.field << " " << c.text;
    // The Setups are compared whole, not just at the field read.
    EXPECT_EQ(kept, filed) << c.field << " " << c.text;
    EXPECT_EQ(noteOf(entered, c.field), c.note) << c.field << " " << c.text;
  }
}

TEST(SetupReading, NotesOnDatesAndColumnsFollowTheWholeSetup) {
  EXPECT_EQ(noteOf(setupOn("1900-01-01"), "startDate"),
            "More than 10 years from today \u2014 check the year");
  // One day past ten years from kToday. Exactly ten years, forward to 2036-03-01 or back to
  // 2016-03-01, is still accepted without a note.
  EXPECT_EQ(noteOf(setupOn("2036-03-02"), "startDate"),
            "More than 10 years from today \u2014 check the year");
  EXPECT_EQ(noteOf(setupOn("2036-03-01"), "startDate"), "");
  EXPECT_EQ(noteOf(setupOn("2016-03-01"), "startDate"), "");
  EXPECT_EQ(noteOf(setupOn(""), "startDate"), "");  // Generate asks for a date

  // A weight or volume of 0 matters only while its columns show.
  vuo::Setup setup = setupOn("2026-03-01");
  setup.initialPillWeight = 0;
  setup.initialLiquidMl = 0;
  setup.showDryTaper = false;
  setup.useLiquidMethod = false;
  EXPECT_TRUE(setupNotes(setup, kToday).empty());
  // Without a starting amount its own note says what to enter, not the jump dose's.
  setup.initialActiveDose = 0;
  const std::vector<SetupNote> notes = setupNotes(setup, kToday);
  // An assertion that stops the test, because notes[0] must not be read from an empty list.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].field->name, "initialActiveDose");
  EXPECT_TRUE(setupNotes(setupOn("2026-03-01"), kToday).empty());  // the defaults
}

TEST(SetupReading, FlagsDatesAndFormatsByTheirSource) {
  const vuo::Setup base = setupOn("2026-03-01");
  // Covers typed text and file lines only. Members are read directly below, since they take a
  // pointer to a Json value instead of text.
  const auto read = [&](const char* name, const char* text, SetupSource source) {
    const SetupValue value =
        source == SetupSource::Entry ? SetupValue::entry(text) : SetupValue::file(text);
    return readSetupValue(base, *setupFieldNamed(name), value);
  };
  EXPECT_EQ(read("showDryTaper", "True", SetupSource::Entry), std::nullopt);
  // A file is not refused for a flag written with a capital: it reads as false. A file's odd date
  // and date format are likewise kept as written, where the same entries give nullopt.
  EXPECT_FALSE(read("showDryTaper", "True", SetupSource::File)->showDryTaper);
  EXPECT_EQ(read("startDate", "soon", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("startDate", "soon", SetupSource::File)->startDate, "soon");
  EXPECT_EQ(read("dateFormat", "x", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("dateFormat", "x", SetupSource::File)->dateFormat, "x");
  const Json text("7.5");
  EXPECT_EQ(readSetupValue(base, *setupFieldNamed("jumpDose"), SetupValue::member(&text)),
            base);  // a member of another type keeps the value
  // A null member also gives back the base unchanged, not nullopt.
  EXPECT_EQ(readSetupValue(base, *setupFieldNamed("jumpDose"), SetupValue::member(nullptr)), base);
}

// Lists are typed many ways and kept in one written form, which reads back
// as itself; items that do not read are left out and named.
TEST(SetupReading, ListsAreKeptInOneWrittenForm) {
  // Strengths are kept from large to small and times from early to late, each once. A comma may
  // separate or mark a decimal: in "2,0.5" the point shows that it separates, in "2; 0,5" the
  // semicolon does that work and 0,5 is 0.5. A lone "2,5" is taken as 2.5 with a note, and "1,000"
  // is left out because both readings are plausible.
  const struct {
    const char* field;
    const char* entry;
    const char* text;
    const char* note;
  } cases[] = {
      {"tabletStrengthsMg", "2, 0.5", "2, 0.5", ""},
      {"tabletStrengthsMg", "0.5 2 2", "2, 0.5", ""},
      {"tabletStrengthsMg", "2 mg + 0.5 mg", "2, 0.5", ""},
      {"tabletStrengthsMg", "2,0.5", "2, 0.5", ""},
      {"tabletStrengthsMg", "2; 0,5", "2, 0.5", ""},
      {"tabletStrengthsMg", "0,25", "0.25", ""},
      {"tabletStrengthsMg", "2,5", "2.5",
       "2,5 is read as 2.5 mg; for two strengths write them with a space between"},
      {"tabletStrengthsMg", "1,000", "", "1,000 may mean 1000 or 1 mg: left out"},
      {"tabletStrengthsMg", "half, 2, -1", "2",
       "\u2018half\u2019 is not a tablet strength: left out; \u2018-1\u2019 is not a tablet "
       "strength: left out"},
      {"tabletStrengthsMg", "", "", ""},
      {"doseTimes", "08:00, 20:00", "08:00, 20:00", ""},
      {"doseTimes", "20:00 8:00", "08:00, 20:00", ""},
      {"doseTimes", "8 am, 8 PM", "08:00, 20:00", ""},
      {"doseTimes", "12pm 12am 7.30 0815", "00:00, 07:30, 08:15, 12:00", ""},
      {"doseTimes", "25:00; 9; 8:5", "09:00",
       "\u201825:00\u2019 is not a time of day: left out; \u20188:5\u2019 is not a time of day: "
       "left out"},
  };
  for (const auto& c : cases) {
    const SetupFieldRule& field = *setupFieldNamed(c.field);
    const vuo::Setup entered =
        *readSetupValue(setupOn("2026-03-01"), field, SetupValue::entry(c.entry));
    EXPECT_EQ(entered.*field.text, c.text) << c.entry;
    // This note is made from the typed text, because items left out are no longer in the Setup and
    // could not be named from it.
    EXPECT_EQ(entryNoteFor(field, c.entry), c.note) << c.entry;
    // Reading the written form over the entered Setup must change nothing, so saving and loading a
    // list repeatedly cannot alter it.
    const vuo::Setup again = *readSetupValue(entered, field, SetupValue::file(c.text));
    EXPECT_EQ(again, entered) << c.entry;
  }
  EXPECT_EQ(strengthsOf("2, 0.5"), (std::vector<double>{2, 0.5}));
  // Times count in minutes from midnight: 8 × 60 = 480 and 20 × 60 = 1200.
  EXPECT_EQ(minutesOf("08:00, 20:00"), (std::vector<int>{480, 1200}));
}

TEST(SetupReading, TheMethodAndTheTabletSplits) {
  const vuo::Setup base = setupOn("2026-03-01");
  const auto read = [&](const char* name, const char* text, SetupSource source) {
    const SetupValue value =
        source == SetupSource::Entry ? SetupValue::entry(text) : SetupValue::file(text);
    return readSetupValue(base, *setupFieldNamed(name), value);
  };
  EXPECT_EQ(read("cutMethod", "amount", SetupSource::Entry)->cutMethod, "amount");
  // Method names are matched by case when typed, and an unknown one is refused. A file's unknown
  // method falls back to "percent", and its unknown split count to 1.
  EXPECT_EQ(read("cutMethod", "Amount", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("cutMethod", "amount", SetupSource::File)->cutMethod, "amount");
  EXPECT_EQ(read("cutMethod", "halves", SetupSource::File)->cutMethod, "percent");
  EXPECT_EQ(read("tabletSplits", "4", SetupSource::Entry)->tabletSplits, 4);
  EXPECT_EQ(read("tabletSplits", "3", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("tabletSplits", "3", SetupSource::File)->tabletSplits, 1);
  // An empty entry is neither refused nor read as 0 here: the amount comes out as 0.5.
  EXPECT_EQ(read("cutAmountMg", "", SetupSource::Entry)->cutAmountMg, 0.5);

  // Each method's own cut is noted, the other's not.
  vuo::Setup amount = base;
  amount.cutMethod = kAmountMethod;
  // Both cuts are 0, yet only the amount may be noted, since the percentage plays no part in this
  // method.
  amount.defaultRate = 0;
  amount.cutAmountMg = 0;
  EXPECT_EQ(noteOf(amount, "defaultRate"), "");
  EXPECT_EQ(noteOf(amount, "cutAmountMg"),
            "A cut of 0 mg never lowers the dose \u2014 enter a cut, such as 0.5");
  // Equal to the default daily amount, so one full cut would take all of it.
  amount.cutAmountMg = 7.5;
  EXPECT_EQ(noteOf(amount, "cutAmountMg"),
            "Not below the daily amount, so the plan ends at its first step \u2014 enter a "
            "smaller cut");
  amount.dailySteps = true;  // 7.5 mg over 14 days is 0.54 mg a day
  EXPECT_EQ(noteOf(amount, "cutAmountMg"), "");
  vuo::Setup percent = base;
  percent.cutAmountMg = -1;
  EXPECT_EQ(noteOf(percent, "cutAmountMg"), "");

  vuo::Setup times = base;
  times.doseTimes = "08:00";
  EXPECT_EQ(noteOf(times, "doseTimes"),
            "1 time for 2 doses a day \u2014 give one time for each dose");
  times.doseTimes = "08:00, 20:00";
  EXPECT_EQ(noteOf(times, "doseTimes"), "");
}

}  // namespace
}  // namespace vuo
