// What the reference page shows of the published equivalents
// (engine/equivalents.hpp), as the interface receives it.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fields.hpp"

namespace vuo {

// A row of the equivalence table: a drug, or the line that sets the Z-drugs
// apart.
struct ReferenceRow {
  bool separator = false;
  std::string drug;      // the converter's name of it; empty for the separator
  std::string name;      // "Alprazolam (Xanax)"; the separator's text
  std::string doseText;  // the Ashton Manual's: "0.5 mg ≈ 10 mg diazepam"
  std::string notes;
  // The other published values with their sources; empty where none differ.
  std::string otherValuesText;

  static constexpr std::string_view typeName = "ReferenceRow";
  static constexpr auto fields() {
    using R = ReferenceRow;
    return std::tuple{
        field("separator", &R::separator), field("drug", &R::drug),
        field("name", &R::name),           field("doseText", &R::doseText),
        field("notes", &R::notes),         field("otherValuesText", &R::otherValuesText)};
  }
};

// What the converter says of an amount: the range across the sources, each
// source's figure, or why the amount cannot be converted.
struct ConversionView {
  std::string range;
  std::vector<std::string> bySource;
  std::string note;

  static constexpr std::string_view typeName = "Conversion";
  static constexpr auto fields() {
    using C = ConversionView;
    return std::tuple{field("range", &C::range), field("bySource", &C::bySource),
                      field("note", &C::note)};
  }
};

}  // namespace vuo
