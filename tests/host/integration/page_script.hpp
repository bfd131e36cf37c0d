// Script helpers for the real interface document, put before a test's script:
// wait for an element by its text, then click it (once it may be used: a tab
// is unavailable until a plan is open, which takes the plan's record from
// the host).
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
      .find((b) => b.textContent.trim() === text && !b.disabled &&
          b.getAttribute('aria-disabled') !== 'true'));
  const click = async (text) => (await button(text)).click();
)";

inline std::string withHelpers(const std::string& body) {
  return std::string(kPageHelpers) + body;
}

// After the helpers: open the New dialog with the button `opener`, name the
// plan `name` (typed as the name field takes it) and generate its schedule.
inline std::string generatePlanFrom(const std::string& opener, const std::string& name) {
  return "await click('" + opener + R"(');
      const name = await until(() => document.querySelector('[role=dialog] input'));
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(name, ')" +
         name + R"(');
      name.dispatchEvent(new Event('input', { bubbles: true }));
      await click('Create');
      await click('Generate');
)";
}

// The report's print button, and "Print summary" then Print in its dialog
// (drawn as the first click returns): each a press that opens the print dialog.
inline constexpr char kPressPrintReport[] =
    "[...document.querySelectorAll('button')].find((b) => b.textContent === "
    "'Print/Save as PDF').click();";
inline constexpr char kPressPrintSummary[] =
    "[...document.querySelectorAll('button')].find((b) => b.textContent === "
    "'Print summary').click();"
    "[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent === "
    "'Print').click();";

// "Print dose sheet", then Print in its dialog, on the first day it offers (today).
inline constexpr char kPressPrintDoseSheet[] =
    "[...document.querySelectorAll('button')].find((b) => b.textContent === "
    "'Print dose sheet').click();"
    "[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent === "
    "'Print').click();";

// The first run: agree to the terms, then create and generate the first plan.
inline std::string createGeneratedPlan(const std::string& name) {
  return "await click('I Agree');\n" + generatePlanFrom("Create First Schedule", name);
}

}  // namespace vuo::integration
