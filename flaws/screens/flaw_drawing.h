#pragma once
// The flaw screens' flaw picture on the window: the framed drawing of a flaw
// record and its description (edge markers, labels, numbered lines).
#include "flaws/flaw_record.h"

namespace velmora {

struct State;

// Draws up to kFlawDrawingLines lines in `colour`. Upright: a run (s, e) starts
// at originX + windowScale*s/4 and rows go down from `rowBefore` (the first
// drawn row is rowBefore + 1). Upside down: runs are mirrored about the centre
// of a 172-unit-wide picture starting at originX and rows go up from `rowBefore`.
// Which lines are drawn depends on the window scale (every second line at scale
// 2, three of four at scale 3, all at scale 4). Returns the number of rows drawn.
int drawFlawLines(State& s, FlawDrawingLines& lines, int originX, int rowBefore, bool upsideDown,
                  int colour);

// The general form of drawFlawLines, also used for the large composite-cliché
// drawings: `lineCount` lines, and with `clearRowTo` at 0 or more every drawn
// row is first cleared (colour 15) from pixel 0 up to and including that pixel,
// so that a new drawing replaces the old one row by row.
struct EncodedLinesPlacement {
  int lineCount = kFlawDrawingLines;
  int originX = 0;
  int rowBefore = 0;
  bool upsideDown = false;
  int colour = 1;
  int clearRowTo = -1;
};
int drawEncodedLines(State& s, FlawDrawingLines& lines, const EncodedLinesPlacement& placement);

// The framed flaw picture at x `pictureLeft` (230 on the flaw list; 104 and 357
// for the two pictures of the two-coloured issue). Reads the record named by
// s.flaws.flawSectionName and sets flawSectionPresent, flawOrientation,
// flawTypeNumber, occurrenceList, flawNotes and flawDescription.
void drawFlawPicture(State& s, int pictureLeft);

// The framed picture box alone, empty (the two-coloured screens show the
// picture they are not browsing this way).
void drawEmptyFlawPicture(State& s, int pictureLeft);

// The edge markers, labels and numbered lines of s.flaws.flawDescription over
// the picture at `pictureLeft`; `labelOriginY` is the top of the label area
// (61 on the flaw screens).
void drawFlawDescription(State& s, int pictureLeft, int labelOriginY);

}  // namespace velmora
