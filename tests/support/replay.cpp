#include "tests/support/replay.h"

#include <unistd.h>

#include <atomic>
#include <deque>
#include <fstream>

#include "app/program.h"
#include "screen/host/scripted_platform.h"

namespace velmora::testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() { remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TempFolder::remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

std::filesystem::path makeTempFolder() {
  // Held to the end of the program, whose static objects go last.
  static std::deque<TempFolder> folders;
  folders.emplace_back();
  return folders.back().path();
}

ReplayResult replay(const std::string& keys, const ReplayOptions& options) {
  ReplayResult result;
  result.folder = result.workFolder.path();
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
