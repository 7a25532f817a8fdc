/*
 * Thin adapters that take the two-coloured reader's and frame-setting loader's inputs out of the
 * program-state record, so screens pass only State. The printing reader also gets a callback that
 * redraws the search progress with the two-coloured list at every printing header.
 */
#include "search/screens/two_coloured_data.h"

#include "app/state/state.h"
#include "search/screens/result_list.h"
#include "search/screens/two_coloured_search.h"

namespace velmora {

TwoColouredData twoColouredData(State& s) {
  return {s.data.bytes, s.cat, s.search, s.frames, s.shell.frameDataStart, s.shell.currentScreen};
}

int readTwoColouredPrinting(State& s) {
  return readTwoColouredPrinting(twoColouredData(s), [&s] { showSearchProgress(s, refreshTwoColouredResultList); });
}

void loadFrameSetting(State& s, const std::string& wanted) {
  loadFrameSetting({s.data.bytes, s.shell.frameDataStart}, s.frames, wanted);
}

void startTwoColouredPrintingFor(State& s, int& first, int& last) {
  startTwoColouredPrintingFor(s.cat, s.search, first, last);
}

void rewindFrameSettings(State& s) { rewindFrameSettings(s.frames, s.shell.frameDataStart); }

}  // namespace velmora
