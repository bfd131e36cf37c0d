/*
 * Converts between moments and ISO 8601 texts, and between calendar days and their stored texts.
 * Reading goes from Scanner through readIsoParts, which checks the ranges, to utcMoment, which
 * relies on those checks. Writing goes through isoMomentText alone. A clock is needed just where a
 * local day and a moment meet; a text without a zone already names its local day and is read
 * without one.
 */
#include "stored_date.hpp"

#include <cmath>
#include <cstdio>

namespace vuo {
namespace {

constexpr double kMsPerDay = 86400000.0;
// The span of moments a browser's Date can hold.
constexpr double kMaxMoment = 8.64e15;

// The defaults serve the shorter forms: "2024" alone reads as 1 January.
struct IsoParts {
  int year = 0, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool hasTime = false;
  bool hasZone = false;
  int zoneMinutes = 0;  // east of UTC
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool done() const { return pos_ == text_.size(); }
  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  // Exactly `count` digits.
  bool number(int count, int& out) {
    if (pos_ + count > text_.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += count;
    out = value;
    return true;
  }
  // One or more digits as milliseconds: the first three count.
  bool fraction(int& out) {
    int digits = 0;
    int value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Further digits are consumed but dropped, and short fractions are padded below: ".5" gives
      // 500, ".1239" gives 123.
      if (digits < 3) value = value * 10 + (text_[pos_] - '0');
      ++digits, ++pos_;
    }
    for (int i = digits; i < 3; ++i) value *= 10;
    out = value;
    return digits > 0;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<IsoParts> readIsoParts(std::string_view text) {
  Scanner s(text);
  IsoParts p;
  if (!s.number(4, p.year)) return std::nullopt;
  if (s.take('-')) {
    if (!s.number(2, p.month)) return std::nullopt;
    if (s.take('-') && !s.number(2, p.day)) return std::nullopt;
  }
  if (s.take('T')) {
    p.hasTime = true;
    if (!s.number(2, p.hour) || !s.take(':') || !s.number(2, p.minute)) return std::nullopt;
    if (s.take(':')) {
      if (!s.number(2, p.second)) return std::nullopt;
      if (s.take('.') && !s.fraction(p.millisecond)) return std::nullopt;
    }
    if (s.take('Z')) {
      p.hasZone = true;
    } else if (s.peek('+') || s.peek('-')) {
      // The comma expression consumes the minus: "-05:30" gives sign -1 and, below, -330 minutes.
      const int sign = s.take('+') ? 1 : (s.take('-'), -1);
      int hours = 0, minutes = 0;
      if (!s.number(2, hours) || !s.take(':') || !s.number(2, minutes)) return std::nullopt;
      if (hours > 23 || minutes > 59) return std::nullopt;
      p.hasZone = true;
      p.zoneMinutes = sign * (hours * 60 + minutes);
    }
  } else {
    p.hasZone = true;  // a date alone is UTC
  }
  if (!s.done()) return std::nullopt;
  if (!isRealDay(p.year, p.month, p.day)) return std::nullopt;
  if (p.minute > 59 || p.second > 59) return std::nullopt;
  // 24:00 is accepted only as the exact end of the day; utcMoment then lands on the next day's
  // midnight by plain addition.
  if (p.hour > 24 || (p.hour == 24 && (p.minute || p.second || p.millisecond))) return std::nullopt;
  return p;
}

double utcMoment(const IsoParts& p) {
  const double days = static_cast<double>(dayNumber({p.year, p.month, p.day}));
  // A zone east of UTC is ahead of it, so its minutes are taken off: 02:00+02:00 is 00:00 UTC.
  return days * kMsPerDay + p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 +
         p.millisecond - p.zoneMinutes * 60000.0;
}

}  // namespace

std::string isoMomentText(double moment) {
  if (!std::isfinite(moment) || std::fabs(moment) > kMaxMoment) return "";
  const double whole = std::floor(moment);
  // Floor, not truncation, keeps the remainder from going negative before 1970: moment -1 is day
  // -1 with 86399999 ms left, the last millisecond of 1969.
  const double dayIndex = std::floor(whole / kMsPerDay);
  const MaybeDay day = dayFromNumber(static_cast<std::int64_t>(dayIndex));
  if (!day) return "";
  auto rest = static_cast<std::int64_t>(whole - dayIndex * kMsPerDay);
  const int ms = static_cast<int>(rest % 1000);
  rest /= 1000;
  // YYYY-MM-DDTHH:MM:SS.sssZ, filled in place: every stored row date is one.
  std::string text = "0000-00-00T00:00:00.000Z";
  // Fills the digits from the right and pads with zeros; value must not be negative, and digits
  // beyond width are lost.
  const auto put = [&](std::size_t at, std::size_t width, std::int64_t value) {
    for (std::size_t i = width; i > 0; --i, value /= 10) {
      text[at + i - 1] = static_cast<char>('0' + value % 10);
    }
  };
  put(0, 4, day->year);
  put(5, 2, day->month);
  put(8, 2, day->day);
  put(11, 2, rest / 3600);
  put(14, 2, rest / 60 % 60);
  put(17, 2, rest % 60);
  put(20, 3, ms);
  return text;
}

std::optional<double> readIsoMoment(std::string_view text) {
  const std::optional<IsoParts> parts = readIsoParts(text);
  if (!parts || !parts->hasZone) return std::nullopt;
  const double moment = utcMoment(*parts);
  if (std::fabs(moment) > kMaxMoment) return std::nullopt;
  return moment;
}

std::string storedDateText(CalendarDay day, const Clock& clock) {
  return isoMomentText(clock.startOfDay(day));
}

MaybeDay readStoredDate(std::string_view text, const Clock& clock) {
  const std::optional<IsoParts> parts = readIsoParts(text);
  if (!parts) return std::nullopt;
  // The written date is already the local day, so no clock is asked; 24:00 belongs to the day
  // after.
  if (!parts->hasZone) {
    const CalendarDay date{parts->year, parts->month, parts->day};
    return parts->hour == 24 ? addDays(date, 1) : MaybeDay(date);
  }
  const std::optional<double> moment = readIsoMoment(text);
  if (!moment) return std::nullopt;
  const CalendarDay local = clock.localTime(*moment).date;
  // The change to local time can leave the years a text can hold: 9999-12-31T23:00Z falls in year
  // 10000 two hours east of UTC.
  if (!isRealDay(local.year, local.month, local.day)) return std::nullopt;
  return local;
}

}  // namespace vuo
