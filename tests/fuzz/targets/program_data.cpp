// The whole program on a damaged data file, driven by a fixed key script: the
// input is the data file (seeded with the small data file).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/harness.h"
#include "tests/fuzz/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string settings = velmora::fuzz::kSmallDataSettings;
  velmora::fuzz::runWholeProgram(std::vector<std::uint8_t>(data, data + size),
                                 std::vector<std::uint8_t>(settings.begin(), settings.end()),
                                 velmora::fuzz::kVisitScreens);
  return 0;
}
