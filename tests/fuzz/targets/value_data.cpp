// The value-data reader and the search over it (single stamps, pairs and
// strips): the input is one criteria byte, then a value-data section.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "search/screens/result_list.h"
#include "search/search_engine.h"
#include "search/value_data.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

// The first byte chooses options bit by bit and the rest becomes section C3CDAT; for example 0x84
// sets the first type criterion to "1" and reads up to printing "2-3".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int choice = data[0];
  const std::string section = fuzz::textOf(data + 1, size - 1);
  auto sections = fuzz::windowFonts();
  sections.push_back({"C3CDAT", section});

  fuzz::MemoryPlatform platform;
  State& s = fuzz::prepared(2, sections);
  s.kit.platform = &platform;
  blankResultList(s.search);
  s.cat.issueLetter = "C";
  s.cat.valueCode = "3c";

  const PlatingData plating = platingData(s);
  ensureValueData(plating);
  rewindValueData(plating);
  while (!s.search.dataEnded) readPrinting(plating);
  readUpToPrinting(plating, (choice & 0x80) ? "2-3" : "4b");

  // Every criterion slot starts as cp865 "·", so each bit from 0x04 to 0x20 below changes only one
  // slot.
  const std::string any = cp865("·");
  for (auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria}) {
    criteria->fill(any);
  }
  if (choice & 0x04) s.search.typeCriteria[0] = "1";
  if (choice & 0x08) s.search.posCriteria[1] = "A2";
  if (choice & 0x10) s.search.flawCriteria[0] = "1";
  if (choice & 0x20) s.search.flawCriteria[2] = "*";
  // Bit 6 sets includeUnknown, and bit 7 has already chosen the printing above.
  s.search.includeUnknown = (choice >> 6) & 1;
  s.cat.printingCode = "1";
  s.cat.printingToCode = "10000";
  // All three search modes run over the same criteria and printing range, each followed by drawing
  // its result list.
  for (const int mode : {1, 2, 3}) {
    s.search.searchMode = mode;
    runSearch(s);
    drawResultList(s);
  }
  return 0;
}
