// The native save dialog as the document uses it for export. The driver
// answers GTK's file chooser in advance; what the host does with the answer
// (the extension, the overwrite question) is the program's own code.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

constexpr char kExportDialog[] =
    "return await vuoHost.saveDialog({ defaultPath: 'Taper 2026-01-14.vuo', "
    "filters: [{ name: 'VUO CSV', extensions: ['vuo'] }] });";

class SaveDialog : public testing::Test {
 protected:
  void answer(const Json& path, bool replace = true) {
    const Json done =
        host.command({{"cmd", "answerSaveDialog"}, {"path", path}, {"replace", replace}});
    ASSERT_EQ(done["ok"], true);
  }

  TempDir home;
  HostSession host{home.path()};
};

TEST_F(SaveDialog, ANameWithoutExtensionComesBackWithVuo) {
  ASSERT_TRUE(host.loaded());
  answer((home.path() / "Taper").string());
  const Json chosen = host.eval(kExportDialog);
  EXPECT_EQ(chosen["path"], (home.path() / "Taper.vuo").string());

  const auto shown = host.event("saveDialog", 1000);
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["defaultPath"], "Taper 2026-01-14.vuo");
  EXPECT_EQ((*shown)["filters"],
            Json::array({{{"name", "VUO CSV"}, {"extensions", Json::array({"vuo"})}}}));

  // The export then writes where the dialog pointed.
  host.eval("await vuoHost.invoke('save_text_file', {token: " + jsonText(chosen["token"]) +
            ", contents: 'Step\\n'});");
  EXPECT_TRUE(fs::exists(home.path() / "Taper.vuo"));
}

TEST_F(SaveDialog, CancelAnswersNull) {
  ASSERT_TRUE(host.loaded());
  answer(nullptr);
  EXPECT_EQ(host.eval(kExportDialog), nullptr);
}

TEST_F(SaveDialog, AnExistingFileNamedByTheAppendedExtensionIsAskedAbout) {
  ASSERT_TRUE(host.loaded());
  const fs::path existing = home.path() / "Taper.vuo";
  std::ofstream(existing) << "older plan";

  // Declined: back to the dialog, which is then cancelled.
  answer((home.path() / "Taper").string(), false);
  answer(nullptr);
  EXPECT_EQ(host.eval(kExportDialog), nullptr);
  const auto question = host.event("overwriteQuestion", 1000);
  ASSERT_TRUE(question);
  EXPECT_EQ((*question)["path"], existing.string());

  answer((home.path() / "Taper").string(), true);
  EXPECT_EQ(host.eval(kExportDialog)["path"], existing.string());
  EXPECT_TRUE(host.event("overwriteQuestion", 1000));

  // A name typed with its extension was already confirmed by GTK's own question.
  answer(existing.string());
  EXPECT_EQ(host.eval(kExportDialog)["path"], existing.string());
  EXPECT_FALSE(host.event("overwriteQuestion", 500));
}

}  // namespace
}  // namespace vuo::integration
