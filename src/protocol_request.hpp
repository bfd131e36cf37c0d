// Reads the parameters of a host command or a store operation into their
// type (host_protocol.hpp), with the refusal the bridge answers when one
// does not read: `<what> needs the argument "path" as a string`.
#pragma once

#include <string>
#include <string_view>

#include "src/result.hpp"
#include "store/json_fields.hpp"

namespace vuo {

template <Record T>
Result<T> readRequest(const Json& params, std::string_view what) {
  MemberRefusal refusal;
  std::optional<T> read = JsonForm<T>::read(params, &refusal);
  if (read) return std::move(*read);
  if (refusal.member.empty())
    return Error{"the arguments of " + std::string(what) + " must be an object"};
  return Error{std::string(what) + (refusal.optional ? " takes" : " needs") + " the argument \"" +
               refusal.member + "\" as " + refusal.form};
}

}  // namespace vuo
