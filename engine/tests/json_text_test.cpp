/*
 * Checks the JSON writer and the forgiving reader against literal texts. Values built in memory go
 * through jsonText and are compared character by character, then the ASCII form is parsed back to
 * show that nothing was lost. The remaining cases feed parseJson broken or deeply nested text and
 * expect an empty optional.
 */
#include "engine/json_text.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(JsonText, WritesWhatJsonStringifyWrites) {
  Json value = Json::object();
  value["b"] = 1;
  value["a"] = Json::array({0.1, 7.5, 1e21, 1e-7, -0.0, true, nullptr, "x"});
  // JSON has no NaN, so the expected text holds null here.
  value["nan"] = std::nan("");
  value["text"] = "q\"\\/\n\t\x01\x7f\u2190\U0001F4DD";
  EXPECT_EQ(jsonText(value),
            "{\"b\":1,\"a\":[0.1,7.5,1e+21,1e-7,0,true,null,\"x\"],\"nan\":null,"
            "\"text\":\"q\\\"\\\\/\\n\\t\\u0001\x7f\u2190\U0001F4DD\"}");
}

TEST(JsonText, AsciiEscapingReadsBackIdentically) {
  const std::string text = "\u2190 First cut \u00e9 \U0001F4DD";
  Json value = {{"comment", text}};
  const std::string ascii = jsonText(value, JsonEscaping::Ascii);
  // U+1F4DD lies above U+FFFF, so its escape takes a surrogate pair: 0x1F4DD - 0x10000 = 0xF4DD,
  // whose top bits give d83d and low ten bits dcdd.
  EXPECT_EQ(ascii, "{\"comment\":\"\\u2190 First cut \\u00e9 \\ud83d\\udcdd\"}");
  for (char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(parseJson(ascii)->at("comment").get<std::string>(), text);
}

TEST(JsonText, ParsingNeverThrows) {
  EXPECT_EQ(parseJson("{"), std::nullopt);
  EXPECT_EQ(parseJson(""), std::nullopt);
  EXPECT_EQ(parseJson("[1,]"), std::nullopt);
  const Json object = *parseJson("{\"n\":1,\"s\":\"x\",\"b\":false}");
  EXPECT_EQ(jsonNumber(object, "n"), 1);
  EXPECT_EQ(jsonNumber(object, "s"), std::nullopt);
  EXPECT_EQ(jsonString(object, "s"), "x");
  EXPECT_EQ(jsonBool(object, "b"), false);
  EXPECT_EQ(jsonString(Json(3), "s"), std::nullopt);
}

TEST(JsonText, TextNestedDeeperThanAnyPlanIsRefused) {
  const auto nested = [](int depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth, "")).has_value());
  EXPECT_EQ(parseJson(nested(kMaxJsonDepth + 1, "")), std::nullopt);
  // Deep enough to overflow the stack when written back or copied.
  EXPECT_EQ(parseJson("{\"a\":" + nested(100000, "1") + "}"), std::nullopt);
  // Brackets inside strings, escaped quotes among them, are text.
  const std::string brackets = "\"\\\"" + std::string(1000, '[') + "\"";
  // Every nesting level adds two brackets to the dump, and the 1000 brackets inside the string
  // must not count towards the depth.
  EXPECT_EQ(parseJson(nested(kMaxJsonDepth, brackets))->dump().size(),
            brackets.size() + 2 * kMaxJsonDepth);
}

}  // namespace
}  // namespace vuo
