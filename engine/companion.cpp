/*
 * Compares the check-ins with the plan and works out the rows of the two edits on offer.
 * symptomRises sets recent ratings against those from before the current step; otherAmountsTaken
 * looks for a run of days on another amount. Both use planDay to find the step in effect, and both
 * leave out days already answered by an earlier hold or continue. holdStep and continueFrom return
 * new rows, or none when the edit does not apply, and leave the rows they were given unchanged.
 */
#include "companion.hpp"

#include <algorithm>
#include <cmath>

#include "amount_text.hpp"
#include "cut_method.hpp"
#include "schedule.hpp"

namespace vuo {
namespace {

// `a` stands at least kSymptomRisePoints above `b`: a.sum/a.count − b.sum/b.count
// ≥ points, multiplied out. Ratings are whole points, so every product is exact.
bool risesBy(const RatingSum& a, const RatingSum& b, double points) {
  // With 24 over 7 ratings against 10 over 7 and 2 points: 168 − 70 = 98, and 2 × 7 × 7 = 98, so
  // the rise counts. A count of 0 would make both sides 0 and the test true, so the counts must be
  // checked first.
  return a.sum * b.count - b.sum * a.count >= points * a.count * b.count;
}

}  // namespace

RatingSum ratingSum(const CheckIns& checkIns, const std::string& symptom, CalendarDay from,
                    CalendarDay to) {
  RatingSum out;
  for (const CheckIn& entry : checkIns.entries) {
    // Both ends are included. Days without a rating add nothing to the count, so they do not pull
    // the average down.
    if (entry.date < from || to < entry.date) continue;
    if (const std::optional<double> value = entry.rating(symptom)) {
      out.sum += *value;
      ++out.count;
    }
  }
  return out;
}

std::optional<double> averageRating(const CheckIns& checkIns, const std::string& symptom,
                                    CalendarDay from, CalendarDay to) {
  const RatingSum ratings = ratingSum(checkIns, symptom, from, to);
  // This test also keeps average() from dividing by 0.
  if (ratings.count < kRatingsForAverage) return std::nullopt;
  return ratings.average();
}

std::vector<SymptomRise> symptomRises(const CheckIns& checkIns, const Rows& rows,
                                      CalendarDay today) {
  const PlanDay where = planDay(rows, today);
  if (where.place != PlanDayPlace::InStep) return {};
  const CalendarDay began = *rows[where.position].date;
  // With today the 20th and a step begun on the 10th, the recent days are the 14th to the 20th and
  // the days before are the 3rd to the 9th.
  MaybeDay recentFrom = addDays(today, 1 - kAverageDays);
  const MaybeDay beforeFrom = addDays(began, -kAverageDays);
  const MaybeDay beforeTo = addDays(began, -1);
  if (!recentFrom || !beforeFrom || !beforeTo) return {};
  // A hold used in this step answered what was seen up to its day.
  if (const MaybeDay held = checkIns.heldOn; held && !(*held < began)) {
    // The window starts the day after the hold if that is later. After a hold on the 18th it
    // starts on the 19th, so three ratings are there on the 21st at the earliest. A hold from
    // before this step is ignored.
    recentFrom = std::max(*recentFrom, addDays(*held, 1).value_or(*recentFrom));
  }
  std::vector<std::pair<SymptomRise, double>> found;
  for (const std::string& symptom : checkIns.symptoms) {
    const RatingSum recent = ratingSum(checkIns, symptom, *recentFrom, today);
    const RatingSum before = ratingSum(checkIns, symptom, *beforeFrom, *beforeTo);
    if (recent.count < kRatingsForAverage || before.count < kRatingsForAverage) continue;
    if (!risesBy(recent, before, kSymptomRisePoints)) continue;
    found.push_back(
        {{symptom, recent.average(), before.average()}, recent.average() - before.average()});
  }
  // A stable sort leaves equal rises in the order of the plan's symptom list.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<SymptomRise> out;
  for (auto& [rise, by] : found) out.push_back(std::move(rise));
  return out;
}

std::string plannedFigure(const PlanDay& where, const std::vector<ShownRow>& shown) {
  if (shown.empty()) return "";
  // `where.position` indexes `shown`, so both must come from the same rows.
  return where.place == PlanDayPlace::AfterEnd ? "0" : shown[where.position].dose;
}

bool takenAsPlanned(double takenMg, const PlanDay& where, std::string_view figure) {
  if (where.place == PlanDayPlace::AfterEnd) return takenMg == 0;
  return readsAs(takenMg, figure);
}

std::vector<TakenDay> otherAmountsTaken(const CheckIns& checkIns, const Rows& rows,
                                        const std::vector<ShownRow>& shown, CalendarDay today) {
  // A missing check-in today does not break the run, as the day may not be entered yet; the three
  // days then end yesterday.
  const MaybeDay last = checkIns.on(today) ? MaybeDay(today) : addDays(today, -1);
  if (!last) return {};
  std::vector<TakenDay> out;
  for (int back = kDaysOfOtherAmount - 1; back >= 0; --back) {
    const MaybeDay day = addDays(*last, -back);
    const CheckIn* entry = day ? checkIns.on(*day) : nullptr;
    // One day without an entry, skipped or taken as planned ends the search with nothing, since
    // the run must be unbroken.
    if (entry == nullptr || entry->taken != DoseTaken::Amount) return {};
    // A continue answered the days up to its own.
    if (checkIns.continuedOn && !(*checkIns.continuedOn < *day)) return {};
    const PlanDay where = planDay(rows, *day);
    const std::string planned = plannedFigure(where, shown);
    if (planned.empty() || takenAsPlanned(entry->takenMg, where, planned)) return {};
    out.push_back({*day, entry->takenMg, planned});
  }
  return out;
}

std::optional<Rows> holdRow(const Rows& rows, std::size_t position, double days) {
  // The range test is negated so that NaN is refused too.
  if (!(days >= 1 && days <= kMaxHoldDays) || std::trunc(days) != days) return std::nullopt;
  if (position + 1 >= rows.size()) return std::nullopt;
  Rows out = rows;
  // The row at `position` keeps its date; moving the later rows by the same number of days
  // lengthens its step alone and keeps the gaps after it.
  for (std::size_t i = position + 1; i < out.size(); ++i) {
    out[i].date = addDays(out[i].date, days);
  }
  return out;
}

std::optional<Rows> holdStep(const Rows& rows, CalendarDay today, double days) {
  const PlanDay where = planDay(rows, today);
  // Without a next step there is nothing to move, so the last step cannot be held.
  if (where.place == PlanDayPlace::NoSteps || !where.next) return std::nullopt;
  return holdRow(rows, where.position, days);
}

std::optional<Rows> continueFrom(const Setup& setup, const Rows& rows, CalendarDay today,
                                 double amountMg) {
  if (!std::isfinite(amountMg) || amountMg < 0) return std::nullopt;
  const PlanDay where = planDay(rows, today);
  if (where.place == PlanDayPlace::NoSteps || where.place == PlanDayPlace::BeforeStart) {
    return std::nullopt;
  }
  const bool beganToday = *rows[where.position].date == today;
  // The first row has none before it to be cut from.
  if (beganToday && where.position == 0) return std::nullopt;
  // The row the new amount is cut from: the one before today's step when it
  // began today (that step takes the new amount), else the step in effect.
  const std::size_t base = beganToday ? where.position - 1 : where.position;
  const Row& from = rows[base];
  // From 8 mg, 6 taken is a cut of 25 and 10 taken is −25, an increase. A row at 0 mg gives a
  // result that is not finite and is refused below.
  const double cut = (1 - amountMg / from.dose) * 100;
  if (!std::isfinite(cut)) return std::nullopt;

  Rows out(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(base) + 1);
  // A step that began today is reused with its id and date, so the day does not get two rows.
  Row step = beganToday ? rows[where.position] : Row{};
  if (!beganToday) {
    step.id = from.id + 1;
    step.date = today;
    step.dosesPerDay = from.dosesPerDay;
  }
  step.reductionPercent = cut;
  Row after;
  after.id = step.id + 1;
  after.date = addDays(step.date, stepDays(setup));
  after.dosesPerDay = step.dosesPerDay;
  after.reductionPercent = percentPerStep(setup);
  out.push_back(std::move(step));
  out.push_back(std::move(after));
  // The step after the amount taken cuts by the plan's method again.
  std::vector<bool> byMethod(out.size(), false);
  // The step with the amount taken stays unmarked, so followMethod keeps its percentage and starts
  // a new run there: with cuts of 0.5 mg, 8 taken is followed by 7.5.
  byMethod.back() = true;
  return adjustScheduleLength(followMethod(base + 1, std::move(out), byMethod, setup), setup);
}

}  // namespace vuo
