#include "src/free_file_name.hpp"

#include <string>
#include <system_error>

namespace vuo {
namespace {

// Well below the 255 bytes a file name may have, with room for " (2)" and an
// extension GTK adds.
constexpr std::size_t kMaxNameBytes = 200;
// A longer ending after the last dot is no extension worth keeping whole.
constexpr std::size_t kMaxExtensionBytes = 10;

bool continuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::string shortened(std::string name) {
  if (name.size() <= kMaxNameBytes) return name;
  const std::size_t dot = name.find_last_of('.');
  const std::string extension =
      dot != std::string::npos && name.size() - dot <= kMaxExtensionBytes ? name.substr(dot) : "";
  std::size_t keep = kMaxNameBytes - extension.size();
  while (keep > 0 && continuesCharacter(name[keep])) --keep;
  return name.substr(0, keep) + extension;
}

}  // namespace

std::string plainFileName(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of('/');
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    if (name.empty() && c == '.') continue;  // no hidden file, no ".."
    name += c;
  }
  return name.empty() ? "VUO" : shortened(std::move(name));
}

std::filesystem::path freeFileIn(const std::filesystem::path& folder, std::string_view suggested) {
  const std::string name = plainFileName(suggested);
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
