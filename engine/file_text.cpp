/*
 * Turns raw bytes into valid UTF-8 text without ever rejecting input. decodeFileBytes looks at the
 * leading bytes to choose a decoder, and each decoder then walks its bytes once, carrying an
 * unfinished character from one iteration to the next. What cannot be decoded is written as U+FFFD
 * and decoding goes on after it.
 */
#include "file_text.hpp"

#include "js_text.hpp"

namespace vuo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
// numbers.
unsigned char byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The Encoding Standard's UTF-8 decoder: a sequence stops at the first byte
// that cannot continue it, and that byte is read again as a new start.
std::string decodeUtf8Bytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  int needed = 0;
  int seen = 0;
  char32_t code = 0;
  // The range allowed for the next continuation byte. A lead byte may narrow it, for the second
  // byte only.
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char b = byteAt(bytes, i);
    if (needed == 0) {
      ++i;
      if (b < 0x80) {
        out.push_back(static_cast<char>(b));
      } else if (b >= 0xC2 && b <= 0xDF) {
        needed = 1, code = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F a
        // surrogate.
        if (b == 0xE0) lower = 0xA0;
        if (b == 0xED) upper = 0x9F;
        needed = 2, code = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        // Likewise F0 below 90 is overlong, and F4 above 8F lies beyond U+10FFFF.
        if (b == 0xF0) lower = 0x90;
        if (b == 0xF4) upper = 0x8F;
        needed = 3, code = b & 0x07;
      } else {
        appendUtf8(out, kReplacement);
      }
      continue;
    }
    if (b < lower || b > upper) {
      // E2 82 41 thus gives one U+FFFD and then "A".
      needed = seen = 0, code = 0, lower = 0x80, upper = 0xBF;
      appendUtf8(out, kReplacement);
      continue;  // the same byte starts anew
    }
    ++i;
    lower = 0x80, upper = 0xBF;
    // E2 82 AC: 0x2, then 0x82, then 0x20AC.
    code = (code << 6) | (b & 0x3F);
    if (++seen == needed) {
      appendUtf8(out, code);
      needed = seen = 0, code = 0;
    }
  }
  if (needed != 0) appendUtf8(out, kReplacement);
  return out;
}

}  // namespace

// The Encoding Standard's UTF-16 decoder: a lone surrogate, or an odd byte
// at the end, becomes U+FFFD.
std::string decodeUtf16Bytes(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size());
  char32_t leadSurrogate = 0;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const unsigned char first = byteAt(bytes, i);
    const unsigned char second = byteAt(bytes, i + 1);
    const char32_t unit = littleEndian ? (second << 8) | first : (first << 8) | second;
    const bool isLead = unit >= 0xD800 && unit <= 0xDBFF;
    const bool isTrail = unit >= 0xDC00 && unit <= 0xDFFF;
    if (leadSurrogate != 0) {
      const char32_t lead = leadSurrogate;
      leadSurrogate = 0;
      if (isTrail) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
        continue;
      }
      // Only the waiting lead is replaced; the current unit is still handled below and may itself
      // be a lead.
      appendUtf8(out, kReplacement);
    }
    if (isLead) {
      leadSurrogate = unit;
    } else {
      appendUtf8(out, isTrail ? kReplacement : unit);
    }
  }
  // A waiting lead and an odd last byte together give one U+FFFD.
  if (leadSurrogate != 0 || i < bytes.size()) appendUtf8(out, kReplacement);
  return out;
}

std::string decodeFileBytes(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return decodeUtf16Bytes(bytes.substr(2), true);
  if (bytes.starts_with("\xFE\xFF")) return decodeUtf16Bytes(bytes.substr(2), false);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return decodeUtf8Bytes(bytes);
}

}  // namespace vuo
