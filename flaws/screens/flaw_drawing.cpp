#include "flaws/screens/flaw_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Edge markers: wedges ten lines thick in the margin between the frame and the
// drawing. Coordinates are full-resolution units (4 units = windowScale pixels)
// of the picture at x 230 with its labels at y 61.

enum class Edge { TopOrBottom, LeftOrRight };

struct WedgeShape {
  const char* code;
  Edge edge;
  int base;           // the cross coordinate of line 1 is base + 1
  int slantSign;      // +1: the slanted end lies further along +y / +x
  int limit;          // the slanted end is clamped at this cross coordinate
  bool slantAtStart;  // the slanted end is the line's first point
};

// First letter: O top, N bottom, V left, H right edge. Second letter: the side
// the wedge narrows towards.
constexpr WedgeShape kWedges[] = {
    {"OV", Edge::TopOrBottom, 134, +1, 144, true},
    {"OH", Edge::TopOrBottom, 134, +1, 144, false},
    {"NV", Edge::TopOrBottom, 524, -1, 525, true},
    {"NH", Edge::TopOrBottom, 524, -1, 525, false},
    {"VO", Edge::LeftOrRight, 450, +1, 460, true},
    {"VN", Edge::LeftOrRight, 450, +1, 460, false},
    {"HO", Edge::LeftOrRight, 815, -1, 816, true},
    {"HN", Edge::LeftOrRight, 815, -1, 816, false},
};
constexpr int kWedgeLines = 10;
constexpr int kWedgeColour = 11;
constexpr int kWedgeStepUnits = 20;  // per k along the edge
// Along a top or bottom edge the wedge spans x 585..705, along a side y 270..390.
constexpr int kWedgeAlongTopStart = 585;
constexpr int kWedgeAlongSideStart = 270;
constexpr int kWedgeLength = 120;

// ---------------------------------------------------------------------------
// Picture geometry (base units unless named pixels)

constexpr int kFrameTop = 60;
constexpr int kFrameBottom = 272;
constexpr int kFrameLeftOffset = -10;   // from pictureLeft
constexpr int kFrameRightOffset = 188;
constexpr int kDrawingTop = 70;         // the row before the first drawn line
constexpr int kUpsideDownHeight = 192;  // the upside-down drawing grows up from 70 + 192
constexpr int kUpsideDownWidth = 172;
constexpr int kUprightLeftOffset = 5;
constexpr int kUpsideDownLeftOffset = 1;
constexpr int kFlawListPicture = 230;
constexpr int kOvalPicture = 104;
constexpr int kFramePicture = 357;
constexpr int kPlainBackground = 15;
constexpr int kUncertainBackground = 17;
constexpr int kFrameColour = 1;
constexpr int kHiddenColour = 15;

struct MissingMessage {
  int pictureLeft;   // 0: any
  int mode;          // -1: any
  const char* text;  // UTF-8
};
// Two-coloured issue: the message that stands in the box of a missing record.
constexpr MissingMessage kTwoColouredMessages[] = {
    {kOvalPicture, 1, "( OF-nummer ikke anvendt )"},
    {kFramePicture, -1, "( Ingen fejl registreret )"},
};
constexpr const char* kCNumberUnused = "( C-nummer ikke anvendt )";
constexpr int kMessageColour = 8;
constexpr int kMessageY = 140;
constexpr int kMessageXOffset = 89;

// Description texts.
constexpr int kDescriptionColour = 1;
constexpr int kLineCentreOffset = 90;
constexpr int kWideShift = 20;
constexpr int kNarrowShift = 5;
constexpr double kLabelXPerPercent = 1.79;
constexpr double kLabelYPerPercent = 2.05;

int truncPixels(int scale, int base) { return scale * base / 2; }
int roundPixels(double v) { return static_cast<int>(roundHalfEven(v)); }

