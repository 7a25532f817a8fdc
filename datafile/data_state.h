#pragma once
// Data-file part of the program state.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct DataState {
  std::vector<std::uint8_t> bytes;  // the whole data file, read once at start-up
  bool open = false;
  std::int64_t readPos = 0;         // the file's read position
  std::int32_t sectionStart = 0;    // range of the section found last
  std::int32_t sectionEnd = 0;
  std::int32_t valueDataStart = 0;  // start of issue + value + "DAT"
  std::int32_t valueDataEnd = 0;
  std::string valueDataName;        // the value-data section looked up last

};

}  // namespace velmora
