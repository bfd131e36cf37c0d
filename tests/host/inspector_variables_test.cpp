/*
 * Sets variables with and without the WEBKIT_INSPECTOR_ prefix and checks that just the prefixed
 * ones are taken out of the process's environment and reported by name.
 */
#include "src/inspector_variables.hpp"

#include <stdlib.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace vuo {
namespace {

TEST(InspectorVariables, EveryOneIsRemovedAndNoOtherVariable) {
  ::setenv("WEBKIT_INSPECTOR_SERVER", "127.0.0.1:2999", 1);
  ::setenv("WEBKIT_INSPECTOR_HTTP_SERVER", "127.0.0.1:3000", 1);
  ::setenv("WEBKIT_INSPECTOR_SOMETHING_NEW", "", 1);
  ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
  ::setenv("VUO_WEBKIT_INSPECTOR_SERVER", "kept", 1);
  std::vector<std::string> removed = removeInspectorVariables();
  // The comparison below should not depend on the order in which the environment is walked;
  // sorted, HTTP_SERVER comes before SERVER.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed,
            (std::vector<std::string>{"WEBKIT_INSPECTOR_HTTP_SERVER", "WEBKIT_INSPECTOR_SERVER",
                                      "WEBKIT_INSPECTOR_SOMETHING_NEW"}));
  for (const std::string& name : removed) EXPECT_EQ(::getenv(name.c_str()), nullptr) << name;
  EXPECT_STREQ(::getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), "1");
  // The prefix counts only at the start of a name, not further inside it.
  EXPECT_STREQ(::getenv("VUO_WEBKIT_INSPECTOR_SERVER"), "kept");
  EXPECT_TRUE(removeInspectorVariables().empty());
  ::unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
  ::unsetenv("VUO_WEBKIT_INSPECTOR_SERVER");
}

}  // namespace
}  // namespace vuo
