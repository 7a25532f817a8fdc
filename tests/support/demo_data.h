#pragma once
// The demo data file the build makes, read once for a whole test program.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace velmora::testing {

// The bytes of the built demo data file; empty when it is missing, which the
// tests that use it report as a failure of their own.
inline const std::vector<std::uint8_t>& demoDataBytes() {
  // Read in one go: byte by byte takes long under the sanitizers.
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return out;
  }();
  return bytes;
}

}  // namespace velmora::testing
