#include "store/exchange_file.hpp"

#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/exchange_reader.hpp"

namespace vuo {
namespace {

class FixedLocale : public Locale {
 public:
  explicit FixedLocale(std::string tag) : tag_(std::move(tag)) {}
  std::string languageTag() const override { return tag_; }

 private:
  std::string tag_;
};

const FixedLocale kBritish("en-GB");

vuo::Setup setupStarting(const char* date) {
  vuo::Setup setup;
  setup.startDate = date;
  return setup;
}

TEST(ExportVUO, WritesTheFileLineByLine) {
  vuo::Setup setup = setupStarting("2026-03-01");
  setup.jumpDose = 1e-7;
  setup.liquidResolutionMl = 0.05;
  Rows rows = *generateRows(setupStarting("2026-03-01"));
  rows.resize(2);
  rows[1].comment = "a,\"b\"\\c\r\nd";
  rows[1].diaryText = "line 1\nline 2";
  EXPECT_EQ(exportVUO("My, plan", setup, rows),
            "# Vuoplan (VUO) Export\n"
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
            "# ROWS\n"
            "id,date,dosesPerDay,reductionPercent,comment,diaryText\n"
            "0,2026-02-28,2,0,\"Initial Amount\",\"\"\n"
            "1,2026-03-01,2,5,\"a,\"\"b\"\"\\\\c\\nd\",\"line 1\\nline 2\"");
  // A plan without rows is the 19 lines of its header.
  const std::string empty = exportVUO("", setup, {});
  EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 18);
  EXPECT_NE(empty.find("# ScheduleName,\n"), std::string::npos);
  // A line break in a name cannot start a line of its own.
  EXPECT_NE(exportVUO("a\ninitialActiveDose,99", setup, {})
                .find("# ScheduleName,a initialActiveDose 99\n"),
            std::string::npos);
}

TEST(ExportFileName, CleansTheNameAndStampsTheTime) {
  testing::FixedClock clock;
  const double moment = testing::localMoment(clock, {2026, 3, 1}, 9, 5);
  EXPECT_EQ(exportFileName("My plan: week 1", moment, clock, ".vuo"),
            "My plan_ week 1_2026-03-01_0905.vuo");
  EXPECT_EQ(exportFileName("", moment, clock, ".vuo"), "VUO_2026-03-01_0905.vuo");
  EXPECT_EQ(sanitizeFileName(" a/b\\c*?\"<>|d \t  e "), "a_b_c______d e");
  EXPECT_EQ(sanitizeFileName("   "), "VUO");
  EXPECT_EQ(sanitizeFileName(std::string(100, 'x')), std::string(80, 'x'));
  EXPECT_EQ(formatDateForFileName(testing::localMoment(clock, {2026, 12, 31}, 23, 59), clock),
            "2026-12-31_2359");
}

TEST(ParseCsvLine, FieldRules) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(parseCsvLine(""), Fields{""});
  EXPECT_EQ(parseCsvLine("a,b,"), (Fields{"a", "b", ""}));
  EXPECT_EQ(parseCsvLine("\"a,b\",\"c\"\"d\""), (Fields{"a,b", "c\"d"}));
  EXPECT_EQ(parseCsvLine(" x\"y,z\" ,w"), (Fields{" xy,z ", "w"}));
  EXPECT_EQ(parseCsvLine("\"open,quote"), Fields{"open,quote"});
}

TEST(DecodeText, UndoesEncodeText) {
  EXPECT_EQ(decodeText("a\\nb"), "a\nb");
  EXPECT_EQ(decodeText("a\\\\nb"), "a\\nb");
  EXPECT_EQ(decodeText("\\\\\\n"), "\\\n");
  EXPECT_EQ(decodeText("\\t"), "\\t");
  EXPECT_EQ(decodeText(std::string("a\0b", 3)), "a\\b");
  for (const char* text :
       {"plain", "back\\slash", "two\\\\n", "crlf\r\nlf\ncr\r", "\\n literally"}) {
    std::string expected = text;
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    std::replace(expected.begin(), expected.end(), '\r', '\n');
    EXPECT_EQ(decodeText(encodeText(text)), expected) << text;
  }
}

