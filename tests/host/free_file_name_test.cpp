/*
 * Checks how a suggested file name, which may hold directories, control characters or far too many
 * bytes, is cut down to one plain name, and how that name is then numbered until nothing in the
 * folder bears it.
 */
#include "src/free_file_name.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/host/temp_dir.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

TEST(FreeFileIn, NeverAFileThatIsThereNorOutsideTheFolder) {
  TempDir dir;
  // With the plain name and the one numbered (2) both taken, the search has to go on to (3).
  std::ofstream(dir.path() / "plan_2026-03-01_0905.vuo") << "earlier export";
  std::ofstream(dir.path() / "plan_2026-03-01_0905 (2).vuo") << "the one after";
  // The target does not exist, so a check that follows links would call this name free.
  fs::create_symlink("nowhere", dir.path() / "link.vuo");
  const struct {
    const char* suggested;
    const char* name;
  } cases[] = {
      {"check-ins.csv", "check-ins.csv"},
      {"plan_2026-03-01_0905.vuo", "plan_2026-03-01_0905 (3).vuo"},
      {"link.vuo", "link (2).vuo"},  // a dangling link is there too
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"..", "VUO"},
      {"a\x1b[2Jb\x7f.ics", "a[2Jb.ics"},
      {"", "VUO"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(freeFileIn(dir.path(), c.suggested), dir.path() / c.name) << c.suggested;
  }
}

// A name far longer than a file system takes is cut to 200 bytes before its
// extension, never inside a character.
TEST(PlainFileName, KeepsTheNameShortAndWhole) {
  const std::string x = "x";
  const std::string ae = "\u00e4";  // two bytes
  // The bytes add up to 200: 196 + 4 for ".csv", or 1 + 150 + 2 + 47. In the third case the
  // two-byte letter would fill bytes 200 and 201, so it goes whole and 199 remain.
  const struct {
    std::string suggested;
    std::string name;
  } cases[] = {
      {std::string(300, 'x') + ".csv", std::string(196, 'x') + ".csv"},
      {x + std::string(150, 'a') + ae + std::string(100, 'b'),
       x + std::string(150, 'a') + ae + std::string(47, 'b')},
      {x + std::string(198, 'a') + ae + "b", x + std::string(198, 'a')},
      {std::string(250, 'y') + " - report", std::string(200, 'y')},
      {std::string(200, 'z'), std::string(200, 'z')},
  };
  for (const auto& c : cases) {
    const std::string name = plainFileName(c.suggested);
    EXPECT_EQ(name, c.name) << c.suggested;
    EXPECT_LE(name.size(), 200u);
  }
}

}  // namespace
}  // namespace vuo
