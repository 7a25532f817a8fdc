#pragma once
// The search screen of the two-coloured issue: the search screen of the other
// issues with the frame criteria (frame kind, frame type) of each stamp.
namespace velmora {

struct State;

// The main loop's way into the two-coloured issue's search: locates the frame
// settings, then runs the screen as enterSearch does. Leaving with an unknown
// value falls back on the 2 skilling, printing 1.
void enterTwoColouredSearch(State& s);

}  // namespace velmora
