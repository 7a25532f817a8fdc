#include "export/chart_flaw.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_layout.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "flaws/flaw_record.h"
#include "screen/kit.h"

namespace velmora {
namespace {

using namespace chart_layout;

// Statuses of a position that carries a new cliché: its description starts
// with the line "ny kliché".
constexpr std::string_view kNewClicheStatuses = "nFNUVWX";

// ---------------------------------------------------------------------------
// Edge markers: a bar 6 pixels thick and a right-angled tooth 11 pixels deep
// along one edge of the drawing. The position is (bx + dx + kx k, by + dy +
// ky k) with bx = 458c - 297, by = 610(r - 1) + y-offset + 5. Horizontal
// shapes paint rows (cross offset = row), vertical shapes paint columns; the
// tooth's line j spans along from start + startSlope j to end + endSlope j.
struct MarkerShape {
  const char* code;
  bool horizontal;
  int dx, kx, dy, ky;
  int barFrom, barTo, barLength;
  int toothFrom, toothTo;
  int start, startSlope, end, endSlope;
};
constexpr MarkerShape kMarkerShapes[] = {
    {"OV", true, 0, 20, 0, 0, 11, 16, 137, 0, 10, 125, -12, 137, 0},
    {"OH", true, 0, 24, 0, 0, 11, 16, 137, 0, 10, 0, 0, 5, 12},
    {"NV", true, 0, 24, 490, 0, 0, 5, 137, 6, 16, -72, 12, 137, 0},
    {"NH", true, 0, 24, 490, 0, 0, 5, 137, 6, 16, 0, 0, 197, -12},
    {"VO", false, -144, 0, 180, -24, 11, 16, 144, 0, 10, 132, -12, 144, 0},
    {"VN", false, -144, 0, 180, -24, 11, 16, 144, 0, 10, 0, 0, 12, 12},
    {"HO", false, 274, 0, 180, -24, 0, 5, 144, 6, 16, -72, 12, 144, 0},
    {"HN", false, 274, 0, 180, -24, 0, 5, 144, 6, 16, 0, 0, 204, -12},
};
constexpr int kMarkerXOrigin = -297;
constexpr int kMarkerYOffset = 5;


// Description texts.
constexpr int kLineCentre = -223;   // x of the numbered lines: 458c - 223
constexpr int kWideShift = 52;
constexpr int kNarrowShift = 12;
constexpr int kLineTop = -16;       // y: 610(r - 1) + y-offset - 16 + 41m
constexpr int kLineStep = 41;
constexpr int kLineBlockGap = 79;   // extra for slots 4-9 and again for 7-9
constexpr int kLabelX = -476;       // 458c - 476 + 5 * percentage
constexpr double kLabelXPerPercent = 5.0;
constexpr int kLabelY = -28;        // 610(r - 1) + y-offset - 28 + 5.73 * percentage
constexpr double kLabelYPerPercent = 5.73;

struct LabelDirection {
  char letter;
  bool aAcross;
  int direction;
};
constexpr LabelDirection kLabelDirections[] = {{'h', true, 1}, {'v', true, 2}, {'o', false, 4}, {'n', false, 5}};

// Flaw drawings.
constexpr std::size_t kChartRecordHead = 600;    // bytes searched for the text fields
constexpr std::int64_t kChartDrawingMinimum = 480;  // shorter sections have no drawing on the chart
constexpr std::size_t kChartDrawingRefill = 480;
constexpr int kChartDrawingLines = 382;
// A turned drawing: its first line lies just above y 524 of the origin, and a
// run ending at unit u starts at x 460 - scaled u.
constexpr int kTurnedDrawingBottom = 524;
constexpr int kTurnedDrawingRight = 460;

int roundNearest(double v) { return static_cast<int>(roundHalfEven(v)); }

void paintMarker(State& s, const MarkerShape& m, int bx, int by, int k) {
  const int x = bx + m.dx + m.kx * k;
  const int y = by + m.dy + m.ky * k;
  const auto paint = [&](int cross, int from, int to) {
    if (m.horizontal) {
      paintRun(s, x + from, x + to, y + cross);
    } else {
      paintColumn(s, x + cross, y + from, y + to);
    }
  };
  for (int cross = m.barFrom; cross <= m.barTo; ++cross) paint(cross, 0, m.barLength);
  for (int j = m.toothFrom; j <= m.toothTo; ++j) {
    paint(j, m.start + m.startSlope * j, m.end + m.endSlope * j);
  }
}

// The second letter of a code may be written "Ø" or "ø" as well.
std::string foldedMarkerCode(const std::string& code) {
  std::string out = code;
  if (out.size() == 2) {
    if (out[1] == cp865byte::kSmallOslash || out[1] == cp865byte::kCapitalOslash) out[1] = 'O';
  }
  return out;
}

}  // namespace

namespace {

// 19 v / 14 to the nearest integer, halves to the even neighbour, in integers
// so that every half is recognised exactly.
int scaleOnce(int v) {
  const long long num = 19LL * v;
  long long q = num / 14;
  long long r = num % 14;
  if (r < 0) {
    r += 14;
    --q;
  }
  if (2 * r > 14 || (2 * r == 14 && (q % 2 != 0))) ++q;
  return static_cast<int>(q);
}

// The same for the picture units a drawing's runs use, worked out once: every
// run of every drawing line is scaled at both ends.
constexpr int kScaledUnits = 2048;
const std::array<int, kScaledUnits>& scaledUnits() {
  static const std::array<int, kScaledUnits> table = [] {
    std::array<int, kScaledUnits> t{};
    for (int v = 0; v < kScaledUnits; ++v) t[static_cast<std::size_t>(v)] = scaleOnce(v);
    return t;
  }();
  return table;
}

// A unit through the table when it holds it.
int scaleThrough(const std::array<int, kScaledUnits>& table, int v) {
  return v >= 0 && v < kScaledUnits ? table[static_cast<std::size_t>(v)] : scaleOnce(v);
}

}  // namespace

int chartDrawingScale(int v) { return scaleThrough(scaledUnits(), v); }

namespace {

ChartFlawRecord recordFields(const SectionReader& section) {
  ChartFlawRecord out;
  out.found = true;
  const FlawRecordFields fields = readFlawRecord(section, kChartRecordHead);
  out.description = fields.description;
  out.typeNumber = fields.typeNumber;
  out.occurrenceList = fields.occurrenceList;
  out.hasCard = fields.hasDrawingMarker && (fields.hasDrawing || !fields.description.empty());
  return out;
}

}  // namespace

ChartFlawRecord readChartFlawRecord(State& s, std::string_view sectionName) {
  return findChartFlawSection(s, sectionName).record;
}

ChartFlawSection findChartFlawSection(State& s, std::string_view sectionName, const GroupIndex* group) {
  ChartFlawSection found;
  if (group && group->holds(sectionName)) {
    if (const auto place = group->find(sectionName)) found.section = SectionReader(s.data.bytes, place->start, place->end);
  } else {
    found.section = openSection(s.data.bytes, sectionName);
  }
  if (found.section) found.record = recordFields(*found.section);
  return found;
}

ChartFlawRecord drawChartFlawPicture(State& s, std::string_view sectionName, int row, int column, int xOffset,
                                     int yOffset, const ChartDrawingStyle& style) {
  return drawChartFlawPicture(s, findChartFlawSection(s, sectionName), row, column, xOffset, yOffset, style);
}

ChartFlawRecord drawChartFlawPicture(State& s, const ChartFlawSection& found, int row, int column, int xOffset,
                                     int yOffset, const ChartDrawingStyle& style) {
  if (!found.section) return {};
  const SectionReader& section = *found.section;
  const ChartFlawRecord& out = found.record;
  if (!out.hasCard) return out;

  // The drawing is found again in the record's first 480 bytes; a record
  // shorter than that has no drawing on the chart.
  if (section.end() - section.start() < kChartDrawingMinimum) return out;
  const FlawRecordFields lead = readFlawRecord(section, static_cast<std::size_t>(kChartDrawingMinimum));
  if (!lead.hasDrawing) return out;

  const int X0 = cellX(column) + xOffset;
  const int Y0 = rowTop(row) + yOffset;
  FlawDrawingLines lines(section, lead.drawingStart, kChartDrawingRefill);
  ChartCanvas& canvas = chartCanvas(s);
  const auto paint = [&canvas, hatched = style.hatched](int x1, int x2, int y) {
    if (hatched) {
      canvas.paintHatchedRun(x1, x2, y);
    } else {
      canvas.paintRun(x1, x2, y);
    }
  };
  // A turned drawing starts at its bottom and grows upwards.
  const int step = style.turned ? -1 : 1;
  // Rows are stretched by the same 19/14 as the runs: within every 14 lines
  // the 3rd, 6th, 9th, 11th and 14th are painted twice.
  int lineCount = 0;
  int groupCount = 2;
  int y = style.turned ? Y0 + kTurnedDrawingBottom : Y0;
  constexpr int kDrawingRows = kChartDrawingLines * 19 / 14 + 1;
  canvas.aboutToPaint(style.turned ? ChartArea{X0, y - kDrawingRows, X0 + kCellWidth, y - 1}
                                   : ChartArea{X0, y + 1, X0 + kCellWidth, y + kDrawingRows});
  std::vector<PictureSegment> runs;  // one line's runs, the storage kept from line to line
  const auto& units = scaledUnits();   // both ends of every run are scaled
  const auto scale = [&units](int v) { return scaleThrough(units, v); };
  for (int n = 0; n < kChartDrawingLines; ++n) {
    if (!lines.next(runs)) break;
    ++lineCount;
    const bool doubled = lineCount == 3;
    for (const auto& run : runs) {
      int x1 = X0 + scale(run.start);
      int x2 = X0 + scale(run.end);
      if (style.turned) {
        x1 = X0 + kTurnedDrawingRight - scale(run.end);
        x2 = X0 + kTurnedDrawingRight - scale(run.start);
      }
      paint(x1, x2, y + step);
      if (doubled) paint(x1, x2, y + 2 * step);
    }
    y += doubled ? 2 * step : step;
    if (doubled) {
      ++groupCount;
      if (groupCount == 5) {
        lineCount = 1;
        groupCount = 0;
      } else {
        lineCount = 0;
      }
    }
  }
  return out;
}

void drawChartFlawDescription(State& s, std::string_view description, std::string_view status, int row, int column,
                              int yOffset, const ChartDescriptionStyle& style) {
  std::string text(description);
  if (!status.empty() && kNewClicheStatuses.find(status[0]) != std::string_view::npos) {
    // In the two-coloured form the first item needs no "$" before it.
    const std::string line = "$1ny kliché$"_cp865;
    text = (style.form == DescriptionForm::FlawList ? line : line.substr(1)) + text;
  }
  if (text.empty()) return;
  FlawDescriptionItems items = parseFlawDescription(text, style.form);
  if (style.mirrored) items.lines = mirrorLineSlots(items.lines);
  // The printer keeps the half tone as set; it must not outlive this description.
  struct HalfTone {
    KitState& kit;
    bool was;
    ~HalfTone() { kit.textHalfTone = was; }
  } halfTone{s.kit, s.kit.textHalfTone};
  s.kit.textHalfTone = style.halfTone;

  const int bx = kCellWidth * column + kMarkerXOrigin;
  const int by = rowTop(row) + yOffset + kMarkerYOffset;
  for (const auto& marker : items.markers) {
    const std::string code = foldedMarkerCode(marker.code);
    for (const auto& shape : kMarkerShapes) {
      if (code == shape.code) paintMarker(s, shape, bx, by, marker.step);
    }
  }

  const KitState& k = s.kit;
  for (const auto& label : items.labels) {
    for (const auto& form : kLabelDirections) {
      if (form.letter != label.letter) continue;
      const double across = form.aAcross ? label.a : label.b;
      const double down = form.aAcross ? label.b : label.a;
      const int x = roundNearest(kCellWidth * column + kLabelX + kLabelXPerPercent * across);
      const int y = roundNearest(rowTop(row) + yOffset + kLabelY + kLabelYPerPercent * down);
      chartText(s, label.text, x, y, k.font90, 2, 5, form.direction);
    }
  }

  for (int slot = 1; slot <= 9; ++slot) {
    const std::string& item = items.lines[static_cast<std::size_t>(slot)];
    if (item.empty()) continue;
    ShiftedLine line = takeShiftMarks(item);
    if (style.mirrored) {
      line.wideSteps = -line.wideSteps;
      line.narrowSteps = -line.narrowSteps;
      line.text = turnedSideWords(line.text);
    }
    const int x = kCellWidth * column + kLineCentre + kWideShift * line.wideSteps + kNarrowShift * line.narrowSteps;
    int y = rowTop(row) + yOffset + kLineTop + kLineStep * slot;
    if (slot >= 4) y += kLineBlockGap;
    if (slot >= 7) y += kLineBlockGap;
    chartText(s, line.text, x, y, k.font90, 2, 5, 0);
  }
}

}  // namespace velmora
