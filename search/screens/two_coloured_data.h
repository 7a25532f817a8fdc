#pragma once
// The two-coloured reader and frame-setting loader as the screens call them:
// each takes its parts from the program-state record, and the reader shows
// the search's progress at every printing header.
#include <string>

#include "search/two_coloured_reader.h"

namespace velmora {

struct State;

// The reader's view of the program state.
TwoColouredData twoColouredData(State& s);

// readTwoColouredPrinting with the search progress shown at every printing.
int readTwoColouredPrinting(State& s);

void loadFrameSetting(State& s, const std::string& wanted);
void startTwoColouredPrintingFor(State& s, int& first, int& last);
void rewindFrameSettings(State& s);

}  // namespace velmora
