// The interface's TypeScript types of the core's values, derived from the
// C++ types themselves: a call's parameters and result, the records with
// their members, the enumerations with their names. The build writes them
// into ui/src/core/generated (core_types_main.cpp), so the interface's types
// cannot drift from the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/date_format.hpp"
#include "engine/setup_fields.hpp"
#include "enum_names.hpp"
#include "store/planner_types.hpp"

namespace vuo::web {

// The declarations a set of types needs, each written once.
class TsDeclarations {
 public:
  bool wants(std::string_view name) { return names_.insert(std::string(name)).second; }
  void add(std::string text) { text_ += text + "\n"; }
  const std::string& text() const { return text_; }

 private:
  std::set<std::string> names_;
  std::string text_;
};

template <class T>
struct Ts;

template <class T>
std::string tsName(TsDeclarations& out) {
  return Ts<std::remove_cvref_t<T>>::name(out);
}

template <>
struct Ts<void> {
  static std::string name(TsDeclarations&) { return "void"; }
};
template <>
struct Ts<bool> {
  static std::string name(TsDeclarations&) { return "boolean"; }
};
template <>
struct Ts<double> {
  static std::string name(TsDeclarations&) { return "number"; }
};
template <>
struct Ts<int> {
  static std::string name(TsDeclarations&) { return "number"; }
};
template <>
struct Ts<std::int64_t> {
  static std::string name(TsDeclarations&) { return "number"; }
};
template <>
struct Ts<std::nullptr_t> {
  static std::string name(TsDeclarations&) { return "null"; }
};
template <>
struct Ts<std::map<std::string, std::string>> {
  static std::string name(TsDeclarations&) { return "Record<string, string>"; }
};
template <>
struct Ts<std::string> {
  static std::string name(TsDeclarations&) { return "string"; }
};

template <>
struct Ts<FileContent> {
  static std::string name(TsDeclarations&) { return "Uint8Array"; }
};

template <class T>
struct Ts<std::optional<T>> {
  static std::string name(TsDeclarations& out) { return tsName<T>(out) + " | null"; }
};

template <class T>
struct Ts<std::vector<T>> {
  static std::string name(TsDeclarations& out) {
    const std::string element = tsName<T>(out);
    return element.find('|') == std::string::npos ? element + "[]" : "(" + element + ")[]";
  }
};

inline std::string tsUnion(const auto& names) {
  std::string out;
  for (const std::string_view name : names) {
    if (!out.empty()) out += " | ";
    out += "'" + std::string(name) + "'";
  }
  return out;
}

template <NamedEnum E>
struct Ts<E> {
  static std::string name(TsDeclarations& out) {
    const std::string_view typeName = EnumNames<E>::typeName;
    if (out.wants(typeName)) {
      out.add("export type " + std::string(typeName) + " = " + tsUnion(EnumNames<E>::names) + ";");
    }
    return std::string(typeName);
  }
};

template <class T>
inline constexpr bool kOptionalMember = false;
template <class T>
inline constexpr bool kOptionalMember<std::optional<T>> = true;

// A record's interface: an optional member is null when empty, or, in the
// parameters of a request, may be left out.
template <Record T>
std::string tsRecord(TsDeclarations& out, bool request) {
  if (out.wants(T::typeName)) {
    std::string body;
    const auto member = [&](const auto& field) {
      using Member = std::remove_cvref_t<decltype(std::declval<T>().*field.member)>;
      if constexpr (kOptionalMember<Member>) {
        if (request) {
          body += "  " + std::string(field.name) +
                  "?: " + tsName<typename Member::value_type>(out) + ";\n";
          return;
        }
      }
      body += "  " + std::string(field.name) + ": " + tsName<Member>(out) + ";\n";
    };
    std::apply([&](const auto&... field) { (member(field), ...); }, T::fields());
    out.add(body.empty() ? "export type " + std::string(T::typeName) + " = Record<string, never>;"
                         : "export interface " + std::string(T::typeName) + " {\n" + body + "}");
  }
  return std::string(T::typeName);
}

template <Record T>
struct Ts<T> {
  static std::string name(TsDeclarations& out) { return tsRecord<T>(out, false); }
};

// The Setup's members and the names of its fields, from the field table.
template <>
struct Ts<Setup> {
  static std::string name(TsDeclarations& out) {
    if (out.wants("Setup")) {
      std::string body;
      for (const SetupFieldRule& field : kSetupFields) {
        const char* type = field.isNumber() ? "number" : field.flag ? "boolean" : "string";
        body += "  " + std::string(field.name) + ": " + type + ";\n";
      }
      out.add("export interface Setup {\n" + body + "}");
    }
    return "Setup";
  }
};

// The fields' names, and those of the fields typed as text and kept as
// typed until committed (the numbers and the lists).
template <>
struct Ts<SetupFieldRule> {
  static std::string name(TsDeclarations& out) {
    if (out.wants("SetupField")) {
      std::vector<std::string_view> names;
      std::vector<std::string_view> typed;
      for (const SetupFieldRule& field : kSetupFields) {
        names.push_back(field.name);
        if (field.typedAsText()) typed.push_back(field.name);
      }
      out.add("export type SetupField = " + tsUnion(names) + ";");
      out.add("export type TypedSetupField = " + tsUnion(typed) + ";");
    }
    return "SetupField";
  }
};

// A record's member that names a field of the table.
template <>
struct Ts<const SetupFieldRule*> {
  static std::string name(TsDeclarations& out) { return tsName<SetupFieldRule>(out); }
};

}  // namespace vuo::web
