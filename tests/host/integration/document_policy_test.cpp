// The program's document runs under its Content-Security-Policy in the real
// web view: its own module, the core and the chart work, while script made
// from text, an inline script or a handler written into the page as markup
// (say, from a received file's text) does not run.
#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

TEST(DocumentPolicy, OnlyTheDocumentsOwnScriptsRun) {
  TempDir home;
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  const Json seen = host.eval(withHelpers(createGeneratedPlan("Mine") + R"(
    // The chart's module, imported under the policy, draws the curve.
    await until(() => document.querySelector('.recharts-area-curve'));
    const violated = [];
    document.addEventListener('securitypolicyviolation', (e) => violated.push(e.effectiveDirective));
    const refused = (run) => { try { run(); return false; } catch (e) { return e.name; } };
    const fromText = { eval: refused(() => eval('1')), Function: refused(() => new Function('return 1')) };
    window.inlineRan = false;
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.body.append(script);
    const picture = document.createElement('div');
    picture.innerHTML = '<img src="data:," onerror="window.handlerRan = true">';
    document.body.append(picture);
    await until(() => violated.length >= 4);
    return { fromText, inline: window.inlineRan, handler: window.handlerRan === true,
             violated: [...new Set(violated)].sort(),
             policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content };
  )"));
  EXPECT_EQ(seen["fromText"], (Json{{"eval", "EvalError"}, {"Function", "EvalError"}}));
  EXPECT_EQ(seen["inline"], false);
  EXPECT_EQ(seen["handler"], false);
  EXPECT_EQ(seen["violated"], (Json::array({"script-src", "script-src-attr", "script-src-elem"})))
      << jsonText(seen["violated"]);
  EXPECT_EQ(seen["policy"].get<std::string>().rfind("default-src 'none'; script-src 'self' ", 0),
            0u);
}

}  // namespace
}  // namespace vuo::integration
