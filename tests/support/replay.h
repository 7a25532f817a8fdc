#pragma once
// Runs the whole program headless in a fresh folder, key by key, as the
// velmora-replay harness does, and hands back the state at the last key wait.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/state.h"

namespace velmora::testing {

struct ReplayOptions {
  bool withDataFile = true;                  // link the demo VEL501.DAT into the folder
  std::optional<std::string> settingsFile;   // raw VEL501.cfg content to start from
};

struct ReplayResult {
  std::unique_ptr<State> state;  // as at the last key wait (or at the end)
  std::filesystem::path folder;  // the working folder (kept for inspection)
  std::string caption;           // the window caption last opened
  int windowsOpened = 0;
};

// `keys` uses the velmora-replay key names ("F3 Down Enter 1 6 s").
ReplayResult replay(const std::string& keys, const ReplayOptions& options = {});

// A fresh, empty temporary folder.
std::filesystem::path makeTempFolder();

}  // namespace velmora::testing
