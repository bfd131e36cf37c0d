// Only the program's own top-level document reaches the host: not frames
// inside it, not a page of another origin shown in the same web view.
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// Time for a request that wrongly got through to be written.
void settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
}

class BridgeSecurity : public testing::Test {
 protected:
  TempDir home;
  HostSession host{home.path()};
  const fs::path target = home.path() / "written-by-intruder.txt";
};

TEST_F(BridgeSecurity, FramesFindNoBridgeAndNoHandler) {
  ASSERT_TRUE(host.loaded());
  // frame.html reports what it can reach; the sandboxed one (another origin)
  // also tries to send a request through its own document and the parent's.
  const Json reports = host.eval(R"(
    const load = (attributes) => new Promise((resolve) => {
      const frame = document.createElement('iframe');
      Object.assign(frame, attributes);
      addEventListener('message', function listen(event) {
        if (event.source !== frame.contentWindow) return;
        removeEventListener('message', listen);
        resolve(event.data);
      });
      document.body.append(frame);
    });
    const sameOrigin = await load({ src: 'frame.html' });
    const sandboxed = await load({ src: 'frame.html#' + encodeURIComponent()" +
                                 jsonText(target.string()) + R"(), sandbox: 'allow-scripts' });
    return { sameOrigin, sandboxed,
             topHandler: typeof (window.webkit && window.webkit.messageHandlers &&
                                 window.webkit.messageHandlers.vuoBridge) };
  )");
  EXPECT_EQ(reports["sameOrigin"]["vuoHost"], "undefined");
  EXPECT_EQ(reports["sameOrigin"]["handler"], "undefined");
  EXPECT_EQ(reports["sandboxed"]["vuoHost"], "undefined");
  EXPECT_EQ(reports["sandboxed"]["handler"], "undefined");
  EXPECT_EQ(reports["sandboxed"]["parentHost"], "blocked");
  EXPECT_EQ(reports["sandboxed"]["parentDocument"], "blocked");
  // The handler exists only in the bridge's own script world.
  EXPECT_EQ(reports["topHandler"], "undefined");
  settle();
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(BridgeSecurity, APageOfAnotherOriginGetsNoBridge) {
  ASSERT_TRUE(host.loaded());
  const std::string request =
      jsonText(jsonText(Json{{"id", 1},
                             {"method", "invoke"},
                             {"params",
                              {{"command", "save_text_file"},
                               {"args", {{"path", target.string()}, {"contents", "x"}}}}}}));
  const std::string html = R"(<!doctype html><script>
    window.report = { vuoHost: typeof window.vuoHost,
                      handler: typeof (window.webkit && window.webkit.messageHandlers &&
                                       window.webkit.messageHandlers.vuoBridge) };
    document.dispatchEvent(new CustomEvent('vuo-host-request', { detail: )" +
                           request + R"( }));
  </script>)";
  const Json loaded = host.command(
      {{"cmd", "loadForeign"}, {"html", html}, {"baseUri", "https://example.org/app/"}});
  ASSERT_EQ(loaded["ok"], true) << jsonText(loaded);
  EXPECT_EQ(host.eval("return location.href;"), "https://example.org/app/");
  EXPECT_EQ(host.eval("return window.report;"),
            (Json{{"vuoHost", "undefined"}, {"handler", "undefined"}}));
  settle();
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace vuo::integration
