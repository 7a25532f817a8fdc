#pragma once
// The chart pieces both charts draw a flaw with: reading a flaw record for a
// chart, the flaw's drawing at chart scale and its description (edge markers,
// free labels, numbered lines), placed in the cell units of the printing
// chart's grid (export/chart_layout.h). All coordinates are page pixels.
#include <optional>
#include <string>
#include <string_view>

#include "datafile/datafile.h"

#include "flaws/flaw_record.h"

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

// A flaw section found and its fields read, for a chart that reads a record
// before it draws it: the section is looked up once.
struct ChartFlawSection {
  std::optional<SectionReader> section;
  ChartFlawRecord record;
};
// With `group`, a section of that group is found through it.
ChartFlawSection findChartFlawSection(State& s, std::string_view sectionName, const GroupIndex* group = nullptr);

// How a drawing is painted. Hatched: in the grey hatch pattern (whose gaps
// clear ink below them). Turned: by half a turn, for a frame that lies the
// other way: the lines run upwards from y 524 of the drawing and each run is
// mirrored about x 460.
struct ChartDrawingStyle {
  bool hatched = false;
  bool turned = false;
};

// The drawing of flaw section `sectionName` (encoded) for cell (row, column),
// origin x 458 column - 453 + xOffset, y 610 (row - 1) + yOffset: at most 382
// lines, 19 pixels for every 14 units across and 19 rows for every 14 lines.
ChartFlawRecord drawChartFlawPicture(State& s, std::string_view sectionName, int row, int column,
                                     int xOffset, int yOffset, const ChartDrawingStyle& style = {});
// The same for a section already found.
ChartFlawRecord drawChartFlawPicture(State& s, const ChartFlawSection& found, int row, int column, int xOffset,
                                     int yOffset, const ChartDrawingStyle& style = {});

// How a description is read and drawn. The two-coloured issue's form has its
// first item at the very start and no edge markers. Mirrored: the lines of a
// turned drawing go to the mirrored slots, their shift marks act the other
// way and their side words turn. Half-toned: every text in the checkerboard
// grey of the combined chart's oval part.
struct ChartDescriptionStyle {
  DescriptionForm form = DescriptionForm::FlawList;
  bool mirrored = false;
  bool halfTone = false;
};

// The description over the cell's drawing: edge markers, free labels and the
// nine numbered lines. A position status of a new cliché ("n", "F", "N", "U",
// "V", "W", "X") adds the line "ny kliché" first; pass "" for none.
void drawChartFlawDescription(State& s, std::string_view description, std::string_view status, int row,
                              int column, int yOffset, const ChartDescriptionStyle& style = {});

}  // namespace velmora
