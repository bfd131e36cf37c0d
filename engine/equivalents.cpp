/*
 * Holds a table of the published amounts of each drug that equal 10 mg of diazepam, and converts a
 * typed amount either way with it. In each entry the Ashton value comes first and differing
 * sources follow; otherValuesText relies on that order, while convertEquivalent spans all the
 * values. A conversion ends in a range with one line per source, in a note on what to type
 * instead, or in neither for an empty entry.
 */
#include "equivalents.hpp"

#include <algorithm>
#include <cmath>

#include "amount_text.hpp"
#include "js_text.hpp"
#include "number_format.hpp"
#include "typed_number.hpp"

namespace vuo {
namespace {

constexpr std::string_view kAshton = "Ashton Manual";
constexpr std::string_view kVaDodWho =
    "VA/DoD 2021 as tabulated in the joint ASAM 2025 guideline, Table 7; WHO 2009";
constexpr std::string_view kGuidelines =
    "joint ASAM 2025 guideline, Table 7; WHO 2009; NHS Scotland's switching guide";
// The table's values are stated against this amount, and equivalentText writes it out as words, so
// the three have to change together.
constexpr double kDiazepamMg = 10;

// Without a high value the low one is stored in both places. Conversion divides by highMg, so it
// must not be left at 0.
PublishedEquivalent ashton(double low, double high = 0) {
  return {low, high > 0 ? high : low, kAshton};
}

// zDrug comes last here so that it can be left out, but it stands before the values in the struct.
DrugEquivalents drug(std::string_view key, std::string_view name, std::string_view notes,
                     std::vector<PublishedEquivalent> values, bool zDrug = false) {
  return {key, name, notes, zDrug, std::move(values)};
}

// Two significant digits at least, without zeros that add nothing: 0.5,
// 8.3, 10.
std::string figure(double mg) {
  std::string text = amountText(mg, 0);
  // Whole numbers leave here, since stripping zeros would turn "10" into "1". Of the rest, "0.50"
  // becomes "0.5", and "8.0" becomes "8." and then "8".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string mgRange(double low, double high) {
  const std::string from = figure(low);
  const std::string to = figure(high);
  // The texts are compared, not the numbers, so two amounts that read the same are shown once and
  // not as a range.
  return from == to ? from + " mg" : from + " to " + to + " mg";
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// its entries stay valid. A new entry needs its Ashton value first and lowMg no greater than
// highMg.
const std::vector<DrugEquivalents>& drugEquivalents() {
  // The Ashton values as the reference table has always shown them; the
  // other published values where they differ.
  static const std::vector<DrugEquivalents> table{
      drug("diazepam", "Diazepam (Valium)", "Reference point", {ashton(10)}),
      drug("alprazolam", "Alprazolam (Xanax)", "High potency; equivalence varies by source",
           {ashton(0.5), {1, 1, kVaDodWho}}),
      drug("bromazepam", "Bromazepam (Lexotan, Lexomil)", "Approximate", {ashton(5, 6)}),
      drug("chlordiazepoxide", "Chlordiazepoxide (Librium)", "Long-acting metabolite; approximate",
           {ashton(25), {50, 50, kGuidelines}}),
      drug("clobazam", "Clobazam (Frisium)", "Approximate; sometimes used as adjunct",
           {ashton(20)}),
      drug("clonazepam", "Clonazepam (Klonopin, Rivotril)", "High potency",
           {ashton(0.5), {1, 1, kGuidelines}}),
      drug("clorazepate", "Clorazepate (Tranxene)", "Prodrug; long-acting metabolite",
           {ashton(15)}),
      drug("estazolam", "Estazolam (ProSom)", "Sedative\u2013hypnotic; approximate range",
           {ashton(1, 2)}),
      drug("flunitrazepam", "Flunitrazepam (Rohypnol)", "Not available in all countries",
           {ashton(1)}),
      drug("flurazepam", "Flurazepam (Dalmane)", "Sedative\u2013hypnotic; long-acting metabolite",
           {ashton(15, 30)}),
      drug("halazepam", "Halazepam (Paxipam)", "Prodrug; approximate", {ashton(20)}),
      drug("ketazolam", "Ketazolam (Anxon)", "Approximate; not widely available", {ashton(15, 30)}),
      drug("loprazolam", "Loprazolam (Dormonoct)", "Sedative\u2013hypnotic; approximate range",
           {ashton(1, 2)}),
      drug("lorazepam", "Lorazepam (Ativan)", "High potency", {ashton(1), {2, 2, kGuidelines}}),
      drug("lormetazepam", "Lormetazepam (Noctamid)", "Sedative\u2013hypnotic; approximate range",
           {ashton(1, 2)}),
      drug("medazepam", "Medazepam (Nobrium)", "Prodrug; long-acting metabolite", {ashton(10)}),
      drug("nitrazepam", "Nitrazepam (Mogadon)", "Sedative\u2013hypnotic; approximate",
           {ashton(10)}),
      drug("nordazepam", "Nordazepam (Nordaz, Calmday)", "Active metabolite of several benzos",
           {ashton(10)}),
      drug("oxazepam", "Oxazepam (Serax, Serenid, Serepax)", "Shorter half-life; approximate",
           {ashton(20), {30, 30, kGuidelines}}),
      drug("prazepam", "Prazepam (Centrax)", "Prodrug; approximate range", {ashton(10, 20)}),
      drug("quazepam", "Quazepam (Doral)", "Sedative\u2013hypnotic; approximate", {ashton(20)}),
      drug("temazepam", "Temazepam (Restoril, Normison, Euhypnos)",
           "Sedative\u2013hypnotic; approximate", {ashton(20), {15, 15, kGuidelines}}),
      drug("triazolam", "Triazolam (Halcion)", "Very short-acting; high potency",
           {ashton(0.5), {0.25, 0.25, kGuidelines}}),
      drug("zaleplon", "Zaleplon (Sonata)", "Non-benzodiazepine (Z\u2011drug)", {ashton(20)}, true),
      drug("zolpidem", "Zolpidem (Ambien, Stilnoct)", "Non-benzodiazepine (Z\u2011drug)",
           {ashton(20)}, true),
      drug("zopiclone", "Zopiclone (Imovane, Zimovane)", "Non-benzodiazepine (Z\u2011drug)",
           {ashton(15)}, true),
      drug("eszopiclone", "Eszopiclone (Lunesta)", "Non-benzodiazepine (Z\u2011drug)", {ashton(3)},
           true),
  };
  return table;
}

std::string equivalentText(const PublishedEquivalent& value) {
  const std::string low = numberText(value.lowMg);
  // A single figure has the same number in both fields, so the exact comparison holds.
  // Bromazepam's 5 and 6 give "5–6 mg ≈ 10 mg diazepam".
  const std::string amount =
      value.highMg == value.lowMg ? low : low + "\u2013" + numberText(value.highMg);
  return amount + " mg \u2248 10 mg diazepam";
}

std::string otherValuesText(const DrugEquivalents& drug) {
  std::string text;
  // Starts at the second value, leaving out Ashton's. A drug with one value, such as diazepam,
  // gives an empty text.
  for (std::size_t i = 1; i < drug.values.size(); ++i) {
    if (!text.empty()) text += "; ";
    const PublishedEquivalent& value = drug.values[i];
    text += mgRange(value.lowMg, value.highMg) + " (" + std::string(value.source) + ")";
  }
  return text;
}

std::optional<EquivalentConversion> convertEquivalent(std::string_view drugName,
                                                      std::string_view amountEntry,
                                                      ConvertDirection direction) {
  const auto& table = drugEquivalents();
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const DrugEquivalents& d) { return d.drug == drugName; });
  // No result at all means the drug is not in the table; an empty entry gives a result with
  // neither range nor note.
  if (found == table.end()) return std::nullopt;
  EquivalentConversion out;
  const TypedNumber typed = readTypedNumber(amountEntry);
  if (typed.kind == TypedKind::Empty) return out;
  // Both readings are offered and neither is used, because a wrong guess could change the amount a
  // thousandfold.
  if (typed.kind == TypedKind::Ambiguous) {
    out.note = std::string(trimJs(amountEntry)) + " may mean " + numberText(typed.asThousands) +
               " or " + numberText(typed.asDecimal) + " mg \u2014 type it without the comma";
    return out;
  }
  if (typed.kind != TypedKind::Number || !std::isfinite(typed.value)) {
    out.note = "Not a number \u2014 type an amount in mg, such as 1";
    return out;
  }
  // Past this point the amount is finite and above 0, which the starting values of low and high
  // below depend on.
  if (!(typed.value > 0)) {
    out.note = "Type an amount above 0 mg";
    return out;
  }
  const bool toDiazepam = direction == ConvertDirection::ToDiazepam;
  // The first source replaces both starting values, as converted amounts are above 0. An entry
  // without values would leave them as they are and give a meaningless range.
  double low = INFINITY;
  double high = 0;
  // 1 mg of alprazolam is 20 mg of diazepam by Ashton's 0.5 and 10 mg by the other source's 1, so
  // the range is 10 to 20 mg.
  for (const PublishedEquivalent& value : found->values) {
    // To diazepam a larger equivalent amount means less diazepam.
    const double a = toDiazepam ? typed.value * kDiazepamMg / value.highMg
                                : typed.value * value.lowMg / kDiazepamMg;
    const double b = toDiazepam ? typed.value * kDiazepamMg / value.lowMg
                                : typed.value * value.highMg / kDiazepamMg;
    // a is never above b in either direction, so each bound needs only one of them. For bromazepam
    // at 5 to 6 mg, 12 mg gives 20 and 24 mg of diazepam, and 20 mg of diazepam gives 10 and 12 mg
    // back.
    low = std::min(low, a);
    high = std::max(high, b);
    // The lines keep the order of the table, Ashton first, each with its own range.
    out.bySource.push_back(std::string(value.source) + ": " + mgRange(a, b));
  }
  const std::string drug(found->drug);
  const std::string from = toDiazepam ? drug : "diazepam";
  const std::string to = toDiazepam ? "diazepam" : drug;
  const std::string amount = mgRange(low, high);
  // figure shapes the typed amount for display only; the range was calculated from the value
  // itself.
  out.range = figure(typed.value) + " mg of " + from + " is about " + amount + " of " + to;
  return out;
}

}  // namespace vuo
