/*
 * Checks how a default extension is put on a chosen file name and how a save dialog's options are
 * read from JSON. One test runs a table of names, the other takes the default extension out of
 * accepted options and then tries malformed ones.
 */
#include "src/save_dialog_options.hpp"

#include <gtest/gtest.h>

namespace vuo {
namespace {

// A trailing dot is not doubled: "Taper." becomes "Taper.vuo". "Taper 2026.01" stays as it is,
// because "01" after the last dot counts as an extension.
TEST(SaveDialogOptions, AppendsTheExtensionOnlyToANameWithoutOne) {
  struct Case {
    const char* chosen;
    const char* result;
  };
  const Case cases[] = {
      {"/home/me/Taper", "/home/me/Taper.vuo"},
      {"/home/me/Taper.vuo", "/home/me/Taper.vuo"},
      {"/home/me/Taper.VUO", "/home/me/Taper.VUO"},
      {"/home/me/Taper.csv", "/home/me/Taper.csv"},  // the user's own choice stands
      {"/home/me/Taper.", "/home/me/Taper.vuo"},
      {"/home/me.d/Taper", "/home/me.d/Taper.vuo"},  // a dot in a folder is no extension
      {"/home/me/.taper", "/home/me/.taper.vuo"},    // nor is a hidden file's leading dot
      {"Taper 2026.01", "Taper 2026.01"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withDefaultExtension(c.chosen, "vuo"), c.result) << c.chosen;
  EXPECT_EQ(withDefaultExtension("/home/me/Taper", ""), "/home/me/Taper");
}

TEST(SaveDialogOptions, ReadsTheDocumentsOptions) {
  const auto options = readSaveDialogOptions(*parseJson(
      R"({"defaultPath":"Taper.vuo","filters":[{"name":"VUO CSV","extensions":["vuo","csv"]}]})"));
  ASSERT_TRUE(options.ok()) << options.error();
  EXPECT_EQ(options.value().defaultPath, "Taper.vuo");
  // The filter's first extension is the default, so "vuo" and not "csv".
  EXPECT_EQ(defaultExtension(options.value()), "vuo");

  // A null value is accepted and means no options.
  const auto none = readSaveDialogOptions(Json());
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(defaultExtension(none.value()), "");
  for (const char* bad : {R"({"defaultPath":3})", R"({"filters":[{"extensions":["vuo"]}]})",
                          R"({"filters":[{"name":"x","extensions":"vuo"}]})", "[]"}) {
    EXPECT_FALSE(readSaveDialogOptions(*parseJson(bad)).ok()) << bad;
  }
}

}  // namespace
}  // namespace vuo
