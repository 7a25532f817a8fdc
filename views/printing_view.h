#pragma once
// The printing view: every sheet of the current printing as a 10 x 10 grid
// with the type number, the C-number and the status marks of each position.
// Issue T has its own twin of this screen.
//
// The printing chart (F9/F10) draws the same sheet on paper and reuses the
// pieces below: the value name, the sheet notes, the cell texts and marks and
// the menu it redraws when it hands back to the view. F9/F10 set chartName and
// sheetHalf and hand over in one place, printSheetChart in printing_view.cpp.
// Texts are code page 865.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/status_marks.h"
#include "views/sheet_grid.h"

namespace velmora {

struct State;

// Screen entry (screen code 5, every issue but T). Ends with screenResult set.
void showPrintingView(State& s);

// Reads the current printing into s.search.printingTable exactly as the view
// shows it (earlier blocks that the printing is stored against included).
// Sets paneCount as the data's layout record says. A printing the data lack
// leaves the table empty.
void loadViewedPrinting(State& s);

// One complete redraw of the sheet area and the menu for the current value,
// printing and sheet pair (the bottom panel is left as it is).
void redrawPrintingView(State& s);

// The menu at the foot of the sheets; depends on paneCount and sheetPair.
void drawPrintingViewMenu(State& s);

// Sheets shown side by side: 1 (one centred sheet), 2 or 4 (two at a time).
// A layout of 3 counts as 2, anything below 2 as 1.
int sheetLayout(int paneCount);

// "4 skilling", "100 øre", "3 cents", "1 cent"; empty for any other code.
std::string printingViewValueName(std::string_view valueCode);

// The note under a sheet (sheet 1-4 of the current printing, 0 for the only
// sheet of a one-sheet printing, as the chart names it; from section
// issue + value + "DAU"): "Helark kendes", "Blokke kendes" or
// "(Helark kendes ikke)", the last also when the data say nothing.
std::string sheetNoteText(State& s, int sheet);

// The text of the note record of sheet 1-4 (0 as 1) of the current printing
// in section issue + value + "DAU": the record's characters from the second
// on, a leading "?" (uncertain) removed; nothing when the data hold none.
std::optional<std::string> sheetNoteSource(State& s, int sheet);

// The printing text above sheet 1-4 on the screen ("Tryk 4  A-ark", ...).
std::string screenPrintingText(const State& s, int sheet);

// What the screen draws for one status mark.
using CellMarks = StatusMarks;
CellMarks screenCellMarks(std::string_view status);

// The C-number line of a cell: a number longer than 5 characters that holds a
// "." is shown from the "." on; then the plate notation where it applies.
std::string cellFlawText(const State& s, std::string_view flaw);

}  // namespace velmora
