#include "flaws/flaw_record.h"

#include <algorithm>
#include <cmath>

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Small text helpers

// The number a text starts with, read the way the data file's texts are
// written: leading blanks, an optional sign, digits and an optional fraction.
// A text without digits reads as 0.
double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
    }
  }
  return negative ? -value : value;
}

std::string trimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return trimRight(text.substr(begin));
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The digit of the section-name encoding: 0-9, then A (10), B (11), ...
char encodingDigit(int d) { return static_cast<char>(d < 10 ? '0' + d : 55 + d); }

constexpr unsigned char kSmallOslash = 0x9B;    // ø
constexpr unsigned char kCapitalOslash = 0x9D;  // Ø
constexpr unsigned char kLessOrEqual = 0xF3;    // ≤
constexpr unsigned char kGreaterOrEqual = 0xF2; // ≥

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
// Line slots of an upside-down drawing. Each rule starts from a slot and then,
// in order, changes it when another slot is used: to an absolute slot, or by a
// step.
struct SlotStep {
  int ifUsed;
  int value;
  bool relative;
};
struct SlotMirrorRule {
  int start;
  SlotStep steps[2];
};
constexpr SlotMirrorRule kSlotMirror[10] = {
    {0, {{0, 0, false}, {0, 0, false}}},
    {9, {{2, 8, false}, {3, 7, false}}},   // slot 1
    {8, {{1, +1, true}, {3, -1, true}}},   // slot 2
    {7, {{2, 8, false}, {1, 9, false}}},   // slot 3
    {6, {{5, 5, false}, {6, 4, false}}},   // slot 4
    {5, {{4, +1, true}, {6, -1, true}}},   // slot 5
    {4, {{5, 5, false}, {4, 6, false}}},   // slot 6
    {3, {{8, 2, false}, {9, 1, false}}},   // slot 7
    {2, {{7, +1, true}, {9, -1, true}}},   // slot 8
    {1, {{8, 2, false}, {7, 3, false}}},   // slot 9
};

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

struct LabelForm {
  char letter;
  bool aAcross;   // a is the horizontal percentage (h, v) or the vertical one (o, n)
  int direction;  // text direction of printText
};
constexpr LabelForm kLabelForms[] = {
    {'h', true, 1},   // runs right from the anchor
    {'v', true, 2},   // ends at the anchor
    {'o', false, 4},  // rises from the anchor
    {'n', false, 5},  // vertical, ends at the anchor
};

const LabelForm* labelForm(char letter) {
  for (const auto& f : kLabelForms) {
    if (f.letter == letter) return &f;
  }
  return nullptr;
}

int truncPixels(int scale, int base) { return scale * base / 2; }
int roundPixels(double v) { return static_cast<int>(roundHalfEven(v)); }

// Four sides, each one pixel longer at its far end, so that all four corners
// of (x1, y1)-(x2, y2) are inked.
void drawRectangle(State& s, int x1, int y1, int x2, int y2, int colour) {
  drawLine(s, x1, y1, x2 + 1, y1, colour);
  drawLine(s, x2, y1, x2, y2 + 1, colour);
  drawLine(s, x2, y2, x1 - 1, y2, colour);
  drawLine(s, x1, y2, x1, y1 - 1, colour);
}

void printAt(State& s, std::string_view text, int x, int y, int direction, int spacing,
             int blank, int colour) {
  printTextAt(s, text, x, y, {s.kit.font28, colour, spacing, blank, direction});
}

bool isTwoColoured(const State& s) { return s.cat.issueLetter == "T"; }

void drawEdgeMarkers(State& s, const std::vector<EdgeMarker>& markers, int dxUnits, int dyUnits) {
  const int scale = s.shell.windowScale;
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
        drawLine(s, along1, crossFrom, along2, crossTo, kWedgeColour);
      } else {
        drawLine(s, crossFrom, along1, crossTo, along2, kWedgeColour);
      }
    }
  }
}

// A copy of the section's reader placed at `at`.
SectionReader startingAt(SectionReader reader, std::int64_t at) {
  reader.seek(at);
  return reader;
}

}  // namespace

// ---------------------------------------------------------------------------
// Section names

std::string flawSectionBaseName(std::string_view issueLetter, std::string_view valueCode,
                                std::string_view flawNumber) {
  std::string number(flawNumber);
  const auto stop = number.find('.');
  if (stop != std::string::npos) {
    number[stop] = '-';
  } else {
    number.insert(0, "-");
  }
  return std::string(issueLetter) + std::string(valueCode) + number;
}

std::string encodeFlawSectionName(std::string_view name) {
  const std::string trimmed = trimRight(name);
  const auto dash = trimmed.find('-');
  if (dash == std::string::npos) return std::string(name);
  int r = static_cast<int>(leadingNumber(std::string_view(trimmed).substr(dash + 1)));
  if (r < 0) r = 0;
  const int q = r > 32 ? (r - 1) / 32 : 0;
  r -= 32 * q;
  return trimmed.substr(0, dash + 1) + encodingDigit(q) + encodingDigit(r);
}

