// Published diazepam equivalents, with their spread: tables differ up to
// twofold between sources, so a drug's amount converts to a range of
// diazepam, never one number. The reference page shows them; its converter
// works with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuo {

// One source's amount of a drug that is about 10 mg of diazepam: a range
// where the source gives one ("5–6 mg").
struct PublishedEquivalent {
  double lowMg = 0;
  double highMg = 0;
  std::string_view source;
};

struct DrugEquivalents {
  std::string_view drug;  // "alprazolam": the name the converter uses
  std::string_view name;  // as the table heads its row: "Alprazolam (Xanax)"
  std::string_view notes;
  bool zDrug = false;  // listed after the benzodiazepines
  // The Ashton Manual's value first, then each other source that differs.
  std::vector<PublishedEquivalent> values;
};

// Every drug of the reference table, in its order.
const std::vector<DrugEquivalents>& drugEquivalents();

// "5–6 mg ≈ 10 mg diazepam".
std::string equivalentText(const PublishedEquivalent& value);
// The sources after the first: "1 mg (VA/DoD 2021 …; WHO 2009)"; empty for
// a drug with one value.
std::string otherValuesText(const DrugEquivalents& drug);

enum class ConvertDirection { ToDiazepam, FromDiazepam };

struct EquivalentConversion {
  // "1 mg of alprazolam is about 10 to 20 mg of diazepam"; empty when the
  // amount does not read.
  std::string range;
  // One line per source: "Ashton Manual: 20 mg".
  std::vector<std::string> bySource;
  // Said when the amount does not read, or is 0 or less; else empty.
  std::string note;
};

// An amount typed (decimal point or comma) of `drug` to diazepam, or of
// diazepam to `drug`, across the sources; none for a drug not in the table.
std::optional<EquivalentConversion> convertEquivalent(std::string_view drug,
                                                      std::string_view amountEntry,
                                                      ConvertDirection direction);

}  // namespace vuo
