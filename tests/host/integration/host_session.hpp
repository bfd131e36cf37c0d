// One run of the host under test: the fixture driver (or another program)
// with its own data, cache and config folders, spoken to in the driver's
// line protocol (tests/host/driver/driver_main.cpp).
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tests/host/x11/child_process.hpp"

namespace vuo::integration {

// Compared as values: the web view does not keep the members of an object in
// the order the script wrote them.
using Json = nlohmann::json;

inline std::string jsonText(const Json& value) {
  return value.dump();
}

// The environment that gives a host run its own profile below `home`.
std::vector<std::string> hostEnvironment(const std::filesystem::path& home);

class HostSession {
 public:
  explicit HostSession(const std::filesystem::path& home,
                       const std::string& program = VUO_HOST_DRIVER);
  // Started with this environment instead of hostEnvironment(home).
  HostSession(const std::string& program, const std::vector<std::string>& environment);

  // Whether the document had loaded within the start-up timeout.
  bool loaded() const { return loaded_; }
  // Sends a command and returns its whole answer line; on timeout
  // {"ok":false,"error":"timed out"}.
  Json command(Json command, int timeoutMs = 20000);
  // Sends a command without waiting; its id for answer().
  int send(Json command);
  // The answer line of the command `id`, or none within the timeout.
  std::optional<Json> answer(int id, int timeoutMs);
  // The awaited value of an async function body run in the document; the
  // test fails when the script throws.
  Json eval(const std::string& body);
  // The next event of this name, skipping others.
  std::optional<Json> event(const std::string& name, int timeoutMs = 20000);
  // Closes the window through the driver; the exit status.
  std::optional<int> close();

  ChildProcess& process() { return process_; }

 private:
  std::optional<Json> nextMessage(int timeoutMs);

  ChildProcess process_;
  std::deque<Json> events_;
  int lastId_ = 0;
  bool loaded_ = false;
};

}  // namespace vuo::integration
