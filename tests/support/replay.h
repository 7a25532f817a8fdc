#pragma once
// Runs the whole program headless in a fresh folder, key by key, as the
// velmora-replay harness does, and hands back the state at the last key wait.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/state/state.h"

namespace velmora::testing {

// A fresh, empty temporary folder that is removed, with everything in it,
// when its owner goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  void remove();
  std::filesystem::path path_;  // empty once moved from
};

struct ReplayOptions {
  bool withDataFile = true;                  // link the demo VEL501.DAT into the folder
  std::optional<std::string> settingsFile;   // raw VEL501.cfg content to start from
};

struct ReplayResult {
  TempFolder workFolder;         // removed with the result
  std::unique_ptr<State> state;  // as at the last key wait (or at the end)
  std::filesystem::path folder;  // the working folder, there while the result lives
  std::string caption;           // the window caption last opened
  int windowsOpened = 0;
};

// `keys` uses the velmora-replay key names ("F3 Down Enter 1 6 s").
ReplayResult replay(const std::string& keys, const ReplayOptions& options = {});

// A fresh, empty temporary folder, removed when the test program ends (under
// ctest every test runs in a program of its own).
std::filesystem::path makeTempFolder();

}  // namespace velmora::testing