TEST(ParseVUOFile, ReadsSetupLinesWithTheirLegacyKeys) {
  testing::FixedClock clock;
  clock.set(clock.startOfDay({2026, 5, 5}) + 1000);
  const auto plan = parseVUOFile(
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
  ASSERT_TRUE(plan);
  const vuo::Setup& s = plan->setup;
  EXPECT_EQ(s.initialActiveDose, 10);
  EXPECT_EQ(s.defaultRate, 2.5);
  EXPECT_EQ(s.defaultInterval, 7);
  EXPECT_EQ(s.jumpDose, 0.75);
  EXPECT_EQ(s.initialPillWeight, 200);
  EXPECT_EQ(s.initialDosesPerDay, 0);  // taken as read
  EXPECT_TRUE(s.useLiquidMethod);
  EXPECT_FALSE(s.showDryTaper);
  EXPECT_EQ(s.dateFormat, "whatever");
  EXPECT_EQ(s.initialLiquidMl, 150);
  EXPECT_EQ(s.startDate, "2026-05-05");  // no startDate line: today
  EXPECT_TRUE(plan->rows.empty());       // no column line: no rows
  EXPECT_EQ(s.scaleResolutionMg, 0);     // no lines of the measuring tools: not set
  EXPECT_EQ(s.liquidResolutionMl, 0);
}

// The measuring tools are read as the setup panel takes them: a number above
// 0, else not set.
TEST(ParseVUOFile, ReadsTheMeasuringTools) {
  testing::FixedClock clock;
  const auto read = [&](const char* scale, const char* syringe) {
    const vuo::Setup s = parseVUOFile(std::string("scaleResolutionMg,") + scale +
                                          "\nliquidResolutionMl," + syringe + "\n",
                                      clock, kBritish)
                             ->setup;
    return std::pair{s.scaleResolutionMg, s.liquidResolutionMl};
  };
  EXPECT_EQ(read("1", "0.05"), std::pair(1.0, 0.05));
  EXPECT_EQ(read(" 0.1 ", "0.01ml"), std::pair(0.1, 0.01));
  EXPECT_EQ(read("-1", "abc"), std::pair(0.0, 0.0));
  EXPECT_EQ(read("", "Infinity"), std::pair(0.0, 0.0));
}

TEST(ParseVUOFile, ACommaInAValueIsNoDecimalComma) {
  // Fields are comma-separated: the reader keeps the point alone, as the
  // export writes every number, whatever the setup panel accepts.
  testing::FixedClock clock;
  const auto plan = parseVUOFile(
      "initialActiveDose,7,5\n"
      "id,date,dosesPerDay,reductionPercent\n"
      "0,2026-02-28,2,0\n"
      "1,2026-03-01,2,2,5\n",
      clock, kBritish);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->setup.initialActiveDose, 7);
  EXPECT_EQ(plan->rows[1].reductionPercent, 2);
}

TEST(ParseVUOFile, ReadsRowsByColumnName) {
  testing::FixedClock clock;
  const auto plan = parseVUOFile(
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
  ASSERT_TRUE(plan);
  // Capital names are the column line but not column names: taken by position.
  ASSERT_EQ(plan->rows.size(), 4u);
  EXPECT_EQ(plan->rows[0].id, 0);
  EXPECT_TRUE(plan->rows[0].isInitial);
  EXPECT_EQ(plan->rows[1].comment, "first");
  EXPECT_EQ(plan->rows[2].comment, "again one");  // equal ids keep file order
  const Row& second = plan->rows[3];
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.date, (CalendarDay{2026, 3, 15}));
  EXPECT_EQ(second.dosesPerDay, 3);       // "y": the Setup's doses per day
  EXPECT_EQ(second.reductionPercent, 4);  // "x": the Setup's default rate
  EXPECT_EQ(second.comment, "second, with comma");
  EXPECT_EQ(second.diaryText, "");  // no diaryText column: past the end of the line
  EXPECT_EQ(plan->rows[1].dose, 7.5 - 7.5 * 10 / 100);  // recalculated from the Setup
}

TEST(ParseVUOFile, HonoursColumnsInAnotherOrder) {
  testing::FixedClock clock;
  const auto plan = parseVUOFile(
      "id,date,comment,diaryText,reductionPercent,dosesPerDay\n"
      "0,2026-02-28,\"I\",\"\",0,2\n"
      "1,2026-03-01,\"C\",\"D\",50,4\n",
      clock, kBritish);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->rows[1].comment, "C");
  EXPECT_EQ(plan->rows[1].diaryText, "D");
  EXPECT_EQ(plan->rows[1].dosesPerDay, 4);
  EXPECT_EQ(plan->rows[1].dose, 3.75);
}

TEST(ParseVUOFile, RowDatesMustNameADay) {
  testing::FixedClock clock;
  const auto withDate = [&](const std::string& date) {
    return parseVUOFile("dateFormat,dd/mm/yyyy\nid,date\n1," + date + "\n", clock, kBritish);
  };
  EXPECT_EQ(withDate("2026-03-01")->rows[0].date, (CalendarDay{2026, 3, 1}));
  EXPECT_EQ(withDate("03/04/2026")->rows[0].date, (CalendarDay{2026, 4, 3}));
  EXPECT_EQ(withDate("1st Mar 2026")->rows[0].date, (CalendarDay{2026, 3, 1}));
  for (const char* bad : {"2026-02-30", "2026-13-01", "soon", "2026/03"}) {
    EXPECT_EQ(withDate(bad), std::nullopt) << bad;
  }
}

TEST(CleanedFileName, RemovesTheFirstExtensionOfEachKind) {
  EXPECT_EQ(cleanedFileName("plan.vuo"), "plan");
  EXPECT_EQ(cleanedFileName("plan.vuo.vuo"), "plan.vuo");
  EXPECT_EQ(cleanedFileName("my.vuo plan.csv"), "my plan");
  EXPECT_EQ(cleanedFileName("PLAN.VUO"), "PLAN.VUO");
}

}  // namespace
}  // namespace vuo
