#pragma once
// The plating search: tests every position (or horizontal pair or strip of
// three) of every printing in the chosen range against the criteria and fills
// the result list; and the drawing of that list with its status line.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Runs the search for valueCode, printingCode..printingToCode with searchMode,
// includeUnknown and the position, type and flaw criteria. Fills resultLines,
// foundCount, listLineCount (closing line included) and resets listTop; draws
// its progress while it runs.
void runSearch(State& s);

// Draws the 23 visible list lines from listTop and the status line.
void drawResultList(State& s);

// Empties the list: lines 1-26000 become 55 blanks with normal tone. The
// counts are left to the caller (-1 after a screen entry, 0 before a search).
void blankResultList(State& s);

// Writes a progress text over the Enter legend of the search screen.
void drawSearchProgress(State& s, std::string_view text);

// A flaw number as the list shows it in four columns: up to 4 characters
// unchanged; else its last 4 when these begin with ".", otherwise its last 3.
std::string shortenedFlaw(std::string_view flaw);

}  // namespace velmora
