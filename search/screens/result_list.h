#pragma once
// The search screen's result list on the window: the 23 visible lines with
// their status line, and the search run with its progress shown.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Runs the search (searchPlating) and shows its progress over the Enter legend.
void runSearch(State& s);

// Draws the 23 visible list lines from listTop and the status line.
void drawResultList(State& s);

// Writes a progress text over the Enter legend of the search screen.
void drawSearchProgress(State& s, std::string_view text);
// The value and printing being searched, over the Enter legend, and the list
// so far as `drawList` draws it.
void showSearchProgress(State& s, void (*drawList)(State&));

// The Enter legend under the criteria, drawn again once a search has closed
// its list.
void drawSearchLegend(State& s);
int enterLegendRow(const State& s);

// What a found line of the list names: the printing as the value data write
// it, and stamp 1's position ("A12", "57") with the sheet pair it lies in. The
// position is empty when the line names none for sure (a position known only
// by its column, an extra position).
struct ListedHit {
  std::string printing;
  std::string position;
  int sheetPair = 0;  // 1 for sheets C and D
};
// Reads a found line of `valueCode`; nothing for a blank or the closing line.
std::optional<ListedHit> hitOfLine(std::string_view line, std::string_view valueCode);

// Text in the window's large grid font at a text cell, and a cleared run of cells.
void printAt(State& s, int column, int row, const std::string& text, int colour);
void clearCells(State& s, int column, int row, int columns);
// The count, the page keys and the Del key under the list.
void drawStatusLine(State& s);

}  // namespace velmora
