// The fixture document as it runs in the host: its own files fetched
// relative to the origin, the bridge there before its first script.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

TEST(Documents, TheDocumentReadsItsFilesFromItsOrigin) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  // window.strings and window.bridgeAtStart are expected from the document's own scripts. Waiting
  // for decode() matters because an image that has not loaded yet reports a natural size of 0.
  const Json page = host.eval(R"(
    const strings = await window.strings;
    const logo = document.getElementById('logo');
    await logo.decode();
    const icon = await fetch('favicon.ico');
    const missing = await fetch('missing.json');
    return {
      href: location.href, origin: location.origin, secure: isSecureContext,
      charset: document.characterSet, bridgeAtStart: window.bridgeAtStart, strings,
      logo: [logo.naturalWidth, logo.naturalHeight],
      icon: [icon.status, icon.headers.get('Content-Type'), (await icon.arrayBuffer()).byteLength],
      missing: missing.status,
    };
  )");
  EXPECT_EQ(page["href"], "vuo://localhost/index.html");
  EXPECT_EQ(page["origin"], "vuo://localhost");
  EXPECT_EQ(page["secure"], true);
  EXPECT_EQ(page["charset"], "UTF-8");
  EXPECT_EQ(page["bridgeAtStart"], "object");
  EXPECT_EQ(page["strings"]["status"], 200);
  EXPECT_EQ(page["strings"]["type"], "application/json");
  // Umlauts, a dash and Japanese together show that the file's bytes were decoded as UTF-8; a
  // single-byte charset would garble them.
  EXPECT_EQ(page["strings"]["table"]["ui.greeting"], "Grüße aus dem Zuhause – 日本語");
  EXPECT_EQ(page["logo"], Json::array({512, 512}));
  // The size is taken from the fixture on disk, so replacing the icon needs no new number here,
  // while a truncated body still fails.
  const auto iconSize = std::filesystem::file_size(VUO_FIXTURE_DIR "/favicon.ico");
  EXPECT_EQ(page["icon"], Json::array({200, "image/x-icon", iconSize}));
  // fetch resolves on a 404 and rejects when the request itself fails, so a scheme handler that
  // reported an error instead of a response would make the script throw.
  EXPECT_EQ(page["missing"], 404);
}

}  // namespace
}  // namespace vuo::integration
