#pragma once
// Charts on the program state: the page set-up with its window messages, the
// progress display, writing the page as "<chart name>.BMP" into the current
// folder, and the names of chart files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/bitmap/chart_bitmap.h"

namespace velmora {

struct State;

// The inside of cell (row, column), 1-10 each, of the printing chart's sheet
// grid: the pixels between its grid lines.

ChartArea sheetChartCellArea(int row, int column);

// Chart names are code page 865 bytes. The first "ø" becomes "o" (a second one
// stays), and any character that does not belong in a plain file name (path
// separators, dots, control bytes, characters that some file systems refuse)
// becomes "_", so a name made from damaged data can never leave the folder.
std::string chartNameForFile(std::string_view chartName);
// The name on disk: the safe chart name in UTF-8 plus ".BMP".
std::string chartFileName(std::string_view chartName);

// "%" + issue letter + value code + ("OF" for issue T, "C" otherwise) + series + "-" + page.
std::string flawChartName(std::string_view issueLetter, std::string_view valueCode, int series, int page);

// The first message line while a chart is made: "Filen    <name> . BMP
// dannes" while the page is drawn, "... er   dannet" once its file is written.
// (Printed with a space width of 1, the blanks shrink to single pixels.)
std::string chartFileLine(std::string_view chartName, bool written);
// The second message line: which folder the file of a one-page chart
// (`pageNumber` 1), or the `pageNumber` files of a longer one, go to, and that
// any picture viewer prints them. `folder` is UTF-8; the line is code page 865.
std::string chartPlaceLine(std::string_view folder, int pageNumber);

// Today's date for chart footers: "05. 03. 2024".
std::string chartDateText(State& s);

// --- Page operations on the program state -----------------------------------

// What charts are drawn on: the state's page, or the canvas set in its place.
ChartCanvas& chartCanvas(State& s);

// Printing charts: messages, a fresh page with the sheet grid, progress 0 then 1.
void openSheetChartPage(State& s, std::string_view chartName);
// Flaw charts, page `pageNumber` (from 1): messages for that page, a blank page, progress 0.
void openBlankChartPage(State& s, std::string_view chartName, int pageNumber);
// Adds 1 to the progress counter and shows it.
void progressStep(State& s);
// Writes the page as "<chart name>.BMP" (complete or not at all), stepping the
// progress every 76th row (86th while `combinedChart` is set). A file that
// cannot be written replaces the page messages with a failure message that
// stays until the next key, and the progress display stops. False on failure.
bool writeChartBmp(State& s);
// Frees the page and detaches it from the text printer.
void closeChartPage(State& s);

// The run painters on the open page of the program state.
void paintRun(State& s, int x1, int x2, int y);
void paintHatchedRun(State& s, int x1, int x2, int y);
void paintColumn(State& s, int x, int y1, int y2);
void paintBlock(State& s, int x1, int x2, int y1, int y2);
void paintRows(State& s, int y1, int y2, const std::vector<std::uint8_t>& rowBits);
void paintPattern(State& s, int x, int y, const std::vector<std::uint8_t>& bytes);

}  // namespace velmora
