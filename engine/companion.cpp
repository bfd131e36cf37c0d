#include "companion.hpp"

#include <cmath>

#include "plan_day.hpp"
#include "schedule.hpp"

namespace vuo {
namespace {

bool differs(double taken, double planned) {
  return std::abs(taken - planned) > 1e-9 * std::max(1.0, std::abs(planned));
}

}  // namespace

std::optional<double> averageRating(const CheckIns& checkIns, const std::string& symptom,
                                    CalendarDay from, CalendarDay to) {
  double sum = 0;
  int count = 0;
  for (const CheckIn& entry : checkIns.entries) {
    if (entry.date < from || to < entry.date) continue;
    if (const std::optional<double> value = entry.rating(symptom)) {
      sum += *value;
      ++count;
    }
  }
  if (count < kRatingsForAverage) return std::nullopt;
  return sum / count;
}

std::optional<SymptomRise> symptomRise(const CheckIns& checkIns, const Rows& rows,
                                       CalendarDay today) {
  const PlanDay where = planDay(rows, today);
  if (where.place != PlanDayPlace::InStep) return std::nullopt;
  const CalendarDay began = *rows[where.position].date;
  const MaybeDay recentFrom = addDays(today, 1 - kAverageDays);
  const MaybeDay beforeFrom = addDays(began, -kAverageDays);
  const MaybeDay beforeTo = addDays(began, -1);
  if (!recentFrom || !beforeFrom || !beforeTo) return std::nullopt;
  std::optional<SymptomRise> out;
  for (const std::string& symptom : checkIns.symptoms) {
    const auto recent = averageRating(checkIns, symptom, *recentFrom, today);
    const auto before = averageRating(checkIns, symptom, *beforeFrom, *beforeTo);
    if (!recent || !before || *recent - *before < kSymptomRisePoints) continue;
    if (!out || *recent - *before > out->recentAverage - out->beforeAverage) {
      out = SymptomRise{symptom, *recent, *before};
    }
  }
  return out;
}

std::optional<double> otherAmountTaken(const CheckIns& checkIns, const Rows& rows,
                                       CalendarDay today) {
  const MaybeDay last = checkIns.on(today) ? MaybeDay(today) : addDays(today, -1);
  if (!last) return std::nullopt;
  for (int back = 0; back < kDaysOfOtherAmount; ++back) {
    const MaybeDay day = addDays(*last, -back);
    const CheckIn* entry = day ? checkIns.on(*day) : nullptr;
    const std::optional<double> planned = day ? plannedDose(rows, *day) : std::nullopt;
    if (entry == nullptr || entry->taken != DoseTaken::Amount || !planned ||
        !differs(entry->takenMg, *planned)) {
      return std::nullopt;
    }
  }
  return checkIns.on(*last)->takenMg;
}

std::optional<Rows> holdStep(const Rows& rows, CalendarDay today, double days) {
  if (!(days >= 1 && days <= kMaxHoldDays) || std::trunc(days) != days) return std::nullopt;
  const PlanDay where = planDay(rows, today);
  if (where.place == PlanDayPlace::NoSteps || where.place == PlanDayPlace::AfterEnd ||
      !where.next) {
    return std::nullopt;
  }
  Rows out = rows;
  for (std::size_t i = where.position + 1; i < out.size(); ++i) {
    out[i].date = addDays(out[i].date, days);
  }
  return out;
}

std::optional<Rows> continueFrom(const Setup& setup, const Rows& rows, CalendarDay today,
                                 double amountMg) {
  if (!std::isfinite(amountMg) || amountMg < 0) return std::nullopt;
  const PlanDay where = planDay(rows, today);
  if (where.place == PlanDayPlace::NoSteps || where.place == PlanDayPlace::BeforeStart) {
    return std::nullopt;
  }
  const bool beganToday = *rows[where.position].date == today;
  if (beganToday && where.position == 0) return std::nullopt;
  // The row the new amount is cut from: the one before today's step when it
  // began today (that step takes the new amount), else the step in effect.
  const std::size_t base = beganToday ? where.position - 1 : where.position;
  const Row& from = rows[base];
  const double cut = (1 - amountMg / from.dose) * 100;
  if (!std::isfinite(cut)) return std::nullopt;

  Rows out(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(base) + 1);
  Row step = beganToday ? rows[where.position] : Row{};
  if (!beganToday) {
    step.id = from.id + 1;
    step.date = today;
    step.dosesPerDay = from.dosesPerDay;
  }
  step.reductionPercent = cut;
  Row after;
  after.id = step.id + 1;
  after.date = addDays(step.date, setup.defaultInterval);
  after.dosesPerDay = step.dosesPerDay;
  after.reductionPercent = setup.defaultRate;
  out.push_back(std::move(step));
  out.push_back(std::move(after));
  return adjustScheduleLength(recalculateFromRow(base + 1, std::move(out), setup), setup);
}

}  // namespace vuo
