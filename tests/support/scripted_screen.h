#pragma once
// Runs one screen on a key script, as the screen tests do.
#include <filesystem>
#include <memory>
#include <string>

#include "app/state/state.h"
#include "screen/host/scripted_platform.h"

namespace velmora::testing {

// Opens `screen` on `s` with a platform in `folder` that types `keys` (kept in
// `platform` for the test to look at afterwards), the beeps counted from
// nought; answers whether the screen ended by itself rather than waiting for a
// further key.
inline bool runScreenOnKeys(State& s, void (*screen)(State&), const std::string& keys,
                            const std::filesystem::path& folder, std::unique_ptr<ScriptedPlatform>& platform) {
  platform = std::make_unique<ScriptedPlatform>(folder, parseKeyScript(keys));
  s.kit.platform = platform.get();
  s.kit.beeps = 0;
  try {
    screen(s);
  } catch (const ProgramStop&) {
    return false;
  }
  return true;
}

}  // namespace velmora::testing
