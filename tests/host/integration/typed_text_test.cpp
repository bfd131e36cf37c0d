// What is being typed when the window closes, or the program is killed, is
// there at the next start: a diary note and a step's comment (typed with the
// keyboard, never saved) are in the plan, a check-in half filled in is
// offered back and fills its form again.
#include <X11/keysym.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/stored_plans.hpp"
#include "tests/host/integration/web_processes.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kTitle[] = "VUO - Vuoplan";
constexpr char kPlan[] = "Untitled";
constexpr int kTries = 10;

// The drafts the program keeps of what is being typed, as on disk.
std::string draftsOnDisk(const std::filesystem::path& home) {
  const std::filesystem::path file = profileFolder(home) / "plans.sqlite3";
  sqlite3* db = nullptr;
  std::string drafts;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM remembered WHERE key = 'vuo_drafts_v1'", -1, &query,
                       nullptr);
    if (sqlite3_step(query) == SQLITE_ROW)
      drafts = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return drafts;
}

// The text of step `position`'s `member` (comment, diaryText) in the stored plan.
std::string storedText(const std::filesystem::path& home, int position, const char* member) {
  const std::optional<Json> plan = shownPlan(home, kPlan);
  if (!plan) return "(no plan)";
  const Json& row = (*plan)["rows"][position];
  return row.contains(member) ? row[member].get<std::string>() : "";
}

class TypedText : public testing::Test {
 protected:
  void SetUp() override {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(createGeneratedPlan(kPlan) + R"(
      await until(() => document.querySelector('.vuo-schedule-table tbody tr[data-position="12"]'));
    )"));
    ASSERT_EQ(host.close(), 0) << host.process().errorOutput();
  }

  // Runs the program, has `prepare` put the focus where the user types,
  // types `text` with the keyboard and ends the program with `end`, which
  // gives the exit status to expect.
  void typeThenEnd(HostSession& host, const std::string& prepare, const std::string& text,
                   const std::function<int(HostSession&, unsigned long)>& end) {
    host.eval(withHelpers(prepare));
    const auto window = display.waitForWindow(kTitle, 5000);
    ASSERT_TRUE(window);
    display.typeText(window->id, text);
    const int status = end(host, window->id);
    EXPECT_EQ(host.process().waitExit(20000), status) << host.process().errorOutput();
  }

  int closeByWindowManager(unsigned long window) {
    display.requestClose(window);
    return 0;
  }

  TempDir home;
  X11Display display;
};

std::string openCalculator() {
  return R"(
    await click('Open');
    await click('Calculator');
  )";
}

// The diary dialog of the step at `position`, its text field focused at its end.
std::string openDiary(int position) {
  return openCalculator() + R"(
    const diaryButton = await until(() => document.querySelector(
        '.vuo-schedule-table tbody tr[data-position=")" +
         std::to_string(position) + R"("] .vuo-diary-button'));
    diaryButton.click();
    const text = await until(() => document.querySelector('.vuo-diary-dialog textarea'));
    text.focus();
    text.setSelectionRange(text.value.length, text.value.length);
  )";
}

TEST_F(TypedText, ADiaryNoteBeingWrittenIsInThePlanAfterTheWindowClosedTenTimes) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const int position = 1 + attempt;
    const std::string note = "Slept badly, note " + std::to_string(attempt);
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    typeThenEnd(host, openDiary(position), note, [this](HostSession&, unsigned long window) {
      return closeByWindowManager(window);
    });
    EXPECT_EQ(storedText(home.path(), position, "diaryText"), note) << "try " << attempt;
  }
  // And the program shows it again.
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  EXPECT_EQ(host.eval(withHelpers(openDiary(kTries) + "return text.value;")),
            "Slept badly, note " + std::to_string(kTries - 1));
  EXPECT_EQ(host.eval("return document.querySelector('.vuo-draft-offer');"), nullptr);
  EXPECT_EQ(host.close(), 0);
}

TEST_F(TypedText, AStepsCommentTypedWithoutEnterIsInThePlanAfterTheWindowClosedTenTimes) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const int position = 1 + attempt;
    const std::string comment = "Held longer " + std::to_string(attempt);
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    typeThenEnd(host,
                openCalculator() + R"(
      const box = await until(() => document.querySelector(
          '.vuo-schedule-table tbody tr[data-position=")" +
                    std::to_string(position) + R"("] td.vuo-col-comment [role=button]'));
      box.click();
      const entry = await until(() => document.querySelector('td.vuo-col-comment textarea'));
      entry.select();
    )",
                comment, [this](HostSession&, unsigned long window) {
                  return closeByWindowManager(window);
                });
    EXPECT_EQ(storedText(home.path(), position, "comment"), comment) << "try " << attempt;
  }
}

// The check-in form's fields, as the page reads them.
constexpr char kCheckInForm[] = R"(
  const form = await until(() => document.querySelector('form.vuo-checkin'));
  return {
    amount: form.querySelector('.vuo-checkin__amount input').value,
    note: form.querySelector('.vuo-checkin__note textarea').value,
  };
)";

