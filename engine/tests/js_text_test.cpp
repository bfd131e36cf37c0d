#include "engine/js_text.hpp"

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(JsText, TrimsEveryKindOfWhiteSpace) {
  EXPECT_EQ(trimJs(" \t\n\u00a0a b\u3000\u2028\ufeff"), "a b");
  EXPECT_EQ(trimJs("\u200ba\u200b"), "\u200ba\u200b");  // zero-width space is not white space
  EXPECT_EQ(trimJs("   "), "");
  EXPECT_EQ(collapseWhiteSpace("a \t\n b\u00a0\u00a0c"), "a b c");
}

TEST(JsText, CountsUtf16CodeUnits) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\u2190"), 1u);
  EXPECT_EQ(utf16Length("\U0001F4DD"), 2u);
  // A prefix never splits a character: an emoji that does not fit is left out.
  EXPECT_EQ(utf16Prefix("ab\U0001F4DDc", 3), "ab");
  EXPECT_EQ(utf16Prefix("ab\U0001F4DDc", 4), "ab\U0001F4DD");
}

TEST(JsText, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(toValidUtf8("a\xff"
                        "b\xc3"),
            "a\ufffd"
            "b\ufffd");
  EXPECT_EQ(toValidUtf8("\xed\xa0\x80"), "\ufffd\ufffd\ufffd");  // an encoded surrogate
  EXPECT_EQ(toValidUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
}

}  // namespace
}  // namespace vuo
