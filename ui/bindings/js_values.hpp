// The core's values as JavaScript values and back: numbers, texts, flags and
// enumeration names as themselves, records as plain objects, lists as
// arrays. A call's result that is a list of records (the schedule's rows)
// crosses as one table instead: a Float64Array of their numbers and flags, a
// JSON array of their texts, and the members' names, which the interface's
// wrapper turns back into objects.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <emscripten/val.h>

#include "engine/json_text.hpp"
#include "engine/setup_fields.hpp"
#include "enum_names.hpp"
#include "store/planner_types.hpp"

namespace vuo::web {

using emscripten::val;

// --- Core values to JavaScript ---

// Declared together first: each form may hold the others.
val toJs(bool value);
val toJs(double value);
val toJs(int value);
val toJs(std::int64_t value);
val toJs(const std::string& value);
val toJs(const SetupFieldRule* field);
val toJs(const Setup& setup);
template <NamedEnum E>
val toJs(E value);
template <class T>
val toJs(const std::optional<T>& value);
template <Record T>
val toJs(const T& record);
template <class T>
val toJs(const std::vector<T>& items);
val toJs(const std::map<std::string, std::string>& values);

inline val toJs(bool value) {
  return val(value);
}
inline val toJs(double value) {
  return val(value);
}
inline val toJs(int value) {
  return val(value);
}
// A count that a double holds exactly.
inline val toJs(std::int64_t value) {
  return val(static_cast<double>(value));
}
inline val toJs(const std::string& value) {
  return val(value);
}
// A field of the table crosses as its name.
inline val toJs(const SetupFieldRule* field) {
  return field ? val(std::string(field->name)) : val::null();
}

template <NamedEnum E>
val toJs(E value) {
  return val(std::string(enumName(value)));
}

template <class T>
val toJs(const std::optional<T>& value) {
  return value ? toJs(*value) : val::null();
}

template <Record T>
val toJs(const T& record) {
  val out = val::object();
  std::apply(
      [&](const auto&... field) {
        (out.set(std::string(field.name), toJs(record.*field.member)), ...);
      },
      T::fields());
  return out;
}

template <class T>
val toJs(const std::vector<T>& items) {
  val out = val::array();
  for (const T& item : items) out.call<void>("push", toJs(item));
  return out;
}

inline val toJs(const std::map<std::string, std::string>& values) {
  val out = val::object();
  for (const auto& [key, value] : values) out.set(key, value);
  return out;
}

// --- JavaScript values to core values (the storage adapter's answers) ---

template <class T>
struct FromJs;

template <>
struct FromJs<std::string> {
  static std::optional<std::string> read(const val& value) {
    if (!value.isString()) return std::nullopt;
    return value.as<std::string>();
  }
};

template <>
struct FromJs<std::int64_t> {
  static std::optional<std::int64_t> read(const val& value) {
    if (!value.isNumber()) return std::nullopt;
    return static_cast<std::int64_t>(value.as<double>());
  }
};

template <class T>
struct FromJs<std::vector<T>> {
  static std::optional<std::vector<T>> read(const val& value) {
    if (!val::global("Array").call<bool>("isArray", value)) return std::nullopt;
    std::vector<T> items;
    const int count = value["length"].as<int>();
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
      std::optional<T> item = FromJs<T>::read(value[i]);
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
    }
    return items;
  }
};

template <Record T>
struct FromJs<T> {
  static std::optional<T> read(const val& value) {
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    T record{};
    bool complete = true;
    std::apply(
        [&](const auto&... field) {
          const auto member = [&](const auto& f) {
            using Member = std::remove_cvref_t<decltype(record.*f.member)>;
            std::optional<Member> read =
                complete ? FromJs<Member>::read(value[std::string(f.name)]) : std::nullopt;
            if (read) {
              record.*f.member = std::move(*read);
            } else {
              complete = false;
            }
          };
          (member(field), ...);
        },
        T::fields());
    if (!complete) return std::nullopt;
    return record;
  }
};

