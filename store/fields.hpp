// A value type's members listed with their names, once, beside the type:
// whatever turns such values into another form (the WebAssembly bindings,
// the interface's generated types) walks the list instead of naming the
// members again.
#pragma once

#include <string_view>

namespace vuo {

template <class S, class T>
struct Field {
  std::string_view name;
  T S::*member;
};

template <class S, class T>
constexpr Field<S, T> field(std::string_view name, T S::*member) {
  return {name, member};
}

}  // namespace vuo
