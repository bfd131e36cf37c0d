/*
 * Handles UTF-8 by code points so that trimming, space collapsing and lengths come out as they do
 * for JavaScript strings. Apart from the ASCII lower-casing, the functions that scan a text share
 * one strict decoder, which moves the position on by at least one byte, so their loops end on
 * damaged input too. A bad byte reads as U+FFFD, which is not white space and counts as one unit.
 * The functions that return a string_view give a slice of the caller's bytes, which must outlive
 * it.
 */
#include "js_text.hpp"

namespace vuo {

bool isJsWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Needs pos < text.size(), since the lead byte is read unchecked. A failure skips just one byte:
// E2 82 41 gives U+FFFD twice, then 'A'.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // Must come before the loop below, which would otherwise read past the end of a truncated
  // sequence.
  if (pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Catches what the bit patterns let through: E0 80 80 decodes to 0, below the minimum 0x800 for
  // three bytes, and ED A0 80 to the surrogate 0xD800.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += length;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string toValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) appendUtf8(out, decodeUtf8(text, pos));
  return out;
}

std::string_view trimStartJs(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!isJsWhiteSpace(decodeUtf8(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

std::string_view trimJs(std::string_view text) {
  text = trimStartJs(text);
  // Scan forward, remembering where the last non-space character ended.
  std::size_t end = 0;
  // Inner spaces survive because a later character moves end past them: "a b " ends at 3. An
  // all-space text leaves end at 0.
  for (std::size_t pos = 0; pos < text.size();) {
    if (!isJsWhiteSpace(decodeUtf8(text, pos))) end = pos;
  }
  return text.substr(0, end);
}

std::string collapseWhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inRun = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (isJsWhiteSpace(decodeUtf8(text, pos))) {
      if (!inRun) out.push_back(' ');
      inRun = true;
    } else {
      // Copies the source bytes, so invalid ones pass through unchanged here.
      out.append(text.substr(start, pos - start));
      inRun = false;
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += decodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string_view utf16Prefix(std::string_view text, std::size_t units) {
  std::size_t pos = 0;
  std::size_t used = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    const std::size_t width = decodeUtf8(text, next) >= 0x10000 ? 2 : 1;
    // A character needing two units is left out whole when one remains, so the result may be a
    // unit short.
    if (used + width > units) break;
    used += width;
    pos = next;
  }
  return text.substr(0, pos);
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace vuo