// One column of a table: 'n' number, 'o' number or none (NaN), 'b' flag,
// 's' text (or null).
template <class T>
constexpr char columnKind() {
  if constexpr (std::is_same_v<T, bool>) return 'b';
  if constexpr (std::is_arithmetic_v<T>) return 'n';
  if constexpr (std::is_same_v<T, std::optional<double>>) return 'o';
  return 's';
}

struct TableColumns {
  std::vector<double> numbers;
  std::string texts = "[";

  void add(double value) { numbers.push_back(value); }
  void add(bool value) { numbers.push_back(value ? 1 : 0); }
  void add(const std::optional<double>& value) {
    numbers.push_back(value.value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  void add(const std::string& text) {
    separate();
    appendJsonString(texts, text, JsonEscaping::Browser);
  }
  void add(const SetupFieldRule* field) {
    add(field ? std::optional<std::string>(std::string(field->name)) : std::nullopt);
  }
  void add(const std::optional<std::string>& text) {
    if (text) return add(*text);
    separate();
    texts += "null";
  }
  template <NamedEnum E>
  void add(E value) {
    add(std::string(enumName(value)));
  }
  template <NamedEnum E>
  void add(const std::optional<E>& value) {
    add(value ? std::optional<std::string>(std::string(enumName(*value))) : std::nullopt);
  }

 private:
  void separate() {
    if (texts.size() > 1) texts += ',';
  }
};

// A call's result: a list of records as a table, anything else as above.
template <class T>
val toJsResult(const T& value) {
  return toJs(value);
}

template <Record T>
val toJsResult(const std::vector<T>& items) {
  TableColumns columns;
  columns.numbers.reserve(items.size() * std::tuple_size_v<decltype(T::fields())>);
  val names = val::array();
  std::string kinds;
  std::apply(
      [&](const auto&... field) {
        ((names.call<void>("push", std::string(field.name)),
          kinds += columnKind<std::remove_cvref_t<decltype(std::declval<T>().*field.member)>>()),
         ...);
      },
      T::fields());
  for (const T& item : items) {
    std::apply([&](const auto&... field) { (columns.add(item.*field.member), ...); }, T::fields());
  }
  columns.texts += ']';
  val out = val::object();
  out.set("tableNames", names);
  out.set("tableKinds", kinds);
  out.set("count", static_cast<double>(items.size()));
  out.set("numbers",
          val::global("Float64Array")
              .new_(emscripten::typed_memory_view(columns.numbers.size(), columns.numbers.data())));
  out.set("texts", columns.texts);
  return out;
}

// --- JavaScript arguments to core values ---

// A parameter of a core call: the type it crosses as, and how it is read;
// none when the argument names nothing the core knows.
template <class T>
struct JsParam {
  using Crossing = T;
  static std::optional<T> read(const T& value) { return value; }
};

template <>
struct JsParam<int> {
  using Crossing = double;
  static std::optional<int> read(double value) {
    if (!(std::abs(value) < 1e9)) return -1;  // no position: NaN, infinite, far out
    return static_cast<int>(std::trunc(value));
  }
};

template <NamedEnum E>
struct JsParam<E> {
  using Crossing = std::string;
  static std::optional<E> read(const std::string& name) { return enumNamed<E>(name); }
};

// A Uint8Array crosses as a std::string of its bytes, copied as they are.
template <>
struct JsParam<FileContent> {
  using Crossing = std::string;
  static std::optional<FileContent> read(const std::string& bytes) { return FileContent{bytes}; }
};

template <>
struct JsParam<SetupFieldRule> {
  using Crossing = std::string;
  static std::optional<std::reference_wrapper<const SetupFieldRule>> read(const std::string& name) {
    const SetupFieldRule* field = setupFieldNamed(name);
    if (field == nullptr) return std::nullopt;
    return std::cref(*field);
  }
};

}  // namespace vuo::web
