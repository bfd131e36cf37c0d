// Writes the interface's TypeScript types of the core (the `Core` calls and
// every type they use) into the file named by the first argument, and those
// of the host's protocol (its operations and commands, src/host_protocol.hpp)
// into the second; run by the WebAssembly build.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core_calls.hpp"
#include "src/host_protocol.hpp"
#include "store/planner.hpp"
#include "ts_types.hpp"

namespace vuo::web {
namespace {

// Cuts a comma-separated list into names, dropping spaces before a name but not after it: "a, b"
// gives "a" and "b". An empty list gives no names, which suits a call without parameters.
std::vector<std::string> splitNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    names.emplace_back(name);
    // The last name has no comma after it. Without this case npos + 1 would wrap to 0 and the loop
    // would take the same list again for ever.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return names;
}

// R and A are the call's C++ types, while the names come as text; the two are paired by position.
template <class R, class... A>
std::string signature(const char* call, std::string_view paramNames, TsDeclarations& out) {
  const std::vector<std::string> names = splitNames(paramNames);
  // Keeps names[i] below in range. main builds these lines before it opens its outputs, so a
  // mismatch ends the run with both files untouched.
  if (names.size() != sizeof...(A)) {
    std::fprintf(stderr, "core_calls.hpp: %s names %zu parameters, takes %zu\n", call, names.size(),
                 sizeof...(A));
    std::exit(1);
  }
  std::string params;
  // The comma fold runs left to right, so i steps through the names in the order of A: "a, b" with
  // int and bool gives "a: number, b: boolean". tsName also adds the declarations a type needs to
  // out.
  std::size_t i = 0;
  ((params += (i ? ", " : "") + names[i] + ": " + tsName<A>(out), ++i), ...);
  return std::string(call) + "(" + params + "): " + tsName<R>(out) + ";";
}

template <class R, class... A>
std::string signatureOf(R (Planner::*)(A...), const char* call, std::string_view params,
                        TsDeclarations& out) {
  return signature<R, A...>(call, params, out);
}

// A pointer to a const member function is a type of its own, so const calls need this overload.
template <class R, class... A>
std::string signatureOf(R (Planner::*)(A...) const, const char* call, std::string_view params,
                        TsDeclarations& out) {
  return signature<R, A...>(call, params, out);
}

// The protocol's operations as one interface: each one's parameters and answer.
std::string hostProtocol() {
  // Separate from main's declarations, so the second file also holds each type it uses.
  TsDeclarations declarations;
  std::string operations;
  std::string commands;
// Passing true lets a request leave out its optional members, while an answer's are null when
// empty. A record is declared once, so its first use settles which form it gets.
#define VUO_DECLARE_OPERATION(name, Params, Answer)                                \
  operations += "  " #name ": { params: " + tsRecord<Params>(declarations, true) + \
                "; answer: " + tsName<Answer>(declarations) + " };\n";
  VUO_STORE_OPERATIONS(VUO_DECLARE_OPERATION)
#undef VUO_DECLARE_OPERATION
#define VUO_DECLARE_COMMAND(name, Args, Answer)                              \
  commands += "  " #name ": { args: " + tsRecord<Args>(declarations, true) + \
              "; answer: " + tsName<Answer>(declarations) + " };\n";
  VUO_HOST_COMMANDS(VUO_DECLARE_COMMAND)
#undef VUO_DECLARE_COMMAND
  return "// Made by the WebAssembly build from src/host_protocol.hpp; not edited by hand.\n\n" +
         declarations.text() +
         "\n/** The plan store's operations: each one's parameters and answer. */\n"
         "export interface StoreOperations {\n" +
         operations +
         "}\n\n/** The host commands: each one's arguments and answer. */\n"
         "export interface HostCommands {\n" +
         commands + "}\n";
}

}  // namespace
}  // namespace vuo::web

int main(int argc, char** argv) {
  using namespace vuo::web;
  if (argc != 3) {
    std::fprintf(stderr, "usage: vuo-core-types CORE.d.ts HOST.d.ts\n");
    return 2;
  }
  // Filled while the signatures are built, so its text may be written only after the last call has
  // been added.
  TsDeclarations declarations;
  std::string calls;
// An Internal call is still compiled here but adds neither a line nor its types.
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
  std::ofstream host(argv[2], std::ios::binary);
  host << hostProtocol();
  return file && host ? 0 : 1;
}
