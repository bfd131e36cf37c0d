/*
 * Runs one host process and talks to it in lines of JSON: commands go out with a number, and
 * answers and events come back mixed on one stream. Whoever waits reads that stream: events are
 * queued until asked for by name, and answers are matched by number. An answer read while waiting
 * for something else is dropped, so collect a sent command's answer before waiting for an event or
 * a later command. Construction already waits for the loaded event.
 */
#include "tests/host/integration/host_session.hpp"

#include <gtest/gtest.h>

#include "tests/host/profile_environment.hpp"

namespace vuo::integration {

std::vector<std::string> hostEnvironment(const std::filesystem::path& home) {
  std::vector<std::string> environment = profileEnvironment(home);
  environment.insert(environment.end(),
                     {
                         // The X server of the test, even on a desktop that runs Wayland.
                         "GDK_BACKEND=x11",
                         "WAYLAND_DISPLAY",
                         // No accessibility bus under Xvfb; spare the warnings.
                         "NO_AT_BRIDGE=1",
                         // No session bus, nor one started on the display's behalf: each run
                         // stands alone unless a test gives it a bus.
                         "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home / "no-session-bus").string(),
                     });
  return environment;
}

HostSession::HostSession(const std::filesystem::path& home, const std::string& program)
    : HostSession(program, hostEnvironment(home)) {}

HostSession::HostSession(const std::string& program, const std::vector<std::string>& environment)
    : process_(program, environment) {
  loaded_ = event("loaded", 30000).has_value();
  // A constructor cannot use ASSERT, which returns from the function, so the failure is recorded
  // here and each test checks loaded() before going on.
  if (!loaded_) ADD_FAILURE() << "the host did not load its document:\n" << process_.errorOutput();
}

std::optional<Json> HostSession::nextMessage(int timeoutMs) {
  const std::optional<std::string> line = process_.readLine(timeoutMs);
  if (!line) return std::nullopt;
  Json message = Json::parse(*line, nullptr, false);
  if (message.is_discarded()) return Json{{"ok", false}, {"error", "not JSON: " + *line}};
  return message;
}

Json HostSession::command(Json command, int timeoutMs) {
  const int id = send(std::move(command));
  if (id < 0) return Json{{"ok", false}, {"error", "host gone"}};
  std::optional<Json> answered = answer(id, timeoutMs);
  return answered ? *answered : Json{{"ok", false}, {"error", "timed out"}};
}

int HostSession::send(Json command) {
  const int id = ++lastId_;
  command["id"] = id;
  // Numbers start at 1, so -1 cannot be mistaken for a command's id; it means the line could not
  // be written.
  return process_.writeLine(jsonText(command)) ? id : -1;
}

std::optional<Json> HostSession::answer(int id, int timeoutMs) {
  // The timeout is handed to each read anew, so events arriving in between extend the total wait.
  while (std::optional<Json> message = nextMessage(timeoutMs)) {
    if (message->contains("event")) {
      events_.push_back(std::move(*message));
    } else if ((*message)["id"] == id) {
      return *message;
    }
  }
  return std::nullopt;
}

Json HostSession::eval(const std::string& body) {
  const Json answer = command({{"cmd", "eval"}, {"js", body}});
  EXPECT_EQ(answer["ok"], true) << jsonText(answer) << "\nscript: " << body;
  // EXPECT lets the test run on after a failed script, which then yields null here.
  return answer.value("value", Json());
}

// Other events stay queued: a message told at start may come before the
// document has loaded.
std::optional<Json> HostSession::event(const std::string& name, int timeoutMs) {
  for (;;) {
    // The queue is searched before reading, since the event may have arrived while an answer was
    // awaited. A newly read event joins the back and is found on the next round.
    for (auto next = events_.begin(); next != events_.end(); ++next) {
      if ((*next)["event"] != name) continue;
      Json found = std::move(*next);
      events_.erase(next);
      return found;
    }
    std::optional<Json> message = nextMessage(timeoutMs);
    if (!message) return std::nullopt;
    if (message->contains("event")) events_.push_back(std::move(*message));
  }
}

std::optional<int> HostSession::close() {
  // The answer is ignored, as the program may end before giving one; the exit status decides.
  command({{"cmd", "close"}});
  return process_.waitExit(10000);
}

}  // namespace vuo::integration
