#include "how_it_went_text.hpp"

#include <cmath>
#include <functional>

#include "engine/number_format.hpp"

namespace vuo {
namespace {

// "2.0 on 14th Mar 2026 and 5.4 on 20th Mar 2026": the first and the last of
// the days' figures (`figure` of a day, empty where it has none); the one
// day where only one has a figure.
std::string firstAndLast(const std::vector<DayPoint>& days,
                         const std::function<std::string(const DayPoint&)>& figure) {
  const DayPoint* first = nullptr;
  const DayPoint* last = nullptr;
  for (const DayPoint& day : days) {
    if (figure(day).empty()) continue;
    if (first == nullptr) first = &day;
    last = &day;
  }
  if (first == nullptr) return "";
  const std::string said = figure(*first) + " on " + first->dateText;
  if (first == last) return said;
  return said + " and " + figure(*last) + " on " + last->dateText;
}

}  // namespace

std::string howItWentText(const std::vector<std::string>& symptoms,
                          const std::vector<DayPoint>& days, const std::string& curve) {
  std::string text = curve;
  for (std::size_t i = 0; i < symptoms.size(); ++i) {
    const std::string averages =
        firstAndLast(days, [i](const DayPoint& day) { return day.averageTexts.at(i); });
    // Ratings are whole points: their figure is their number.
    const std::string ratings = firstAndLast(days, [i](const DayPoint& day) {
      const double rating = day.ratings.at(i);
      return std::isnan(rating) ? std::string() : numberText(rating);
    });
    if (averages.empty() && ratings.empty()) continue;
    text.append(" ").append(symptoms[i]);
    text.append(averages.empty() ? " (0 to 10): " + ratings
                                 : ", 7-day average (0 to 10): " + averages);
    text.append(".");
  }
  double skipped = 0;
  for (const DayPoint& day : days) skipped += day.skipped ? 1 : 0;
  if (skipped == 0) return text;
  return text.append(" ")
      .append(skipped == 1 ? "1 day" : numberText(skipped) + " days")
      .append(" skipped, marked with a cross.");
}

}  // namespace vuo
