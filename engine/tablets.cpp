/*
 * Turns planned amounts in mg into tablets and pieces, and those into counts and text. The
 * TabletMaker constructor expresses every piece as a whole number of one common unit and fills a
 * table with the best way to make each amount. The make method then picks the nearest amount that
 * can be made and follows the table back to its pieces. An empty piece list means that no tablets
 * are in use, so the constructor clears it wherever it gives up. planTablets multiplies the doses
 * by doses per day and days held, and rounds up only after adding.
 */
#include "tablets.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "derived.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"
#include "setup_lists.hpp"

namespace vuo {
namespace {

// The most amounts the table holds: strengths that differ only in their
// last microgram, with doses of hundreds of mg, would make it too large to
// be worth a table.
constexpr long long kMostUnits = 1000000;

// Two made amounts within this share of each other are one amount.
constexpr double kSameAmount = 1e-9;

// Splits a count into whole tablets and quarters: 1.75 gives 1 and 3 quarters, "1¾". A whole part
// of zero is left out, so a half reads "½".
std::string shareText(double tablets) {
  const double whole = std::floor(tablets);
  const double quarters = std::round((tablets - whole) * 4);
  const char* const glyphs[] = {"", "\u00bc", "\u00bd", "\u00be"};
  std::string text = whole > 0 ? numberText(whole) : "";
  return text + glyphs[static_cast<int>(quarters) % 4];
}

// The last row counts one day. A gap that is not finite or not positive counts 0, so that step
// adds no tablets.
double daysHeld(const Rows& rows, std::size_t position) {
  if (position + 1 >= rows.size()) return 1;
  const double days = daysBetweenDates(rows[position].date, rows[position + 1].date);
  return std::isfinite(days) && days > 0 ? days : 0;
}

}  // namespace

TabletMaker::TabletMaker(const Setup& setup, double largestMg) {
  const double splits = setup.tabletSplits == 2 || setup.tabletSplits == 4 ? setup.tabletSplits : 1;
  for (const double strength : strengthsOf(setup.tabletStrengthsMg)) {
    // Micrograms times splits, so that halves and quarters stay whole numbers: 0.5 mg in quarters
    // is 2000, its half 1000 and its quarter 500.
    const long long whole = std::llround(strength * 1000) * static_cast<long long>(splits);
    if (whole <= 0 || !std::isfinite(strength) || strength > 1e9) continue;
    // Pieces of one strength must stay next to each other, because make merges only neighbours
    // into one part.
    pieces_.push_back({strength, 1, whole});
    if (splits >= 2) pieces_.push_back({strength, 0.5, whole / 2});
    if (splits == 4) pieces_.push_back({strength, 0.25, whole / 4});
  }
  if (pieces_.empty() || !std::isfinite(largestMg)) {
    pieces_.clear();
    return;
  }
  // Dividing by the common divisor keeps the table small. For 2 mg and 0.5 mg in quarters it is
  // 500, so the pieces become 16, 8, 4, 4, 2 and 1 units of 0.125 mg.
  long long unit = 0;
  for (const Piece& piece : pieces_) unit = std::gcd(unit, piece.units);
  long long largestPiece = 0;
  for (Piece& piece : pieces_) {
    piece.units /= unit;
    largestPiece = std::max(largestPiece, piece.units);
  }
  unitMg_ = static_cast<double>(unit) / (1000 * splits);
  // The room of one largest piece above the largest dose lets make find the next amount up as well
  // as the next one down.
  const double most =
      std::ceil(std::max(0.0, largestMg) / unitMg_) + static_cast<double>(largestPiece);
  if (most > static_cast<double>(kMostUnits)) {
    pieces_.clear();
    return;
  }
  best_.assign(static_cast<std::size_t>(most) + 1, Best{});
  best_[0].pieces = 0;
  // Amounts are filled in rising order, so the smaller entry each one builds on is already final.
  // With 2 mg and 0.5 mg in quarters, 0.5 mg is first a quarter of 2 mg, then the whole 0.5 mg
  // tablet replaces it: one piece either way, but none split.
  for (std::size_t n = 1; n < best_.size(); ++n) {
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      const auto units = static_cast<std::size_t>(pieces_[k].units);
      if (units > n || best_[n - units].pieces < 0) continue;
      const Best& from = best_[n - units];
      const int split = from.split + (pieces_[k].share < 1 ? 1 : 0);
      const Best& now = best_[n];
      const bool better = now.pieces < 0 || from.pieces + 1 < now.pieces ||
                          (from.pieces + 1 == now.pieces && split < now.split);
      if (better) {
        best_[n] = {from.pieces + 1, split, static_cast<int>(k)};
      }
    }
  }
}

