// Answers the web view's requests under the document origin from the
// embedded document table. Platform-neutral: the backend only carries the
// answer into its web view's scheme handler.
#pragma once

#include <string>
#include <string_view>

namespace vuo {

struct DocumentResponse {
  int status = 200;  // 200, 404, or 500 for an entry that does not decode
  std::string reason;
  std::string contentType;
  std::string body;
};

// `path` is the request's path without query: "/index.html".
DocumentResponse serveDocument(std::string_view path);

}  // namespace vuo
