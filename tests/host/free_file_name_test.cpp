#include "src/free_file_name.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/host/temp_dir.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

TEST(FreeFileIn, NeverAFileThatIsThereNorOutsideTheFolder) {
  TempDir dir;
  std::ofstream(dir.path() / "plan_2026-03-01_0905.vuo") << "earlier export";
  std::ofstream(dir.path() / "plan_2026-03-01_0905 (2).vuo") << "the one after";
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

}  // namespace
}  // namespace vuo
