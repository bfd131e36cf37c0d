/*
 * Sets up the page's side of the bridge and the way back to it. The API script goes into the
 * page's own world and the relay script into kBridgeWorld, the one world for which the message
 * handler is registered. A message that arrives there is answered through the function replyTo
 * makes from it.
 */
#include "src/backends/gtk_bridge.hpp"

#include <memory>
#include <string>

#include "src/app_identity.hpp"
#include "src/bridge_scripts.hpp"

namespace vuo {
namespace {

void addTopFrameScript(WebKitUserContentManager* manager, std::string_view source,
                       const char* world) {
  WebKitUserScript* script = newTopFrameScript(source, world);
  webkit_user_content_manager_add_script(manager, script);
  // The manager holds its own reference to the script, so the one from its creation is dropped
  // here.
  webkit_user_script_unref(script);
}

}  // namespace

WebKitUserScript* newTopFrameScript(std::string_view source, const char* world) {
  const std::string origin = std::string(kOriginPrefix) + "*";
  const char* const allowed[] = {origin.c_str(), nullptr};
  // WebKit takes C strings, and a string_view need not end in a NUL, hence the copy.
  const std::string text(source);
  const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
  const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  return world
             ? webkit_user_script_new_for_world(text.c_str(), frames, time, world, allowed, nullptr)
             : webkit_user_script_new(text.c_str(), frames, time, allowed, nullptr);
}

// The caller owns the returned manager.
WebKitUserContentManager* newBridgeContentManager() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  addTopFrameScript(manager, kBridgeApiScript, nullptr);
  addTopFrameScript(manager, kBridgeRelayScript, kBridgeWorld);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandler,
                                                                         kBridgeWorld);
  return manager;
}

// The reply may come later (the save dialog): keep the message's context
// and reply object alive until then.
Webview::Reply replyTo(JSCValue* message, WebKitScriptMessageReply* reply) {
  // The context is only borrowed from the message, so it gets a reference of its own. Shared
  // pointers let the returned function be copied, and both references go with its last copy.
  std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                                      g_object_unref);
  std::shared_ptr<WebKitScriptMessageReply> handle(webkit_script_message_reply_ref(reply),
                                                   webkit_script_message_reply_unref);
  return [context, handle](std::string text) {
    JSCValue* value = jsc_value_new_string(context.get(), text.c_str());
    webkit_script_message_reply_return_value(handle.get(), value);
    g_object_unref(value);
  };
}

}  // namespace vuo
