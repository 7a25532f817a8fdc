#pragma once
// The demo data file the build makes, read once for a whole test program.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace velmora::testing {

// The bytes of the built demo data file; empty when it is missing, which the
// tests that use it report as a failure of their own.
inline const std::vector<std::uint8_t>& demoDataBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

}  // namespace velmora::testing
