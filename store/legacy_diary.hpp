// Plans of earlier versions kept diary notes per calendar day and hour in the
// record's `diary` member; current plans keep one text per step. Opening such
// a plan turns the notes of each row's day into that row's diary text.
#pragma once

#include "engine/json_text.hpp"
#include "engine/row.hpp"

namespace vuo {

// `storedRows` are the record's rows as stored, whose date texts key the
// legacy diary (their UTC calendar date, as earlier versions keyed it).
// Rows that already have a diary text, or whose day has no notes, stay as
// they are; the record itself is never changed.
void migrateLegacyDiary(Rows& rows, const Json& storedRows, const Json& diary);

}  // namespace vuo
