// A member of Planner as a function the interface can call: arguments read
// from their JavaScript forms (a call whose argument names nothing the core
// knows does nothing), the result turned into a JavaScript value.
#pragma once

#include <tuple>
#include <type_traits>

#include "js_values.hpp"
#include "store/planner.hpp"

namespace vuo::web {

// Reads every argument; calls the member only when all of them read.
template <class R, class... A, class M, class... Crossing>
val callPlanner(auto& planner, M method, const Crossing&... args) {
  std::tuple<decltype(JsParam<std::remove_cvref_t<A>>::read(args))...> read{
      JsParam<std::remove_cvref_t<A>>::read(args)...};
  return std::apply(
      [&](const auto&... value) -> val {
        if (!(value.has_value() && ...)) return val::undefined();
        if constexpr (std::is_void_v<R>) {
          (planner.*method)(*value...);
          return val::undefined();
        } else {
          return toJsResult((planner.*method)(*value...));
        }
      },
      read);
}

template <class Owner, auto Method>
struct Bound;

template <class Owner, class R, class... A, R (Planner::*Method)(A...)>
struct Bound<Owner, Method> {
  static val call(Owner& owner, typename JsParam<std::remove_cvref_t<A>>::Crossing... args) {
    return callPlanner<R, A...>(owner.planner, Method, args...);
  }
};

template <class Owner, class R, class... A, R (Planner::*Method)(A...) const>
struct Bound<Owner, Method> {
  static val call(Owner& owner, typename JsParam<std::remove_cvref_t<A>>::Crossing... args) {
    return callPlanner<R, A...>(std::as_const(owner.planner), Method, args...);
  }
};

}  // namespace vuo::web
