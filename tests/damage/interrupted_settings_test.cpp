// A settings write killed at any moment leaves VEL501.cfg either as it was or
// as the new content, never half-written; and the temporary file a killed
// write leaves behind is ignored and replaced by the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <thread>

#include "app/program.h"
#include "app/shell/settings.h"
#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/key_script.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's state on the small data file after reading its settings.
void start(State& s, Platform& platform) {
  initialiseState(s, &platform);
  useDataBytes(s.data, fuzz::smallDataFile());
  readSettings(s);
}

// The settings file written with search mode `mode` over the file `before`.
Bytes written(const Bytes& before, int mode) {
  fuzz::MemoryPlatform platform;
  platform.files_["VEL501.cfg"] = before;
  State s;
  start(s, platform);
  s.search.searchMode = mode;
  writeSettings(s);
  return platform.files_["VEL501.cfg"];
}

TEST(InterruptedSettingsWrite, FileIsAlwaysOldOrNewAndALeftoverTemporaryIsReplaced) {
  const std::string initial = fuzz::kSmallDataSettings;
  const Bytes oldContent = written(Bytes(initial.begin(), initial.end()), 1);
  const Bytes newContent = written(oldContent, 3);
  ASSERT_NE(oldContent, newContent);
  ASSERT_EQ(written(newContent, 1), oldContent);

  const testing::TempFolder folder;
  const auto cfg = folder.path() / "VEL501.cfg";
  const auto temporary = folder.path() / "VEL501.XXX";
  std::ofstream(cfg, std::ios::binary).write(reinterpret_cast<const char*>(oldContent.data()),
                                             static_cast<std::streamsize>(oldContent.size()));

  std::mt19937 random(501);
  int killPoints = 0, leftovers = 0;
  for (int run = 0; run < 150 * fuzz::damageScale(); ++run) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: says when it has started, then switches between the two
      // contents as fast as it can.
      ScriptedPlatform platform(folder.path(), {});
      State s;
      start(s, platform);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      for (int mode = 3;; mode = 4 - mode) {
        s.search.searchMode = mode;
        writeSettings(s);
      }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    // The kill lands anywhere in the first few writes.
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++killPoints;

    const Bytes content = readAll(cfg);
    ASSERT_TRUE(content == oldContent || content == newContent) << "after a kill at " << delay.count() << " us";
    if (std::filesystem::exists(temporary)) {
      ++leftovers;
      // The next start reads the settings file, not the leftover, and its
      // first write replaces the leftover and renames it into place.
      std::ofstream(temporary, std::ios::binary | std::ios::app) << "damage";
      ScriptedPlatform platform(folder.path(), {});
      State s;
      start(s, platform);
      EXPECT_EQ(s.shell.errorFlag, 0);
      const int mode = s.search.searchMode;
      EXPECT_TRUE(mode == 1 || mode == 3);
      writeSettings(s);
      EXPECT_FALSE(std::filesystem::exists(temporary));
      EXPECT_EQ(readAll(cfg), mode == 1 ? oldContent : newContent);
    }
  }
  std::cout << "kill points tried: " << killPoints << ", temporary files left behind: " << leftovers << "\n";
  EXPECT_GT(leftovers, 0) << "no kill landed inside a write";
}

}  // namespace
}  // namespace velmora
