/*
 * Checks how text becomes part of a calendar file: icalText escapes a value, and appendContentLine
 * folds a finished line and ends it with CR LF. Both are driven by tables of input and expected
 * output. A last test folds a long line of mixed characters and joins the pieces again, which
 * checks the split points and the content together.
 */
#include "store/ical_content.hpp"

#include <gtest/gtest.h>

#include "engine/js_text.hpp"

namespace vuo {
namespace {

struct TextCase {
  std::string text;
  std::string escaped;
};

TEST(IcalText, EscapesWhatTextCannotHoldAsItIs) {
  // The control character case passes its length of 6, since the embedded NUL would otherwise end
  // the string early. Its literal is cut before the c, which would be read as a further hex digit
  // of \x07.
  const TextCase cases[] = {
      {"Step 1: 7.13 mg", "Step 1: 7.13 mg"},  // a colon needs no escape
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"C:\\new", "C:\\\\new"},  // a backslash before n is not a line break
      {"1\r\n2\r3\n4", "1\\n2\\n3\\n4"},
      {"\n\r", "\\n\\n"},    // LF then a lone CR: two breaks
      {"\r\n\n", "\\n\\n"},  // CR LF is one break
      {"tab\there \"quoted\"", "tab\there \"quoted\""},
      {std::string("a\0b\x07"
                   "c\x7f",
                   6),
       "abc"},  // control characters TEXT cannot hold
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
      {"café 日本 😀", "café 日本 😀"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(icalText(c.text), c.escaped) << c.text;
}

struct FoldCase {
  std::string line;
  std::string folded;
};

std::string folded(std::string_view line) {
  std::string out;
  appendContentLine(out, line);
  return out;
}

TEST(AppendContentLine, FoldsAt75OctetsBetweenCharacters) {
  const std::string a75(75, 'a');
  const std::string a74(74, 'a');
  const std::string a73(73, 'a');
  // 25 characters of 3 octets each fill exactly 75 octets, so one more has to start a new line.
  const std::string han25 = [] {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "日";
    return text;
  }();
  // Length counts octets, not characters: 73 letters and the 2 octets of é make 75 and fit, while
  // 74 and 2 make 76, so é moves whole to the next line.
  const FoldCase cases[] = {
      {"", "\r\n"},
      {"VERSION:2.0", "VERSION:2.0\r\n"},
      {a75, a75 + "\r\n"},
      {a75 + "b", a75 + "\r\n b\r\n"},
      // A continuation line holds 74 octets after its space.
      {a75 + a74 + "c", a75 + "\r\n " + a74 + "\r\n c\r\n"},
      {a74 + "é", a74 + "\r\n é\r\n"},
      {a73 + "😀", a73 + "\r\n 😀\r\n"},
      {a73 + "é", a73 + "é\r\n"},
      {han25 + "日", han25 + "\r\n 日\r\n"},
  };
  for (const FoldCase& c : cases) EXPECT_EQ(folded(c.line), c.folded) << c.line;
}

TEST(AppendContentLine, UnfoldsToTheSameLineWithValidUtf8OnEveryLine) {
  std::string line = "DESCRIPTION:";
  for (int i = 0; i < 40; ++i) line += "é日😀x";
  const std::string out = folded(line);
  std::string unfolded;
  std::size_t start = 0;
  // start moves past each CR LF, so after the loop it equals the full size only if the output ends
  // with a line break.
  for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string physical = out.substr(start, end - start);
    EXPECT_LE(physical.size(), kIcalLineOctets);
    EXPECT_EQ(toValidUtf8(physical), physical) << "split character in " << physical;
    if (start == 0) {
      unfolded += physical;
    } else {
      EXPECT_EQ(physical[0], ' ');
      unfolded += physical.substr(1);
    }
  }
  EXPECT_EQ(start, out.size());
  EXPECT_EQ(unfolded, line);
}

}  // namespace
}  // namespace vuo
