// Moments as ISO 8601 texts, and the stored form of a plan date: the UTC
// date-time text of the first moment of that local day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar_day.hpp"
#include "ports/clock.hpp"

namespace vuo {

// YYYY-MM-DDTHH:MM:SS.sssZ of a moment in milliseconds since the epoch;
// empty when the moment is not finite or its year is not 1 to 9999.
std::string isoMomentText(double moment);

// Reads the ISO 8601 forms a browser's Date reads exactly: YYYY, YYYY-MM,
// YYYY-MM-DD (UTC), or a date with THH:mm[:ss[.sss]] and Z or ±HH:mm.
// Without a zone a date-time is local time, so it gives no single moment:
// use readStoredDate for such texts.
std::optional<double> readIsoMoment(std::string_view text);

// The stored form of a day, written as its local first moment in UTC.
std::string storedDateText(CalendarDay day, const Clock& clock);

// The local calendar day of a stored text; none when it reads as no moment.
MaybeDay readStoredDate(std::string_view text, const Clock& clock);

}  // namespace vuo
