/*
 * Answers the document's requests: handle parses one request text, picks the work by its method
 * and sends a reply carrying the request's id. An invoke is answered before handle returns, while
 * the save dialog and the plan store answer through callbacks. Those callbacks hold their own
 * copies of the id and the reply function, so they do not depend on the parsed request still being
 * there.
 */
#include "src/bridge.hpp"

namespace vuo {
namespace {

std::string success(const Json& id, Json result) {
  return jsonText(Json{{"id", id}, {"ok", true}, {"result", std::move(result)}});
}

std::string failure(const Json& id, std::string_view error) {
  return jsonText(Json{{"id", id}, {"ok", false}, {"error", error}});
}

// A result that is JSON text already (the plan store's may be many megabytes).
std::string successWithText(const Json& id, std::string_view result) {
  // The result is spliced in unparsed, so it must be exactly one valid JSON value: id 7 and result
  // [1] give {"id":7,"ok":true,"result":[1]}.
  std::string reply = "{\"id\":" + jsonText(id) + ",\"ok\":true,\"result\":";
  // The extra byte is for the closing brace, so neither append has to move the text.
  reply.reserve(reply.size() + result.size() + 1);
  reply += result;
  reply += '}';
  return reply;
}

// Outlives each call, so handle can keep a reference to it when a request has no params.
const Json kNoParams;

}  // namespace

void Bridge::handle(std::string_view request, const Webview::Reply& reply) {
  const std::optional<Json> message = parseJson(request);
  if (!message || !message->is_object()) return reply(failure(nullptr, "malformed bridge request"));
  const Json* idMember = jsonMember(*message, "id");
  // A request without an id is still answered, under a null id.
  const Json id = idMember ? *idMember : Json(nullptr);
  const Json* paramsMember = jsonMember(*message, "params");
  const Json& params = paramsMember ? *paramsMember : kNoParams;
  const auto method = jsonString(*message, "method");

  if (method == "invoke") {
    const auto command = jsonString(params, "command");
    if (!command) return reply(failure(id, "the host command name must be a string"));
    const Json* args = jsonMember(params, "args");
    Result<std::string> answer = runHostCommand(*command, args ? *args : kNoParams, commands_);
    return reply(answer.ok() ? successWithText(id, answer.value()) : failure(id, answer.error()));
  }
  if (method == "saveDialog") return saveDialog(id, params, reply);
  if (method == "store") {
    if (!store_) return reply(failure(id, "there is no plan store here"));
    // Copies, because `message` is gone once handle has returned.
    return store_->handle(params, [id, reply](Result<std::string> answer) {
      reply(answer.ok() ? successWithText(id, answer.value()) : failure(id, answer.error()));
    });
  }
  reply(failure(id, "unknown bridge method"));
}

void Bridge::saveDialog(const Json& id, const Json& params, const Webview::Reply& reply) {
  Result<SaveDialogOptions> options = readSaveDialogOptions(params);
  if (!options.ok()) return reply(failure(id, options.error()));
  // The callback uses chosen_ through `this`, so the bridge must outlive an open dialog.
  view_.saveDialog(options.value(), [this, id, reply](std::optional<std::string> path) {
    // No chosen path is a success with a null result, not an error.
    if (!path) return reply(success(id, Json(nullptr)));
    const std::string token = chosen_.remember(*path);
    reply(success(id, Json{{"path", *path}, {"token", token}}));
  });
}

}  // namespace vuo
