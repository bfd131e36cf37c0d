/*
 * Writes Json values as compact text the way JSON.stringify does, and parses text without throwing
 * on bad input. Writing walks the value recursively and appends to a single string, with keys and
 * string values going through the same quoting routine and numbers through numberText. Parsing
 * measures the nesting before it builds anything, which bounds the recursion of whatever handles
 * the value later. The typed reads share one member lookup, so a non-object, an absent member and
 * a wrong type all end in an empty result.
 */
#include "json_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "js_text.hpp"
#include "number_format.hpp"

namespace vuo {
namespace {

// The 16-bit parameter keeps the output to four hex digits, so six characters and the terminator
// fit in buf.
void appendEscape(std::string& out, char16_t unit) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
  out += buf;
}

// \uXXXX, or a surrogate pair of them beyond the first plane.
void appendCharacterEscape(std::string& out, char32_t c) {
  if (c < 0x10000) return appendEscape(out, static_cast<char16_t>(c));
  const char32_t v = c - 0x10000;
  appendEscape(out, static_cast<char16_t>(0xD800 + (v >> 10)));
  appendEscape(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
}

// Recurses once per nesting level and checks no depth itself; kMaxJsonDepth is enforced in
// parseJson alone, so a value built in code must stay shallow too.
void append(std::string& out, const Json& value, JsonEscaping escaping) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
      // These kinds have no JSON form; null keeps the surrounding text valid.
      out += "null";
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      // Goes through double because JavaScript numbers are doubles: 9007199254740993 is written as
      // 9007199254740992.
      out += numberText(static_cast<double>(value.get<std::int64_t>()));
      return;
    case Json::value_t::number_unsigned:
      out += numberText(static_cast<double>(value.get<std::uint64_t>()));
      return;
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      // JSON has no NaN or Infinity; JSON.stringify writes them as null.
      out += std::isfinite(d) ? numberText(d) : "null";
      return;
    }
    case Json::value_t::string:
      appendJsonString(out, value.get_ref<const std::string&>(), escaping);
      return;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& item : value) {
        if (!first) out += ',';
        first = false;
        append(out, item, escaping);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, key, escaping);
        out += ':';
        append(out, item, escaping);
      }
      out += '}';
      return;
    }
  }
}

// Bytes written as they are: printable ASCII other than the quote and the
// backslash. A plan's texts, and the snapshots inside the map, are mostly
// runs of these, which are copied at once.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  // Bytes from 0x80 up stay false, so they reach the decoder. 0x7F counts as plain, since JSON
  // does not require it to be escaped.
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// Returns pos itself when the first byte is not plain, which tells appendJsonString to treat that
// byte singly.
std::size_t plainRunEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && kPlainBytes[static_cast<unsigned char>(text[pos])]) ++pos;
  return pos;
}

void appendAsciiEscape(std::string& out, char c) {
  switch (c) {
    case '"':
      out.append("\\\"", 2);
      return;
    case '\\':
      out.append("\\\\", 2);
      return;
    case '\b':
      out.append("\\b", 2);
      return;
    case '\f':
      out.append("\\f", 2);
      return;
    case '\n':
      out.append("\\n", 2);
      return;
    case '\r':
      out.append("\\r", 2);
      return;
    case '\t':
      out.append("\\t", 2);
      return;
    default:
      appendEscape(out, static_cast<unsigned char>(c));
      return;
  }
}

}  // namespace

// Each round consumes a plain run, one ASCII byte to escape, or one decoded character, so pos
// always advances.
void appendJsonString(std::string& out, std::string_view text, JsonEscaping escaping) {
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::size_t end = plainRunEnd(text, pos); end > pos) {
      out.append(text.data() + pos, end - pos);
      pos = end;
      continue;
    }
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      appendAsciiEscape(out, text[pos++]);  // a quote, a backslash or a control
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(text, pos);
    if (escaping == JsonEscaping::Browser) {
      // The decoder gives U+FFFD both for a real one and for a bad byte. Writing the character
      // instead of the source bytes keeps the output valid UTF-8 in either case.
      if (c == 0xFFFD) {
        appendUtf8(out, c);  // also stands for a byte that was not UTF-8
      } else {
        out.append(text.data() + start, pos - start);
      }
    } else {
      appendCharacterEscape(out, c);
    }
  }
  out += '"';
}

void appendAsciiJson(std::string& out, std::string_view browserJson) {
  for (std::size_t pos = 0; pos < browserJson.size();) {
    std::size_t end = pos;
    while (end < browserJson.size() && static_cast<unsigned char>(browserJson[end]) < 0x80) ++end;
    out.append(browserJson.data() + pos, end - pos);
    // Decoding needs a byte at pos, so a text that ends in ASCII must leave the loop first.
    if (end == browserJson.size()) break;
    pos = end;
    appendCharacterEscape(out, decodeUtf8(browserJson, pos));
  }
}

std::string jsonText(const Json& value, JsonEscaping escaping) {
  std::string out;
  append(out, value, escaping);
  return out;
}

void appendJsonText(std::string& out, const Json& value, JsonEscaping escaping) {
  append(out, value, escaping);
}

namespace {

// Exact for valid JSON; for any other text the parser refuses it anyway.
bool nestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so that \" does not end the string and brackets after
        // it are not counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Exactly limit levels pass; one more is refused.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  if (nestedDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  // The last argument turns exceptions off; a syntax error then yields a discarded value, tested
  // below.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// The pointer refers into object, so it is usable only while object lives and is not modified.
const Json* jsonMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

// Integers are accepted as well as floats; those beyond 2^53 may be rounded by the conversion.
std::optional<double> jsonNumber(const Json& object, std::string_view key) {
  const Json* member = jsonMember(object, key);
  if (member == nullptr || !member->is_number()) return std::nullopt;
  return member->get<double>();
}

std::optional<std::string> jsonString(const Json& object, std::string_view key) {
  const Json* member = jsonMember(object, key);
  if (member == nullptr || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

std::optional<bool> jsonBool(const Json& object, std::string_view key) {
  const Json* member = jsonMember(object, key);
  if (member == nullptr || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

}  // namespace vuo
