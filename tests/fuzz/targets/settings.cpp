// The settings reader: the input is a settings file. What the program writes
// back must read as the same settings (written twice, the file is the same).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/shell/settings.h"
#include "app/state/state.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

namespace {

// Reads the settings file of `platform` into a fresh state and writes them back.
void readAndWrite(fuzz::MemoryPlatform& platform) {
  State& s = fuzz::fresh();
  s.kit.platform = &platform;
  readSettings(s);
  writeSettings(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::MemoryPlatform platform;
  platform.files_["VEL501.cfg"] = std::vector<std::uint8_t>(data, data + size);
  readAndWrite(platform);
  const auto first = platform.files_["VEL501.cfg"];
  readAndWrite(platform);
  if (platform.files_["VEL501.cfg"] != first) std::abort();
  return 0;
}