std::optional<TabletDose> TabletMaker::make(double amountMg) const {
  if (!inUse() || !std::isfinite(amountMg)) return std::nullopt;
  const double target = std::max(0.0, amountMg) / unitMg_;
  const double last = static_cast<double>(best_.size() - 1);
  if (target > last) return std::nullopt;
  // The small allowance keeps a quotient such as 27.9999999999 from dropping to 27 when it stands
  // for 28.
  auto below = static_cast<std::size_t>(std::floor(target + kSameAmount));
  while (best_[below].pieces < 0) --below;  // 0 is always made: by no tablet
  auto above = static_cast<std::size_t>(std::max(0.0, std::ceil(target - kSameAmount)));
  while (above < best_.size() && best_[above].pieces < 0) ++above;
  // A tie goes to the smaller amount. With whole 2 mg and 0.5 mg tablets, 3.25 mg is 6.5 units,
  // equally far from 6 and 7, so 6 is taken: 3 mg.
  const bool up = above < best_.size() && static_cast<double>(above) - target <
                                              target - static_cast<double>(below) - kSameAmount;
  std::size_t n = up ? above : below;

  TabletDose dose;
  dose.pieces = best_[n].pieces;
  std::vector<double> tablets(pieces_.size(), 0);
  // Each entry names the piece added last; taking its units off leads to the entry it was built
  // on, until nothing is left.
  while (n > 0) {
    const auto k = static_cast<std::size_t>(best_[n].last);
    tablets[k] += pieces_[k].share;
    n -= static_cast<std::size_t>(pieces_[k].units);
  }
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    if (tablets[k] == 0) continue;
    if (dose.parts.empty() || dose.parts.back().strengthMg != pieces_[k].strengthMg) {
      dose.parts.push_back({pieces_[k].strengthMg, 0});
    }
    dose.parts.back().tablets += tablets[k];
  }
  for (const TabletPart& part : dose.parts) dose.madeMg += part.tablets * part.strengthMg;
  // To the nanogram: 3 × 0.1 mg is 0.3 mg, not 0.30000000000000004.
  dose.madeMg = std::round(dose.madeMg * 1e9) / 1e9;
  return dose;
}

std::string tabletDoseText(const TabletDose& dose) {
  if (dose.parts.empty()) return "no tablet";
  std::string text;
  for (const TabletPart& part : dose.parts) {
    if (!text.empty()) text += " + ";
    text += shareText(part.tablets) + " \u00d7 " + numberText(part.strengthMg) + " mg";
  }
  return text;
}

std::string tabletsMadeText(const TabletDose& dose, const std::string& shownPerDose) {
  // Compares with the figure as shown, so a difference hidden by its rounding is still reported.
  if (readDecimal(shownPerDose) == dose.madeMg) return "";
  return "makes " + numberText(dose.madeMg) + " mg";
}

std::string lostCutNote(const TabletDose& dose) {
  return "Makes " + numberText(dose.madeMg) +
         " mg a dose, no less than the step before: the tablets' pieces cannot make this cut.";
}

bool madeNotBelow(double made, double before) {
  return made >= before * (1 - kSameAmount);
}

std::optional<PlanTablets> planTablets(const Setup& setup, const Rows& rows) {
  const std::vector<std::optional<TabletDose>> doses = tabletDoses(setup, rows);
  const std::vector<double> strengths = strengthsOf(setup.tabletStrengthsMg);
  if (std::none_of(doses.begin(), doses.end(), [](const auto& d) { return d.has_value(); })) {
    return std::nullopt;
  }
  PlanTablets plan;
  std::vector<double> total(strengths.size(), 0);
  const auto counted = [&](const std::vector<double>& exact) {
    std::vector<TabletCount> counts;
    for (std::size_t s = 0; s < strengths.size(); ++s) {
      // The allowance stops rounding errors from adding a tablet: 14.00000000000002 gives 14, not
      // 15. A strength that is not needed comes to 0 and is left out.
      const double whole = std::ceil(exact[s] - kSameAmount * std::max(1.0, exact[s]));
      if (whole > 0) counts.push_back({strengths[s], whole});
    }
    return counts;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A step without a tablet dose gets no entry, so entries are matched to rows by their
    // position, not by their order.
    if (rows[i].isInitial || !doses[i]) continue;
    const double days = daysHeld(rows, i);
    std::vector<double> exact(strengths.size(), 0);
    for (const TabletPart& part : doses[i]->parts) {
      // Always found, since the doses were made from the same Setup's strengths.
      const auto at = std::find(strengths.begin(), strengths.end(), part.strengthMg);
      exact[static_cast<std::size_t>(at - strengths.begin())] +=
          part.tablets * rows[i].dosesPerDay * days;
    }
    // Exact shares are added before rounding: two steps of 3.5 tablets show 4 each, but the plan
    // needs 7, not 8.
    for (std::size_t s = 0; s < strengths.size(); ++s) total[s] += exact[s];
    plan.steps.push_back({i, days, counted(exact)});
  }
  plan.counts = counted(total);
  return plan;
}

std::string tabletCountText(const std::vector<TabletCount>& counts) {
  if (counts.empty()) return "no tablets";
  std::string text;
  for (const TabletCount& count : counts) {
    if (!text.empty()) text += ", ";
    text += numberText(count.tablets) + " \u00d7 " + numberText(count.strengthMg) + " mg";
  }
  return text;
}

}  // namespace vuo

namespace vuo {

std::string tabletsOnHandText(const Setup& setup) {
  const std::vector<double> strengths = strengthsOf(setup.tabletStrengthsMg);
  if (strengths.empty()) return "";
  std::string text;
  for (std::size_t i = 0; i < strengths.size(); ++i) {
    if (i > 0) text += i + 1 == strengths.size() ? " and " : ", ";
    text += numberText(strengths[i]) + " mg";
  }
  text += " tablets";
  if (setup.tabletSplits == 4) return text + ", split in quarters";
  if (setup.tabletSplits == 2) return text + ", split in halves";
  // Any other split value reads as whole, matching how the constructor treats it.
  return text + ", whole";
}

}  // namespace vuo
