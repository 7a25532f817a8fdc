// A settings file followed by a short key script through the whole program
// (front page, search, printing view, flaw list): the input is the settings file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/harness.h"
#include "tests/fuzz/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::runWholeProgram(velmora::fuzz::smallDataFile(), std::vector<std::uint8_t>(data, data + size),
                                 velmora::fuzz::kVisitScreens);
  return 0;
}
