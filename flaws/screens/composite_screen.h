#pragma once
// Composite clichés ("Samlekliché") and cliché types ("KLICHÉTYPER"): one large
// drawing at a time over the left two thirds of the window, with a title panel,
// the series and drawing number, and a menu on the right.
//
// The drawings of one flaw series (or the cliché types of the 1864 2 and
// 4 skilling) form a group of sections named issue + kind letter + value +
// group + "-" + index character; every drawing section starts with one byte
// holding the number of drawings of its group, followed by 980 encoded lines
// in the run-length row format.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Screen entry for screen code 7 (every issue except the two-coloured one):
// remembers value, printing, period and position, starts in composite mode and
// runs the screen until a key leaves it.
void showCompositeScreen(State& s);

// One complete pass of drawing before the key wait: group and drawing lookup,
// title panel, menu, label and drawing. Leaves compositeCount and
// compositeIndex valid for the keys.
void drawCompositePass(State& s);

// ---------------------------------------------------------------------------
// Names and texts (code page 865)

// The index character of drawing n: "1"-"9", "A"-"Z" for 10-35, byte 129 + n above.
std::string compositeIndexCharacter(int n);
// Section of drawing n of a group: issue + "F" + value + series + "-" + c(n)
// (composite clichés, mode 0) or issue + "Q" + value + "1-" + c(n) (cliché
// types, mode 1). The group section is the one of drawing 1.
std::string compositeSectionName(std::string_view issue, std::string_view value, int mode, int series,
                                 int n);
// The label after "PLADE " (issue C) or "TYPE " of drawing n of series s; ""
// when the drawing has none.
std::string compositeLabel(std::string_view issue, std::string_view value, int series, int n);
// The number of series the title panel counts: the series size table's, but
// three for the arms type 10 øre.
int compositeSeriesCount(const State& s);
// Whether the value has cliché types besides its composite clichés.
bool hasClicheTypes(std::string_view issue, std::string_view value);

// Where the drawing stands: the row before its first line and the horizontal
// shift, in full-resolution units (per issue).
struct CompositePlacement {
  int firstRowUnits = 0;
  int shiftUnits = 0;
};
CompositePlacement compositePlacement(std::string_view issue);

// Lines of every composite drawing.
inline constexpr int kCompositeDrawingLines = 980;

}  // namespace velmora
