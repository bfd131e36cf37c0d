/*
 * Keeps chosen paths in a map under random tokens; taking a path removes its entry, so the same
 * token finds nothing a second time.
 */
#include "src/chosen_files.hpp"

#include <random>

namespace vuo {
namespace {

std::string randomToken() {
  // The system's source of random bytes, not a seeded generator.
  std::random_device device("/dev/urandom");
  constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (int word = 0; word < 4; ++word) {
    // Each 32-bit word gives eight digits, lowest four bits first: 0x1234abcd is written as
    // dcba4321.
    for (unsigned bits = device(), digit = 0; digit < 8; ++digit, bits >>= 4) {
      token += kDigits[bits & 15];
    }
  }
  return token;
}

}  // namespace

std::string ChosenFiles::remember(std::string path) {
  std::string token = randomToken();
  paths_[token] = std::move(path);
  return token;
}

std::optional<std::string> ChosenFiles::take(const std::string& token) {
  const auto found = paths_.find(token);
  if (found == paths_.end()) return std::nullopt;
  std::string path = std::move(found->second);
  paths_.erase(found);
  return path;
}

}  // namespace vuo