// ---------------------------------------------------------------------------
// Record fields

std::optional<std::string> flawRecordField(std::string_view head, char letter) {
  const char marker[] = {kFlawFieldEscape, kFlawFieldStar, letter};
  const auto at = head.find(std::string_view(marker, 3));
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = at + 3;
  const auto next = head.find(std::string_view(marker, 2), from);
  return std::string(head.substr(from, next == std::string_view::npos ? head.npos : next - from));
}

FlawRecordFields readFlawRecord(const SectionReader& section, std::size_t headBytes) {
  FlawRecordFields f;
  const std::string head = section.slice(section.start(), headBytes);
  if (!head.empty()) f.orientation = head.substr(0, 1);
  if (auto d = flawRecordField(head, 'd'); d && d->size() >= 2) f.description = *d;
  if (auto m = flawRecordField(head, 'm')) f.typeNumber = *m;
  if (auto t = flawRecordField(head, 't')) f.occurrenceList = *t;
  if (auto v = flawRecordField(head, 'v')) f.notes = *v;
  const char marker[] = {kFlawFieldEscape, kFlawFieldStar, 'b'};
  const auto at = head.find(std::string_view(marker, 3));
  if (at != std::string::npos) {
    f.hasDrawingMarker = true;
    const std::int64_t escape = section.start() + static_cast<std::int64_t>(at);
    f.drawingStart = escape + 3;
    f.hasDrawing = section.end() - (escape + 1) >= kFlawDrawingMinimumBytes;
  }
  return f;
}

// ---------------------------------------------------------------------------
// Drawing lines

FlawDrawingLines::FlawDrawingLines(const SectionReader& section, std::int64_t firstLine,
                                   std::size_t refill)
    : rows_(startingAt(section, firstLine), refill) {}

std::optional<std::vector<PictureSegment>> FlawDrawingLines::next() {
  const auto row = rows_.next();
  if (!row) return std::nullopt;
  return decodeRunLengthRow(*row);
}

// ---------------------------------------------------------------------------
// Description

// A label's percentages place it within its picture box, or a little outside
// it. A place ten box sizes away is damaged data: it lies beyond the window,
// or on a chart in some other card, and numbers without bound overflow the
// pixel arithmetic. Such a label is dropped.
namespace {

constexpr double kLabelPercentLimit = 1000;

bool plausibleLabelPlace(const FlawLabel& label) {
  return std::abs(label.a) <= kLabelPercentLimit && std::abs(label.b) <= kLabelPercentLimit;
}

}  // namespace

FlawDescriptionItems parseFlawDescription(std::string_view description, DescriptionForm form) {
  FlawDescriptionItems items;
  std::string text(description);
  if (form == DescriptionForm::FlawList) {
    const auto at = text.find("$P");
    if (at != std::string::npos) {
      const auto end = text.find('$', at + 2);
      const std::string codes =
          text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
      text.erase(at, end == std::string::npos ? std::string::npos : end - at);
      for (std::size_t i = 0; i + 4 <= codes.size(); i += 4) {
        EdgeMarker m;
        const unsigned char first = static_cast<unsigned char>(codes[i]);
        const bool oLetter = first == kSmallOslash || first == kCapitalOslash;
        m.code = std::string{oLetter ? 'O' : upper(codes[i]), upper(codes[i + 1])};
        m.step = static_cast<int>(leadingNumber(std::string_view(codes).substr(i + 2, 2)));
        items.markers.push_back(m);
      }
    }
  }

  std::size_t pos = 0;
  if (form == DescriptionForm::FlawList) {
    const auto first = text.find('$');
    if (first == std::string::npos) return items;
    pos = first + 1;
  }
  while (true) {
    const auto end = text.find('$', pos);
    const std::string item = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!item.empty()) {
      const char lead = item[0];
      if (lead >= '1' && lead <= '9') {
        items.lines[static_cast<std::size_t>(lead - '0')] = item.substr(1);
      } else if (labelForm(lead)) {
        FlawLabel label;
        label.letter = lead;
        const auto comma1 = item.find(',', 1);
        label.a = leadingNumber(std::string_view(item).substr(1, comma1 == std::string::npos ? item.npos : comma1 - 1));
        if (comma1 != std::string::npos) {
          const auto comma2 = item.find(',', comma1 + 1);
          label.b = leadingNumber(std::string_view(item).substr(comma1 + 1));
          if (comma2 != std::string::npos) label.text = item.substr(comma2 + 1);
        }
        if (label.a != 0 && plausibleLabelPlace(label)) items.labels.push_back(label);
      }
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return items;
}

ShiftedLine takeShiftMarks(std::string_view line) {
  ShiftedLine out;
  std::size_t i = 0;
  for (; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '<') {
      --out.wideSteps;
    } else if (c == '>') {
      ++out.wideSteps;
    } else if (c == kLessOrEqual) {
      --out.narrowSteps;
    } else if (c == kGreaterOrEqual) {
      ++out.narrowSteps;
    } else {
      break;
    }
  }
  out.text = std::string(line.substr(i));
  return out;
}

