// The storage port: the web view's local storage, or a double in tests.
#pragma once

#include <optional>
#include <string>

namespace vuo {

class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  // False when the storage refuses the value (full or unavailable); the
  // earlier value then stays.
  virtual bool set(const std::string& key, const std::string& value) = 0;
};

}  // namespace vuo
