// Start-up and the end of the program: the missing data file, the first run
// without settings, Esc on the front page and closing the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/demo_data.h"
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

// A headless platform that keeps every line of window-font text, by row.
class MessagePlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;
  void drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont font, int points,
                      Rgb colour) override {
    lines[y] = std::string(text);
    ScriptedPlatform::drawSystemText(target, x, y, text, font, points, colour);
  }
  // The non-empty lines, top to bottom, without their leading blanks, in UTF-8.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& [y, text] : lines) {
      const auto first = text.find_first_not_of(' ');
      if (first != std::string::npos) out.push_back(utf8FromCp865(text.substr(first)));
    }
    return out;
  }
  std::map<int, std::string> lines;
};

// Runs the program on the platform; the state at the last key wait.
std::unique_ptr<State> start(MessagePlatform& platform) {
  auto s = std::make_unique<State>();
  EXPECT_EQ(runProgram(*s, platform), 0);
  return s;
}

TEST(StartUp, MissingDataFileShowsTheMessageAndWaitsForAKey) {
  const testing::TempFolder folder;
  MessagePlatform platform(folder.path(), {});
  const auto s = start(platform);
  EXPECT_FALSE(s->shell.ended) << "the program must wait for the key";
  EXPECT_EQ(s->kit.beeps, 1);
  EXPECT_EQ(platform.windowsOpened(), 1);
  EXPECT_EQ(platform.caption(), "Velmora 5.01");
  // The message starts on the second text line (base rows 16 to 31), followed
  // by two empty lines; below them it says where the file was looked for and
  // how to get one.
  const std::set<int> rows = inkRows(*s);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(*rows.begin(), scaledBy(s->kit.windowScale, 16));
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [&](int y) {
    return y >= scaledBy(s->kit.windowScale, 32) && y < scaledBy(s->kit.windowScale, 64);
  }));
  ASSERT_EQ(platform.lines.count(scaledBy(3, 16)), 1u);
  EXPECT_EQ(platform.lines[scaledBy(3, 16)], "  Error 1: Data-file VEL501.DAT not found  ");
  const auto shown = platform.shown();
  const std::string folderShown = fs::absolute(folder.path()).lexically_normal().string();
  EXPECT_NE(std::find(shown.begin(), shown.end(), folderShown), shown.end()) << "the folder looked in";
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const std::string& line) { return line.find("scripts/run") != std::string::npos; }));
  EXPECT_TRUE(filesIn(folder.path()).empty());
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

// A data file whose directory points outside it: the first half of the demo
// file keeps its whole directory, but its later sections are gone.
TEST(StartUp, DamagedDataFileSaysWhatAndWhereThenEndsAfterAKey) {
  auto bytes = testing::demoDataBytes();
  ASSERT_GT(bytes.size(), 1000u);
  bytes.resize(bytes.size() / 2);
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "after a key" : "waiting");
    const testing::TempFolder folder;
    std::ofstream(folder.path() / "VEL501.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    MessagePlatform platform(folder.path(), key ? std::vector<std::string>{"\r"} : std::vector<std::string>{});
    const auto s = start(platform);
    EXPECT_EQ(s->shell.ended, key);
    EXPECT_EQ(s->kit.beeps, 1);
    EXPECT_EQ(platform.windowsOpened(), 1);
    const auto shown = platform.shown();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Fejl 2: Datafilen VEL501.DAT er beskadiget  ");
    EXPECT_NE(shown[1].find("uden for filen"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find(std::to_string(bytes.size()) + " bytes"), std::string::npos) << shown[2];
    const std::string folderShown = fs::absolute(folder.path()).lexically_normal().string();
    EXPECT_NE(std::find(shown.begin(), shown.end(), folderShown), shown.end()) << "the folder";
    // Nothing is written, not even the settings.
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"VEL501.DAT"});
  }
}

TEST(StartUp, ClosingTheDamagedDataMessageWritesNothing) {
  const testing::TempFolder folder;
  std::ofstream(folder.path() / "VEL501.DAT", std::ios::binary) << std::string("A4\0\0\0\x80", 6);
  ClosedWindowPlatform platform(folder.path(), {});
  auto s = std::make_unique<State>();
  EXPECT_EQ(runProgram(*s, platform), 0);
  EXPECT_TRUE(s->shell.ended);
  EXPECT_EQ(platform.waits, 1);
  EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"VEL501.DAT"});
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

// A settings file of a hundred gigabytes (sparse: it takes no room on the
// disk) whose start is a sound record: the program reads the start, opens that
// issue and writes back settings of the usual few lines.
TEST(StartUp, AHugeSettingsFileIsReadOnlyAsFarAsSettingsGo) {
  const fs::path folder = testing::makeTempFolder();
  fs::create_symlink(VELMORA_DEMO_DATA, folder / "VEL501.DAT");
  std::ofstream(folder / "VEL501.cfg", std::ios::binary) << "2\r\n\"A\"\r\n\"4s\",\"3\"\r\n";
  fs::resize_file(folder / "VEL501.cfg", std::uintmax_t{100} << 30);
  ScriptedPlatform platform(folder, {});
  auto s = std::make_unique<State>();
  EXPECT_EQ(runProgram(*s, platform), 0);
  EXPECT_EQ(s->cat.issueLetter, "A");
  EXPECT_EQ(s->cat.valueCode, "4s");
  EXPECT_EQ(s->cat.printingCode, "3");
  EXPECT_EQ(s->kit.windowScale, 2);
  EXPECT_LT(fs::file_size(folder / "VEL501.cfg"), 4096u);
}

}  // namespace
}  // namespace velmora
