#pragma once
// The two-coloured issue's search as the search screen runs it: the engine
// with its progress shown, and the result list's display.
#include <string>

#include "search/two_coloured_engine.h"

namespace velmora {

struct State;

// Runs the search over the current value and range with the progress shown,
// as runSearch does.
void runTwoColouredSearch(State& s);

// Draws the 23 visible list lines piece by piece (frame kinds coloured, the
// columns of stamps the search did not use hidden) and the status line.
void drawTwoColouredResultList(State& s);
// The same, drawing only the cells that differ from what the window shows.
void refreshTwoColouredResultList(State& s);

// Some printings exist only as a joint printing with the next or the previous
// one: a range that starts or ends at one of them is widened to cover both.
void widenToJointPrinting(State& s);

}  // namespace velmora
