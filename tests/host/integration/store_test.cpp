// The plans' own database in the real program, as a user meets it: an
// update from the previous version, a damaged file, a full disk, and
// "Restore…" in the plan list.
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "src/database/tests/store_fixtures.hpp"
#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/stored_plans.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// A plan record as the previous version wrote it into its plan map.
std::u16string oldRecord(const std::u16string& id, const std::u16string& name) {
  std::u16string day = u"2026-02-0";
  // Turns a one-letter id into a day: 'a' gives 2026-02-01 and 'c' gives 2026-02-03. Ids from 'a'
  // to 'i' keep it a single digit. Both dates of the record use it, so a later letter means a
  // newer plan.
  day += char16_t(u'1' + (id[0] - u'a'));
  std::u16string text = u"\"";
  for (const std::u16string& part :
       {id, std::u16string(u"\":{\"id\":\""), id, std::u16string(u"\",\"name\":\""), name,
        std::u16string(u"\",\"createdAt\":\""), day,
        std::u16string(u"T09:00:00.000Z\",\"updatedAt\":\""), day,
        std::u16string(u"T09:00:00.000Z\",\"setup\":{\"initialActiveDose\":7.5,\"startDate\":"
                       u"\"2026-03-01\"},\"rows\":[{\"id\":0,\"isInitial\":true,\"date\":"
                       u"\"2026-02-28T00:00:00.000Z\",\"dosesPerDay\":2,\"reductionPercent\":0,"
                       u"\"dose\":7.5,\"pillWeight\":200,\"comment\":\"Initial Amount\"}],"
                       u"\"diary\":{}}")})
    text += part;
  // This is one entry of the map, `"a":{...}`, without the outer braces or a comma, which the
  // caller adds. The name goes in unescaped, so it must not contain a quote or a backslash.
  return text;
}

// The names on the plan list's cards, once the list is drawn.
constexpr char kCardNames[] = R"(
  await until(() => document.querySelector('.vuo-plan-card'));
  return [...document.querySelectorAll('.vuo-plan-card__name')].map((h) => h.textContent);
)";

// Gives each test a home folder of its own. Sessions started one after another in a test share
// that folder, so each finds the profile as the last one left it, including any damage the test
// did in between.
class Store : public testing::Test {
 protected:
  fs::path profile() const { return profileFolder(home.path()); }

