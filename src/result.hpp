// Errors as values. Host code answers every failure with a text and never
// throws: most of it runs inside GTK callbacks, where an exception would
// unwind through C frames.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vuo {

struct Error {
  std::string message;
};

// E is Error or another type with a `message` (one that also says what kind
// of failure it was).
template <typename T, typename E = Error>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(E error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  const T& value() const { return std::get<0>(state_); }
  T& value() { return std::get<0>(state_); }
  const E& failure() const { return std::get<1>(state_); }
  const std::string& error() const { return failure().message; }

 private:
  std::variant<T, E> state_;
};

// Success without a value.
struct Done {};
using Status = Result<Done>;

}  // namespace vuo
