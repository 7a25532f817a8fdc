// The data file's two-level directory and the section lookup over it: the
// input is a whole data file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datafile/datafile.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  checkDirectory(bytes);
  // Names of every shape the program looks up: fonts, pictures, value data,
  // flaw records, series, a name with a code page 865 letter and one that
  // is nowhere.
  for (const char* name : {"0a028", "VELMORA", "C3c", "C3cDAT", "C3c-35", "CCSERIER", "A4\x9b" "DAT", "zz"}) {
    const auto place = lookUpSection(bytes, name);
    // The index of the name's group must answer as the scan does.
    const auto indexed = GroupIndex(bytes, name).find(name);
    if (indexed.has_value() != place.has_value() ||
        (place && (indexed->start != place->start || indexed->end != place->end))) {
      __builtin_trap();
    }
    if (auto section = openSection(bytes, name)) {
      section->takeShort();
      section->takeLong();
      section->slice(section->start(), 64);
      section->slice(section->end() - 2, 64);
      section->seek(section->end() - 3);
      section->takeLong();
      section->take(8);
      section->seek(section->start() - 10);
      section->skip(static_cast<std::int64_t>(size));
      section->seek(section->start());
      while (!section->atEnd()) section->takeUpTo(4096);
    }
  }
  return 0;
}
