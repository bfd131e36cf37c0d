// The embedded document table: every file of the document folder, Brotli
// compressed at build time by tools/embed_documents.cpp. Which folder fills
// the table is chosen when the program is linked (the real interface
// document for `vuo`, a small fixture for the host's tests).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vuo {

struct EmbeddedDocument {
  std::string_view path;                      // absolute within the document root: "/index.html"
  std::span<const unsigned char> compressed;  // one Brotli stream (RFC 7932)
  std::size_t decodedSize;
};

// Sorted by path; defined by the generated source.
std::span<const EmbeddedDocument> embeddedDocuments();

// The entry of exactly this path, or null.
const EmbeddedDocument* findEmbeddedDocument(std::string_view path);

}  // namespace vuo
