// What the host itself tells the user. Plain words: the user may be unwell,
// and every message says what happened to their plans.
#pragma once

#include <string>
#include <string_view>

namespace vuo {

struct HostMessage {
  std::string primary;
  std::string secondary;
};

// A question with two answers; the first is the safe one, taken too when
// the question is closed without an answer.
struct HostQuestion {
  HostMessage message;
  std::string safeAnswer;
  std::string otherAnswer;
};

inline HostQuestion closeAnywayQuestion(std::string_view reason) {
  return {{"Your last changes could not be saved: " + std::string(reason) + ".",
           "Close anyway and lose them, or keep the window open?"},
          "Keep the window open",
          "Close anyway and lose them"};
}

inline HostMessage alreadyRunningMessage() {
  return {"VUO is already open",
          "Please use the VUO window that is already open. Only one VUO window may run at a "
          "time, so that your plans are never overwritten."};
}

inline HostMessage viewRestartedMessage() {
  return {"The VUO window was restarted",
          "Part of VUO stopped unexpectedly and has been restarted. Your plans are kept; a "
          "change made in the last half second before it stopped may be missing."};
}

inline HostMessage viewGivesUpMessage(std::string_view reason) {
  return {"VUO has to close", "Part of VUO stopped unexpectedly three times within a minute (" +
                                  std::string(reason) +
                                  "). Your plans are kept: please start VUO again."};
}

}  // namespace vuo
