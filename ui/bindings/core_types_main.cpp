// Writes the interface's TypeScript types of the core (the `Core` calls and
// every type they use) into the file named by the first argument; run by the
// WebAssembly build.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core_calls.hpp"
#include "store/planner.hpp"
#include "ts_types.hpp"

namespace vuo::web {
namespace {

// Cuts a comma-separated list into names and strips their leading spaces: "id, text" gives "id"
// and "text". An empty list gives no names, which suits a call without parameters.
std::vector<std::string> splitNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    names.emplace_back(name);
    // The npos case needs its own branch: npos + 1 wraps to 0, and the loop would start over on
    // the same list forever.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return names;
}

template <class R, class... A>
std::string signature(const char* call, std::string_view paramNames, TsDeclarations& out) {
  const std::vector<std::string> names = splitNames(paramNames);
  // The expansion below indexes names by parameter position, so a differing count must end the run
  // first, or it would read past the end or drop a name.
  if (names.size() != sizeof...(A)) {
    std::fprintf(stderr, "core_calls.hpp: %s names %zu parameters, takes %zu\n", call, names.size(),
                 sizeof...(A));
    std::exit(1);
  }
  std::string params;
  std::size_t i = 0;
  ((params += (i ? ", " : "") + names[i] + ": " + tsName<A>(out), ++i), ...);
  return std::string(call) + "(" + params + "): " + tsName<R>(out) + ";";
}

// Deduces the result and parameter types from the member pointer. A pointer to a const member is a
// different type, hence the twin below.
template <class R, class... A>
std::string signatureOf(R (Planner::*)(A...), const char* call, std::string_view params,
                        TsDeclarations& out) {
  return signature<R, A...>(call, params, out);
}

template <class R, class... A>
std::string signatureOf(R (Planner::*)(A...) const, const char* call, std::string_view params,
                        TsDeclarations& out) {
  return signature<R, A...>(call, params, out);
}

}  // namespace
}  // namespace vuo::web

int main(int argc, char** argv) {
  using namespace vuo::web;
  if (argc != 2) {
    std::fprintf(stderr, "usage: vuo-core-types OUTPUT.d.ts\n");
    return 2;
  }
  TsDeclarations declarations;
  std::string calls;
// One name serves as both member pointer and text. The test is an ordinary if, so the signatures
// of Internal calls must compile too, though they are not written.
#define VUO_DECLARE_CALL(name, kind, params)                                              \
  if (CallKind::kind != CallKind::Internal) {                                             \
    calls += "  " + signatureOf(&vuo::Planner::name, #name, params, declarations) + "\n"; \
  }
  VUO_CORE_CALLS(VUO_DECLARE_CALL)
#undef VUO_DECLARE_CALL
  std::ofstream file(argv[1], std::ios::binary);
  file << "// Made by the WebAssembly build from ui/bindings/core_calls.hpp and the core's\n"
          "// types; not edited by hand.\n\n"
       << declarations.text() << "\n/** The core's calls, as the views make them. */\n"
       << "export interface Core {\n"
       << calls << "}\n";
  // A file that could not be opened gives 1; wrong usage gave 2 above.
  return file ? 0 : 1;
}
