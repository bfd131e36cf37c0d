// The core's JavaScript interface: the calls of core_calls.hpp on one object,
// wrapped for the views by ui/src/core/index.ts.
#include <emscripten/bind.h>

#include "bound_call.hpp"
#include "core_calls.hpp"
#include "core_facade.hpp"

namespace vuo::web {
namespace {

// The calls' names and kinds, for the interface's wrapper.
val coreCalls() {
  val list = val::array();
#define VUO_DESCRIBE_CALL(name, kind, params)                    \
  {                                                              \
    val call = val::object();                                    \
    call.set("name", std::string(#name));                        \
    call.set("kind", std::string(callKindName(CallKind::kind))); \
    list.call<void>("push", call);                               \
  }
  VUO_CORE_CALLS(VUO_DESCRIBE_CALL)
#undef VUO_DESCRIBE_CALL
  return list;
}

}  // namespace
}  // namespace vuo::web

EMSCRIPTEN_BINDINGS(vuo_core) {
  using vuo::Planner;
  using vuo::web::Bound;
  using vuo::web::CoreFacade;
  const auto& facade = emscripten::class_<CoreFacade>("CoreFacade").constructor<emscripten::val>();
#define VUO_BIND_CALL(name, kind, params) \
  facade.function(#name, &Bound<CoreFacade, &Planner::name>::call);
  VUO_CORE_CALLS(VUO_BIND_CALL)
#undef VUO_BIND_CALL
  emscripten::function("coreCalls", &vuo::web::coreCalls);
}
