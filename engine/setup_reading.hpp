// The one reader of Setup values, by the field table: every place that
// takes a value into a Setup (the setup panel, Apply, `--set`, a line of an
// exchange file, a member of a stored record) goes through it. Values are
// coerced, never refused, as each of those places has always taken them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json_text.hpp"
#include "setup.hpp"
#include "setup_fields.hpp"

namespace vuo {

enum class SetupSource {
  // Typed into the setup panel or given to --set: a number with a decimal
  // point or comma, coerced by the field's kind (the fallback where none
  // reads); a start date that names no day, a flag other than "true" or
  // "false" or a format that is not a key fits no coercion and is refused.
  Entry,
  // A setup line of an exchange file: numbers with a decimal point (or a
  // decimal comma, read as an entry reads it), taken only where they read
  // and as read (no limit); a flag is true exactly for "true"; texts
  // unchecked.
  File,
  // A member of a stored record: taken where it is of the field's type.
  Stored,
};

struct SetupValue {
  SetupSource source = SetupSource::Entry;
  std::string_view text;         // Entry, File
  const Json* stored = nullptr;  // Stored: the member, null where it is missing

  static SetupValue entry(std::string_view text) { return {SetupSource::Entry, text, nullptr}; }
  static SetupValue file(std::string_view text) { return {SetupSource::File, text, nullptr}; }
  static SetupValue member(const Json* stored) { return {SetupSource::Stored, {}, stored}; }
};

// Said next to a field, or on standard error, about an entry it took: that
// a number gave the field's fallback (entryNote), or which items of a list
// were left out or read in a way to check; empty otherwise.
std::string entryNoteFor(const SetupFieldRule& field, std::string_view entry);

// The Setup with one field read from `value`; none only for a refused entry.
std::optional<Setup> readSetupValue(Setup setup, const SetupFieldRule& field,
                                    const SetupValue& value);

}  // namespace vuo
