// The locale port: the user interface's language tag, such as "en-GB".
#pragma once

#include <string>

namespace vuo {

class Locale {
 public:
  virtual ~Locale() = default;
  virtual std::string languageTag() const = 0;
};

}  // namespace vuo
