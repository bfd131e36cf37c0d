/*
 * Holds the two page scripts that carry bridge calls as DOM events, and builds a third that hands
 * remembered values to the document. A call goes from the API script to the relay as a request
 * event, from there to the host, and returns as a reply event matched by id.
 */
#include "src/bridge_scripts.hpp"

#include "engine/json_text.hpp"

namespace vuo {

// Ids count up from 1, and the pending map keeps each promise's callbacks until its reply comes. A
// reply with an unknown or already settled id is ignored. In store, op is written after the spread
// params, so a member of that name in params cannot replace it.
const std::string_view kBridgeApiScript = R"JS((() => {
  'use strict';
  const pending = new Map();
  let lastId = 0;
  document.addEventListener('vuo-host-reply', (event) => {
    let reply;
    try {
      reply = JSON.parse(event.detail);
    } catch {
      return;
    }
    const call = pending.get(reply.id);
    if (!call) return;
    pending.delete(reply.id);
    if (reply.ok) call.resolve(reply.result);
    else call.reject(new Error(reply.error));
  });
  const send = (method, params) =>
    new Promise((resolve, reject) => {
      const id = ++lastId;
      const request = JSON.stringify({ id, method, params });
      pending.set(id, { resolve, reject });
      document.dispatchEvent(new CustomEvent('vuo-host-request', { detail: request }));
    });
  Object.defineProperty(window, 'vuoHost', {
    value: Object.freeze({
      invoke: (command, args) => send('invoke', { command, args }),
      saveDialog: (options) => send('saveDialog', options),
      store: (op, params) => send('store', { ...params, op }),
    }),
    enumerable: true,
  });
})();
)JS";

// A rejected post becomes an ordinary reply with ok false and the request's own id; without that
// id the waiting promise would never settle.
const std::string_view kBridgeRelayScript = R"JS((() => {
  'use strict';
  const handler = window.webkit.messageHandlers.vuoBridge;
  const answer = (reply) =>
    document.dispatchEvent(new CustomEvent('vuo-host-reply', { detail: reply }));
  document.addEventListener('vuo-host-request', (event) => {
    const request = event.detail;
    if (typeof request !== 'string') return;
    handler.postMessage(request).then(answer, (error) => {
      let id = null;
      try {
        id = JSON.parse(request).id;
      } catch {}
      answer(JSON.stringify({ id, ok: false, error: String(error && error.message) }));
    });
  });
})();
)JS";

std::string rememberedValuesScript(const std::map<std::string, std::string>& values) {
  // Starts as an object, so that an empty map gives {} and not null.
  Json object = Json::object();
  for (const auto& [key, value] : values) object[key] = value;
  // JSON is a JavaScript expression as it stands.
  return "Object.defineProperty(window, 'vuoRemembered', { value: Object.freeze(" +
         jsonText(object) + "), enumerable: true });";
}

}  // namespace vuo
