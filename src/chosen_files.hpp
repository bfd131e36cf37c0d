// The files the user chose in the save dialog, each named by a token that the
// document gets instead of a path to write to: `save_text_file` writes only
// to a file chosen this way, once. A script that got into the page can then
// write nowhere the user did not pick.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace vuo {

class ChosenFiles {
 public:
  // A new token for `path`: 128 random bits as hex, never guessed.
  std::string remember(std::string path);
  // The path of `token`, which is then forgotten; none for an unknown token.
  std::optional<std::string> take(const std::string& token);

 private:
  std::map<std::string, std::string> paths_;
};

}  // namespace vuo
