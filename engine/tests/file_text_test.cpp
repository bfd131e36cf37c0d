/*
 * Checks how the raw bytes of a file become UTF-8 text. A byte order mark at the start selects
 * UTF-16 in either byte order or UTF-8 and is dropped; without one the bytes are read as UTF-8.
 * Malformed input never fails but turns into U+FFFD, and the table fixes how many of these each
 * kind of damage gives.
 */
#include "engine/file_text.hpp"

#include <string>

#include <gtest/gtest.h>

namespace vuo {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string text;
};

// The expected texts are what a browser's TextDecoder gives for the same bytes.
TEST(FileText, DecodesByTheByteOrderMarkElseAsUtf8) {
  using namespace std::string_literals;
  // Literals are split after some escapes because a following "a" or "b" would be read as another
  // hex digit. The s suffix keeps zero bytes, where a plain literal would end. In the surrogate
  // pair case the bytes 3D D8 4A DC form the units D83D and DC4A, which join as 0x10000 + 0x3D *
  // 0x400 + 0x4A = 0x1F44A.
  const DecodeCase cases[] = {
      {"UTF-8 without a mark", "a\xC3\xA4\xE2\x89\x88", "a\u00E4\u2248"},
      {"UTF-8 with its mark dropped",
       "\xEF\xBB\xBF"
       "a\n",
       "a\n"},
      {"only the first mark is dropped",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       "\uFEFFa"},
      {"UTF-16LE named by its mark",
       "\xFF\xFE"
       "a\0\xE9\0"s,
       "a\u00E9"},
      {"UTF-16BE named by its mark", "\xFE\xFF\0a\0\xE9"s, "a\u00E9"},
      {"UTF-16LE surrogate pair", "\xFF\xFE\x3D\xD8\x4A\xDC", "\U0001F44A"},
      {"UTF-16BE lone lead surrogate", "\xFE\xFF\xD8\x3D\0a"s, "\uFFFDa"},
      {"UTF-16LE lone trail surrogate",
       "\xFF\xFE\x4A\xDC"
       "a\0"s,
       "\uFFFDa"},
      {"UTF-16 odd byte at the end",
       "\xFF\xFE"
       "a\0b"s,
       "a\uFFFD"},
      {"UTF-16 lead surrogate at the end", "\xFF\xFE\x3D\xD8", "\uFFFD"},
      {"invalid bytes become U+FFFD",
       "a\xFF"
       "b\xC3",
       "a\uFFFDb\uFFFD"},
      {"a truncated sequence is one U+FFFD",
       "\xE2\x89"
       "a",
       "\uFFFDa"},
      {"an overlong form is one U+FFFD per byte", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lone UTF-16 mark byte is not a mark",
       "\xFF"
       "a",
       "\uFFFDa"},
      {"an empty file", "", ""},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(decodeFileBytes(c.bytes), c.text) << c.name;
}

TEST(FileText, ALargeUtf16FileKeepsEveryLine) {
  // Each line is 21 units, so the input is about 2.1 million bytes; a decoder working in blocks
  // would have to carry its state across their edges.
  const std::u16string line = u"3,2026-03-15,2,5,\"\u00E4\"\n";
  std::string bytes = "\xFF\xFE";
  std::string expected;
  for (int i = 0; i < 50000; ++i) {
    for (const char16_t unit : line) {
      // Low byte first, as the FF FE mark announces.
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    expected += "3,2026-03-15,2,5,\"\u00E4\"\n";
  }
  EXPECT_EQ(decodeFileBytes(bytes), expected);
}

}  // namespace
}  // namespace vuo
