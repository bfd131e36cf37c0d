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

// Reads in binary mode so the caller compares the exact bytes on disk, umlauts and line ends
// included. A file that cannot be opened gives an empty string, which then fails the comparison.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A script that settles a call into {value} or, for a rejection with an
// Error, {error: message}.
std::string settled(const std::string& call) {
  // The await sits inside the try, so a call that throws at once and one that rejects later both
  // end in the catch. A rejection with a plain string turns into 'not an Error', so comparing the
  // message also checks the type.
  return "try { return { value: await " + call +
         " }; } catch (e) { return { error: e instanceof Error ? e.message : 'not an Error' }; }";
}

class HostBridge : public testing::Test {
 protected:
  // Declared before the host, so the folder exists when the program starts and is destroyed after
  // the session.
  TempDir home;
  HostSession host{home.path()};
};

TEST_F(HostBridge, SaveTextFileWritesTheFile) {
  ASSERT_TRUE(host.loaded());
  const fs::path file = home.path() / "Taper.vuo";
  const std::string contents = "Step,Date,Note\n1,2026-01-14,Grüße – ruhig\n";
  // JSON text is also a valid script literal, so quotes, backslashes and the line breaks in the
  // contents arrive escaped when pasted into the call.
  const std::string args = jsonText(Json{{"path", file.string()}, {"contents", contents}});
  EXPECT_EQ(host.eval(settled("vuoHost.invoke('save_text_file', " + args + ")")),
            (Json{{"value", nullptr}}));
  EXPECT_EQ(bytesOf(file), contents);
}

TEST_F(HostBridge, RefusedCallsRejectWithAnErrorAndTouchNothing) {
  ASSERT_TRUE(host.loaded());
  const fs::path file = home.path() / "Taper.vuo";
  const std::string path = jsonText(file.string());
  const Json missing = host.eval(settled("vuoHost.invoke('save_text_file', {path: " + path + "})"));
  EXPECT_EQ(missing,
            (Json{{"error", "save_text_file needs the argument \"contents\" as a string"}}));
  EXPECT_EQ(host.eval(settled("vuoHost.invoke('remove_file', {path: " + path + "})")),
            (Json{{"error", "unknown host command \"remove_file\""}}));
  // Nothing had created the file before, so its absence shows that the refused save did not write
  // even an empty one.
  EXPECT_FALSE(fs::exists(file));

  const fs::path noFolder = home.path() / "missing" / "Taper.vuo";
  // The parent folder is missing, so the save has to report the system's error instead of creating
  // the folder. Had the call succeeded, there would be no error member, and indexing would give
  // null and fail the comparison.
  EXPECT_EQ(host.eval(settled("vuoHost.invoke('save_text_file', " +
                              jsonText(Json{{"path", noFolder.string()}, {"contents", "x"}}) +
                              ")"))["error"],
            "No such file or directory (os error 2)");
}

TEST_F(HostBridge, TheBridgeCannotBeReplacedByTheDocument) {
  ASSERT_TRUE(host.loaded());
  // The assignment and the delete stand outside the try, so they have to fail silently: a throw
  // there would make eval fail the test. Writing to the frozen object may throw, hence the try
  // around it.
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
