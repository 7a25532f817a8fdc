#pragma once
// The printable charts of the two-coloured printing view: the oval chart
// (the oval data of the sheet shown), the setting chart (the frame data of
// the sheet's setting) and the combined chart, which puts both on one page:
// the oval part in grey (hatched drawings, half-toned descriptions) and the
// frame part in black, the frame texts at the foot of each cell.
//
// They share the page, the sheet grid, the cell marks, the flaw drawings and
// descriptions and the BMP writer with the printing chart
// (export/printing_chart.h, export/chart_flaw.h). Texts are code page 865.
#include <string>
#include <string_view>
#include <vector>

#include "export/printing_chart.h"

namespace velmora {

struct State;

enum class TwoColouredChart { Oval, Setting, Combined };

// The chart's name (file name without ".BMP") for the sheet shown:
// "#T" + value + printing + sheet letter, "#Set" + setting code, or
// "#Vel" + value + printing + sheet letter.
std::string twoColouredChartName(const State& s, TwoColouredChart chart);

// Draws the chart of the sheet shown (s.cat.sheetHalf) from the loaded
// printing and frame tables, writes it as a BMP file, shows the key prompt and
// waits: F6 goes on to the oval and frame flaws, F7 to the frame settings, F8
// to the types and watermarks; any other key clears the prompt for the
// view's menu.
AfterSheetChart printTwoColouredChart(State& s, TwoColouredChart chart);

// ---------------------------------------------------------------------------
// Pieces

// Whether a flaw whose description (two-coloured form, its leading "$"
// already dropped) carries a printing filter is drawn for the printing at
// `currentIndex` (1-based) of the setting's printing list. "+P": only from
// printing P on; "-P": not after printing P. A description starting "+z" has
// no "+" filter. A named printing matches a list entry as stored or under its
// joint printing's name.
bool printingFilterPasses(std::string_view description, const std::vector<std::string>& printings,
                          int currentIndex);

// The setting's printing order as the setting chart prints it, one text per
// line: the title "Tryk-rækkefølge for setting " + name + ":", then for period
// "1" or "2" that period's marker on a line of its own, then the printings
// (separated by ", ") broken into lines once a line passes 100 characters.
// `record` is the setting's comma-separated record; only items followed by
// a comma count.
std::vector<std::string> printingOrderLines(std::string_view record, std::string_view period);

}  // namespace velmora
