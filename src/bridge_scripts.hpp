// The page's end of the bridge, in two scripts that the backend installs into
// the top frame of the document origin before the document's own scripts:
//
// - kBridgeApiScript runs in the document's own script world and defines
//   window.vuoHost = {invoke(command, args), saveDialog(options),
//   store(op, params)}, each returning a Promise. Requests and replies travel as DOM events on the
//   document, which frames of another origin cannot reach.
// - kBridgeRelayScript runs in the isolated world kBridgeWorld, the only
//   world where the message handler kBridgeHandler exists; it passes each
//   request to the host and the host's reply back.
//
// The host handler is thus unreachable from the main world of any frame, and
// the relay exists only in the top frame of the document origin.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vuo {

inline constexpr char kBridgeWorld[] = "vuo-bridge";
inline constexpr char kBridgeHandler[] = "vuoBridge";

extern const std::string_view kBridgeApiScript;
extern const std::string_view kBridgeRelayScript;

// Defines window.vuoRemembered, the values the program remembers (the terms
// flag), for the document's first view: it is drawn before the document can
// ask the host for anything.
std::string rememberedValuesScript(const std::map<std::string, std::string>& values);

}  // namespace vuo
