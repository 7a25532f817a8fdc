// The data file's two-level directory and the section lookup over it: the
// input is a whole data file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/state.h"
#include "datafile/datafile.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  checkDirectory(bytes);
  // Only the data and catalogue fields are used: a fresh copy of those is
  // enough, and far quicker than a whole new state.
  static State& s = *new State;
  s.data = DataState{};
  s.cat = CatalogueState{};
  s.shell.errorFlag = 0;
  useDataBytes(s, bytes);
  for (const char* name : {"0a028", "VELMORA", "C3c", "C3cDAT", "C3c-35", "CCSERIER", "A4øDAT", "zz"}) {
    if (auto section = openSection(s, name)) {
      section->takeShort();
      section->takeLong();
      section->slice(section->start(), 64);
      section->seek(section->end() - 3);
      section->takeLong();
      section->seek(section->start());
      while (!section->atEnd()) section->takeUpTo(4096);
    }
  }
  s.cat.issueLetter = "C";
  s.cat.valueCode = "3c";
  findValueData(s);
  seekData(s, 0);
  readBytes(s, 64);
  readLong(s);
  seekData(s, static_cast<std::int64_t>(size) - 2);
  readLong(s);
  readShort(s);
  return 0;
}
