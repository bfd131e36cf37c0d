/*
 * Keeps a list of snapshots small: an entry is stored as its changes from the entry after it, or
 * in full where changes would not be shorter or nothing follows it. On the way out, Differ walks
 * both JSON texts in step and changesText writes down what it finds. On the way in, applyChanges
 * puts the changes back on the base, so entries are read from the last to the first.
 * StoredHistoryWriter carries the stored forms from one save to the next, so that known pairs need
 * not be compared again.
 */
#include "stored_history.hpp"

#include <charconv>
#include <cstring>
#include <optional>

namespace vuo {
namespace {

// No JSON value begins with this character, so the first character alone tells changes from a
// snapshot in full.
constexpr char kChangesMark = '~';
constexpr std::size_t npos = std::string_view::npos;

// --- Finding the values of a JSON text (valid JSON; npos on anything else) ---

std::size_t skipSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size() &&
         (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
    ++pos;
  return pos;
}

// `pos` is at the opening quote and the result is one past the closing one. A quote after an odd
// number of backslashes is escaped: in "a\"b" the quote at 3 has one before it, so the search goes
// on from 4, finds the quote at 5 and gives 6.
std::size_t stringEnd(std::string_view text, std::size_t pos) {
  for (++pos; pos < text.size(); ++pos) {
    const char* found =
        static_cast<const char*>(std::memchr(text.data() + pos, '"', text.size() - pos));
    if (found == nullptr) return npos;
    std::size_t quote = found - text.data();
    std::size_t backslashes = 0;
    while (quote - backslashes > pos && text[quote - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return quote + 1;
    pos = quote;
  }
  return npos;
}

// Gives the position one past the value that begins at `pos`. Strings are jumped over, so a
// bracket inside one does not count towards the depth. It finds ends without checking the value:
// braces and square brackets share one count.
std::size_t valueEnd(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return npos;
  const char c = text[pos];
  if (c == '"') return stringEnd(text, pos);
  if (c == '{' || c == '[') {
    int depth = 0;
    while (pos < text.size()) {
      const char d = text[pos];
      if (d == '"') {
        pos = stringEnd(text, pos);
        if (pos == npos) return npos;
        continue;
      }
      if (d == '{' || d == '[') ++depth;
      if (d == '}' || d == ']') {
        if (--depth == 0) return pos + 1;
      }
      ++pos;
    }
    return npos;
  }
  const std::size_t end = text.find_first_of(",]} \n\r\t", pos);
  return end == npos ? text.size() : end;
}

// A half-open range of positions in one text; a span of the base means nothing in the target.
struct Span {
  std::size_t begin;
  std::size_t end;
};

struct Member {
  Span key;
  Span value;
};

// The members of the object at `span`, or none when it is not one.
std::optional<std::vector<Member>> membersOf(std::string_view text, Span span) {
  std::vector<Member> members;
  std::size_t pos = skipSpace(text, span.begin + 1);
  if (pos < span.end && text[pos] == '}') return members;
  while (pos < span.end) {
    const std::size_t keyEnd = stringEnd(text, pos);
    if (keyEnd == npos) return std::nullopt;
    std::size_t colon = skipSpace(text, keyEnd);
    if (colon >= span.end || text[colon] != ':') return std::nullopt;
    const std::size_t valueBegin = skipSpace(text, colon + 1);
    const std::size_t end = valueEnd(text, valueBegin);
    if (end == npos || end > span.end) return std::nullopt;
    members.push_back({{pos, keyEnd}, {valueBegin, end}});
    pos = skipSpace(text, end);
    if (pos < span.end && text[pos] == '}') return members;
    if (pos >= span.end || text[pos] != ',') return std::nullopt;
    pos = skipSpace(text, pos + 1);
  }
  return std::nullopt;
}

// The elements of the array at `span`, or none when it is not one.
std::optional<std::vector<Span>> elementsOf(std::string_view text, Span span) {
  std::vector<Span> elements;
  std::size_t pos = skipSpace(text, span.begin + 1);
  if (pos < span.end && text[pos] == ']') return elements;
  while (pos < span.end) {
    const std::size_t end = valueEnd(text, pos);
    if (end == npos || end > span.end) return std::nullopt;
    elements.push_back({pos, end});
    pos = skipSpace(text, end);
    if (pos < span.end && text[pos] == ']') return elements;
    if (pos >= span.end || text[pos] != ',') return std::nullopt;
    pos = skipSpace(text, pos + 1);
  }
  return std::nullopt;
}

// --- The changes ---

// Replace `removed` characters of the base at `offset` by `inserted`.
struct Change {
  std::size_t offset;
  std::size_t removed;
  std::string inserted;
};

// Compares by value and goes down only where both sides are objects or both are arrays; other
// differences replace the whole value. Changes are gathered in the order of the base, which add()
// relies on. Both texts are held as views and must outlive it, and changes() moves its list out.
class Differ {
 public:
  Differ(std::string_view base, std::string_view target) : base_(base), target_(target) {}

  std::vector<Change> changes() {
    compare({0, base_.size()}, {0, target_.size()});
    return std::move(changes_);
  }

 private:
  std::string_view in(std::string_view text, Span span) const {
    return text.substr(span.begin, span.end - span.begin);
  }

  void replace(Span from, Span by) { add(from.begin, from.end - from.begin, in(target_, by)); }

  // Changes closer than a few characters become one: fewer numbers to store.
  void add(std::size_t offset, std::size_t removed, std::string_view inserted) {
    constexpr std::size_t kJoin = 8;
    if (!changes_.empty()) {
      Change& last = changes_.back();
      const std::size_t lastEnd = last.offset + last.removed;
      // An offset is never before the end of the last change, so the subtraction cannot wrap. With
      // a change at 10 removing 1 and the next at 15 removing 2, the gap is 4: those 4 base
      // characters are put in as text, and the joined change removes 17 - 10 = 7.
      if (offset - lastEnd <= kJoin) {
        last.inserted.append(base_.substr(lastEnd, offset - lastEnd));
        last.inserted.append(inserted);
        last.removed = offset + removed - last.offset;
        return;
      }
    }
    changes_.push_back({offset, removed, std::string(inserted)});
  }

  void compare(Span from, Span to) {
    if (in(base_, from) == in(target_, to)) return;
    const char kind = base_[from.begin];
    if (kind == target_[to.begin] && kind == '{') return compareObjects(from, to);
    if (kind == target_[to.begin] && kind == '[') return compareArrays(from, to);
    replace(from, to);
  }

  void compareObjects(Span from, Span to) {
    const auto a = membersOf(base_, from);
    const auto b = membersOf(target_, to);
    // Members are paired by place, so the same keys in another order, or one key more, replace the
    // whole object.
    bool sameKeys = a && b && a->size() == b->size();
    for (std::size_t i = 0; sameKeys && i < a->size(); ++i)
      sameKeys = in(base_, (*a)[i].key) == in(target_, (*b)[i].key);
    if (!sameKeys) return replace(from, to);
    for (std::size_t i = 0; i < a->size(); ++i) compare((*a)[i].value, (*b)[i].value);
  }

  void compareArrays(Span from, Span to) {
    const auto a = elementsOf(base_, from);
    const auto b = elementsOf(target_, to);
    if (!a || !b) return replace(from, to);
    const std::size_t common = std::min(a->size(), b->size());
    for (std::size_t i = 0; i < common; ++i) compare((*a)[i], (*b)[i]);
    // Elements added or taken away at the end, with their commas.
    const std::size_t baseTail = common > 0 ? (*a)[common - 1].end : from.begin + 1;
    const std::size_t targetTail = common > 0 ? (*b)[common - 1].end : to.begin + 1;
    // From [1,2] to [1,2,3] both tails are at 4 and the target's end is at 6, so ",3" is put in at
    // 4. Without a common element the tails begin just after the opening bracket.
    const std::size_t baseEnd = a->size() > common ? a->back().end : baseTail;
    const std::size_t targetEnd = b->size() > common ? b->back().end : targetTail;
    if (baseEnd != baseTail || targetEnd != targetTail)
      add(baseTail, baseEnd - baseTail, target_.substr(targetTail, targetEnd - targetTail));
  }

  std::string_view base_;
  std::string_view target_;
  std::vector<Change> changes_;
};

// "~" then, for each change: the characters kept since the last one, the
// characters removed, the length of the text put in, ":", that text.
std::string changesText(const std::vector<Change>& changes) {
  std::string out(1, kChangesMark);
  std::size_t kept = 0;
  for (const Change& change : changes) {
    // A first change at 4 that removes nothing and puts in ",3" is written as 4.0.2:,3. Because
    // the length comes first, the text needs no escaping.
    out += std::to_string(change.offset - kept) + "." + std::to_string(change.removed) + "." +
           std::to_string(change.inserted.size()) + ":";
    out += change.inserted;
    kept = change.offset + change.removed;
  }
  return out;
}

// Reads digits up to the character `end` and moves `pos` past it. No digits, a number too large
// for the type or another character after it give none and leave `pos` where it was.
std::optional<std::size_t> readCount(std::string_view text, std::size_t& pos, char end) {
  std::size_t value = 0;
  const auto [stop, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
  if (error != std::errc() || stop == text.data() + text.size() || *stop != end)
    return std::nullopt;
  pos = stop - text.data() + 1;
  return value;
}

std::optional<std::string> applyChanges(std::string_view changes, std::string_view base) {
  std::string out;
  out.reserve(base.size() + base.size() / 8);
  std::size_t pos = 1;  // after the mark
  std::size_t kept = 0;
  while (pos < changes.size()) {
    const auto gap = readCount(changes, pos, '.');
    const auto removed = gap ? readCount(changes, pos, '.') : std::nullopt;
    const auto length = removed ? readCount(changes, pos, ':') : std::nullopt;
    // Counts are compared with what is left rather than added up, so a huge one cannot wrap round.
    // The order matters: the room for `removed` can be worked out only once the gap is known to
    // fit.
    if (!length || *gap > base.size() - kept || *removed > base.size() - kept - *gap ||
        *length > changes.size() - pos) {
      return std::nullopt;
    }
    out.append(base.substr(kept, *gap));
    out.append(changes.substr(pos, *length));
    kept += *gap + *removed;
    pos += *length;
  }
  // The rest of the base follows the last change, so the mark alone gives the base back unchanged.
  out.append(base.substr(kept));
  return out;
}

bool isChanges(std::string_view stored) {
  return !stored.empty() && stored.front() == kChangesMark;
}

}  // namespace

std::string storedSnapshot(std::string_view target, std::string_view base) {
  const std::size_t targetEnd = valueEnd(target, 0);
  const std::size_t baseEnd = valueEnd(base, 0);
  // Both texts must be one value from the first character to the last; with space around it, or
  // without a base, the snapshot is kept in full.
  if (target.empty() || base.empty() || targetEnd != target.size() || baseEnd != base.size())
    return std::string(target);
  // Differ passes over white space between members: {"a":1} against {"a": 1} gives no change at
  // all, and the trial below then notices and keeps the full text.
  std::string changes = changesText(Differ(base, target).changes());
  // Kept only when shorter, and only when it gives the snapshot back exactly.
  if (changes.size() >= target.size() || applyChanges(changes, base) != target)
    return std::string(target);
  return changes;
}

// Changes that cannot be applied give an empty text. That text is then the base of the entry
// before, so a run of changes is lost up to the next entry stored in full.
std::string snapshotFromStored(std::string_view stored, std::string_view base) {
  if (!isChanges(stored)) return std::string(stored);
  if (base.empty()) return "";
  return applyChanges(stored, base).value_or("");
}

std::vector<std::string> historyFromStored(const Json& list) {
  std::vector<std::string> entries(list.is_array() ? list.size() : 0);
  // Runs from the end because entries[i + 1] must already be a whole snapshot when entry i is
  // built on it.
  for (std::size_t i = entries.size(); i-- > 0;) {
    const Json& entry = list[i];
    // An entry that is not a text is a damaged one: kept as its JSON text.
    const std::string stored = entry.is_string() ? entry.get<std::string>() : jsonText(entry);
    const std::string_view base = i + 1 < entries.size() ? entries[i + 1] : std::string_view();
    entries[i] = snapshotFromStored(stored, base);
  }
  return entries;
}

// Known forms are looked up by snapshot and base, not by place, since an added entry shifts the
// others: after {B, A}, the list {C, B, A} finds B with base A and A without a base, and only C is
// compared. If A is dropped instead, B has lost its base, matches nothing and is stored in full.
Json StoredHistoryWriter::storedList(const std::vector<std::string>& entries) {
  std::vector<std::string> stored(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view base = i + 1 < entries.size() ? entries[i + 1] : std::string_view();
    // The same pair as at the last autosave: the same stored form.
    for (std::size_t j = 0; j < entries_.size() && stored[i].empty(); ++j) {
      const std::string_view knownBase =
          j + 1 < entries_.size() ? std::string_view(entries_[j + 1]) : std::string_view();
      if (entries_[j] == entries[i] && knownBase == base) stored[i] = stored_[j];
    }
    if (stored[i].empty()) stored[i] = base.empty() ? entries[i] : storedSnapshot(entries[i], base);
  }
  Json list = Json::array();
  for (const std::string& entry : stored) list.push_back(entry);
  // Replaced together, because stored_[j] has to be the form of entries_[j] at the next call.
  entries_ = entries;
  stored_ = std::move(stored);
  return list;
}

// `entries` must be the snapshots read from `list`, place for place, since the changes are taken
// over without being tried. If the lengths differ nothing is remembered, and the next storedList
// works out every entry.
void StoredHistoryWriter::remember(std::vector<std::string> entries, const Json& list) {
  stored_.clear();
  if (list.is_array() && list.size() == entries.size()) {
    // Snapshots stored in full (as earlier versions kept them all) are
    // worked out again at the next autosave: most become changes then.
    for (const Json& entry : list) {
      const bool changes = entry.is_string() && isChanges(entry.get_ref<const std::string&>());
      // An empty form makes the search in storedList pass over this pair.
      stored_.push_back(changes ? entry.get<std::string>() : std::string());
    }
    entries_ = std::move(entries);
  } else {
    entries_.clear();
  }
}

}  // namespace vuo
