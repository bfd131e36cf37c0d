/*
 * Sends JSON request texts through a Bridge and checks the JSON it answers, with a fake window in
 * place of the real one. The fixture gives the bridge a lookup that finds this fake under the
 * label "main"; tests steer outcomes through the fake's fields and read there what reached it.
 * Saving takes two calls joined by a token: the saveDialog answer supplies it and save_text_file
 * uses it up. Most requests are answered before handle returns, but plan store work comes back as
 * window tasks, which the test must run itself before it looks at the replies.
 */
#include "src/bridge.hpp"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/temp_dir.hpp"

namespace vuo {
namespace {

namespace fs = std::filesystem;

// Records what the bridge asks of the window instead of showing anything.
class FakeWebview : public Webview {
 public:
  int prints = 0;
  std::vector<PrintOrientation> orientations;
  std::vector<std::string> fileNames;
  // While this is set, a print is still recorded but is answered with this text as its error.
  std::optional<std::string> printFailure;
  std::vector<SaveDialogOptions> dialogs;
  // What the next dialogs answer; without a value the dialog counts as cancelled.
  std::optional<std::string> chosenPath;
  // Guards only the task queue, so that dispatch may come from another thread than the one that
  // drains it.
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;

  // Runs the tasks handed to the window's thread until `done`, 20 s at most.
  bool runTasksUntil(const std::function<bool()>& done) {
    // A round either runs one task or sleeps 10 ms, so 2000 idle rounds make up the 20 s; a round
    // that runs a task uses up the count without sleeping. The condition is asked before each
    // round, so tasks left over once it holds stay queued.
    for (int i = 0; i < 2000 && !done(); ++i) {
      std::function<void()> task;
      {
        // The lock covers only taking the task out. The task runs after the release, because it
        // may dispatch another one, and locking this mutex twice on one thread would hang.
        std::lock_guard lock(mutex);
        if (!tasks.empty()) {
          task = std::move(tasks.front());
          tasks.pop_front();
        }
      }
      if (task) {
        task();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // Asked once more, so that a condition met by the very last round still counts.
    return done();
  }

 protected:
  Result<bool> createImpl(const WindowSettings&) override { return true; }
  void navigateImpl(std::string_view) override {}
  void setStartScriptImpl(std::string) override {}
  // Tasks for the window's thread wait until the test runs them.
  void dispatchImpl(std::function<void()> task) override {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
  }
  void tellImpl(const HostMessage&) override {}
  std::filesystem::path dataFolderImpl() const override { return {}; }
  Status printImpl(PrintOrientation orientation, const std::string& fileName) override {
    // Recorded before the failure is decided, so a refused print counts too.
    ++prints;
    orientations.push_back(orientation);
    fileNames.push_back(fileName);
    if (printFailure) return Error{*printFailure};
    return Done{};
  }
  void saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) override {
    dialogs.push_back(options);
    // Answers within the call, so the bridge's reply is there before handle returns, as ask needs.
    done(chosenPath);
  }
  Status runImpl() override { return Done{}; }
};

class BridgeTest : public testing::Test {
 protected:
  // The one answer the bridge gives, parsed.
  Json ask(std::string_view request) {
    // Fits only requests answered before handle returns, since the callback refers to this local
    // list. The count catches a missing answer as well as a second one; a missing or unparsable
    // reply then becomes a null Json instead of an access to an empty list.
    std::vector<std::string> replies;
    bridge.handle(request, [&](std::string reply) { replies.push_back(std::move(reply)); });
    EXPECT_EQ(replies.size(), 1u);
    return replies.empty() ? Json() : parseJson(replies.front()).value_or(Json());
  }
  // The request carries no dialog options. Which file is chosen depends on view.chosenPath at the
  // time of the call, not on anything sent here.
  static std::string chooseFile(int id) {
    return jsonText(Json{{"id", id}, {"method", "saveDialog"}, {"params", nullptr}});
  }
  // The id is fixed at 7, and the expected answers repeat it.
  static std::string invoke(const std::string& command, const Json& args) {
    return jsonText(
        Json{{"id", 7}, {"method", "invoke"}, {"params", {{"command", command}, {"args", args}}}});
  }
  std::string fileBytes() const {
    // Read in binary, so the comparison sees the exact bytes; a file that cannot be opened reads
    // as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The order of these members matters: the file path is built from the directory, and the bridge
  // refers to the view, so each must exist first and be destroyed later.
  TempDir dir;
  const fs::path file = dir.path() / "plan.vuo";
  FakeWebview view;
  bool hasMainWindow = true;
  // The lookup reads hasMainWindow each time it is called, so a test can take the window away
  // halfway through.
  Bridge bridge{view, [this](std::string_view label) -> Webview* {
                  return hasMainWindow && label == "main" ? &view : nullptr;
                }};
};

TEST_F(BridgeTest, RefusesBadCallsBeforeAnyHostCode) {
  struct Case {
    std::string request;
    std::string error;
  };
  // The cases run from the command name through the shape of the arguments to their types, then
  // the dialog options and the method. Token "t" was never handed out, yet its two cases complain
  // about the contents, which shows that argument types are checked before the token is looked up.
  // The token of 32 hex digits has valid types all round and fails only because no dialog issued
  // it. An orientation of null is refused, not taken as absent.
  const Case cases[] = {
      {invoke("delete_plans", Json::object()), "unknown host command \"delete_plans\""},
      {invoke("Save_Text_File", {{"path", file.string()}, {"contents", "x"}}),
       "unknown host command \"Save_Text_File\""},
      {R"({"id":7,"method":"invoke","params":{"command":42}})",
       "the host command name must be a string"},
      // A path of the page's own is never written: only a token of the dialog's.
      {invoke("save_text_file", {{"path", file.string()}, {"contents", "x"}}),
       "save_text_file needs the argument \"token\" as a string"},
      {invoke("save_text_file", {{"token", "0123456789abcdef0123456789abcdef"}, {"contents", "x"}}),
       "save_text_file writes only a file chosen in the save dialog, once: this token names none"},
      {invoke("save_text_file", {{"token", "t"}}),
       "save_text_file needs the argument \"contents\" as a string"},
      {invoke("save_text_file", {{"token", "t"}, {"contents", 5}}),
       "save_text_file needs the argument \"contents\" as a string"},
      {invoke("save_text_file", {{"token", nullptr}, {"contents", "x"}}),
       "save_text_file needs the argument \"token\" as a string"},
      {R"({"id":7,"method":"invoke","params":{"command":"save_text_file","args":"x"}})",
       "the arguments of save_text_file must be an object"},
      {R"({"id":7,"method":"invoke","params":{"command":"print_main_window","args":[1]}})",
       "the arguments of print_main_window must be an object"},
      {invoke("print_main_window", {{"orientation", "portrait"}}),
       "print_main_window takes the argument \"orientation\" as \"landscape\" or \"chosen\""},
      {invoke("print_main_window", {{"orientation", nullptr}}),
       "print_main_window takes the argument \"orientation\" as \"landscape\" or \"chosen\""},
      {invoke("print_main_window", {{"name", 3}}),
       "print_main_window takes the argument \"name\" as a string"},
      {R"({"id":7,"method":"saveDialog","params":{"filters":"vuo"}})",
       "saveDialog options must be {defaultPath: string, filters: [{name: string, extensions: "
       "string[]}]}"},
      {R"({"id":7,"method":"saveDialog","params":{"filters":[{"name":"VUO CSV","extensions":[1]}]}})",
       "saveDialog options must be {defaultPath: string, filters: [{name: string, extensions: "
       "string[]}]}"},
      {R"({"id":7,"method":"eval","params":{}})", "unknown bridge method"},
  };
  // Known contents in the very file the requests name, so a write by a refused call would show.
  // The temporary stream closes at the end of this statement, which puts the text on disk before
  // the first request.
  std::ofstream(file) << "before";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(ask(c.request), (Json{{"id", 7}, {"ok", false}, {"error", c.error}}));
  }
  // The error texts alone would not prove that no host code ran; the file's bytes, the print count
  // and the dialog list do.
  EXPECT_EQ(fileBytes(), "before");
  EXPECT_EQ(view.prints, 0);
  EXPECT_TRUE(view.dialogs.empty());
}

TEST_F(BridgeTest, MalformedRequestsGetAnAnswerWithoutId) {
  // The last two texts are valid JSON but not objects, and they get the same answer as text that
  // does not parse. None offers an id to echo, hence the null.
  for (std::string_view request : {"", "not json", "[1,2]", "\"text\""}) {
    EXPECT_EQ(ask(request),
              (Json{{"id", nullptr}, {"ok", false}, {"error", "malformed bridge request"}}));
  }
}

// The file the user chose in the dialog, named by its token, written once;
// other members of the arguments, a path among them, change nothing.
TEST_F(BridgeTest, SaveTextFileWritesTheChosenFileOnce) {
  // Set before the request, because the fake answers the dialog at once.
  view.chosenPath = file.string();
  const Json chosen = ask(chooseFile(1));
  ASSERT_EQ(chosen["result"]["path"], file.string());
  const Json token = chosen["result"]["token"];
  // Stops the test here if there is no token, since the steps below cannot work without one.
  ASSERT_TRUE(token.is_string());
  const fs::path elsewhere = dir.path() / ".bashrc";
  // The two extra members would show if they were obeyed: the path as a second file, the encoding
  // as one byte for the "ä", where the expected UTF-8 text has two.
  const Json args = {{"token", token},
                     {"contents", "Datum;Notiz\nMärz\n"},
                     {"path", elsewhere.string()},
                     {"encoding", "latin1"}};
  EXPECT_EQ(ask(invoke("save_text_file", args)),
            (Json{{"id", 7}, {"ok", true}, {"result", nullptr}}));
  EXPECT_EQ(fileBytes(), "Datum;Notiz\nMärz\n");
  EXPECT_FALSE(fs::exists(elsewhere));
  // The same arguments again: the token was used up by the first write, so even the same file is
  // now refused.
  EXPECT_EQ(ask(invoke("save_text_file", args))["error"],
            "save_text_file writes only a file chosen in the save dialog, once: this token names "
            "none");
  // Each choice its own token.
  EXPECT_NE(ask(chooseFile(2))["result"]["token"], token);
}

TEST_F(BridgeTest, SaveTextFileFailureCarriesTheSystemText) {
  // The dialog issues a token although the folder does not exist, so the failure arises only when
  // the file is written. The answer then carries the system's text for error 2, the missing file
  // or folder.
  view.chosenPath = (dir.path() / "no-folder" / "plan.vuo").string();
  const Json token = ask(chooseFile(1))["result"]["token"];
  EXPECT_EQ(ask(invoke("save_text_file", {{"token", token}, {"contents", "x"}})),
            (Json{{"id", 7}, {"ok", false}, {"error", "No such file or directory (os error 2)"}}));
}

TEST_F(BridgeTest, PrintMainWindowHandsOverAndAnswersNull) {
  // Without arguments as well as with an empty object.
  EXPECT_EQ(ask(R"({"id":"a","method":"invoke","params":{"command":"print_main_window"}})"),
            (Json{{"id", "a"}, {"ok", true}, {"result", nullptr}}));
  EXPECT_EQ(ask(invoke("print_main_window", Json::object()))["result"], nullptr);
  // The orientation: the report's landscape unless the dialog is to choose.
  EXPECT_EQ(ask(invoke("print_main_window", {{"orientation", "landscape"}}))["result"], nullptr);
  EXPECT_EQ(ask(invoke("print_main_window", {{"orientation", "chosen"}}))["result"], nullptr);
  // The first two entries come from the calls that gave no orientation.
  EXPECT_EQ(view.orientations,
            (std::vector{PrintOrientation::Landscape, PrintOrientation::Landscape,
                         PrintOrientation::Landscape, PrintOrientation::Chosen}));
  // The name a print to a file is offered as reaches the view as a plain
  // file name, whatever the document sends.
  EXPECT_EQ(ask(invoke("print_main_window", {{"name", "Jon diazepam - report"}}))["result"],
            nullptr);
  // Of "../../.bashrc" with its line break only "bashrc" arrives: the folders, the leading dot and
  // the control character are gone.
  EXPECT_EQ(ask(invoke("print_main_window", {{"name", "../../.bashrc\n"}}))["result"], nullptr);
  // The four empty names belong to the calls above that sent none.
  EXPECT_EQ(view.fileNames,
            (std::vector<std::string>{"", "", "", "", "Jon diazepam - report", "bashrc"}));

  view.printFailure = "the main window is closing";
  // Arguments of null are accepted like missing ones, so the error seen is the view's own.
  EXPECT_EQ(ask(invoke("print_main_window", nullptr))["error"], "the main window is closing");

  hasMainWindow = false;
  EXPECT_EQ(ask(invoke("print_main_window", nullptr)),
            (Json{{"id", 7}, {"ok", false}, {"error", "Main window not found"}}));
  // Six prints that succeeded and the one the view refused; the call without a main window never
  // reached the view.
  EXPECT_EQ(view.prints, 7);
}

TEST_F(BridgeTest, SaveDialogPassesTheOptionsAndAnswersThePathWithItsTokenOrNull) {
  const Json request = {
      {"id", 3},
      {"method", "saveDialog"},
      {"params",
       {{"defaultPath", "Taper 2026-01-14.vuo"},
        {"filters", Json::array({{{"name", "VUO CSV"}, {"extensions", {"vuo"}}}})}}}};
  // Nothing is written in this test, so the path need not exist.
  view.chosenPath = "/home/me/Taper.vuo";
  const Json chosen = ask(jsonText(request));
  EXPECT_EQ(chosen["result"]["path"], "/home/me/Taper.vuo");
  const std::string token = chosen["result"]["token"].get<std::string>();
  EXPECT_EQ(token.size(), 32u);
  // No position is found when every character is a lowercase hex digit.
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
  // A cancelled dialog is still a success, but its result is null and holds no token.
  view.chosenPath.reset();
  EXPECT_EQ(ask(jsonText(request)), (Json{{"id", 3}, {"ok", true}, {"result", nullptr}}));

  // The cancelled request opened a dialog as well, which makes two. The check stops the test
  // before the list is indexed.
  ASSERT_EQ(view.dialogs.size(), 2u);
  EXPECT_EQ(view.dialogs[0].defaultPath, "Taper 2026-01-14.vuo");
  ASSERT_EQ(view.dialogs[0].filters.size(), 1u);
  EXPECT_EQ(view.dialogs[0].filters[0].name, "VUO CSV");
  EXPECT_EQ(view.dialogs[0].filters[0].extensions, std::vector<std::string>{"vuo"});
}

// The plan store behind the bridge: requests answered in the order they
// came, each write once it is on disk, on the window's thread.
TEST_F(BridgeTest, StoreRequestsAreAnsweredInOrderEachWriteOnceItIsOnDisk) {
  // The store hands its finished work to view.dispatch, so those replies wait in the fake's queue
  // until runTasksUntil runs them. Being local, the store is destroyed before the view its
  // callback uses.
  StoreService store(dir.path() / "profile",
                     [this](std::function<void()> task) { view.dispatch(std::move(task)); });
  bridge.serveStore(&store);
  const auto request = [](int id, const Json& params) {
    return jsonText(Json{{"id", id}, {"method", "store"}, {"params", params}});
  };
  const Json listing = {{"id", "a"},
                        {"name", "Ä"},
                        {"created", "2026-03-01T08:00:00.000Z"},
                        {"changed", "2026-03-02T08:00:00.000Z"},
                        {"steps", 3}};
  // A write takes the listing's members plus the plan's full text under "record"; the bare listing
  // is kept to compare with the answer to "list".
  Json record = listing;
  record["record"] = R"({"id":"a","name":"Ä"})";
  std::vector<Json> replies;
  const auto collect = [&](std::string reply) { replies.push_back(*parseJson(reply)); };
  bridge.handle(request(1, {{"op", "write"},
                            {"records", {record}},
                            {"removed", Json::array()},
                            {"values", Json::object()},
                            {"backup", ""}}),
                collect);
  // A write may carry values alone, without plans; it is answered like the first one.
  bridge.handle(request(2, {{"op", "write"},
                            {"records", Json::array()},
                            {"removed", Json::array()},
                            {"values", {{"vuo_eula_accepted_v1", "yes"}}},
                            {"backup", ""}}),
                collect);
  bridge.handle(request(3, {{"op", "list"}}), collect);
  bridge.handle(request(4, {{"op", "record"}, {"id", "a"}}), collect);
  bridge.handle(request(5, {{"op", "drop"}}), collect);  // refused at once
  ASSERT_TRUE(view.runTasksUntil([&] { return replies.size() == 5; }));
  // Request 5 was sent last but is answered first, because its operation is refused without
  // waiting for the store. Requests 1 to 4 follow in the order they were sent, as replies[1] to
  // replies[4].
  EXPECT_EQ(replies[0], (Json{{"id", 5},
                              {"ok", false},
                              {"error", "the plan store's request names no known operation"}}));
  const Json written = {{"copyProblem", nullptr}};
  EXPECT_EQ(replies[1], (Json{{"id", 1}, {"ok", true}, {"result", written}}));
  EXPECT_EQ(replies[2], (Json{{"id", 2}, {"ok", true}, {"result", written}}));
  // The list is the listings alone; a record comes when it is asked for.
  EXPECT_EQ(replies[3]["result"],
            (Json{{"plans", {listing}}, {"problem", nullptr}, {"copyProblem", nullptr}}));
  // The record comes back as the same string that was written, not as a parsed object.
  EXPECT_EQ(replies[4]["result"], record["record"]);
  EXPECT_EQ(store.remembered().at("vuo_eula_accepted_v1"), "yes");
}

}  // namespace
}  // namespace vuo
