/*
 * Feeds typed text through readSetupValue, using the rule that setupFieldNamed finds, and checks
 * the setup that comes back. Numeric text always yields a number, if need be the field's own
 * fallback, whereas a date, flag or format that does not read gives nullopt. The notes for such
 * fallbacks come from entryNote, which is told the fallback by its caller.
 */
#include "engine/setup_entry.hpp"
#include "engine/setup_reading.hpp"

#include <gtest/gtest.h>

namespace vuo {
namespace {

// The value a numeric field takes from an entry, by the field's rule.
double coerced(const char* field, const char* entry) {
  // The name must be that of a numeric field: an unknown one gives nullptr here, and value() below
  // throws if the entry is refused.
  const SetupFieldRule& rule = *setupFieldNamed(field);
  return readSetupValue(Setup{}, rule, SetupValue::entry(entry)).value().*rule.number;
}

TEST(SetupEntry, EntriesAreCoercedNeverRefused) {
  EXPECT_EQ(coerced("initialActiveDose", " 7.5 "), 7.5);
  EXPECT_EQ(coerced("initialPillWeight", ""), 0);
  EXPECT_EQ(coerced("initialLiquidMl", "abc"), 0);
  EXPECT_EQ(coerced("initialActiveDose", "-3"), -3);
  // The fraction is dropped, not rounded, so 2.7 gives 2, and anything below 1 is lifted to 1.
  EXPECT_EQ(coerceWholeAtLeastOne("2.7"), 2);
  EXPECT_EQ(coerceWholeAtLeastOne("0"), 1);
  EXPECT_EQ(coerceWholeAtLeastOne("-3"), 1);
  EXPECT_EQ(coerceWholeAtLeastOne(""), 1);
  EXPECT_EQ(coerced("initialDosesPerDay", "2.7"), 2);
  EXPECT_EQ(coerced("defaultInterval", "-3"), 1);
  EXPECT_EQ(coerced("jumpDose", ""), 0.025);
  EXPECT_EQ(coerced("jumpDose", "x"), 0.025);
  // A fallback replaces only text without a number; a readable -1 is kept, however odd.
  EXPECT_EQ(coerced("jumpDose", "-1"), -1);
  EXPECT_EQ(coerced("defaultRate", ""), 5);
  EXPECT_EQ(coerced("defaultRate", "150"), 150);
  EXPECT_EQ(coerced("defaultRate", "-2"), -2);
  // A step's cut is held between -100 and 100, while defaultRate above keeps 150.
  EXPECT_EQ(coerceCut("e"), 0);
  EXPECT_EQ(coerceCut("150"), 100);
  EXPECT_EQ(coerceCut("-150"), -100);
  EXPECT_EQ(coerceCut("4.75"), 4.75);
}

TEST(SetupEntry, EveryNumericEntryTakesADecimalComma) {
  EXPECT_EQ(coerced("initialActiveDose", "7,5"), 7.5);
  EXPECT_EQ(coerced("jumpDose", "0,5"), 0.5);
  EXPECT_EQ(coerced("defaultRate", "2,5"), 2.5);
  EXPECT_EQ(coerced("initialDosesPerDay", "2,7"), 2);
  EXPECT_EQ(coerceCut("4,75"), 4.75);
  EXPECT_EQ(coerceWholeAtLeastOne("3,0"), 3);
  // Neither a thousand nor one: the fallback, with a note saying why.
  EXPECT_EQ(coerced("initialPillWeight", "1,000"), 0);
  // Here 1 is the fallback, although the decimal reading would also give 1; the pill weight's 0
  // above matches neither reading.
  EXPECT_EQ(coerceWholeAtLeastOne("1,000"), 1);
}

TEST(SetupEntry, ANoteSaysWhichFallbackAnEntryThatIsNoNumberGave) {
  const struct {
    const char* entry;
    double fallback;
    const char* note;
  } cases[] = {
      {"7,5", 0, ""},
      {"", 0, ""},  // an emptied field shows the fallback itself
      {"  ", 5, ""},
      {"abc", 0, "Not a number \u2014 0 is used"},
      {"x", 0.025, "Not a number \u2014 0.025 is used"},
      {"1.000,5", 1, "Not a number \u2014 1 is used"},
      {" 1,000 ", 0, "1,000 may mean 1000 or 1 \u2014 0 is used"},
      {"2,500", 5, "2,500 may mean 2500 or 2.5 \u2014 5 is used"},
  };
  for (const auto& c : cases) EXPECT_EQ(entryNote(c.entry, c.fallback), c.note) << c.entry;
}

TEST(SetupEntry, SetsOneFieldByName) {
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  // Each call starts from the same setup and returns a changed copy, so no earlier entry shows up
  // in the comparison with expected below.
  const auto set = [&](const char* name, const char* entry) {
    return readSetupValue(setup, *setupFieldNamed(name), SetupValue::entry(entry));
  };
  EXPECT_EQ(set("initialActiveDose", "10")->initialActiveDose, 10);
  EXPECT_EQ(set("jumpDose", "")->jumpDose, 0.025);
  EXPECT_EQ(set("defaultInterval", "0")->defaultInterval, 1);
  EXPECT_EQ(set("startDate", "2026-04-02")->startDate, "2026-04-02");
  EXPECT_EQ(set("startDate", "")->startDate, "");
  EXPECT_EQ(set("startDate", "2026-02-30"), std::nullopt);
  EXPECT_EQ(set("useLiquidMethod", "false")->useLiquidMethod, false);
  EXPECT_EQ(set("showDryTaper", "yes"), std::nullopt);
  EXPECT_EQ(set("dateFormat", "long-us")->dateFormat, "long-us");
  EXPECT_EQ(set("dateFormat", "dd.mm.yyyy"), std::nullopt);
  EXPECT_EQ(setupFieldNamed("initialdose"), nullptr);
  // Only the named field changes.
  vuo::Setup expected = setup;
  expected.initialPillWeight = 150;
  EXPECT_EQ(set("initialPillWeight", "150"), expected);
}

}  // namespace
}  // namespace vuo
