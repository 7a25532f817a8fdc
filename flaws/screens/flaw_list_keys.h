#pragma once
// The keys of the cliché flaw list: moves over the sheet positions and the
// printings (position mode) or over the flaw numbers and series (C-number
// mode), the entry of a new value, printing, position or C-number, and the
// keys that toggle the foot of the screen, print the series or leave.
#include <string>

namespace velmora {

struct State;

// Waits for one key, upper-cases it and acts on it. Clears the message row
// first and the entry-field area as soon as a field closes, and forgets the
// drawn C-number.
// Returns true when the screen is to be left for the front page (Esc); the
// other exits set screenResult.
bool handleFlawListKey(State& s);

// The action of `key` in position mode or in C-number mode, as the list's key
// table has it (the two-coloured issue's flaw screen falls back on it for the
// keys it handles alike). Keys outside the table do nothing. Returns true for Esc.
bool runFlawListKeyAction(State& s, const std::string& key, bool positionMode);

// Opens the entry field next to the menu label at `baseline` with `current` as
// its text; false when cancelled. The field's area is cleared when it closes.
bool openFlawListField(State& s, const std::string& openingKey, int baseline, const std::string& current);

// Position mode arrow key (keys::kLeft/kRight/kUp/kDown): moves within the
// half and across the sheet halves, then reads the new position's entry.
// Returns false (after a beep, nothing changed) at the edge of the sheet.
bool moveFlawListPosition(State& s, const std::string& key);

// After printingCode was set: normalise it, copy it to printingToCode, load the
// position table, keep the position on the sheet, follow followedFlawNumber to
// its position in the new printing, read the entry and force the C-number and
// printing box to be redrawn.
void applyPrintingChange(State& s);

// The position text of position-table row `row` (1..400) on a sheet of
// `paneCount` panes: "A12", "B100", "C1" on sheets with halves, "57" otherwise.
std::string positionTextOfRow(int row, int paneCount);

// The first row whose C-number (entry characters 7-12), in either state of a
// position with two, equals `flawNumber` blank padded to 6: rows 1..200, or
// 1..400 on four-pane sheets; 0 when no position carries it.
int rowCarryingFlaw(const State& s, const std::string& flawNumber);

// F12: prints the current cliché series as a flaw chart. This is the one place
// the flaw list starts the chart from.
void printCurrentFlawSeries(State& s);

}  // namespace velmora
