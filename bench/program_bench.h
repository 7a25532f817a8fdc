#pragma once
// The whole program run headless on the demo data, in a folder of its own:
// a key script brings it to a screen, and from then on every wait for a key
// goes to the benchmark, which times what the program does between two keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/program.h"
#include "app/state/state.h"
#include "screen/host/scripted_platform.h"

namespace velmora::bench {

class BenchPlatform : public ScriptedPlatform {
 public:
  using AtScreen = std::function<std::optional<std::string>(const Framebuffer&)>;
  BenchPlatform(std::filesystem::path folder, const std::string& script, AtScreen atScreen)
      : ScriptedPlatform(std::move(folder), parseKeyScript(script)), atScreen_(std::move(atScreen)) {}
  std::optional<std::string> waitKey(const Framebuffer& image) override {
    if (keysLeft() > 0) return ScriptedPlatform::waitKey(image);
    if (auto key = atScreen_(image)) return key;
    throw ProgramStop{StopReason::ScriptEnded};
  }
  void beep() override {}

 private:
  AtScreen atScreen_;
};

// A folder of its own in the temporary folder, removed when done.
struct ProgramFolder {
  std::filesystem::path path;
  ProgramFolder() : path(std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ProgramFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
};

// Runs the program in a fresh folder holding the demo data file until
// `atScreen` gives no more keys.
inline void runProgramTo(State& s, const std::string& script, const BenchPlatform::AtScreen& atScreen) {
  ProgramFolder folder;
  std::filesystem::copy_file(VELMORA_DEMO_DATA, folder.path / "VEL501.DAT");
  BenchPlatform platform(folder.path, script, atScreen);
  runProgram(s, platform);
  s.kit.platform = nullptr;
}

}  // namespace velmora::bench
