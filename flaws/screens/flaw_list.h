#pragma once
// The cliché flaw list ("Klichéfejl"): the catalogued cliché flaw of one sheet
// position of one printing, with its C-number, drawing, description, type
// number and the printings and positions where the same flaw occurs.
//
// Two modes (s.flaws.flawListMode): 0 position mode, where the arrow keys walk
// over the sheet and the screen shows the flaw on each position; 1 C-number
// mode, where they walk over the flaw numbers of the value's series.
//
// The screen redraws only what changed since the last pass; what it drew last
// is kept in s.flaws (drawnValue, drawnFlawNumber, drawnPrinting,
// drawnPosition, menuDrawnMode). The key handling is in flaw_list_keys.h.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct State;
struct OccurrenceRecord;

// Screen entry for screen code 6 (every issue except the two-coloured one).
// Runs the screen loop until a key sets screenResult or Esc leaves.
void showFlawList(State& s);

// ---------------------------------------------------------------------------
// Drawing pieces, also used by the key handling.

// One pass of drawing before the key wait: series lookup, value title,
// C-number line, flaw picture and description, left column (series head and
// occurrence list), type number and printing box.
void drawFlawListPass(State& s);
// The C-number line, the flaw picture and its description of flawNumber.
void drawFlawListFlaw(State& s);
// The menu that does not depend on the mode (drawn at entry and after a new
// printing typed with T).
void drawFlawListStaticMenu(State& s);
// The mode's menu lines, when the mode differs from the one they were drawn for.
void drawFlawListMenuLines(State& s);
// The foot of the screen: the help footer, or the printing information lines
// when printingInfoShown is 1.
void drawFlawListFoot(State& s);
// Forgets all redraw memory, so that the next pass draws everything.
void forgetFlawListDrawing(State& s);
// Entering the flaw list or the oval and frame flaws: the window cleared, the
// value and printing made valid, the list in its first mode and nothing of it
// drawn yet.
void enterFlawScreen(State& s);
// Clears a box given in base units (filled with colour 15).
void clearFlawListArea(State& s, int x1, int y1, int x2, int y2);

// ---------------------------------------------------------------------------
// Texts of the screen (code page 865 in and out).

// The C-number as the screen shows it. The plate values are written as
// cNumberPlateNotation writes them (212 -> II·12, 2.112 -> III·12, the inverse
// of what the C-number entry makes of III-12), whatever the sheet layout.
// Other values: unchanged.
std::string flawListCNumberText(std::string_view issue, std::string_view value,
                                std::string_view flawNumber);

// Both C-numbers of a position with two states ("/17", "5/17"), each
// written as flawListCNumberText writes it.
std::string flawStatesText(std::string_view issue, std::string_view value, std::string_view flawStates);

// The plate numeral ("II·") standing for sheet half `half` of the current
// issue, value and printing, or "" when the half keeps its letter.
// `positionBox`: the numerals that apply to the position box only are used too.
std::string plateNumeral(std::string_view issue, std::string_view value, std::string_view printing,
                         char half, bool positionBox);

// The two lines of the printing box: "Tryk 4" (or "Nytryk 1886" for the
// reprints) and the position ("pos. II·12", "pos. 57", "A12").
std::string printingBoxText(std::string_view issue, std::string_view value,
                            std::string_view printing);
std::string positionBoxText(std::string_view issue, std::string_view value,
                            std::string_view printing, std::string_view positionText);

// The series head of the left column: "Kun én serie:" or "Serie 2:", then the
// printing range lines ("4s1-4s5"; the 1864 4 skilling has fixed lines).
struct SeriesHead {
  std::string title;
  std::vector<std::string> ranges;
};
SeriesHead seriesHeadLines(std::string_view issue, std::string_view value, int seriesNumber,
                           int firstPrinting, int lastPrinting);

// One line of the occurrence list: value and printing, half column and
// position column, and whether it is the printing on screen.
struct OccurrenceLine {
  std::string printing;
  std::string half;
  std::string position;
  bool current = false;
};
OccurrenceLine occurrenceLine(std::string_view issue, std::string_view value,
                              std::string_view printing, const OccurrenceRecord& record);

}  // namespace velmora
