// Reading dates written by a person: in the plan's display format, in ISO
// form, or in an English long form.
#pragma once

#include <string>
#include <string_view>

#include "calendar_day.hpp"
#include "date_format.hpp"

namespace vuo {

// The day a text names, or none. Numeric day/month order follows the format
// key, else the values themselves, else the language tag (en-US reads month
// first). In ISO and numeric forms a month or day past its range carries over
// into the following months and years. Long forms ("1st Mar 2026",
// "1 March 2026", "Mar 1, 2026") must name a real day.
MaybeDay parseDateFlexible(std::string_view text, std::string_view formatKey,
                           std::string_view languageTag);

// What a date field says when its text names no day: how to type one, with
// `example` written in the plan's format and in ISO form.
std::string notADateNote(CalendarDay example, std::string_view formatKey);

}  // namespace vuo
