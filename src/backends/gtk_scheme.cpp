/*
 * Builds the web context the document lives in and answers its requests from memory. Setting up
 * the context ties together the profile folders, the download handling and the scheme; from then
 * on WebKit calls the request handler, which wraps what serveDocument returns in a stream with
 * status and headers.
 */
#include "src/backends/gtk_scheme.hpp"

#include <string>
#include <string_view>

#include "src/app_identity.hpp"
#include "src/backends/gtk_downloads.hpp"
#include "src/backends/gtk_profile.hpp"
#include "src/document_server.hpp"

namespace vuo {
namespace {

void answerSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  // Only the one host name is the document origin; other vuo:// hosts get nothing.
  DocumentResponse answer = serveDocument(
      uri.starts_with(kOriginPrefix) ? webkit_uri_scheme_request_get_path(request) : "");
  // WebKit may read the stream after this function has returned, so the body moves to the heap;
  // the bytes object deletes it with its last reference.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, g_bytes_get_size(bytes));
  webkit_uri_scheme_response_set_status(response, answer.status, answer.reason.c_str());
  // The bare type without parameters: "text/html; charset=utf-8" gives "text/html". Without a
  // semicolon the whole value stays. The header below carries the full value.
  const std::string mediaType = answer.contentType.substr(0, answer.contentType.find(';'));
  webkit_uri_scheme_response_set_content_type(response, mediaType.c_str());
  // fetch() sees the headers of a custom scheme only when they are set this way.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  // The response takes over the headers, so they are not released here.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

WebKitWebContext* newDocumentContext() {
  const std::string data = inFolder(g_get_user_data_dir(), kProfileFolder);
  const std::string cache = inFolder(g_get_user_cache_dir(), kProfileFolder);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  // This model turns WebKit's caching off, which suits a document answered from memory.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // Connected before the context is handed out, so no view's download can start ahead of it.
  keepDownloadsBesideOthers(context);
  // Not registered as "local": that would break fetch() of the document's own files.
  webkit_web_context_register_uri_scheme(context, std::string(kOriginScheme).c_str(),
                                         answerSchemeRequest, nullptr, nullptr);
  // The caller owns this reference and drops it once a view holds the context.
  return context;
}

}  // namespace vuo
