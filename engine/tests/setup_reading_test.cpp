#include "engine/setup_reading.hpp"

#include <gtest/gtest.h>

#include "engine/setup_notes.hpp"

namespace vuo {
namespace {

constexpr CalendarDay kToday{2026, 3, 1};

vuo::Setup setupOn(const char* startDate) {
  vuo::Setup setup;
  setup.startDate = startDate;
  return setup;
}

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
    const vuo::Setup base = setupOn("2026-03-01");
    const vuo::Setup entered = *readSetupValue(base, field, SetupValue::entry(c.text));
    const vuo::Setup filed = *readSetupValue(base, field, SetupValue::file(c.text));
    const Json stored(c.fileValue);
    const vuo::Setup kept = *readSetupValue(base, field, SetupValue::member(&stored));
    EXPECT_EQ(entered.*field.number, c.entryValue) << c.field << " " << c.text;
    EXPECT_EQ(filed.*field.number, c.fileValue) << c.field << " " << c.text;
    EXPECT_EQ(kept, filed) << c.field << " " << c.text;
    EXPECT_EQ(noteOf(entered, c.field), c.note) << c.field << " " << c.text;
  }
}

TEST(SetupReading, NotesOnDatesAndColumnsFollowTheWholeSetup) {
  EXPECT_EQ(noteOf(setupOn("1900-01-01"), "startDate"),
            "More than 10 years from today \u2014 check the year");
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
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].field->name, "initialActiveDose");
  EXPECT_TRUE(setupNotes(setupOn("2026-03-01"), kToday).empty());  // the defaults
}

TEST(SetupReading, FlagsDatesAndFormatsByTheirSource) {
  const vuo::Setup base = setupOn("2026-03-01");
  const auto read = [&](const char* name, const char* text, SetupSource source) {
    const SetupValue value =
        source == SetupSource::Entry ? SetupValue::entry(text) : SetupValue::file(text);
    return readSetupValue(base, *setupFieldNamed(name), value);
  };
  EXPECT_EQ(read("showDryTaper", "True", SetupSource::Entry), std::nullopt);
  EXPECT_FALSE(read("showDryTaper", "True", SetupSource::File)->showDryTaper);
  EXPECT_EQ(read("startDate", "soon", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("startDate", "soon", SetupSource::File)->startDate, "soon");
  EXPECT_EQ(read("dateFormat", "x", SetupSource::Entry), std::nullopt);
  EXPECT_EQ(read("dateFormat", "x", SetupSource::File)->dateFormat, "x");
  const Json text("7.5");
  EXPECT_EQ(readSetupValue(base, *setupFieldNamed("jumpDose"), SetupValue::member(&text)),
            base);  // a member of another type keeps the value
  EXPECT_EQ(readSetupValue(base, *setupFieldNamed("jumpDose"), SetupValue::member(nullptr)), base);
}

}  // namespace
}  // namespace vuo
