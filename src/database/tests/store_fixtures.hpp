// Folders, old local-storage files and damage for the plan database's tests.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vuo::db::testing {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vuo-db-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The JavaScript string's UTF-16 units, little endian, as WebKit keeps them.
inline std::string utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A local-storage file as WebKitGTK 2.50 writes it.
inline void writeLocalStorage(const fs::path& file,
                              const std::vector<std::pair<std::string, std::u16string>>& items) {
  fs::create_directories(file.parent_path());
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE ItemTable (key TEXT UNIQUE ON CONFLICT REPLACE, value "
                         "BLOB NOT NULL ON CONFLICT FAIL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (const auto& [key, value] : items) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ItemTable VALUES (?1, ?2)", -1, &insert, nullptr);
    const std::string bytes = utf16(value);
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
  }
  sqlite3_close(db);
}

// A database as the first schema kept the plans, with no listings beside
// the records: (id, record) in list order, each named "Name of <id>".
inline void writeFirstSchema(const fs::path& file,
                             const std::vector<std::pair<std::string, std::string>>& plans) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
  std::string sql =
      "PRAGMA journal_mode = WAL; CREATE TABLE plans (id TEXT PRIMARY KEY NOT NULL, position "
      "INTEGER NOT NULL, name TEXT NOT NULL, record TEXT NOT NULL) STRICT; CREATE TABLE "
      "remembered (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT; PRAGMA "
      "user_version = 1;";
  for (std::size_t i = 0; i < plans.size(); ++i) {
    char* quoted = sqlite3_mprintf("INSERT INTO plans VALUES (%Q, %d, %Q, %Q);",
                                   plans[i].first.c_str(), static_cast<int>(i),
                                   ("Name of " + plans[i].first).c_str(), plans[i].second.c_str());
    sql += quoted;
    sqlite3_free(quoted);
  }
  ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
}

inline std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file system of its own for one test: a tmpfs in a mount namespace of
// this process, so that a full disk and a read-only folder are real. Only
// for root (or with CAP_SYS_ADMIN); the test is skipped otherwise.
class ScratchMount {
 public:
  explicit ScratchMount(const fs::path& folder, std::size_t bytes) : folder_(folder) {
    static const bool isolated =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string size = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = isolated && mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
  }
  ~ScratchMount() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  bool setReadOnly(bool readOnly) const {
    return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                 nullptr) == 0;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// Fills the file system of `folder` with one file, up to the last byte.
inline fs::path fillUp(const fs::path& folder) {
  const fs::path filler = folder / "filler";
  std::ofstream out(filler, std::ios::binary);
  const std::string block(4096, 'x');
  while (out.write(block.data(), block.size()) && out.flush()) {
  }
  return filler;
}

}  // namespace vuo::db::testing
