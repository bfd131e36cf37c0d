#include "src/free_file_name.hpp"

#include <string>
#include <system_error>

namespace vuo {
namespace {

std::string plainName(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of('/');
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    if (name.empty() && c == '.') continue;  // no hidden file, no ".."
    name += c;
  }
  return name.empty() ? "VUO" : name;
}

}  // namespace

std::filesystem::path freeFileIn(const std::filesystem::path& folder, std::string_view suggested) {
  const std::string name = plainName(suggested);
  const std::size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  std::filesystem::path path = folder / name;
  std::error_code error;
  for (int n = 2;
       std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
       ++n) {
    path = folder / (stem + " (" + std::to_string(n) + ")" + extension);
  }
  return path;
}

}  // namespace vuo
