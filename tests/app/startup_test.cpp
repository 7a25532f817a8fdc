// Start-up and the end of the program: the missing data file, the first run
// without settings, Esc on the front page and closing the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/program.h"
#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::replay;
using testing::ReplayOptions;

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Rows of the window that hold anything but the background.
std::set<int> inkRows(const State& s) {
  std::set<int> rows;
  const Framebuffer& w = s.kit.window;
  for (int y = 0; y < w.height; ++y) {
    for (int x = 0; x < w.width; ++x) {
      if (w.at(x, y) != colourRgb(s.kit, 15)) {
        rows.insert(y);
        break;
      }
    }
  }
  return rows;
}

// A window that the user closes instead of pressing a key.
class ClosedWindowPlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;
  std::optional<std::string> waitKey(const Framebuffer&) override {
    ++waits;
    return std::nullopt;
  }
  int waits = 0;
};

ReplayOptions withoutDataFile() {
  ReplayOptions options;
  options.withDataFile = false;
  return options;
}

TEST(StartUp, MissingDataFileShowsTheMessageAndWaitsForAKey) {
  const auto run = replay("", withoutDataFile());
  const State& s = *run.state;
  EXPECT_FALSE(s.shell.ended) << "the program must wait for the key";
  EXPECT_EQ(s.kit.beeps, 1);
  EXPECT_EQ(run.windowsOpened, 1);
  EXPECT_EQ(run.caption, "Velmora 5.01");
  // The message stands on the second text line (base rows 16 to 31) and nothing else is drawn.
  const std::set<int> rows = inkRows(s);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(*rows.begin(), scaledBy(s.kit.windowScale, 16));
  EXPECT_LT(*rows.rbegin(), scaledBy(s.kit.windowScale, 32));
  EXPECT_TRUE(filesIn(run.folder).empty());
}

TEST(StartUp, MissingDataFileEndsAfterOneKeyWithoutWritingAnything) {
  for (const char* key : {"Esc", "x", "F3"}) {
    SCOPED_TRACE(key);
    const auto run = replay(key, withoutDataFile());
    EXPECT_TRUE(run.state->shell.ended);
    EXPECT_EQ(run.windowsOpened, 1);
    EXPECT_TRUE(filesIn(run.folder).empty());
  }
}

TEST(StartUp, ClosingTheMissingDataMessageEndsWithoutWritingAnything) {
  const fs::path folder = testing::makeTempFolder();
  ClosedWindowPlatform platform(folder, {});
  auto s = std::make_unique<State>();
  EXPECT_EQ(runProgram(*s, platform), 0);
  EXPECT_TRUE(s->shell.ended);
  EXPECT_EQ(platform.waits, 1);
  EXPECT_TRUE(filesIn(folder).empty());
}

TEST(StartUp, FirstRunWithoutSettingsOpensIssueTAtScaleThree) {
  const auto run = replay("");
  const State& s = *run.state;
  EXPECT_FALSE(s.shell.ended);
  EXPECT_EQ(s.cat.issueLetter, "T");
  EXPECT_EQ(s.cat.valueCode, "2s");
  EXPECT_EQ(s.kit.windowScale, 3);
  EXPECT_EQ(s.shell.windowScaleInUse, 3);
  EXPECT_EQ(s.kit.window.width, 960);
  EXPECT_EQ(s.kit.window.height, 720);
  EXPECT_EQ(run.caption, "Velmora 5.01");
  EXPECT_EQ(run.windowsOpened, 1);
  EXPECT_EQ(s.shell.versionLine, "VELMORA Version 5.01");
  EXPECT_TRUE(s.data.open);
  // The first front-page pass has written the settings.
  EXPECT_TRUE(fs::exists(run.folder / "VEL501.cfg"));
}

TEST(StartUp, EscOnTheFrontPageEndsTheProgramAndKeepsTheSettings) {
  const auto run = replay("Esc");
  EXPECT_TRUE(run.state->shell.ended);
  EXPECT_EQ(filesIn(run.folder), (std::set<std::string>{"VEL501.DAT", "VEL501.cfg"}));
}

TEST(StartUp, ClosingTheWindowOnTheFrontPageEndsLikeEsc) {
  const fs::path folder = testing::makeTempFolder();
  fs::create_symlink(VELMORA_DEMO_DATA, folder / "VEL501.DAT");
  ClosedWindowPlatform platform(folder, {});
  auto s = std::make_unique<State>();
  EXPECT_EQ(runProgram(*s, platform), 0);
  EXPECT_TRUE(s->shell.ended);
  EXPECT_EQ(platform.waits, 1);
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"VEL501.DAT", "VEL501.cfg"}));
}

}  // namespace
}  // namespace velmora
