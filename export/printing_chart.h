#pragma once
// The printing chart: one sheet of the printing view as a printable page. A
// 10 x 10 grid of large cells, each with the position's type number, C-number,
// status marks, the drawing of its cliché flaw and the flaw's description,
// under a heading and above the sheet note, the printing-information lines and
// a dated footer.
//
// The flaw drawings and descriptions of the cells come from export/chart_flaw.h.
// All coordinates are page pixels (see export/chart_page.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/status_marks.h"

namespace velmora {

struct State;

// What the printing view asks for: the chart name (file name without
// extension), the sheet to chart (0 = the only sheet, 1-4 = A-D; the
// printing-table rows are position + 100 * (sheet - 1)) and the sheet's note
// ("Helark kendes", "Blokke kendes" or "(Helark kendes ikke)").
struct SheetChartRequest {
  std::string chartName;
  int sheetHalf = 0;
  std::string sheetNote;
};

// How the printing view goes on after the chart's key prompt.
enum class AfterSheetChart {
  BackToView,  // the prompt area is cleared: the view redraws its menu and waits for a key
  LeaveView,   // screenResult is set (6, 7, or 8 with watermarkEntry 5): the view leaves
};

// Draws the chart of the loaded printing (s.search.printingTable) into a page,
// writes it as a BMP file, shows "Tryk en tast for at fortsætte" and waits for
// a key: F6 continues with the cliché flaw list, F7 with the composite clichés,
// F8 with the types and watermarks; any other key returns to the view.
AfterSheetChart printSheetChart(State& s, const SheetChartRequest& request);

// ---------------------------------------------------------------------------
// Pieces of the layout (the two-coloured issue's charts use them too)

// The marks of cell (row, column) on the page: the dot shading, the thick
// frame, the star and the "o" marks towards the right and lower neighbours.
void drawChartCellMarks(State& s, int row, int column, const StatusMarks& marks);

// The texts around the grid: the heading on the left and the printing text on
// the right above it; below it the sheet note, the printing-information lines
// of the current printing and the dated footer. With onlyInformationLine set
// only that line (0-based) is printed, in the first line's place.
struct ChartPageTexts {
  std::string heading;
  std::string printingText;
  std::string sheetNote;
  std::optional<std::size_t> onlyInformationLine;
};
void drawChartPageTexts(State& s, const ChartPageTexts& texts);

// "Tryk en tast for at fortsætte", then the key: F6, F7 and F8 (with
// watermarkEntry 5) set screenResult and leave the view; any other key clears
// the window from base-unit row `clearTop` to the prompt for the view's menu.
AfterSheetChart chartKeyPrompt(State& s, int clearTop);

// The heading on the left: value name and issue title (the issue C adds
// " udgave").
std::string chartHeading(const State& s);

// The printing text of the heading's right side: "Tryk " + printing code with
// the plate or sheet suffix of `sheetHalf` (its own table: it differs from the
// printing view's).
std::string chartPrintingText(const State& s, int sheetHalf);

// The flaw section of a C-number as the chart looks it up (already encoded):
// "1.5" -> issue + value + "1-05", "12" -> issue + value + "-0C"; with a "/"
// only the part after it counts.
std::string chartFlawSectionName(const State& s, std::string_view cNumber);

}  // namespace velmora