TEST_F(TypedText, ACheckInHalfFilledInIsOfferedBackAfterTheWindowClosedTenTimes) {
  std::optional<std::string> previous;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::string note = "Tense afternoon " + std::to_string(attempt);
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    if (previous) {
      // Offered at start; Enter keeps it, and the form is as it was left.
      const std::string question = host.eval(withHelpers(R"(
        const offer = await until(() => document.querySelector('.vuo-draft-offer'));
        await until(() => document.activeElement?.textContent === 'Keep it');
        return offer.textContent;
      )"));
      EXPECT_NE(question.find("You were filling in the check-in of"), std::string::npos)
          << question;
      EXPECT_NE(question.find(*previous), std::string::npos) << question;
      const auto window = display.waitForWindow(kTitle, 5000);
      ASSERT_TRUE(window);
      display.pressKey(window->id, XK_Return);
      EXPECT_EQ(host.eval(withHelpers(kCheckInForm)),
                (Json{{"amount", "3,5"}, {"note", *previous}}))
          << "try " << attempt;
    } else {
      host.eval(withHelpers("await click('Open');"));
    }
    typeThenEnd(host, R"(
      const form = await until(() => document.querySelector('form.vuo-checkin'));
      const amount = form.querySelector('.vuo-checkin__amount input');
      amount.focus();
      amount.select();
    )",
                "3,5", [&](HostSession& running, unsigned long window) {
                  // Once the amount's keys have arrived, as a user sees them before moving on.
                  running.eval(withHelpers(R"(
                    await until(() => document.querySelector('.vuo-checkin__amount input').value === '3,5');
                    const note = document.querySelector('.vuo-checkin__note textarea');
                    note.focus();
                    note.select();
                  )"));
                  display.typeText(window, note);
                  return closeByWindowManager(window);
                });
    previous = note;
  }
  EXPECT_TRUE(storedCheckIns(home.path(), kPlan)->empty()) << "a check-in saved unasked";
}

// The draft of a diary note offered at start (or when the view is back):
// the question names the step, and Keep puts the note into the plan, as the
// notice then says.
void keepOfferedNote(HostSession& host, int position) {
  const std::string question = host.eval(withHelpers(R"(
    return (await until(() => document.querySelector('.vuo-draft-offer'))).textContent;
  )"));
  EXPECT_NE(question.find("You were writing a diary note for step " + std::to_string(position) +
                          " of “Untitled”: keep it?"),
            std::string::npos)
      << question;
  host.eval(withHelpers(R"(
    await click('Keep it');
    await until(() => document.body.textContent.includes('The diary note of step )" +
                        std::to_string(position) + R"( is kept.'));
  )"));
}

// Killed a moment after the last key, the program (or its web view) has the
// note as a draft, and the next start (or the view started again) offers it.
TEST_F(TypedText, ADiaryNoteBeingWrittenWhenTheProgramOrItsViewIsKilledIsOfferedBack) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const bool program = attempt % 2 == 0;
    const int position = 1 + attempt;
    const std::string note = "Killed while writing " + std::to_string(attempt);
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    typeThenEnd(host, openDiary(position), note, [&](HostSession& running, unsigned long window) {
      // Once the draft is on disk: half a second after the last key at most.
      for (int tries = 0; tries < 100 && draftsOnDisk(home.path()).find(note) == std::string::npos;
           ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (program) {
        kill(running.process().pid(), SIGKILL);
        return 128 + SIGKILL;
      }
      killWebProcesses(running.process().pid());
      EXPECT_TRUE(running.event("loaded", 30000));
      keepOfferedNote(running, position);
      return closeByWindowManager(window);
    });
    if (program) {
      HostSession again(home.path(), VUO_REAL_DRIVER);
      ASSERT_TRUE(again.loaded());
      keepOfferedNote(again, position);
      EXPECT_EQ(again.close(), 0);
    }
    EXPECT_EQ(storedText(home.path(), position, "diaryText"), note) << "try " << attempt;
  }
}

TEST_F(TypedText, ANamePastedLongerThanAPlanKeepsIsCutInTheFieldSaidBesideItAndKeptAsShown) {
  const std::string kept = std::string(199, 'a') + "b";
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // Put in as the web view's editor puts a paste in.
  constexpr char kNameAndNote[] = R"(
    const name = document.querySelector('[role=dialog] input');
    const note = document.getElementById(name.getAttribute('aria-describedby'));
  )";
  EXPECT_EQ(host.eval(withHelpers(std::string(R"(
    await click('+ New');
    await until(() => document.querySelector('[role=dialog] input'));
  )") + kNameAndNote + R"(
    name.focus();
    document.execCommand('insertText', false, 'a'.repeat(199) + 'bc');
    await until(() => note.textContent !== '');
    return [name.value, note.textContent];
  )")),
            Json::array({kept, "Only 200 characters fit in a plan's name: “c” was left out."}));
  // A key at the limit is not taken either, and said.
  const auto window = display.waitForWindow(kTitle, 5000);
  ASSERT_TRUE(window);
  display.typeText(window->id, "z");
  EXPECT_EQ(host.eval(withHelpers(kNameAndNote + std::string(R"(
    await until(() => note.textContent.includes('“z”'));
    const shown = name.value;
    await click('Create');
    return shown;
  )"))),
            kept);
  ASSERT_EQ(host.close(), 0);
  bool listed = false;
  for (const Json& plan : listedPlans(home.path())) listed = listed || plan["name"] == kept;
  EXPECT_TRUE(listed) << listedPlans(home.path());
}

}  // namespace
}  // namespace vuo::integration
