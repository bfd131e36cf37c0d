/*
 * Finds a path's media type by comparing its ending with a table of extensions, the first match
 * winning.
 */
#include "src/content_type.hpp"

#include <array>
#include <utility>

namespace vuo {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".wasm", "application/wasm"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain; charset=utf-8"},
}};

// Only `text` is lowered, and only A to Z, so the suffix must be in lower case already: "LOGO.PNG"
// matches ".png", but a suffix ".PNG" would match nothing that holds letters.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text.remove_prefix(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view contentTypeFor(std::string_view path) {
  // The whole ending is compared, so "a.json" does not match ".js".
  for (const auto& [extension, type] : kTypes) {
    if (endsWithIgnoringCase(path, extension)) return type;
  }
  return "application/octet-stream";
}

}  // namespace vuo
