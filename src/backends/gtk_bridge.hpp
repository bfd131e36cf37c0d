// The bridge's page end in the web view: scripts put into the top frame of the
// document origin before the document's own (src/bridge_scripts.hpp), the
// message handler that only the relay's isolated world reaches, and replies
// that may come later.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "src/webview.hpp"

namespace vuo {

// Runs before the document's own scripts, in the top frame of the origin only;
// in the page's own world when `world` is null.
WebKitUserScript* newTopFrameScript(std::string_view source, const char* world);
WebKitUserContentManager* newBridgeContentManager();
Webview::Reply replyTo(JSCValue* message, WebKitScriptMessageReply* reply);

}  // namespace vuo
