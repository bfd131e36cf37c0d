/*
 * Writes files with saveTextFile in a fresh temporary folder and compares what is then on disk,
 * byte for byte. Success is checked for new, longer and emptied files, failure for a missing
 * parent folder and for a path that is itself a folder, where the error text and the untouched
 * disk both count.
 */
#include "src/save_text_file.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/host/temp_dir.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

// Binary mode on both helpers keeps CR LF and UTF-8 from being converted on the way.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SaveTextFile, WritesExactlyTheNewBytes) {
  struct Case {
    const char* name;
    std::string before;  // none when the file does not exist yet
    std::string contents;
  };
  const Case cases[] = {
      {"new file", "", "Step,Date\n1,2026-01-14\n"},
      {"longer file is emptied first", std::string(4096, 'x'), "short\n"},
      {"empty contents leave zero bytes", "old text", ""},
      // Accented diary notes, an emoji, CR LF kept as given, no byte-order mark.
      {"UTF-8 kept byte for byte", "", "Grüße, Tagebuch: müde 😴\r\nzweite Zeile\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / "plan.vuo";
    // The cases share one path, so the last case's file must go first, or an empty `before` would
    // not mean a new file.
    fs::remove(file);
    if (!c.before.empty()) writeBytes(file, c.before);
    const Status saved = saveTextFile(file.string(), c.contents);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Full equality catches leftovers: "short\n" over 4096 bytes must leave 6 bytes, not 6 new
    // ones followed by 4090 old ones.
    EXPECT_EQ(bytesOf(file), c.contents);
  }
}

TEST(SaveTextFile, MissingFolderFailsAndCreatesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "missing" / "plan.vuo";
  const Status saved = saveTextFile(file.string(), "text");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "No such file or directory (os error 2)");
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(SaveTextFile, FolderPathFailsAndLeavesTheFolder) {
  TempDir dir;
  const fs::path folder = dir.path() / "plans";
  fs::create_directory(folder);
  // A file inside shows that the folder was not emptied or replaced.
  writeBytes(folder / "kept.vuo", "kept");
  const Status saved = saveTextFile(folder.string(), "text");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(bytesOf(folder / "kept.vuo"), "kept");
}

TEST(SaveTextFile, PathIsUsedAsGiven) {
  TempDir dir;
  const fs::path file = dir.path() / "plan";  // no extension is added
  ASSERT_TRUE(saveTextFile(file.string(), "x").ok());
  EXPECT_TRUE(fs::exists(file));
  // One entry means that no second file, such as a temporary one, stays beside the saved file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vuo
