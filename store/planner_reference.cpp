// The planner's part for the reference page: the equivalence table and its
// converter, the same whether or not a plan is open.
#include "engine/equivalents.hpp"
#include "planner.hpp"

namespace vuo {

std::vector<ReferenceRow> Planner::referenceRows() const {
  std::vector<ReferenceRow> rows;
  bool zDrugs = false;
  for (const DrugEquivalents& drug : drugEquivalents()) {
    if (drug.zDrug && !zDrugs) {
      zDrugs = true;
      rows.push_back(
          {true, "", "Non\u2011benzodiazepines with similar effects (Z\u2011drugs)", "", "", ""});
    }
    rows.push_back({false, std::string(drug.drug), std::string(drug.name),
                    equivalentText(drug.values.front()), std::string(drug.notes),
                    otherValuesText(drug)});
  }
  return rows;
}

ConversionView Planner::convertEquivalent(const std::string& drug, const std::string& amountEntry,
                                          bool toDiazepam) const {
  const std::optional<EquivalentConversion> conversion = vuo::convertEquivalent(
      drug, amountEntry,
      toDiazepam ? ConvertDirection::ToDiazepam : ConvertDirection::FromDiazepam);
  if (!conversion) return {"", {}, "Choose a drug of the table"};
  return {conversion->range, conversion->bySource, conversion->note};
}

}  // namespace vuo
