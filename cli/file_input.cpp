#include "file_input.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vuo::cli {
namespace {

// Reads to the end; false on a read error (a directory, a device that fails).
bool readAll(std::FILE* file, std::string& out) {
  char buffer[1 << 16];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, count);
  return std::ferror(file) == 0;
}

}  // namespace

FileBytes readFileBytes(const std::string& path) {
  const bool standardInput = path == "-";
  const std::string shown = standardInput ? "standard input" : path;
  errno = 0;
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {std::nullopt, "cannot open " + shown + ": " + std::strerror(errno)};
  std::string bytes;
  errno = 0;
  const bool ok = readAll(file, bytes);
  const int readError = errno;
  if (!standardInput) std::fclose(file);
  if (!ok) {
    return {std::nullopt, "cannot read " + shown + ": " +
                              (readError != 0 ? std::strerror(readError) : "read error")};
  }
  return {std::move(bytes), ""};
}

}  // namespace vuo::cli
