#include "exchange_reader.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/date_reading.hpp"
#include "engine/js_text.hpp"
#include "engine/number_reading.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_entry.hpp"
#include "engine/setup_fields.hpp"
#include "exchange_check_ins.hpp"

namespace vuo {
namespace {

constexpr std::array<std::string_view, 6> kColumns{
    "id", "date", "dosesPerDay", "reductionPercent", "comment", "diaryText"};

// Keys of earlier versions' files.
std::string_view currentKey(std::string_view key) {
  if (key == "initialDoseMg") return "initialActiveDose";
  if (key == "reductionPercent") return "defaultRate";
  if (key == "intervalDays") return "defaultInterval";
  if (key == "minDoseMg") return "jumpDose";
  return key;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool isColumnLine(std::string_view trimmed) {
  const std::string lower = asciiLower(trimmed.substr(0, std::min<std::size_t>(trimmed.size(), 2)));
  if (lower != "id") return false;
  std::string_view rest = trimStartJs(trimmed.substr(2));
  if (rest.empty() || rest[0] != ',') return false;
  rest = trimStartJs(rest.substr(1));
  return asciiLower(rest.substr(0, std::min<std::size_t>(rest.size(), 4))) == "date";
}

// Numbers are taken only when they read, a measuring tool's resolution as the
// setup panel takes it; flags are true exactly when "true"; texts are taken
// unchecked. Other keys are skipped.
void applySetupLine(Setup& setup, std::string_view key, std::string_view value) {
  const SetupFieldRule* field = setupFieldNamed(key);
  if (field == nullptr) return;
  switch (field->kind) {
    case SetupFieldKind::Decimal:
      setup.*field->number = readDecimal(value).value_or(setup.*field->number);
      break;
    case SetupFieldKind::WholeAtLeastOne:
      setup.*field->number = readInteger(value).value_or(setup.*field->number);
      break;
    case SetupFieldKind::ToolResolution:
      setup.*field->number = coerceToolResolution(value);
      break;
    case SetupFieldKind::Flag:
      setup.*field->flag = value == "true";
      break;
    case SetupFieldKind::IsoDate:
    case SetupFieldKind::DateFormatKey:
      setup.*field->text = std::string(value);
      break;
  }
}

MaybeDay readRowDate(std::string_view text, const Setup& setup, const Locale& locale) {
  const std::string_view trimmed = trimJs(text);
  if (readIsoShape(trimmed)) return readIsoText(trimmed);
  return parseDateFlexible(trimmed, setup.dateFormat, locale.languageTag());
}

}  // namespace

std::vector<std::string> parseCsvLine(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

std::string decodeText(std::string_view text) {
  // In three passes, as written: pairs of backslashes (from the left) to a
  // placeholder, backslash-n to a line feed, placeholders to backslashes.
  std::string pairs;
  pairs.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      pairs.push_back('\0');
      ++i;
    } else {
      pairs.push_back(text[i]);
    }
  }
  std::string out;
  out.reserve(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == '\\' && i + 1 < pairs.size() && pairs[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(pairs[i] == '\0' ? '\\' : pairs[i]);
    }
  }
  return out;
}

std::optional<PlanState> parseVUOFile(std::string_view text, const Clock& clock,
                                      const Locale& locale) {
  PlanState plan{getDefaultSetup(clock), {}, {}};
  std::optional<std::vector<std::string>> columns;
  const auto field = [&](const std::vector<std::string>& fields, std::size_t standard) {
    std::size_t index = standard;
    const auto named = std::find(columns->begin(), columns->end(), kColumns[standard]);
    if (named != columns->end()) index = static_cast<std::size_t>(named - columns->begin());
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
  };

  for (const std::string_view line : splitLines(text)) {
    const std::string_view trimmed = trimJs(line);
    if (trimmed.empty()) continue;
    if (trimmed[0] == '#') {
      readCheckInLine(trimmed, plan.checkIns);
      continue;
    }
    if (!columns) {
      if (isColumnLine(trimmed)) {
        columns.emplace();
        for (const std::string& name : parseCsvLine(trimmed)) columns->emplace_back(trimJs(name));
        continue;
      }
      const std::size_t comma = trimmed.find(',');
      if (comma == std::string_view::npos) continue;
      applySetupLine(plan.setup, currentKey(trimJs(trimmed.substr(0, comma))),
                     trimJs(trimmed.substr(comma + 1)));
      continue;
    }
    const std::vector<std::string> fields = parseCsvLine(line);
    const std::optional<double> id = readInteger(field(fields, 0));
    const std::string_view dateText = field(fields, 1);
    if (!id || dateText.empty()) continue;
    Row row;
    row.id = *id;
    row.isInitial = *id == 0;
    row.date = readRowDate(dateText, plan.setup, locale);
    if (!row.date) return std::nullopt;
    row.dosesPerDay = readInteger(field(fields, 2)).value_or(plan.setup.initialDosesPerDay);
    row.reductionPercent = readDecimal(field(fields, 3)).value_or(plan.setup.defaultRate);
    row.comment = decodeText(field(fields, 4));
    row.diaryText = decodeText(field(fields, 5));
    plan.rows.push_back(std::move(row));
  }
  std::stable_sort(plan.rows.begin(), plan.rows.end(),
                   [](const Row& a, const Row& b) { return a.id < b.id; });
  plan.rows = recalculateFromRow(0, std::move(plan.rows), plan.setup);
  return plan;
}

std::string cleanedFileName(std::string_view fileName) {
  std::string name(fileName);
  for (const std::string_view extension : {".vuo", ".csv"}) {
    const std::size_t at = name.find(extension);
    if (at != std::string::npos) name.erase(at, extension.size());
  }
  return name;
}

}  // namespace vuo
