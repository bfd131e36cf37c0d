// JSON as a browser reads and writes it: JSON.parse, and JSON.stringify's
// compact text with members in insertion order and numbers as numberText.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vuo {

using Json = nlohmann::ordered_json;

enum class JsonEscaping {
  Browser,  // as JSON.stringify: only quotes, backslashes and controls escaped
  Ascii,    // additionally every character beyond ASCII as \uXXXX
};

std::string jsonText(const Json& value, JsonEscaping escaping = JsonEscaping::Browser);
void appendJsonText(std::string& out, const Json& value, JsonEscaping escaping);
void appendJsonString(std::string& out, std::string_view text, JsonEscaping escaping);
// A JSON text written with JsonEscaping::Browser, as JsonEscaping::Ascii
// writes it: characters beyond ASCII occur only inside its strings, each
// becomes \uXXXX.
void appendAsciiJson(std::string& out, std::string_view browserJson);

// Deeper than any value the system writes (a plan map nests five levels).
// Writing, copying and comparing values recurse, so a damaged text nested
// far deeper would overflow the stack.
inline constexpr int kMaxJsonDepth = 256;

// None when the text is not valid JSON or nests deeper than kMaxJsonDepth.
std::optional<Json> parseJson(std::string_view text);

// Typed reads that never throw: the member's value when it has that type.
std::optional<double> jsonNumber(const Json& object, std::string_view key);
std::optional<std::string> jsonString(const Json& object, std::string_view key);
std::optional<bool> jsonBool(const Json& object, std::string_view key);
const Json* jsonMember(const Json& object, std::string_view key);

}  // namespace vuo
