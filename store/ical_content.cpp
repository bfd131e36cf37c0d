/*
 * Escapes text values for an iCalendar file and folds its lines. Escaping adds characters, so a
 * value has to go through icalText before its line is measured and folded by appendContentLine.
 */
#include "ical_content.hpp"

#include "engine/js_text.hpp"

namespace vuo {

std::string icalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = decodeUtf8(text, pos);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\r':
        if (pos < text.size() && text[pos] == '\n') ++pos;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if ((c < 0x20 && c != '\t') || c == 0x7F) break;
        appendUtf8(out, c);
    }
  }
  return out;
}

void appendContentLine(std::string& out, std::string_view line) {
  std::size_t used = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t start = pos;
    // Decoded only to move pos past one whole character; the original bytes are what is copied.
    decodeUtf8(line, pos);
    const std::size_t octets = pos - start;
    if (used + octets > kIcalLineOctets) {
      out += "\r\n ";
      // The leading space leaves 74 octets for text, so 150 ASCII characters are written as 75, 74
      // and 1.
      used = 1;
    }
    out.append(line.substr(start, octets));
    used += octets;
  }
  out += "\r\n";
}

}  // namespace vuo
