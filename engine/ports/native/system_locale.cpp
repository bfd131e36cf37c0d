#include <cstdlib>
#include <string>

#include "../system_ports.hpp"

namespace vuo {

// The language of the POSIX locale variables, as a tag: de_DE.UTF-8 gives de-DE.
std::string SystemLocale::languageTag() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string tag(value);
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX" || tag.empty()) break;
    for (char& c : tag) {
      if (c == '_') c = '-';
    }
    return tag;
  }
  return "en-US";
}

}  // namespace vuo
