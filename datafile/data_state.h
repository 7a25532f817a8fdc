#pragma once
// Data-file part of the program state.
#include <cstdint>
#include <memory>
#include <span>

namespace velmora {

// Read-only bytes of a data file; readers never look past its end.
using ByteSpan = std::span<const std::uint8_t>;

struct DataState {
  ByteSpan bytes;                // the whole data file, opened once at start-up
  std::shared_ptr<const void> keeper;  // keeps the bytes alive: a copy or a read-only mapping
  bool open = false;
};

}  // namespace velmora
