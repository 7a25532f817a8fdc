#include "tests/support/replay.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "app/program.h"
#include "screen/host/scripted_platform.h"

namespace velmora::testing {

std::filesystem::path makeTempFolder() {
  static std::atomic<int> counter{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

ReplayResult replay(const std::string& keys, const ReplayOptions& options) {
  ReplayResult result;
  result.folder = makeTempFolder();
  if (options.withDataFile) {
    std::filesystem::create_symlink(VELMORA_DEMO_DATA, result.folder / "VEL501.DAT");
  }
  if (options.settingsFile) {
    std::ofstream(result.folder / "VEL501.cfg", std::ios::binary) << *options.settingsFile;
  }
  result.state = std::make_unique<State>();
  ScriptedPlatform platform(result.folder, parseKeyScript(keys));
  // The program stops right at the wait after the last key, so the state it
  // leaves behind is the state at that wait.
  runProgram(*result.state, platform);
  result.caption = platform.caption();
  result.windowsOpened = platform.windowsOpened();
  return result;
}

}  // namespace velmora::testing
