#include "file_input.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/exchange_reader.hpp"

namespace vuo::cli {
namespace {

// Reads to the end or past `limit` bytes, whichever comes first; false on a
// read error (a directory, a device that fails).
bool readAll(std::FILE* file, std::string& out, std::size_t limit) {
  char buffer[1 << 16];
  std::size_t count;
  while (out.size() <= limit && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    out.append(buffer, count);
  }
  return std::ferror(file) == 0;
}

}  // namespace

FileBytes readFileBytes(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string shown = standardInput ? "standard input" : path;
  errno = 0;
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {std::nullopt, "cannot open " + shown + ": " + std::strerror(errno)};
  // A file's size is known before it is read; standard input's only once it
  // runs past what a plan can hold.
  struct stat status {};
  if (!standardInput && fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
    const std::string refusal = fileSizeRefusal(static_cast<double>(status.st_size));
    if (!refusal.empty()) {
      std::fclose(file);
      return {std::nullopt, shown + ": " + refusal};
    }
  }
  const auto limit = static_cast<std::size_t>(kLargestPlanFileBytes);
  std::string bytes;
  errno = 0;
  const bool ok = readAll(file, bytes, limit);
  const int readError = errno;
  if (!standardInput) std::fclose(file);
  if (!ok) {
    return {std::nullopt, "cannot read " + shown + ": " +
                              (readError != 0 ? std::strerror(readError) : "read error")};
  }
  if (bytes.size() > limit) return {std::nullopt, shown + ": " + fileSizeRefusal(std::nullopt)};
  return {std::move(bytes), ""};
}

}  // namespace vuo::cli
