#pragma once
// Data-file part of the program state.
#include <cstdint>
#include <vector>

namespace velmora {

struct DataState {
  std::vector<std::uint8_t> bytes;  // the whole data file, read once at start-up
  bool open = false;
};

}  // namespace velmora
