/*
 * Finds a document by binary search, which needs the table sorted by path; the search may stop at
 * a later path, so equality is checked.
 */
#include "src/embedded_documents.hpp"

#include <algorithm>

namespace vuo {

const EmbeddedDocument* findEmbeddedDocument(std::string_view path) {
  const auto table = embeddedDocuments();
  const auto it =
      std::lower_bound(table.begin(), table.end(), path,
                       [](const EmbeddedDocument& d, std::string_view p) { return d.path < p; });
  return it != table.end() && it->path == path ? &*it : nullptr;
}

}  // namespace vuo
