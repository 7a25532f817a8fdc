#pragma once
// The plating search of the two-coloured issue: besides the oval's type and
// flaw numbers it tests the frame of each stamp (kind, frame type) from the
// frame setting of the printing, and lists both in a 55-column line.
#include <functional>
#include <string>

namespace velmora {

struct State;

// Runs the search for valueCode, printingCode..printingToCode with searchMode
// and the position, frame-kind, frame-type, oval-type and oval-flaw criteria;
// fills the result list as runSearch does.
void runTwoColouredSearch(State& s);
// The same search without drawing: `onPrinting` is called at every printing
// header the search reads.
void searchTwoColoured(State& s, const std::function<void()>& onPrinting = {});

// Draws the 23 visible list lines piece by piece (frame kinds coloured, the
// columns of stamps the search did not use hidden) and the status line.
void drawTwoColouredResultList(State& s);

// Some printings exist only as a joint printing with the next or the previous
// one: a range that starts or ends at one of them is widened to cover both.
void widenToJointPrinting(State& s);

// The frame kind the search tests and shows: blank or empty is "R", the
// upside-down mark is "O".
std::string searchedFrameKind(const std::string& stored);

}  // namespace velmora
