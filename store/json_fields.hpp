// Values with member lists (fields.hpp) and named enumerations as JSON and
// back, for the host's protocol: texts, numbers, flags, enumerations by
// name, lists, objects of texts and records, each written as JSON.stringify
// writes it and read with a description of the form it must have. A record's
// optional member may be absent; written, it is null when empty.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json_text.hpp"
#include "engine/number_format.hpp"
#include "named_enum.hpp"

namespace vuo {

// Left undefined, so a type without a specialization does not compile. A specialization appends a
// value's JSON with write, returns none from read when the JSON has another form, and words that
// form with one() for a single value and many() for a list's elements. Containers and records call
// the form of what they hold, so nested types compose.
template <class T>
struct JsonForm;

template <>
struct JsonForm<std::string> {
  static void write(std::string& out, const std::string& text) {
    appendJsonString(out, text, JsonEscaping::Browser);
  }
  static std::optional<std::string> read(const Json& json) {
    if (!json.is_string()) return std::nullopt;
    return json.get<std::string>();
  }
  static std::string one() { return "a string"; }
  static std::string many() { return "strings"; }
};

// The answer that tells only that something is done.
template <>
struct JsonForm<std::nullptr_t> {
  static void write(std::string& out, std::nullptr_t) { out += "null"; }
  static std::optional<std::nullptr_t> read(const Json& json) {
    if (!json.is_null()) return std::nullopt;
    return nullptr;
  }
  static std::string one() { return "null"; }
  static std::string many() { return "nulls"; }
};

template <>
struct JsonForm<bool> {
  static void write(std::string& out, bool flag) { out += flag ? "true" : "false"; }
  static std::optional<bool> read(const Json& json) {
    if (!json.is_boolean()) return std::nullopt;
    return json.get<bool>();
  }
  static std::string one() { return "true or false"; }
  static std::string many() { return "flags"; }
};

template <>
struct JsonForm<double> {
  static void write(std::string& out, double number) { out += numberText(number); }
  static std::optional<double> read(const Json& json) {
    if (!json.is_number()) return std::nullopt;
    return json.get<double>();
  }
  static std::string one() { return "a number"; }
  static std::string many() { return "numbers"; }
};

// Reading goes through a double: 3.5 and NaN fail the whole-number test, infinity the range test.
// The limit, 2^53 - 1, also keeps the cast within 64 bits. Writing has no such limit, so a larger
// number is written in full but does not read back.
template <>
struct JsonForm<std::int64_t> {
  static void write(std::string& out, std::int64_t number) { out += std::to_string(number); }
  static std::optional<std::int64_t> read(const Json& json) {
    if (!json.is_number()) return std::nullopt;
    const double number = json.get<double>();
    // Whole and exact in a double: what JavaScript can send.
    if (std::trunc(number) != number || std::abs(number) > 9007199254740991.0) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  static std::string one() { return "a whole number"; }
  static std::string many() { return "whole numbers"; }
};

// Writing and reading share the list in EnumNames, and an unknown name reads as none. enumName
// looks the value up with at(), which throws beyond the end, so the list must cover every
// enumerator in order.
template <NamedEnum E>
struct JsonForm<E> {
  static void write(std::string& out, E value) {
    JsonForm<std::string>::write(out, std::string(enumName(value)));
  }
  static std::optional<E> read(const Json& json) {
    if (!json.is_string()) return std::nullopt;
    return enumNamed<E>(json.get<std::string>());
  }
  // "\"a\", \"b\" or \"c\"".
  static std::string one() {
    std::string out;
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
      out += '"';
      out += names[i];
      out += '"';
    }
    return out;
  }
  static std::string many() { return one(); }
};

// Writes null when empty, while read refuses whatever T refuses. An empty value on reading comes
// from an absent member, which the record's form handles before it gets here.
template <class T>
struct JsonForm<std::optional<T>> {
  static void write(std::string& out, const std::optional<T>& value) {
    if (value) {
      JsonForm<T>::write(out, *value);
    } else {
      out += "null";
    }
  }
  static std::optional<std::optional<T>> read(const Json& json) {
    std::optional<T> value = JsonForm<T>::read(json);
    // The outer optional tells whether the JSON was read, the inner one is the value. Returning
    // `value` as it is would turn a refusal into a successful read of an empty optional.
    if (!value) return std::nullopt;
    return std::optional<T>(std::move(value));
  }
  static std::string one() { return JsonForm<T>::one(); }
  static std::string many() { return JsonForm<T>::many(); }
};

// A list reads whole or not at all: one element of another form refuses it. The descriptions nest
// through many(), so a vector of vectors of double is "a list of lists of numbers".
template <class T>
struct JsonForm<std::vector<T>> {
  static void write(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ',';
      JsonForm<T>::write(out, items[i]);
    }
    out += ']';
  }
  static std::optional<std::vector<T>> read(const Json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<T> items;
    items.reserve(json.size());
    for (const Json& item : json) {
      std::optional<T> value = JsonForm<T>::read(item);
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
    }
    return items;
  }
  static std::string one() { return "a list of " + JsonForm<T>::many(); }
  static std::string many() { return "lists of " + JsonForm<T>::many(); }
};

