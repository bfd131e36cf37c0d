/*
 * Checks saveTextFile against real files, by the Status it returns and by what is then on disk:
 * bytes, permission bits and the number of entries in the folder. Table-driven tests cover
 * replaced files, links and refused paths, each case under a SCOPED_TRACE that names it in a
 * failure. The last test saves to a tmpfs too small for the new text. The entry counts are what
 * would expose a leftover temporary file.
 */
#include "src/save_text_file.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/host/small_disk.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", the same as an empty one, so the mode and entry checks
// must show that an empty file is there.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// caller changes its mode or saves over it.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t entriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Follows links. The zeroed struct makes a failed stat give 0, a mode that no case expects.
mode_t modeOf(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes 0640.
  return status.st_mode & 07777;
}

TEST(SaveTextFile, ReplacesTheFileWhole) {
  struct Case {
    const char* name;
    std::string before;  // none when the file does not exist yet
    mode_t mode;         // the old file's, kept
    std::string contents;
  };
  const Case cases[] = {
      {"new file, for the user alone", "", 0600, "Step,Date\n1,2026-01-14\n"},
      {"longer file replaced", std::string(4096, 'x'), 0644, "short\n"},
      {"empty contents leave zero bytes", "old text", 0640, ""},
      // Accented diary notes, an emoji, CR LF kept as given, no byte-order mark.
      {"UTF-8 kept byte for byte", "", 0600, "Grüße, Tagebuch: müde 😴\r\nzweite Zeile\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / "plan.vuo";
    // The cases share one path. Without this the last case, which expects a new file with 0600,
    // would find the 0640 file of the case before it.
    fs::remove(file);
    if (!c.before.empty()) {
      writeBytes(file, c.before);
      ::chmod(file.c_str(), c.mode);
    }
    const Status saved = saveTextFile(file.string(), c.contents);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(bytesOf(file), c.contents);
    EXPECT_EQ(modeOf(file), c.mode);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary file is left";
  }
}

// A link chosen in the dialog stays a link; the file it names gets the text.
TEST(SaveTextFile, FollowsLinksToTheFileTheyName) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // the link; its file is dir/real/plan.vuo
  };
  const Case cases[] = {
      {"absolute link",
       [](const fs::path& dir) {
         fs::create_symlink(dir / "real" / "plan.vuo", dir / "link.vuo");
         return dir / "link.vuo";
       }},
      {"relative link through another link",
       [](const fs::path& dir) {
         // A relative target is resolved from the folder that holds the link, so link.vuo leads to
         // first.vuo and on to real/plan.vuo whatever the working directory is.
         fs::create_symlink("real/plan.vuo", dir / "first.vuo");
         fs::create_symlink("first.vuo", dir / "link.vuo");
         return dir / "link.vuo";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.path() / "real" / "plan.vuo";
    writeBytes(real, "old");
    ::chmod(real.c_str(), 0640);
    const fs::path link = c.make(dir.path());
    const Status saved = saveTextFile(link.string(), "new");
    ASSERT_TRUE(saved.ok()) << saved.error();
    // is_symlink looks at the link itself, so this fails if the save put a plain file in the
    // link's place.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytesOf(real), "new");
    EXPECT_EQ(modeOf(real), 0640u);
    EXPECT_EQ(entriesIn(dir.path() / "real"), 1u);
  }
}

TEST(SaveTextFile, RefusesWhatIsNoFileToReplace) {
  TempDir dir;
  const fs::path folder = dir.path() / "plans";
  fs::create_directory(folder);
  writeBytes(folder / "kept.vuo", "kept");
  const fs::path pipe = dir.path() / "pipe.vuo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path loop = dir.path() / "loop.vuo";
  fs::create_symlink("loop.vuo", loop);
  struct Case {
    const char* name;
    // A std::string, since a path held as a C string would end at the NUL of the last case.
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {"missing folder", (dir.path() / "missing" / "plan.vuo").string(),
       "No such file or directory (os error 2)"},
      {"a folder", folder.string(), "Is a directory (os error 21)"},
      // Opened for writing, a pipe would wait for a reader for ever.
      {"a pipe", pipe.string(),
       "It is not a plain file (a device, a pipe or a socket); nothing was written"},
      {"a link to itself", loop.string(), "Too many levels of symbolic links (os error 40)"},
      {"a NUL in the name", (dir.path() / "plan.vuo").string() + std::string(1, '\0') + ".bashrc",
       "The file name holds a NUL character, which no file name can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status saved = saveTextFile(c.path, "text");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  // The name that would be left if the path were cut at its NUL.
  EXPECT_FALSE(fs::exists(dir.path() / "plan.vuo"));
  EXPECT_EQ(bytesOf(folder / "kept.vuo"), "kept");
  // The folder, the pipe and the looping link made above.
  EXPECT_EQ(entriesIn(dir.path()), 3u);
}

// The disk runs full while the new text is written: the old file, and the
// file a link names, are as they were, and the message says so.
TEST(SaveTextFile, FullDiskLeavesTheOldFile) {
  // The 40 KB old file fits in 64 KB, while the 100 KB text cannot fit even on an empty disk, so
  // each save below must run out of room.
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const fs::path file = disk.path() / "my-plan.vuo";
  const std::string old(40 * 1024, 'o');
  writeBytes(file, old);
  fs::create_symlink("my-plan.vuo", disk.path() / "link.vuo");
  const std::string larger(100 * 1024, 'n');
  for (const fs::path& chosen : {file, disk.path() / "link.vuo"}) {
    SCOPED_TRACE(chosen.filename().string());
    const Status saved = saveTextFile(chosen.string(), larger);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "No space left on device (os error 28); the file there is unchanged");
    EXPECT_EQ(bytesOf(file), old);
    // The two entries are my-plan.vuo and link.vuo.
    EXPECT_EQ(entriesIn(disk.path()), 2u) << "the partial temporary file is removed";
  }
  const Status fresh = saveTextFile((disk.path() / "new.vuo").string(), larger);
  // With no old file at this path, the message ends without the clause about an unchanged file.
  EXPECT_EQ(fresh.error(), "No space left on device (os error 28)");
  EXPECT_FALSE(fs::exists(disk.path() / "new.vuo"));
}

}  // namespace
}  // namespace vuo
