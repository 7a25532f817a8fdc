#pragma once
// The chart pieces both charts draw a flaw with: reading a flaw record for a
// chart, the flaw's drawing at chart scale and its description (edge markers,
// free labels, numbered lines), placed in the cell units of the printing
// chart's grid (export/chart_layout.h). All coordinates are page pixels.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// A drawing coordinate v at chart scale: round(19 v / 14), halves to even.
int chartDrawingScale(int v);

// What the chart read from a flaw record.
struct ChartFlawRecord {
  bool found = false;    // the section exists
  bool hasCard = false;  // drawing marker present and (a drawing or a description)
  std::string description;
  std::string typeNumber;
  std::string occurrenceList;
};

// The text fields of flaw section `sectionName` (encoded) as the charts read
// them (from the first 600 bytes), and whether the record makes a card.
ChartFlawRecord readChartFlawRecord(State& s, std::string_view sectionName);

// The drawing of flaw section `sectionName` (encoded) for cell (row, column),
// origin x 458 column - 453 + xOffset, y 610 (row - 1) + yOffset: at most 382
// lines, 19 pixels for every 14 units across and 19 rows for every 14 lines.
ChartFlawRecord drawChartFlawPicture(State& s, std::string_view sectionName, int row, int column,
                                     int xOffset, int yOffset);

// The description over the cell's drawing: edge markers, free labels and the
// nine numbered lines. A position status of a new cliché ("n", "F", "N", "U",
// "V", "W", "X") adds the line "ny kliché" first; pass "" for none.
void drawChartFlawDescription(State& s, std::string_view description, std::string_view status, int row,
                              int column, int yOffset);

}  // namespace velmora
