#pragma once
// The search screen's result list on the window: the 23 visible lines with
// their status line, and the search run with its progress shown.
#include <string_view>

namespace velmora {

struct State;

// Runs the search (searchPlating) and shows its progress over the Enter legend.
void runSearch(State& s);

// Draws the 23 visible list lines from listTop and the status line.
void drawResultList(State& s);

// Writes a progress text over the Enter legend of the search screen.
void drawSearchProgress(State& s, std::string_view text);

}  // namespace velmora
