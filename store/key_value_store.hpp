// A browser's local storage as the core sees it: text values under keys,
// read at once, and a write that may be refused.
#pragma once

#include <optional>
#include <string>

namespace vuo {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  // False when the storage refuses the value (full or unavailable); the
  // earlier value then stays.
  virtual bool set(const std::string& key, const std::string& value) = 0;
};

}  // namespace vuo