// Four sides, each one pixel longer at its far end, so that all four corners
// of (x1, y1)-(x2, y2) are inked.
void drawRectangle(State& s, int x1, int y1, int x2, int y2, int colour) {
  drawLine(s.kit, x1, y1, x2 + 1, y1, colour);
  drawLine(s.kit, x2, y1, x2, y2 + 1, colour);
  drawLine(s.kit, x2, y2, x1 - 1, y2, colour);
  drawLine(s.kit, x1, y2, x1, y1 - 1, colour);
}

void printAt(State& s, std::string_view text, int x, int y, int direction, int spacing,
             int blank, int colour) {
  printTextAt(s.kit, text, x, y, {s.kit.font28, colour, spacing, blank, direction});
}

bool isTwoColoured(const State& s) { return s.cat.issueLetter == "T"; }

void drawEdgeMarkers(State& s, const std::vector<EdgeMarker>& markers, int dxUnits, int dyUnits) {
  const int scale = s.kit.windowScale;
  const int slant = scale * 7 / 4;
  const auto px = [&](double units) { return roundPixels(scale * units / 4.0); };
  for (const auto& marker : markers) {
    const WedgeShape* shape = nullptr;
    for (const auto& w : kWedges) {
      if (marker.code == w.code) shape = &w;
    }
    if (!shape) continue;
    const bool horizontal = shape->edge == Edge::TopOrBottom;
    const int crossShift = horizontal ? dyUnits : dxUnits;
    // k moves a top or bottom wedge to the right, a side wedge up.
    const int alongStart = horizontal ? kWedgeAlongTopStart + kWedgeStepUnits * marker.step + dxUnits
                                      : kWedgeAlongSideStart - kWedgeStepUnits * marker.step + dyUnits;
    const int along1 = px(alongStart);
    const int along2 = px(alongStart + kWedgeLength);
    const double limitExact = scale * (shape->limit + crossShift) / 4.0;
    for (int i = 1; i <= kWedgeLines; ++i) {
      const int plain = px(shape->base + crossShift + i);
      int slanted = plain + shape->slantSign * slant;
      if (shape->slantSign > 0 && slanted > limitExact) slanted = px(shape->limit + crossShift);
      if (shape->slantSign < 0 && slanted < limitExact) slanted = px(shape->limit + crossShift);
      const int crossFrom = shape->slantAtStart ? slanted : plain;
      const int crossTo = shape->slantAtStart ? plain : slanted;
      if (horizontal) {
        drawLine(s.kit, along1, crossFrom, along2, crossTo, kWedgeColour);
      } else {
        drawLine(s.kit, crossFrom, along1, crossTo, along2, kWedgeColour);
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Window drawing

int drawEncodedLines(State& s, FlawDrawingLines& lines, const EncodedLinesPlacement& placement) {
  const int scale = s.kit.windowScale;
  const int originX = placement.originX;
  const bool upsideDown = placement.upsideDown;
  int row = placement.rowBefore;
  int phase = 1;
  int drawn = 0;
  for (int line = 0; line < placement.lineCount; ++line) {
    // Row selection: scale 2 draws every second line, scale 3 skips every
    // fourth, scale 4 draws them all. Skipped lines are still consumed.
    phase = phase >= 4 ? 1 : phase + 1;
    if (scale == 2 && phase == 2) phase = 4;
    if (scale == 4) phase = 1;
    const auto runs = lines.next();
    if (!runs) break;
    if (phase == 4) continue;
    row += upsideDown ? -1 : 1;
    ++drawn;
    if (placement.clearRowTo >= 0) drawLine(s.kit, 0, row, placement.clearRowTo + 1, row, kPlainBackground);
    for (const auto& run : *runs) {
      const int width = run.end - run.start;
      int x1, x2;
      if (!upsideDown) {
        x1 = originX + scale * run.start / 4;
        // Short runs are widened so that they stay visible at every scale.
        x2 = width >= 3 ? originX + scale * run.end / 4 + 1 : x1 + scale * width / 3 + 1;
      } else {
        const double right = scale * kUpsideDownWidth / 2.0;
        x1 = originX + static_cast<int>(right - scale * run.start / 4.0);
        x2 = width >= 3 ? originX + static_cast<int>(right - scale * run.end / 4.0) - 1
                        : x1 - scale * width / 3 - 1;
      }
      drawLine(s.kit, x1, row, x2, row, placement.colour);
    }
  }
  return drawn;
}

int drawFlawLines(State& s, FlawDrawingLines& lines, int originX, int rowBefore, bool upsideDown,
                  int colour) {
  EncodedLinesPlacement placement;
  placement.originX = originX;
  placement.rowBefore = rowBefore;
  placement.upsideDown = upsideDown;
  placement.colour = colour;
  return drawEncodedLines(s, lines, placement);
}

namespace {

// The picture's frame: an inner rectangle and one a pixel further out (on the
// two-coloured screens the outer one marks the active picture), and the
// inside filled with `background`. The fill reaches the frame on every side:
// a strip left out at any scale would keep the ink of the picture drawn before.
void drawPictureBox(State& s, int pictureLeft, bool active, int background) {
  const int L = pictureLeft;
  const int scale = s.kit.windowScale;
  const int x1 = truncPixels(scale, L + kFrameLeftOffset), y1 = truncPixels(scale, kFrameTop);
  const int x2 = truncPixels(scale, L + kFrameRightOffset), y2 = truncPixels(scale, kFrameBottom);
  drawRectangle(s, x1, y1, x2, y2, kFrameColour);
  // The outer frame lies one pixel out on the left and top but two on the
  // right and bottom, leaving a hairline of paper there.
  drawRectangle(s, x1 - 1, y1 - 1, x2 + 2, y2 + 2, active ? kFrameColour : kHiddenColour);
  fillBox(s.kit, x1 + 1, y1 + 1, x2, y2, background);
}

}  // namespace

void drawEmptyFlawPicture(State& s, int pictureLeft) {
  const bool active = !isTwoColoured(s) || (pictureLeft == kFramePicture) == (s.flaws.flawListMode == 2);
  drawPictureBox(s, pictureLeft, active, kPlainBackground);
}

void drawFlawPicture(State& s, int pictureLeft) {
  FlawState& f = s.flaws;
  const int L = pictureLeft;
  const int scale = s.kit.windowScale;
  const bool twoColoured = isTwoColoured(s);
  const bool cNumberMode = !twoColoured && f.flawListMode == 1;
  f.flawUpsideDown = 0;

  bool active = true;
  if (twoColoured) active = (L == kFramePicture) == (f.flawListMode == 2);
  // A tinted background marks an uncertain attribution.
  const bool uncertain = (L == kFlawListPicture && !f.positionStatus.empty() && f.positionStatus[0] == '?') ||
                         (L == kFramePicture && !f.frameStatus.empty() && f.frameStatus[0] == '?');
  drawPictureBox(s, L, active, uncertain ? kUncertainBackground : kPlainBackground);

  f.flawTypeNumber.clear();
  f.flawNotes.clear();
  f.flawDescription.clear();
  f.occurrenceList.clear();
  std::string name = f.flawSectionName;
  if (twoColoured) name = s.cat.issueLetter + name;
  if (L == kFlawListPicture || L == kOvalPicture) name = encodeFlawSectionName(name);

  if ((L == kFlawListPicture || L == kOvalPicture) && f.flawNumber.empty()) return;

  f.flawSectionPresent = 1;
  const auto section = openSection(s.data.bytes, name);
  // The flaw screens' error flag tells whether the last flaw record was found.
  s.shell.errorFlag = section ? 0 : 91;
  FlawRecordFields record;
  if (section) {
    record = readFlawRecord(*section);
  } else {
    record.orientation = " ";  // a missing record reads as a single blank
  }
  f.flawDescription = record.description;
  if (twoColoured && !f.flawDescription.empty()) f.flawDescription.erase(0, 1);

  const auto showMessage = [&](const char* utf8) {
    printAt(s, cp865(utf8), L + kMessageXOffset, kMessageY, 0, 1, 3, kMessageColour);
  };
  if (!twoColoured) {
    if (!section || !record.hasDrawing) {
      if (cNumberMode) {
        showMessage(kCNumberUnused);
        f.flawSectionPresent = 0;
      } else {
        f.flawTypeNumber.clear();
        f.occurrenceList.clear();
        f.flawDescription.clear();
      }
      if ((L == kFlawListPicture && cNumberMode) || !section) return;
    }
  } else if (!section || (!record.hasDrawing && f.flawDescription.empty())) {
    // A record with a description but no drawing shows its description.
    for (const auto& m : kTwoColouredMessages) {
      if (m.pictureLeft == L && (m.mode < 0 || m.mode == f.flawListMode)) showMessage(m.text);
    }
    f.flawSectionPresent = 0;
    f.flawTypeNumber.clear();
    f.occurrenceList.clear();
    if (!section) return;
  }

  if (cNumberMode || (twoColoured && f.flawListMode == 2)) f.flawOrientation = record.orientation;
  f.flawTypeNumber = record.typeNumber;
  f.occurrenceList = record.occurrenceList;
  f.flawNotes = record.notes;
  if (!record.hasDrawing) return;

  const bool upsideDown = twoColoured && L == kFramePicture &&
                          (record.orientation == "U" || record.orientation == "O");
  f.flawUpsideDown = upsideDown ? 1 : 0;
  FlawDrawingLines lines(*section, record.drawingStart);
  const int top = roundPixels(scale * kDrawingTop / 2.0);
  if (upsideDown) {
    drawFlawLines(s, lines, roundPixels(scale * (L + kUpsideDownLeftOffset) / 2.0),
                  top + roundPixels(scale * kUpsideDownHeight / 2.0), true, s.cat.pictureColour);
  } else {
    drawFlawLines(s, lines, roundPixels(scale * (L + kUprightLeftOffset) / 2.0), top, false,
                  s.cat.pictureColour);
  }
}

void drawFlawDescription(State& s, int pictureLeft, int labelOriginY) {
  const std::string& description = s.flaws.flawDescription;
  if (description.empty()) return;
  const bool twoColoured = isTwoColoured(s);
  FlawDescriptionItems items =
      parseFlawDescription(description, twoColoured ? DescriptionForm::TwoColoured : DescriptionForm::FlawList);

  // The wedges belong to the frame of this picture: placed relative to the
  // picture's left edge and label origin (the flaw list's picture at x 230
  // with labels from y 61 is the reference).
  if (!twoColoured) {
    drawEdgeMarkers(s, items.markers, 2 * (pictureLeft - kFlawListPicture),
                    2 * (labelOriginY - 61));
  }

  for (const auto& label : items.labels) {
    const LabelForm* form = labelForm(label.letter);
    const double across = form->aAcross ? label.a : label.b;
    const double down = form->aAcross ? label.b : label.a;
    const int x = roundPixels((pictureLeft - 4) + kLabelXPerPercent * across);
    const int y = roundPixels(labelOriginY + kLabelYPerPercent * down);
    printAt(s, label.text, x, y, form->direction, 1, 2, kDescriptionColour);
  }

  if (twoColoured && pictureLeft == kFramePicture && s.flaws.flawUpsideDown) {
    items.lines = mirrorLineSlots(items.lines);
  }
  for (int slot = 1; slot <= 9; ++slot) {
    const std::string& item = items.lines[static_cast<std::size_t>(slot)];
    if (item.empty()) continue;
    const ShiftedLine line = takeShiftMarks(item);
    const int x = pictureLeft + kLineCentreOffset + kWideShift * line.wideSteps + kNarrowShift * line.narrowSteps;
    int y = labelOriginY + 4 + 13 * slot;
    if (slot >= 4) y += 40;
    if (slot >= 7) y += 40;
    printAt(s, line.text, x, y, 0, 1, 2, kDescriptionColour);
  }
}

}  // namespace velmora
