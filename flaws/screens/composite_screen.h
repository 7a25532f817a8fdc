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

// ---------------------------------------------------------------------------
// Pieces the two-coloured issue's twin screen (frame settings and oval
// composite clichés) shares with this one: the drawing, the title panel's
// index line, the menu rows, the index keys, the entry field, the leaving keys
// and the key loop.

// The number of drawings of a group: the first byte of its group section (0
// when there is none).
int compositeGroupCount(State& s, const std::string& groupSection);
// Draws a drawing section over the drawing area in s.cat.pictureColour, placed
// for the issue; a missing section empties the area, and message 9 says why.
void drawCompositeDrawing(State& s, const std::string& name);
void clearCompositeDrawing(State& s);

void clearCompositeArea(State& s, int x1, int y1, int x2, int y2);
struct CompositeTextLook {
  int colour = 1;
  int spacing = 2;
  int blank = 4;
  bool large = false;  // font38 instead of font28
};
// Left-aligned text at base units (x, y).
void printCompositeText(State& s, std::string_view text, int x, int y, const CompositeTextLook& look);

// "Samlekliché" and " index af count" over five erased blocks at x, then the
// help footer.
void drawCompositeIndexLine(State& s, int x, int index, int count);
// "PLADE "/"TYPE " + label over the title panel; an empty label clears the place.
void drawCompositeLabel(State& s, const std::string& lead, const std::string& label);
// A menu row: key cap at x 421, label (UTF-8) at x 456.
void drawCompositeMenuLine(State& s, const char* cap, const char* label, int y);
// The arrow rows (the series row only with more than one series or setting)
// and the rows of the leaving keys; `typesLabel` is the F8 row's label.
void drawCompositeArrowRows(State& s, bool seriesRow);
void drawCompositeExitRows(State& s, const char* typesLabel);

// Home, End, Left and Right over first..count; a step past either end shows
// message 5 with both numbers.
void moveCompositeIndex(State& s, const std::string& key, int& index, int first, int count);
// The entry field at the menu row `baseline`; false when it was cancelled.
bool openCompositeField(State& s, const std::string& openingKey, int baseline, const std::string& current);
// F1/F2 information pages; F3, F5, F6, F7, F8 and Esc leave (sheetNote emptied).
void handleCommonCompositeKey(State& s, const std::string& key);
// A one-character key in upper case; other keys as they are.
std::string upperCasedKey(const std::string& key);

// The key loop of both screens: value, printing, period and position taken at
// entry and given back on leaving while the value is unchanged. `key` answers
// whether the screen entry must run again.
struct CompositeScreenParts {
  void (*firstEntry)(State&);
  void (*entry)(State&);
  void (*pass)(State&);
  bool (*key)(State&, const std::string&);
};
void runCompositeScreen(State& s, const CompositeScreenParts& parts);

}  // namespace velmora
