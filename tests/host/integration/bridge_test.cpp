// The bridge from the document's side, through the real web view.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing file fails a comparison with real contents.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A script that settles a call into {value} or, for a rejection with an
// Error, {error: message}.
std::string settled(const std::string& call) {
  // The await stands inside the try: a promise returned without it would reject after the block
  // was left, and the catch would not see it.
  return "try { return { value: await " + call +
         " }; } catch (e) { return { error: e instanceof Error ? e.message : 'not an Error' }; }";
}

class HostBridge : public testing::Test {
 protected:
  // Declared before the host, which takes its path: the folder exists before the program starts
  // and is removed only after the session object is gone.
  TempDir home;
  HostSession host{home.path()};
};

// The file chosen in the save dialog (answered by the driver), written by
// its token, once.
TEST_F(HostBridge, SaveTextFileWritesTheChosenFile) {
  ASSERT_TRUE(host.loaded());
  const fs::path file = home.path() / "Taper.vuo";
  // Queued before the script runs, because eval waits for the script and the script waits for the
  // dialog; an answer sent afterwards would come too late.
  ASSERT_EQ(host.command({{"cmd", "answerSaveDialog"}, {"path", file.string()}})["ok"], true);
  const std::string contents = "Step,Date,Note\n1,2026-01-14,Grüße – ruhig\n";
  // The second call uses the same token and catches its own rejection, so the refusal comes back
  // as the value "again" beside the first result. Uncaught, it would turn the whole answer into
  // {error} and lose the path and the first result.
  const Json saved = host.eval(settled(R"((async () => {
      const chosen = await vuoHost.saveDialog({ defaultPath: 'Taper.vuo', filters: [] });
      const args = { token: chosen.token, contents: )" +
                                       jsonText(contents) + R"( };
      const first = await vuoHost.invoke('save_text_file', args);
      const again = await vuoHost.invoke('save_text_file', args).catch((e) => e.message);
      return { path: chosen.path, first, again };
    })())"));
  EXPECT_EQ(saved, (Json{{"value",
                          {{"path", file.string()},
                           {"first", nullptr},
                           {"again",
                            "save_text_file writes only a file chosen in the save dialog, once: "
                            "this token names none"}}}}));
  // The contents hold letters beyond ASCII, so this also shows that the text reaches the disk as
  // the same UTF-8 bytes.
  EXPECT_EQ(bytesOf(file), contents);
}

// Script in the page, the user's own or not, writes no path of its choosing.
TEST_F(HostBridge, RefusedCallsRejectWithAnErrorAndTouchNothing) {
  ASSERT_TRUE(host.loaded());
  const fs::path file = home.path() / ".bashrc";
  const std::string path = jsonText(file.string());
  for (const std::string& args :
       {"{path: " + path + ", contents: 'x'}", "{path: " + path + ", token: '', contents: 'x'}"}) {
    const Json refused = host.eval(settled("vuoHost.invoke('save_text_file', " + args + ")"));
    // rfind with position 0 matches only at the start, so this asks for a message that begins with
    // the command's name and leaves its wording open.
    EXPECT_EQ(refused["error"].get<std::string>().rfind("save_text_file ", 0), 0u) << args;
  }
  EXPECT_EQ(host.eval(settled("vuoHost.invoke('save_text_file', {path: " + path + "})")),
            (Json{{"error", "save_text_file needs the argument \"token\" as a string"}}));
  EXPECT_EQ(host.eval(settled("vuoHost.invoke('remove_file', {path: " + path + "})")),
            (Json{{"error", "unknown host command \"remove_file\""}}));
  // The home folder is new for each test, so the file could exist only if one of the calls above
  // had written it.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(HostBridge, TheBridgeCannotBeReplacedByTheDocument) {
  ASSERT_TRUE(host.loaded());
  // Keeps the first object to compare identities after the assignment and the delete. A function
  // turned into a string gives its source, so a replaced invoke would show the word 'replaced'
  // there.
  const Json state = host.eval(R"(
    const before = window.vuoHost;
    window.vuoHost = {};
    delete window.vuoHost;
    try { before.invoke = () => 'replaced'; } catch {}
    return { same: window.vuoHost === before, frozen: Object.isFrozen(before),
             invoke: String(window.vuoHost.invoke).includes('replaced') };
  )");
  EXPECT_EQ(state, (Json{{"same", true}, {"frozen", true}, {"invoke", false}}));
}

}  // namespace
}  // namespace vuo::integration
