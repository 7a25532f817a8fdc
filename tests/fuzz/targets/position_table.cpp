// The position-table loader, the flaw series and the printing information:
// the input is one byte choosing the printing and the issue, then the value
// data, then after "----" the series section and after another "----" the
// series catalogue. For the two-coloured issue the second part is the frame
// settings, whose frames the loader puts beside the ovals.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "flaws/position_table.h"
#include "flaws/screens/printing_information.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kPrintings[] = {"1", "2", "3", "4a", "4b", "2-3", "7", "0"};
  const auto parts = fuzz::splitInput(fuzz::textOf(data + 1, size - 1), "----", 3);
  const bool twoColoured = (data[0] & 64) != 0;
  auto sections = fuzz::windowFonts();
  if (twoColoured) {
    sections.push_back({"T4CDAT", parts[0]});
    sections.push_back({"TRAMDAT", parts[1]});
    sections.push_back({"TCSERIER", parts[2]});
  } else {
    sections.push_back({"C3CDAT", parts[0]});
    sections.push_back({"C3C0", parts[1]});
    sections.push_back({"CCSERIER", parts[2]});
  }

  fuzz::MemoryPlatform platform;
  State& s = fuzz::prepared(2, sections);
  s.kit.platform = &platform;
  s.cat.issueLetter = twoColoured ? "T" : "C";
  s.cat.valueCode = twoColoured ? "4c" : "3c";
  s.cat.printingCode = kPrintings[data[0] & 7];
  loadPositionTable(platingData(s), s.flaws);
  for (int position = 0; position <= 401; ++position) {
    s.cat.positionNumber = position;
    readPositionEntry(s.cat, s.flaws);
  }
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  findSeries(s.data.bytes, s.cat, s.flaws, (data[0] & 8) != 0);
  printingInformationLines(s.data.bytes, s.cat, (data[0] & 16) != 0);
  s.shell.currentScreen = (data[0] & 32) ? 5 : 6;
  showPrintingInformation(s);
  return 0;
}