template <>
struct JsonForm<std::map<std::string, std::string>> {
  static void write(std::string& out, const std::map<std::string, std::string>& values) {
    out += '{';
    for (const auto& [key, value] : values) {
      // Only before the first entry does `out` end in the opening brace, since a written string
      // ends in its closing quote. The test holds as well when `out` had text before this object.
      if (out.back() != '{') out += ',';
      JsonForm<std::string>::write(out, key);
      out += ':';
      JsonForm<std::string>::write(out, value);
    }
    out += '}';
  }
  static std::optional<std::map<std::string, std::string>> read(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
      if (!value.is_string()) return std::nullopt;
      values[key] = value.get<std::string>();
    }
    return values;
  }
  static std::string one() { return "an object of strings"; }
  static std::string many() { return "objects of strings"; }
};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// The member's plain type: `record.*field.member` is a reference, const when the record is, and
// JsonForm is specialized for neither.
template <class T>
using MemberType = std::remove_cvref_t<T>;

// Why a record did not read: the member, and the form it must have.
struct MemberRefusal {
  std::string member;
  std::string form;
  bool optional = false;  // the member may also be left out
};

// One tuple from T::fields(), of names and member pointers, drives writing, reading and
// description. Members are written in that order; on reading, the object's own order does not
// matter and members the tuple does not name are ignored.
template <Record T>
struct JsonForm<T> {
  static void write(std::string& out, const T& record) {
    out += '{';
    std::apply(
        [&](const auto&... field) {
          ((out.back() != '{' ? void(out += ',') : void(),
            JsonForm<std::string>::write(out, std::string(field.name)), out += ':',
            JsonForm<MemberType<decltype(record.*field.member)>>::write(out, record.*field.member)),
           ...);
        },
        T::fields());
    out += '}';
  }
  // The record; or none, with the first member that does not read in
  // `refused` when given.
  static std::optional<T> read(const Json& json, MemberRefusal* refused = nullptr) {
    // This case leaves `refused` untouched: no single member is to blame.
    if (!json.is_object()) return std::nullopt;
    T record{};
    std::optional<MemberRefusal> refusal;
    const auto readMember = [&](const auto& field) {
      using Value = MemberType<decltype(record.*field.member)>;
      // The fold below visits every field and cannot stop midway, so after the first failure the
      // remaining calls do nothing and that failure is the one reported.
      if (refusal) return;
      const Json* value = jsonMember(json, field.name);
      // An absent optional member keeps what T{} gave it; any other absent member becomes none on
      // the next line and is refused.
      if (value == nullptr && kIsOptional<Value>) return;
      // A nested record is read without a place for its own refusal, so the report names the outer
      // member, with the nested record's whole form.
      std::optional<Value> read = value ? JsonForm<Value>::read(*value) : std::nullopt;
      if (!read) {
        refusal =
            MemberRefusal{std::string(field.name), JsonForm<Value>::one(), kIsOptional<Value>};
        return;
      }
      record.*field.member = std::move(*read);
    };
    std::apply([&](const auto&... field) { (readMember(field), ...); }, T::fields());
    if (!refusal) return record;
    if (refused) *refused = std::move(*refusal);
    return std::nullopt;
  }
  // "{id, name, record}".
  static std::string one() {
    std::string out = "{";
    std::apply(
        [&](const auto&... field) {
          ((out += (out.size() > 1 ? ", " : ""), out += field.name), ...);
        },
        T::fields());
    return out + "}";
  }
  static std::string many() { return one(); }
};

// The JSON text of a value.
template <class T>
std::string jsonTextOf(const T& value) {
  std::string out;
  JsonForm<T>::write(out, value);
  return out;
}

}  // namespace vuo
