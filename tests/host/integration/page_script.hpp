// Script helpers for the real interface document, put before a test's script:
// wait for an element by its text, then click it.
#pragma once

#include <string>

namespace vuo::integration {

inline constexpr char kPageHelpers[] = R"(
  const until = async (find, ms = 15000) => {
    const end = Date.now() + ms;
    for (;;) {
      const found = find();
      if (found) return found;
      if (Date.now() > end) throw new Error('not found: ' + find);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const button = (text) => until(() => [...document.querySelectorAll('button')]
      .find((b) => b.textContent.trim() === text && !b.disabled));
  const click = async (text) => (await button(text)).click();
)";

inline std::string withHelpers(const std::string& body) {
  return std::string(kPageHelpers) + body;
}

}  // namespace vuo::integration
