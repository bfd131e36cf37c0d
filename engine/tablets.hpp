// Doses made from the tablets on hand: the strengths a pharmacy supplies,
// whole or split into halves or quarters. A planned amount that the pieces
// cannot make is rounded to one they can: the nearest (the smaller of two
// equally near), made with the fewest pieces, and of those the fewest split
// ones (a whole tablet holds its stated amount; a split piece only about).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// Doses beyond this are no tablet plan's (a starting amount typed wrong):
// no table is made for them.
inline constexpr double kLargestTabletDoseMg = 10000;

// Whether one made amount is not below another, as amounts of tablets
// compare: equal within the roundings of adding their parts.
bool madeNotBelow(double made, double before);

// How many tablets of one strength a dose takes: a multiple of 1 ÷ splits.
struct TabletPart {
  double strengthMg = 0;
  double tablets = 0;

  bool operator==(const TabletPart&) const = default;
};

struct TabletDose {
  std::vector<TabletPart> parts;  // largest strength first; none for nothing
  double madeMg = 0;              // what the parts hold
  double pieces = 0;              // whole tablets and split pieces taken
};

// Finds the pieces of every amount up to a largest one at once, so a plan
// of thousands of steps costs one table.
class TabletMaker {
 public:
  // The Setup's strengths and splits, for amounts up to `largestMg`.
  TabletMaker(const Setup& setup, double largestMg);

  // Whether tablets are set (and their pieces can be combined: strengths
  // are taken to the microgram).
  bool inUse() const { return !pieces_.empty(); }

  // None when not in use, or for an amount that is not finite or beyond the
  // largest one.
  std::optional<TabletDose> make(double amountMg) const;

 private:
  struct Piece {
    double strengthMg;
    double share;     // of a tablet: 1, ½ or ¼
    long long units;  // its amount in units of the table
  };
  struct Best {
    int pieces = -1;  // -1: no combination makes it
    int split = 0;
    int last = -1;  // the piece added last
  };

  std::vector<Piece> pieces_;
  double unitMg_ = 0;
  std::vector<Best> best_;  // by amount in units
};

// "1 × 2 mg + ½ × 0.5 mg"; "no tablet" for a dose of none.
std::string tabletDoseText(const TabletDose& dose);
// "makes 3.5 mg" where the pieces make otherwise than the amount per dose
// as shown (`shownPerDose`); else empty.
std::string tabletsMadeText(const TabletDose& dose, const std::string& shownPerDose);
// Why a step whose cut the pieces lose is marked.
std::string lostCutNote(const TabletDose& dose);

// What the tablets make of each row's dose (its daily amount ÷ doses per
// day), in row order; all none without tablets. `RowList` holds Rows or
// rows derived from them.
template <class RowList>
std::vector<std::optional<TabletDose>> tabletDoses(const Setup& setup, const RowList& rows) {
  double largest = 0;
  for (const Row& row : rows) {
    const double perDose = row.dose / row.dosesPerDay;
    if (perDose > largest && perDose < kLargestTabletDoseMg) largest = perDose;
  }
  const TabletMaker maker(setup, largest);
  std::vector<std::optional<TabletDose>> out;
  out.reserve(rows.size());
  for (const Row& row : rows) {
    out.push_back(row.dosesPerDay >= 1 ? maker.make(row.dose / row.dosesPerDay) : std::nullopt);
  }
  return out;
}

// Whether a row's cut is lost to the pieces: its planned daily amount is
// below the row before's, but what the tablets make of it is not.
template <class RowList>
std::vector<bool> cutsLostToTablets(const RowList& rows,
                                    const std::vector<std::optional<TabletDose>>& doses) {
  std::vector<bool> lost(rows.size(), false);
  for (std::size_t i = 1; i < rows.size() && i < doses.size(); ++i) {
    if (!doses[i] || !doses[i - 1] || !(rows[i].dose < rows[i - 1].dose)) continue;
    lost[i] = madeNotBelow(doses[i]->madeMg * rows[i].dosesPerDay,
                           doses[i - 1]->madeMg * rows[i - 1].dosesPerDay);
  }
  return lost;
}

// Tablets to have for a span of days: each strength's count over the days,
// rounded up to whole tablets.
struct TabletCount {
  double strengthMg = 0;
  double tablets = 0;
};

struct StepTablets {
  std::size_t position = 0;  // the row's place in the table
  double days = 0;
  std::vector<TabletCount> counts;  // every strength, largest first
};

struct PlanTablets {
  std::vector<StepTablets> steps;   // every step row (not the Initial row)
  std::vector<TabletCount> counts;  // the whole plan: the steps' exact
                                    // shares added, then rounded up
};

// Each step's amount held from its date to the next row's; the last step
// one day, the day the plan ends at the jump dose. None without tablets.
std::optional<PlanTablets> planTablets(const Setup& setup, const Rows& rows);

// "190 × 2 mg, 45 × 0.5 mg".
std::string tabletCountText(const std::vector<TabletCount>& counts);

// The tablets on hand: "2 mg and 0.5 mg tablets, split in quarters"; empty
// without strengths.
std::string tabletsOnHandText(const Setup& setup);

}  // namespace vuo
