// The frame-setting loader of the two-coloured issue with the changes each
// setting makes to the one before, the oval-data reader that loads a setting
// for each printing, and the two-coloured search over both: the input is one
// byte choosing the settings asked for and the search, then the frame-setting
// section and after "----" the value data of issue T's 4 øre.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_search.h"
#include "search/search_engine.h"
#include "search/value_data.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int choice = data[0];
  const auto parts = fuzz::splitInput(fuzz::textOf(data + 1, size - 1), "----", 2);
  auto sections = fuzz::windowFonts();
  sections.push_back({"TRAMDAT", parts[0]});
  sections.push_back({"T4ODAT", parts[1]});

  fuzz::MemoryPlatform platform;
  State& s = fuzz::prepared(2, sections);
  s.kit.platform = &platform;
  blankResultList(s.search);
  s.cat.issueLetter = "T";
  s.cat.valueCode = cp865("4ø");
  const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
  if (!frames) return 0;
  s.shell.frameDataStart = frames->start;
  s.frames.frameDataEnd = frames->end;
  rewindFrameSettings(s);

  // Settings asked for forwards, backwards and again, as the screens do.
  static const char* const kOrders[][4] = {
      {"1", "2", "5", "51"}, {"51", "3", "3", "1"}, {"12", "4", "30", "0"}, {"2", "1", "99", "7"}};
  for (const char* wanted : kOrders[choice & 3]) loadFrameSetting(s, wanted);
  rewindFrameSettings(s);

  ensureValueData(platingData(s));
  rewindValueData(platingData(s));
  while (!s.search.dataEnded) readTwoColouredPrinting(s);

  const std::string any = cp865("·");
  for (auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria,
                         &s.search.frameKindCriteria, &s.search.frameMarkCriteria}) {
    criteria->fill(any);
  }
  if (choice & 4) s.search.frameKindCriteria[0] = "U";
  s.search.searchMode = (choice & 8) ? 2 : 1;
  // A few printings: the whole range of a full value takes the search
  // seconds here, and each printing goes through the same loader.
  s.cat.printingCode = "1";
  s.cat.printingToCode = (choice & 16) ? "3" : "2-3";
  rewindFrameSettings(s);
  runTwoColouredSearch(s);
  drawTwoColouredResultList(s);
  return 0;
}