std::array<std::string, 10> mirrorLineSlots(const std::array<std::string, 10>& lines) {
  std::array<std::string, 10> out;
  const auto used = [&](int slot) { return !lines[static_cast<std::size_t>(slot)].empty(); };
  for (int slot = 1; slot <= 9; ++slot) {
    if (!used(slot)) continue;
    const auto& rule = kSlotMirror[slot];
    int target = rule.start;
    for (const auto& step : rule.steps) {
      if (!used(step.ifUsed)) continue;
      target = step.relative ? target + step.value : step.value;
    }
    out[static_cast<std::size_t>(target)] = lines[static_cast<std::size_t>(slot)];
  }
  return out;
}

// ---------------------------------------------------------------------------
// Occurrence records

std::vector<OccurrenceRecord> splitOccurrenceList(std::string_view list, std::string_view halfLetters) {
  std::vector<OccurrenceRecord> out;
  for (std::size_t at = 0; at + kOccurrenceRecordLength <= list.size(); at += kOccurrenceRecordLength) {
    const std::string_view rec = list.substr(at, kOccurrenceRecordLength);
    OccurrenceRecord r;
    r.valueAndPrinting = std::string(rec.substr(0, 6));
    r.shownValueAndPrinting = trim(rec.substr(0, 6));
    const auto o = r.shownValueAndPrinting.find('o');
    if (o != std::string::npos) r.shownValueAndPrinting[o] = static_cast<char>(kSmallOslash);
    const bool halved = rec[6] != ' ' && halfLetters.find(rec[6]) != std::string_view::npos;
    if (halved) {
      r.half = std::string(1, rec[6]);
      r.position = trim(rec.substr(7, 3));
    } else {
      r.position = trim(rec.substr(6, 3));
    }
    r.marks = std::string(rec.substr(10, 4));
    out.push_back(std::move(r));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Window drawing

int drawEncodedLines(State& s, FlawDrawingLines& lines, const EncodedLinesPlacement& placement) {
  const int scale = s.shell.windowScale;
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
    if (placement.clearRowTo >= 0) drawLine(s, 0, row, placement.clearRowTo + 1, row, kPlainBackground);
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
      drawLine(s, x1, row, x2, row, placement.colour);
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

void drawFlawPicture(State& s, int pictureLeft) {
  FlawState& f = s.flaws;
  const int L = pictureLeft;
  const int scale = s.shell.windowScale;
  const bool twoColoured = isTwoColoured(s);
  const bool cNumberMode = !twoColoured && f.flawListMode == 1;
  f.flawUpsideDown = 0;

  // Frame: an inner rectangle and one a pixel further out; on the two-coloured
  // screens the outer one marks the active picture.
  const int x1 = truncPixels(scale, L + kFrameLeftOffset), y1 = truncPixels(scale, kFrameTop);
  const int x2 = truncPixels(scale, L + kFrameRightOffset), y2 = truncPixels(scale, kFrameBottom);
  drawRectangle(s, x1, y1, x2, y2, kFrameColour);
  bool active = true;
  if (twoColoured) active = (L == kFramePicture) == (f.flawListMode == 2);
  // The outer frame lies one pixel out on the left and top but two on the
  // right and bottom, leaving a hairline of paper there.
  drawRectangle(s, x1 - 1, y1 - 1, x2 + 2, y2 + 2, active ? kFrameColour : kHiddenColour);

  // A tinted background marks an uncertain attribution. The fill reaches the
  // frame on every side: a strip left out at any scale would keep the ink of
  // the picture drawn before.
  const bool uncertain = (L == kFlawListPicture && !f.positionStatus.empty() && f.positionStatus[0] == '?') ||
                         (L == kFramePicture && !f.frameStatus.empty() && f.frameStatus[0] == '?');
  fillBox(s, x1 + 1, y1 + 1, x2, y2, uncertain ? kUncertainBackground : kPlainBackground);

  f.flawTypeNumber.clear();
  f.flawNotes.clear();
  f.flawDescription.clear();
  f.occurrenceList.clear();
  std::string name = f.flawSectionName;
  if (twoColoured) name = s.cat.issueLetter + name;
  if (L == kFlawListPicture || L == kOvalPicture) name = encodeFlawSectionName(name);

  if ((L == kFlawListPicture || L == kOvalPicture) && f.flawNumber.empty()) return;

  s.shell.errorFlag = 0;
  f.flawSectionPresent = 1;
  const auto section = openSection(s, name);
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
