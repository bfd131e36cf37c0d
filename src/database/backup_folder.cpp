#include "src/database/backup_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

namespace vuo::db {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "plans-";
constexpr std::string_view kExtension = ".sqlite3";

// 20260301T091233.123Z
std::string stampOf(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];  // room for any int the compiler cannot rule out
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

std::optional<std::int64_t> msOfStamp(std::string_view stamp) {
  std::tm utc{};
  int ms = 0;
  char zone = 0;
  const std::string text(stamp);
  if (text.size() != 20 ||
      std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d.%3d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms, &zone) != 8 ||
      zone != 'Z') {
    return std::nullopt;
  }
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&utc)) * 1000 + ms;
}

bool isDaily(const Backup& backup) {
  return backup.kind == BackupKind::Daily;
}

}  // namespace

std::optional<Backup> backupNamed(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
  const std::string_view middle = std::string_view(name).substr(
      kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> made = msOfStamp(middle.substr(0, dash));
  if (!made) return std::nullopt;
  std::string_view kind = middle.substr(dash + 1);
  // A second copy of the same millisecond: "…-daily-2".
  if (const std::size_t extra = kind.rfind('-');
      extra != std::string_view::npos &&
      kind.substr(extra + 1).find_first_not_of("0123456789") == std::string_view::npos) {
    kind = kind.substr(0, extra);
  }
  const std::optional<BackupKind> known = enumNamed<BackupKind>(kind);
  if (!known) return std::nullopt;
  return Backup{file, *known, *made};
}

std::vector<Backup> BackupFolder::list() const {
  std::vector<Backup> backups;
  std::error_code error;
  for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::optional<Backup> backup = backupNamed(entry->path())) backups.push_back(*backup);
  }
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    return a.madeMs != b.madeMs ? a.madeMs > b.madeMs : a.file > b.file;
  });
  return backups;
}

StoreResult<Backup> BackupFolder::make(const PlanDatabase& db, BackupKind kind,
                                       std::int64_t nowMs) const {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    return storeError(StoreProblem::ReadOnly, folder_.string() + ": " + error.message());
  }
  const std::string base =
      std::string(kPrefix) + stampOf(nowMs) + "-" + std::string(enumName(kind));
  fs::path file = folder_ / (base + std::string(kExtension));
  for (int n = 2; fs::exists(file, error); ++n) {
    file = folder_ / (base + "-" + std::to_string(n) + std::string(kExtension));
  }
  StoreStatus copied = db.copyTo(file);
  if (!copied.ok()) {
    fs::remove(file, error);  // a copy cut short by a full disk is no copy
    return copied.failure();
  }
  return Backup{file, kind, nowMs};
}

void BackupFolder::prune() const {
  std::size_t daily = 0;
  std::size_t others = 0;
  for (const Backup& backup : list()) {
    const std::size_t kept = isDaily(backup) ? ++daily : ++others;
    if (kept > (isDaily(backup) ? kKeptDailyBackups : kKeptOtherBackups)) {
      std::error_code error;
      fs::remove(backup.file, error);
    }
  }
}

}  // namespace vuo::db
