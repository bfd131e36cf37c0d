/*
 * Looks a path up in the embedded table and unpacks the entry for each request, keeping no decoded
 * copy; an unknown path or a failed decode becomes a plain text answer instead.
 */
#include "src/document_server.hpp"

#include "src/brotli_decode.hpp"
#include "src/content_type.hpp"
#include "src/embedded_documents.hpp"

namespace vuo {

DocumentResponse serveDocument(std::string_view path) {
  const EmbeddedDocument* document = findEmbeddedDocument(path);
  if (!document) return {404, "Not Found", "text/plain; charset=utf-8", "Not found"};
  Result<std::string> decoded = brotliDecode(document->compressed, document->decodedSize);
  if (!decoded.ok()) {
    return {500, "Internal Server Error", "text/plain; charset=utf-8", decoded.error()};
  }
  return {200, "OK", std::string(contentTypeFor(path)), std::move(decoded.value())};
}

}  // namespace vuo