  // A run that generates a plan under `name`: the first agrees to the terms.
  void runWithPlan(const std::string& name) {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    const std::string create =
        firstRun_ ? createGeneratedPlan(name) : generatePlanFrom("+ New", name);
    firstRun_ = false;
    // Waits for the finished plan to show before closing, so that the session does not end while
    // the plan is still being generated.
    host.eval(withHelpers(create + R"(
      await until(() => document.body.textContent.includes('Jump dose reached'));
    )"));
    // A clean exit matters to the callers: the copy made at this close is what the damage tests
    // later expect to be restored.
    ASSERT_EQ(host.close(), 0) << host.process().errorOutput();
  }

  TempDir home;
  // Follows the calls of runWithPlan, not the profile: the first call uses the script that goes
  // through the terms, later ones start from "+ New".
  bool firstRun_ = true;
};

TEST_F(Store, AProfileOfThePreviousVersionOpensWithEveryPlanAndNoTermsGate) {
  std::u16string plans = u"{";
  plans.append(oldRecord(u"a", u"First")).append(u",");
  plans.append(oldRecord(u"b", u"Diazepam M\u00e4rz")).append(u",");
  plans.append(oldRecord(u"c", u"Third")).append(u"}");
  // Plans and agreement both lie in the page's old local storage and no plan database is made, so
  // whatever the session shows must have been taken over from here.
  db::testing::writeLocalStorage(profile() / "webview/localstorage/vuo_localhost_0.localstorage",
                                 {{"vuo_schedules", plans}, {"vuo_eula_accepted_v1", u"yes"}});
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // The gate of the first view is hidden before anything is drawn.
  EXPECT_EQ(host.eval("return document.documentElement.classList.contains('vuo-terms-agreed');"),
            true);
  // Newest first: "Third" is dated 2026-02-03, "Diazepam März" the 2nd and "First" the 1st, the
  // reverse of the order in the map.
  EXPECT_EQ(host.eval(withHelpers(kCardNames)),
            Json::parse(R"(["Third", "Diazepam März", "First"])"));
  EXPECT_EQ(host.eval("return document.querySelector('.vuo-terms-backdrop');"), nullptr);
  ASSERT_EQ(host.close(), 0);
  EXPECT_EQ(listedPlans(home.path()).size(), 3u);
}

// The names of the copies in the profile's backups folder.
std::set<std::string> copyNames(const fs::path& profile) {
  // A directory is listed in no fixed order; a set lets two listings be compared directly.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(profile / "backups"))
    names.insert(entry.path().filename().string());
  return names;
}

TEST_F(Store, OpeningScrollingAndReadingAPlanChangesNothingStored) {
  runWithPlan("Only read");
  // The day's copy as if made yesterday: any write today would make another.
  for (const auto& entry : fs::directory_iterator(profile() / "backups")) {
    if (entry.path().filename().string().ends_with("-daily.sqlite3"))
      fs::rename(entry.path(),
                 entry.path().parent_path() / "plans-20000101T000000.000Z-daily.sqlite3");
  }
  // Taken after the renaming, so the expected copies include the one with the old date. A daily
  // copy made during the session would add a name and fail the last check.
  const Json listed = listedPlans(home.path());
  const std::optional<Json> shown = shownPlan(home.path(), "Only read");
  const std::set<std::string> copies = copyNames(profile());

  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // Walks through the views that might save by accident. Row 40 is awaited so that the table is
  // drawn before the scrolling, which goes from 0 to 3600 in ten steps and waits a frame after
  // each, giving the page time to react. The label with the time of change is read before and
  // after.
  const Json changed = host.eval(withHelpers(R"(
    const changed = async () =>
        (await until(() => document.querySelector('.vuo-plan-card__changed'))).firstChild.textContent;
    const before = await changed();
    await click('Open');
    await until(() => document.querySelector('.vuo-today'));
    await click('Calculator');
    await until(() => document.querySelector('.vuo-schedule-table tbody tr[data-position="40"]'));
    for (let y = 0; y < 4000; y += 400) {
      window.scrollTo(0, y);
      await new Promise((r) => requestAnimationFrame(r));
    }
    await click('Today');
    await until(() => document.querySelector('.vuo-today'));
    await click('Manager');
    return [before, await changed()];
  )"));
  EXPECT_EQ(changed[0], changed[1]);
  ASSERT_EQ(host.close(), 0) << host.process().errorOutput();
  // Compared after the close, so a write made only while shutting down is caught as well.
  EXPECT_EQ(listedPlans(home.path()), listed);
  EXPECT_EQ(shownPlan(home.path(), "Only read"), shown);
  EXPECT_EQ(copyNames(profile()), copies);
}

TEST_F(Store, ADamagedFileIsSetAsideAndTheNewestCopyRestoredAndTheUserTold) {
  runWithPlan("Kept plan");
  // A plan made later the same day is in the copy made when the program closed.
  runWithPlan("Later plan");
  const fs::path file = profile() / "plans.sqlite3";
  std::string bytes = db::testing::fileBytes(file);
  // SQLite's file header is the first 100 bytes, so the file no longer passes for a database while
  // its length stays the same. The pattern is fixed, which makes each run damage it alike: bytes
  // 0, 1 and 2 become 1, 14 and 27.
  for (std::size_t i = 0; i < 100; ++i) bytes[i] = char(i * 13 + 1);
  db::testing::writeBytes(file, bytes);

  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  const std::optional<Json> told = host.event("told", 30000);
  ASSERT_TRUE(told) << host.process().errorOutput();
  EXPECT_EQ((*told)["primary"], "Your plans were restored from a backup");
  const std::string text = (*told)["secondary"];
  EXPECT_NE(text.find("was damaged"), std::string::npos) << text;
  // Both names must appear. "Later plan" was made in the second run, so a restore from a copy made
  // at the first close would name only "Kept plan".
  EXPECT_NE(text.find("“Kept plan” and “Later plan”"), std::string::npos) << text;
  EXPECT_NE(text.find(profile().string()), std::string::npos) << text;
  EXPECT_EQ(host.eval(withHelpers(kCardNames)), Json::parse(R"(["Later plan", "Kept plan"])"));
  // Read and put away, as the user does before closing.
  X11Display display;
  const auto message = display.waitForWindow("VUO", 10000);
  ASSERT_TRUE(message);
  display.pressKey(message->id, XK_Return);
  // The key press is only sent, so the window may stay a moment longer. Polls up to 100 times, 50
  // ms apart, about five seconds, before asking the host to close.
  for (int tries = 0; tries < 100 && !display.windowsTitled("VUO").empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(host.close(), 0) << host.process().errorOutput();
  // The damaged file is kept beside the new one.
  bool kept = false;
  // Only the start of the name is compared, as the rest differs from run to run.
  for (const auto& entry : fs::directory_iterator(profile()))
    kept |= entry.path().filename().string().starts_with("plans-damaged-");
  EXPECT_TRUE(kept);
}

constexpr char kNotice[] = R"(
  return (await until(() => document.querySelector('.vuo-save-failed'))).textContent;
)";

// The host's message at start, once read and put away as the user does.
Json toldAtStart(HostSession& host) {
  // Waits up to 30 seconds for the message and returns an empty Json if none comes. The event
  // tells what was said; the window found below is only there to be put away.
  const std::optional<Json> told = host.event("told", 30000);
  if (!told) return Json();
  X11Display display;
  // If no window turns up within 10 seconds the event is still returned, so the caller can check
  // the wording either way.
  if (const auto message = display.waitForWindow("VUO", 10000)) {
    display.pressKey(message->id, XK_Return);
    for (int tries = 0; tries < 100 && !display.windowsTitled("VUO").empty(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return *told;
}

TEST_F(Store, APlanMadeTodayIsGivenBackFromAFileWhoseFirstPageWasHit) {
  runWithPlan("Morning plan");
  {
    // Made, then the program killed: no copy holds it, the file and its log do.
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(generatePlanFrom("+ New", "Afternoon plan") + R"(
      await until(() => document.body.textContent.includes('Jump dose reached'));
    )"));
    // The text on the page does not prove that the plan is stored. Killing the program before the
    // second plan is in the database would leave nothing to read back, so this polls for about
    // five seconds.
    for (int tries = 0; tries < 100 && listedPlans(home.path()).size() < 2; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(listedPlans(home.path()).size(), 2u);
    // SIGKILL cannot be caught, so none of the program's closing work runs: no copy is made and
    // SQLite does not fold its log into the file.
    kill(host.process().pid(), SIGKILL);
    // Waits until the process is gone, so that nothing else has the file open when its bytes are
    // replaced.
    host.process().waitExit(10000);
  }
  const fs::path file = profile() / "plans.sqlite3";
  // SQLite removes the log when the last connection closes cleanly. Finding it here shows that the
  // kill left the state this test needs.
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
  std::string bytes = db::testing::fileBytes(file);
  // 65536 is the largest page size SQLite allows, so the first page is overwritten whole whatever
  // size the file uses. The second bound covers a file shorter than that. The log beside it is
  // left alone.
  for (std::size_t i = 0; i < 65536 && i < bytes.size(); ++i) bytes[i] = char(i * 13 + 1);
  db::testing::writeBytes(file, bytes);

  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  const Json told = toldAtStart(host);
  EXPECT_EQ(told["primary"], "Your plans were restored, and more were read back");
  const std::string text = told.value("secondary", "");
  EXPECT_NE(text.find("2 plans could be read from the damaged file, changed up to "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(“Morning plan” and “Afternoon plan”); the copy made on "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" holds 1 plan: “Morning plan”"), std::string::npos) << text;
  // Only the plan from the copy is put in the list. "Afternoon plan", read from the damaged file,
  // waits in the restore dialog until the user picks it.
  EXPECT_EQ(host.eval(withHelpers(kCardNames)), Json::parse(R"(["Morning plan"])"));
  // Offered first in Restore…, and added from there.
  EXPECT_EQ(host.eval(withHelpers(R"(
    await click('Restore…');
    const first = await until(() => document.querySelector('.vuo-restore__copy'));
    if (!first.textContent.includes('Read back from the damaged file')) return first.textContent;
    first.querySelector('input').click();
    const plan = await until(() => [...document.querySelectorAll('.vuo-restore__plan')]
        .find((p) => p.textContent.includes('Afternoon plan')));
    plan.querySelector('button').click();
    await click('Restore plan');
    await until(() => document.querySelectorAll('.vuo-plan-card').length === 2);
  )" + std::string(kCardNames))),
            Json::parse(R"j(["Afternoon plan (Restored)", "Morning plan"])j"));
  EXPECT_EQ(host.close(), 0);
}

// The file replaced by a folder: nothing is moved or made, the reason and
// the place are said, the copy's plans are shown and the terms not asked again.
TEST_F(Store, APlanFileThatCannotBeOpenedIsSaidWithItsReasonAndTheCopysPlansShown) {
  runWithPlan("Kept plan");
  const fs::path file = profile() / "plans.sqlite3";
  fs::remove(file);
  // A folder under the file's name cannot be opened as a database, not even by root, whom file
  // permissions would not stop.
  fs::create_directories(file);
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // The plan file can no longer tell that the terms were agreed to, yet the page must have the
  // mark from the start.
  EXPECT_EQ(host.eval("return document.documentElement.classList.contains('vuo-terms-agreed');"),
            true);
  const Json told = toldAtStart(host);
  EXPECT_EQ(told["primary"], "Your plans could not be opened");
  const std::string text = told.value("secondary", "");
  EXPECT_NE(text.find(file.string() + " is a folder, not a file"), std::string::npos) << text;
  EXPECT_NE(text.find("1 plan: “Kept plan”"), std::string::npos) << text;
  EXPECT_EQ(host.eval(withHelpers(kCardNames)), Json::parse(R"(["Kept plan"])"));
  // The reason has to stand in the page's notice too, since the message at the start has already
  // been put away.
  const std::string notice = host.eval(withHelpers(kNotice));
  EXPECT_NE(notice.find("is a folder, not a file"), std::string::npos) << notice;
  EXPECT_EQ(host.eval("return document.querySelector('.vuo-terms-backdrop');"), nullptr);
  EXPECT_EQ(host.close(), 0);
  // Still a folder after the close: the host neither moved it nor put a new database in its place.
  EXPECT_TRUE(fs::is_directory(file));
}

// A cut typed into step `step` of the open plan's table, with Enter, as the table takes it.
std::string typedCut(int step, int cut) {
  // Builds a script fragment with no return, so that another, such as kNotice, can follow. It
  // needs `until` from withHelpers, and its `cell` and `entry` constants allow it only once per
  // script. The value goes in through the prototype's setter, past any property the page has put
  // on the input itself, and the events then announce it: typedCut(3, 33) fills row 3 with 33.
  return R"(
    const cell = await until(() => document.querySelector(
        '.vuo-schedule-table tbody tr[data-position=")" +
         std::to_string(step) + R"("] td.vuo-col-cut [role=button]'));
    cell.click();
    const entry = await until(() => document.querySelector('td.vuo-col-cut input'));
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(entry, ')" +
         std::to_string(cut) + R"(');
    entry.dispatchEvent(new Event('input', { bubbles: true }));
    entry.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true }));
  )";
}

TEST_F(Store, AFullDiskIsToldAtOnceAndAskedAboutAtCloseAndTheEditSavedOnceThereIsRoom) {
  fs::create_directories(profile());
  // A file system of 4 << 20 bytes, 4 MiB, mounted over the profile, so filling it leaves the
  // machine's own disk alone. The folder has to exist before the mount. Declared before the
  // session, it is destroyed after it.
  db::testing::ScratchMount disk(profile(), 4 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "a file system of its own needs root";
  // Stored while there is still room, so the edit below is the first change to be refused.
  runWithPlan("Plan");
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // The path is kept because removing this file is how the test makes room again.
  fs::path filler = db::testing::fillUp(profile());
  // One script edits the plan and returns the notice's text, so the refusal must show without any
  // further action by the user.
  const std::string text = host.eval(
      withHelpers("await click('Open'); await click('Calculator');" + typedCut(3, 33) + kNotice));
  EXPECT_NE(text.find("Changes are not being saved"), std::string::npos) << text;
  EXPECT_NE(text.find("the disk is full"), std::string::npos) << text;

  // Closing now would lose the edit: the program asks, and Enter keeps the window.
  X11Display display;
  const auto window = display.waitForWindow("VUO - Vuoplan", 5000);
  ASSERT_TRUE(window);
  // Asks the window to close, as its close button would, so the program gets the chance to put its
  // question.
  display.requestClose(window->id);
  auto question = display.waitForWindow("VUO", 15000);
  ASSERT_TRUE(question) << "no question before the edit was lost";
  display.pressKey(question->id, XK_Return);
  for (int tries = 0; tries < 100 && !display.windowsTitled("VUO").empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Half a second without an exit, and the main window still there, show that Enter took the
  // answer that loses nothing.
  EXPECT_FALSE(host.process().waitExit(500)) << "closed without the user's word";
  EXPECT_EQ(display.windowsTitled("VUO - Vuoplan").size(), 1u);

  fs::remove(filler);
  // Nothing is typed or clicked once there is room. The notice has to go by itself, so the program
  // must have tried the save again on its own, within 30 seconds.
  host.eval(withHelpers("await until(() => !document.querySelector('.vuo-save-failed'), 30000);"));
  EXPECT_EQ(storedCut(home.path(), "Plan", 3), 33);

  // Refused again, and closed all the same when the user says so.
  filler = db::testing::fillUp(profile());
  // A different step and value, so this refused edit cannot be confused with the 33 already stored
  // in step 3.
  host.eval(withHelpers(typedCut(4, 44) + kNotice));
  display.requestClose(window->id);
  question = display.waitForWindow("VUO", 15000);
  ASSERT_TRUE(question);
  // Alt+C picks the button that closes anyway by its shortcut; Enter, as seen above, would keep
  // the window open.
  display.pressKeys(question->id, {XK_Alt_L, XK_c});
  EXPECT_EQ(host.process().waitExit(20000), 0) << host.process().errorOutput();
  fs::remove(filler);
  // Giving up the edit of step 4 must not cost what was saved before the disk filled up again.
  EXPECT_EQ(storedCut(home.path(), "Plan", 3), 33);
}

TEST_F(Store, ACopyThatCannotBeMadeIsToldInTheNoticeTriedAtTheNextStartAndListedOnceMade) {
  fs::create_directories(profile());
  // With a plain file under this name the folder cannot be made. Unlike a folder without write
  // permission, this also holds when the tests run as root.
  db::testing::writeBytes(profile() / "backups", "a file where the copies go");
  // Hides the constant of the same name above within this test; both hold the same script.
  constexpr char kNotice[] = R"(
    return (await until(() => document.querySelector('.vuo-save-failed'))).textContent;
  )";
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    const std::string text = host.eval(withHelpers(createGeneratedPlan("Plan") + kNotice));
    EXPECT_NE(text.find("No backup copies are being made"), std::string::npos) << text;
    EXPECT_NE(text.find("the folder that holds them cannot be written to"), std::string::npos)
        << text;
    // The exit code stays 0: a copy that cannot be made does not turn the close into a failure.
    ASSERT_EQ(host.close(), 0);
  }
  // The copy the close could not make is tried at the next start, which says at once that it
  // still cannot, before any change.
  {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    // Nothing is changed in this session, so the notice can only come from the attempt made at the
    // start.
    const std::string text = host.eval(withHelpers(kNotice));
    EXPECT_NE(text.find("the folder that holds them cannot be written to"), std::string::npos)
        << text;
    ASSERT_EQ(host.close(), 0);
  }
  // Once copies can be made, the start makes it, and the next close after a change makes one.
  fs::remove(profile() / "backups");
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  host.eval(withHelpers(generatePlanFrom("+ New", "Second") + R"(
    await until(() => document.body.textContent.includes('Jump dose reached'));
  )"));
  // Checked after a change has been made, when a copy that still failed would have had its reason
  // to be told.
  EXPECT_EQ(host.eval("return document.querySelector('.vuo-save-failed');"), nullptr);
  ASSERT_EQ(host.close(), 0);
  // A further session, because the copy made at the last close can only be listed by a later
  // start.
  HostSession again(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(again.loaded());
  const Json listed = again.eval(withHelpers(R"(
    await click('Restore…');
    const copy = async (why) => (await until(() => [...document.querySelectorAll('.vuo-restore__copy')]
        .find((c) => c.textContent.includes(why)))).textContent;
    return [await copy('copied when it started again'), await copy('copied when Vuoplan closed')];
  )"));
  // The counts tell the two copies apart in time: the one made at the start holds only "Plan", the
  // one made at the close also has "Second".
  EXPECT_NE(listed[0].get<std::string>().find("1 plan"), std::string::npos) << listed;
  EXPECT_NE(listed[1].get<std::string>().find("2 plans"), std::string::npos) << listed;
  EXPECT_EQ(again.close(), 0);
}

TEST_F(Store, RestoreFromThePlanListBringsBackACopyAndCanBeUndone) {
  runWithPlan("Original");
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  // Deleting keeps a copy first.
  host.eval(withHelpers(R"(
    (await until(() => document.querySelector('.vuo-plan-card button[aria-label^=Delete]'))).click();
    await click('Confirm');
    await until(() => !document.querySelector('.vuo-plan-card'));
  )"));
  // One plan of the copy made before the delete, as a new plan.
  EXPECT_EQ(host.eval(withHelpers(R"(
    await click('Restore…');
    const copy = await until(() => [...document.querySelectorAll('.vuo-restore__copy')]
        .find((c) => c.textContent.includes('Made before a plan was deleted')));
    copy.querySelector('input').click();
    await click('Restore as a new plan');
    await until(() => document.body.textContent.includes('Restore this plan?'));
    await click('Restore plan');
  )" + std::string(kCardNames))),
            Json::parse(R"j(["Original (Restored)"])j"));

  // The whole copy: the page loads again with its plans, and the copy made
  // before the restore undoes it.
  host.eval(withHelpers(R"(
    await click('Restore…');
    const copy = await until(() => [...document.querySelectorAll('.vuo-restore__copy')]
        .find((c) => c.textContent.includes('Made before a plan was deleted')));
    copy.querySelector('input').click();
    await click('Restore all plans of this copy…');
    await until(() => document.body.textContent.includes('Replace all your plans?'));
    setTimeout(() => [...document.querySelectorAll('button')]
        .find((b) => b.textContent.trim() === 'Replace all plans').click());
  )"));
  // The click is put off with setTimeout so that the script can return before the page it runs in
  // is replaced. This waits for the new page; without it the next script could still reach the old
  // one.
  ASSERT_TRUE(host.event("loaded", 30000));
  // The renamed plan is gone: restoring a whole copy replaces the list, where restoring one plan
  // added to it.
  EXPECT_EQ(host.eval(withHelpers(kCardNames)), Json::parse(R"(["Original"])"));
  // The copy chosen here was made by the restore just done, and holds the list as it stood right
  // before it.
  host.eval(withHelpers(R"(
    await click('Restore…');
    const copy = await until(() => [...document.querySelectorAll('.vuo-restore__copy')]
        .find((c) => c.textContent.includes('Made before a restore')));
    copy.querySelector('input').click();
    await click('Restore all plans of this copy…');
    setTimeout(() => [...document.querySelectorAll('button')]
        .find((b) => b.textContent.trim() === 'Replace all plans').click());
  )"));
  ASSERT_TRUE(host.event("loaded", 30000));
  // Back to the single plan that was there before the whole copy was restored, which shows that
  // the restore itself can be undone.
  EXPECT_EQ(host.eval(withHelpers(kCardNames)), Json::parse(R"j(["Original (Restored)"])j"));
  EXPECT_EQ(host.close(), 0);
}

}  // namespace
}  // namespace vuo::integration
