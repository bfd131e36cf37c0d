// Serving from the table built of tests/host/fixture.
#include "src/document_server.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "src/content_type.hpp"

namespace vuo {
namespace {

// Returns the file's raw bytes; a file that cannot be opened gives an empty string.
std::string fixtureBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(VUO_FIXTURE_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DocumentServer, ServesTheFourDocumentsWithTheirTypes) {
  struct Case {
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/i18n.json", "application/json"},
      {"/vuo-logo.png", "image/png"},
      {"/favicon.ico", "image/x-icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const DocumentResponse response = serveDocument(c.path);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, c.type);
    // Dropping the leading slash turns "/i18n.json" into the name "i18n.json" in the fixture
    // folder. The body must match that file byte for byte, images included.
    EXPECT_EQ(response.body, fixtureBytes(std::string(c.path).substr(1)));
  }
}

TEST(DocumentServer, AnyOtherPathIsNotFound) {
  // The lookup takes a path only as it is spelled: "/" has no default document, case is not
  // folded, and doubled slashes, a trailing slash and ".." are not normalised away.
  for (const char* path : {"", "/", "index.html", "/INDEX.HTML", "/index.htm", "/index.html/",
                           "//index.html", "/../index.html", "/fixture/index.html"}) {
    const DocumentResponse response = serveDocument(path);
    EXPECT_EQ(response.status, 404) << path;
    EXPECT_EQ(response.contentType, "text/plain; charset=utf-8");
  }
}

TEST(ContentType, FollowsTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    const char* type;
  };
  // The extension needs its dot, so "/json" gets the same fallback type as the unknown ".bin" and
  // the bare "/". Upper-case ".HTML" must match like lower case.
  const Case cases[] = {
      {"/a.HTML", "text/html; charset=utf-8"},
      {"/assets/app.js", "text/javascript; charset=utf-8"},
      {"/style.css", "text/css; charset=utf-8"},
      {"/core.wasm", "application/wasm"},
      {"/logo.svg", "image/svg+xml"},
      {"/font.woff2", "font/woff2"},
      {"/readme.txt", "text/plain; charset=utf-8"},
      {"/data.bin", "application/octet-stream"},
      {"/json", "application/octet-stream"},
      {"/", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(contentTypeFor(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace vuo
