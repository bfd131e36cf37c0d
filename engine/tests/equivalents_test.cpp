/*
 * Checks the conversion between a drug and diazepam, and the table of published values behind it.
 * convertEquivalent takes the amount as typed text, works it out for each source and returns the
 * overall range, a line per distinct value and a note for an amount it cannot use. The later tests
 * read the table by position, so reordering its entries breaks them.
 */
#include "engine/equivalents.hpp"

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(Equivalents, AnAmountConvertsToTheRangeAcrossTheSources) {
  const struct {
    const char* drug;
    const char* amount;
    ConvertDirection direction;
    // The range runs from the lowest to the highest result. For 1 mg of alprazolam, 10 mg of
    // diazepam per 0.5 mg gives 20 and per 1 mg gives 10, hence 10 to 20. A single value gives one
    // figure, as for clobazam.
    const char* range;
  } cases[] = {
      // Ashton: 0.5 mg ≈ 10 mg diazepam; VA/DoD and WHO: 1 mg.
      {"alprazolam", "1", ConvertDirection::ToDiazepam,
       "1 mg of alprazolam is about 10 to 20 mg of diazepam"},
      {"alprazolam", "10", ConvertDirection::FromDiazepam,
       "10 mg of diazepam is about 0.5 to 1 mg of alprazolam"},
      {"alprazolam", "0,5", ConvertDirection::ToDiazepam,
       "0.5 mg of alprazolam is about 5 to 10 mg of diazepam"},
      // A source's own range: 5–6 mg of bromazepam.
      {"bromazepam", "5", ConvertDirection::ToDiazepam,
       "5 mg of bromazepam is about 8.3 to 10 mg of diazepam"},
      // The other source's amount is the smaller one here.
      {"temazepam", "10", ConvertDirection::ToDiazepam,
       "10 mg of temazepam is about 5 to 6.7 mg of diazepam"},
      {"clonazepam", "20", ConvertDirection::FromDiazepam,
       "20 mg of diazepam is about 1 to 2 mg of clonazepam"},
      {"clobazam", "20", ConvertDirection::ToDiazepam,
       "20 mg of clobazam is about 10 mg of diazepam"},
  };
  for (const auto& c : cases) {
    const std::optional<EquivalentConversion> conversion =
        convertEquivalent(c.drug, c.amount, c.direction);
    ASSERT_TRUE(conversion) << c.drug;
    EXPECT_EQ(conversion->range, c.range);
    EXPECT_EQ(conversion->note, "");
  }
  // Sources that agree on a value share one line, their names joined by a semicolon.
  EXPECT_EQ(convertEquivalent("alprazolam", "1", ConvertDirection::ToDiazepam)->bySource,
            (std::vector<std::string>{"Ashton Manual: 20 mg",
                                      "VA/DoD 2021 as tabulated in the joint ASAM 2025 guideline, "
                                      "Table 7; WHO 2009: 10 mg"}));
  EXPECT_EQ(convertEquivalent("bromazepam", "5", ConvertDirection::ToDiazepam)->bySource,
            (std::vector<std::string>{"Ashton Manual: 8.3 to 10 mg"}));
}

TEST(Equivalents, AnAmountThatDoesNotReadIsSaid) {
  // Dereferencing is fine for a listed drug: an unreadable amount still returns a conversion, with
  // the reason in its note. Only the unlisted drug below gives nullopt.
  const auto note = [](const char* amount) {
    return convertEquivalent("lorazepam", amount, ConvertDirection::ToDiazepam)->note;
  };
  EXPECT_EQ(note("two"), "Not a number \u2014 type an amount in mg, such as 1");
  EXPECT_EQ(note("0"), "Type an amount above 0 mg");
  // A comma before three digits could group thousands or mark decimals, so no value is chosen.
  // "0,5" above has one reading and converts.
  EXPECT_EQ(note("1,000"), "1,000 may mean 1000 or 1 mg \u2014 type it without the comma");
  // A blank field is not a mistake: both note and range stay empty.
  EXPECT_EQ(note(" "), "");
  EXPECT_EQ(convertEquivalent("lorazepam", " ", ConvertDirection::ToDiazepam)->range, "");
  EXPECT_EQ(convertEquivalent("valerian", "1", ConvertDirection::ToDiazepam), std::nullopt);
}

TEST(Equivalents, TheTableKeepsItsValuesAndAddsTheOthers) {
  const std::vector<DrugEquivalents>& table = drugEquivalents();
  ASSERT_EQ(table.size(), 27u);
  EXPECT_EQ(equivalentText(table[2].values[0]), "5\u20136 mg \u2248 10 mg diazepam");
  EXPECT_EQ(otherValuesText(table[1]),
            "1 mg (VA/DoD 2021 as tabulated in the joint ASAM 2025 guideline, Table 7; WHO 2009)");
  EXPECT_EQ(otherValuesText(table[4]), "");
  // Seven drugs with a second published value, each the other side of the
  // Ashton one by up to twice.
  int spread = 0;
  for (const DrugEquivalents& drug : table) {
    if (drug.values.size() < 2) continue;
    ++spread;
    // The first value is Ashton's. Alprazolam gives 1 / 0.5 = 2, the upper bound; a ratio of 1
    // would mean the second value adds nothing.
    const double ratio = drug.values[1].lowMg / drug.values[0].lowMg;
    EXPECT_TRUE(ratio >= 0.5 && ratio <= 2 && ratio != 1) << drug.drug;
  }
  // Without this count the loop would also pass on a table with no second values.
  EXPECT_EQ(spread, 7);
}

}  // namespace
}  // namespace vuo
