/*
 * Keeps copies of the plans as files whose names alone tell when and why each was made, so listing
 * and pruning never open one. make() writes a copy under a temporary name and renames it once
 * complete; list() turns names back into Backups, newest first; prune() walks that order and
 * deletes what exceeds each group's count. The naming in make() and the parsing in backupNamed()
 * must change together, or existing copies drop out of the list.
 */
#include "src/database/backup_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <system_error>
#include <utility>

#include "src/database/backup_copy.hpp"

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
  // The fields have a fixed width, which msOfStamp relies on: 1772356353123 gives
  // 20260301T091233.123Z.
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
  // Twenty characters are 8 + T + 6 + point + 3 + Z. The length rules out trailing text, and eight
  // converted fields mean sscanf got as far as the Z.
  if (text.size() != 20 ||
      std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d.%3d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms, &zone) != 8 ||
      zone != 'Z') {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0. timegm reads the fields as UTC, the reverse
  // of gmtime_r in stampOf.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&utc)) * 1000 + ms;
}

// Each group keeps its own newest copies.
enum class Kept { Daily, Work, Other };

Kept keptAs(BackupKind kind) {
  switch (kind) {
    case BackupKind::Daily:
      return Kept::Daily;
    case BackupKind::Hourly:
    case BackupKind::OnClose:
    case BackupKind::AtStart:
      return Kept::Work;
    case BackupKind::BeforeImport:
    case BackupKind::BeforeDelete:
    case BackupKind::BeforeRestore:
    case BackupKind::MovedIn:
    case BackupKind::Recovered:
      break;
  }
  // These kinds share one group, so many imports can push out a copy made before a delete.
  return Kept::Other;
}

std::size_t keptCount(Kept kept) {
  switch (kept) {
    case Kept::Daily:
      return kKeptDailyBackups;
    case Kept::Work:
      return kKeptWorkBackups;
    case Kept::Other:
      break;
  }
  return kKeptOtherBackups;
}

}  // namespace

std::optional<Backup> backupNamed(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
  // The prefix ends in a dash and the extension starts with a dot, so the two cannot overlap and
  // the length cannot go below zero.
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
  if (fs::is_symlink(fs::symlink_status(folder_, error))) return backups;
  // A missing or unreadable folder ends the loop through `error` instead of an exception.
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
  StoreResult<StoreContents> contents = db.read();
  if (!contents.ok()) return contents.failure();
  return make(contents.value(), kind, nowMs);
}

StoreResult<Backup> BackupFolder::make(const StoreContents& contents, BackupKind kind,
                                       std::int64_t nowMs) const {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(folder_, error))) {
    return storeError(StoreProblem::Linked, folder_.string() + ": a link, not a folder");
  }
  fs::create_directories(folder_, error);
  if (error) {
    return storeError(StoreProblem::ReadOnly, folder_.string() + ": " + error.message());
  }
  const std::string base =
      std::string(kPrefix) + stampOf(nowMs) + "-" + std::string(enumName(kind));
  fs::path file = folder_ / (base + std::string(kExtension));
  // The first copy of a millisecond carries no number, the next ones get -2, -3 and so on.
  for (int n = 2; fs::exists(file, error); ++n) {
    file = folder_ / (base + "-" + std::to_string(n) + std::string(kExtension));
  }
  // Written under a name no listing takes, then named: a copy cut short (a
  // full disk, a crash) is never taken for one.
  std::string partialName = file.filename().string();
  partialName.insert(0, 1, '.');
  partialName += ".partial";
  const fs::path partial = folder_ / partialName;
  // A leftover with the same name must go first: writeBackupCopy needs a file that does not exist
  // yet.
  fs::remove(partial, error);
  StoreStatus copied = writeBackupCopy(contents, partial);
  if (copied.ok()) {
    fs::rename(partial, file, error);
    if (error) copied = storeError(StoreProblem::ReadOnly, file.string() + ": " + error.message());
  }
  if (!copied.ok()) {
    // This covers a failed rename too; `copied` keeps the first reason even if the removal fails.
    fs::remove(partial, error);
    return copied.failure();
  }
  return Backup{file, kind, nowMs};
}

void BackupFolder::prune() const {
  std::map<Kept, std::size_t> seen;
  for (const Backup& backup : list()) {
    const Kept kept = keptAs(backup.kind);
    // The newest come first, so the count passes the limit at the oldest: of 16 daily copies the
    // 15th and 16th go. A file that cannot be removed is simply listed again at the next call.
    if (++seen[kept] <= keptCount(kept)) continue;
    std::error_code error;
    fs::remove(backup.file, error);
  }
}

}  // namespace vuo::db
