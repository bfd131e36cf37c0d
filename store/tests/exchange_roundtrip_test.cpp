// Export followed by import gives back every field the file carries, for
// random plans with awkward texts.
#include <array>
#include <random>

#include <gtest/gtest.h>

#include "engine/date_format.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/ports/system_ports.hpp"
#include "engine/setup_lists.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/exchange_file.hpp"
#include "store/exchange_reader.hpp"

namespace vuo {
namespace {

// Makes random setups, rows and texts from one seeded engine. Each draw advances that engine, so a
// call added or moved changes the plans that come after it, while the same calls with the same
// seed repeat on one standard library.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Mixes four shapes so that the number texts meet signs, large and small exponents and long
  // fractions: up to a million either way, magnitudes from 2^-101 to 2^99, eighths from 0 to
  // 124.875, and values below 1e-9.
  double anyNumber() {
    switch (pick(4)) {
      case 0:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
      case 1:
        return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random_), pick(200) - 100);
      case 2:
        return static_cast<double>(pick(1000)) / 8;
      default:
        return std::uniform_real_distribution<double>(0, 1)(random_) * 1e-9;
    }
  }
  double whole() { return 1 + pick(1000000); }

  // Joins 0 to 11 pieces, so the empty text occurs too. Neighbouring pieces can form a sequence
  // that the list does not hold by itself, such as a lone backslash followed by a quote.
  std::string text() {
    static const char* const pieces[] = {
        "a",    "Z",      " ",      ",",      "\"",     "\\",         "\\n", "\n", "\r\n",
        "\r",   "\u00e9", "\u2190", "\u202e", "\u200e", "\U0001F4DD", "#",   "\t", "''",
        "\\\\", ";",      "0",      "=",      "+",      "-",          "@",   "\\'"};
    std::string out;
    for (int n = pick(12); n > 0; --n) out += pieces[pick(std::size(pieces))];
    return out;
  }

  vuo::Setup setup() {
    Setup s;
    s.initialActiveDose = anyNumber();
    s.initialPillWeight = anyNumber();
    s.initialLiquidMl = anyNumber();
    s.initialDosesPerDay = whole();
    s.startDate = isoText(*dayFromNumber(pick(20000)));
    s.jumpDose = anyNumber();
    s.defaultInterval = whole();
    s.defaultRate = anyNumber();
    s.useLiquidMethod = pick(2) == 0;
    s.showDryTaper = pick(2) == 0;
    s.dateFormat = std::string(DATE_FORMATS[pick(DATE_FORMATS.size())].key);
    s.scaleResolutionMg = std::abs(anyNumber());
    s.liquidResolutionMl = std::abs(anyNumber());
    s.cutMethod = pick(2) == 0 ? kPercentMethod : kAmountMethod;
    s.cutAmountMg = anyNumber();
    s.dailySteps = pick(2) == 0;
    std::string strengths;
    for (int n = pick(4); n > 0; --n) strengths += numberText(std::abs(anyNumber()) + 1e-9) + "; ";
    // The reader's own text is stored, so the setup already has the form that reading gives and
    // can be compared exactly after the import.
    s.tabletStrengthsMg = readStrengthList(strengths).text;
    s.tabletSplits = std::array{1, 2, 4}[pick(3)];
    std::string times;
    for (int n = pick(4); n > 0; --n)
      times += std::to_string(pick(24)) + ":3" + std::to_string(pick(10)) + " ";
    s.doseTimes = readTimeList(times).text;
    return s;
  }

  Rows rows() {
    Rows rows;
    // Ids start at 0, 1 or 2 and rise by 1 to 3, so only a plan's first row can be the Initial
    // one. Days rise by 1 to 40, which keeps the dates strictly increasing.
    double id = pick(3);
    std::int64_t day = pick(20000);
    for (int n = pick(30); n > 0; --n) {
      Row row;
      row.id = id;
      row.isInitial = id == 0;
      row.date = dayFromNumber(day);
      row.dosesPerDay = whole();
      row.reductionPercent = anyNumber();
      row.comment = text();
      if (pick(2) == 0) row.diaryText = text();
      rows.push_back(std::move(row));
      id += 1 + pick(3);
      day += 1 + pick(40);
    }
    return rows;
  }

 private:
  // Gives 0 to n - 1. n must be at least 1, because n - 1 wraps round for 0.
  int pick(std::size_t n) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_));
  }
  std::mt19937 random_;
};

// Line breaks come back as line feeds; the bidirectional override (U+202E)
// is dropped, as from every text that comes in.
std::string asRead(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\u202e") == 0) {
      // The character takes three bytes in UTF-8: two are skipped here and the third by the loop's
      // own step.
      i += 2;
    } else if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

TEST(ExchangeRoundTrip, CarriesEveryFieldOfRandomPlans) {
  testing::FixedClock clock;
  SystemLocale locale;
  Generator generate(20261215);
  for (int plan = 0; plan < 400; ++plan) {
    const vuo::Setup setup = generate.setup();
    const Rows rows = generate.rows();
    const FileReading file = parseVUOFile(exportVUO(generate.text(), setup, rows), clock, locale);
    const PlanState& back = file.plan;
    EXPECT_TRUE(file.skippedRows.empty()) << plan;
    EXPECT_EQ(back.setup, setup) << plan;
    // Ends the test on a difference, since the loop below indexes both lists with one count.
    ASSERT_EQ(back.rows.size(), rows.size()) << plan;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& a = rows[i];
      const Row& b = back.rows[i];
      EXPECT_EQ(b.id, a.id);
      EXPECT_EQ(b.isInitial, a.id == 0);
      EXPECT_EQ(b.date, a.date);
      EXPECT_EQ(b.dosesPerDay, a.dosesPerDay);
      EXPECT_EQ(b.reductionPercent, a.reductionPercent);
      EXPECT_EQ(b.comment, asRead(a.comment)) << plan << "/" << i;
      // An unset diary must come back as a set, empty text: an optional without a value does not
      // equal an empty string.
      EXPECT_EQ(b.diaryText, asRead(a.diaryText.value_or(""))) << plan << "/" << i;
    }
  }
}

}  // namespace
}  // namespace vuo
