// The names by which an enumeration crosses to the interface and the host's
// protocol: each enumerator's name in the order of its values, and the
// type's name in the interface's types. A type gets them by a
// specialization of EnumNames beside its declaration.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vuo {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::names;
};

template <NamedEnum E>
std::string_view enumName(E value) {
  return EnumNames<E>::names.at(static_cast<std::size_t>(value));
}

template <NamedEnum E>
std::optional<E> enumNamed(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// A value type with its member list (fields.hpp) and its name.
template <class T>
concept Record = requires {
  T::typeName;
  T::fields();
};

}  // namespace vuo
