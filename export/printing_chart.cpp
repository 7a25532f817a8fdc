#include "export/printing_chart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/messages.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "flaws/flaw_record.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Cell geometry: cell (r, c) has its reference corner one pixel inside the
// grid lines at X = 458c - 453, Y = 610(r - 1) + 130.
constexpr int kCellWidth = 458;
constexpr int kCellHeight = 610;
constexpr int kCellXOrigin = -453;
constexpr int kCellYOrigin = 130;
constexpr int kGridSize = 10;

int cellX(int column) { return kCellWidth * column + kCellXOrigin; }
int rowTop(int row) { return kCellHeight * (row - 1); }

// ---------------------------------------------------------------------------
// Printing text of the heading. Sheets that are plates of a plate issue are
// called by their plate numerals; the 1864 4 skilling's two extra sheets are
// supplements; every other sheet is named by its letter.
struct SheetSuffixRule {
  std::string_view keys;  // issue + value + printing codes, separated by blanks
  std::array<std::string_view, 4> suffixes;
};
constexpr SheetSuffixRule kSheetSuffixes[] = {
    {"C3c1 P2s1 P4s1 P4s2 P4s3 P8s1 L4s1 L4s2", {"  plade I", "  plade II", "", ""}},
    {"P4s4 P4s6 L4s3 L4s4", {"  plade III", "  plade IV", "", ""}},
    {"P4s5 L4s5 L4s6", {"  plade V", "  plade VI", "", ""}},
    {"L4s7", {"  plade VII", "  plade VIII", "", ""}},
    {"A4s4 A4s6", {"  A-ark", "  B-ark", "  Supplement 1", "  Supplement 2"}},
};
constexpr std::array<std::string_view, 4> kSheetLetterSuffixes = {"  A-ark", "  B-ark", "  C-ark", "  D-ark"};
constexpr std::string_view kReprintKey = "P16s3";
constexpr std::string_view kReprintText = "Nytryk";

bool listed(std::string_view keys, std::string_view key) {
  std::size_t at = 0;
  while (at < keys.size()) {
    std::size_t end = keys.find(' ', at);
    if (end == std::string_view::npos) end = keys.size();
    if (keys.substr(at, end - at) == key) return true;
    at = end + 1;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Status marks of a cell. Unlike the screen, "X" is shaded as well as starred.
struct StatusMarks {
  char status;
  bool shading, frame, star, rightO, bottomO;
};
constexpr StatusMarks kStatusMarks[] = {
    {'?', true, false, false, false, false}, {'z', true, false, false, false, false},
    {'o', true, false, false, true, false},  {'p', true, false, false, false, true},
    {'q', true, false, false, true, true},    {'*', false, true, false, false, false},
    {'!', true, true, false, false, false},   {'Z', true, true, false, false, false},
    {'O', true, true, false, true, false},    {'P', true, true, false, false, true},
    {'Q', true, true, false, true, true},     {'n', false, false, true, false, false},
    {'F', false, true, true, false, false},   {'N', true, false, true, false, false},
    {'X', true, false, true, false, false},   {'U', true, false, true, true, false},
    {'V', true, false, true, false, true},    {'W', true, false, true, true, true},
};
// Statuses of a position that carries a new cliché: its description starts
// with the line "ny kliché".
constexpr std::string_view kNewClicheStatuses = "nFNUVWX";
constexpr const char* kNewClicheLine = "$1ny kliché$";

const StatusMarks* marksFor(std::string_view status) {
  if (status.empty()) return nullptr;
  for (const auto& m : kStatusMarks) {
    if (m.status == status[0]) return &m;
  }
  return nullptr;
}

// Shading: a grid of 3 x 2 dots every 12 pixels across and down.
constexpr int kDotStep = 12;
constexpr int kDotFirstX = 2, kDotLastX = 454;
constexpr int kDotFirstY = 3, kDotLastY = 607;
// Frame: 11 rows thick at top and bottom, 13 columns thick at the sides.
constexpr int kFrameHalfRows = 5;
constexpr int kFrameHalfColumns = 6;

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

constexpr unsigned char kSmallOslash = 0x9B;
constexpr unsigned char kCapitalOslash = 0x9D;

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
constexpr int kDrawingYOffset = 210;

// Texts of the page.
constexpr int kHeadingY = 80;
constexpr int kLeftMargin = 13;
constexpr int kRightEdge = 4580;
constexpr int kFooterRight = 4579;
constexpr int kSheetNoteY = 6302;
constexpr int kDateY = 6298;
constexpr int kBottomLineY = 6600;
constexpr int kInformationX = 2366;
constexpr int kInformationY = 6312;
constexpr int kInformationStep = 48;
constexpr int kInformationLines = 7;

// Keys of the prompt after the chart that go on to another screen at once.
// The types and watermarks screen returns to the printing view with Esc.
struct Continuation {
  const std::string& key;
  int screenResult;
  int watermarkEntry;  // 0: unchanged
};
const Continuation kContinuations[] = {
    {keys::kF6, 6, 0},
    {keys::kF7, 7, 0},
    {keys::kF8, 8, 5},
};
constexpr int kPaperColour = 15;

std::string trimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

int roundNearest(double v) { return static_cast<int>(roundHalfEven(v)); }

void paintMarker(State& s, const MarkerShape& m, int bx, int by, int k) {
  const int x = bx + m.dx + m.kx * k;
  const int y = by + m.dy + m.ky * k;
  const auto paint = [&](int cross, int from, int to) {
    if (m.horizontal) {
      PaintRun(s, x + from, x + to, y + cross);
    } else {
      PaintColumn(s, x + cross, y + from, y + to);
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
    const auto second = static_cast<unsigned char>(out[1]);
    if (second == kSmallOslash || second == kCapitalOslash) out[1] = 'O';
  }
  return out;
}

// ---------------------------------------------------------------------------
// One cell of the grid.

void drawCellMarks(State& s, int row, int column, const StatusMarks& marks) {
  const int X = cellX(column);
  const int Y = rowTop(row) + kCellYOrigin;
  if (marks.shading) {
    for (int a = kDotFirstX; a <= kDotLastX; a += kDotStep) {
      for (int b = kDotFirstY; b <= kDotLastY; b += kDotStep) {
        PaintRun(s, X + a, X + a + 2, Y + b + 1);
        PaintRun(s, X + a, X + a + 2, Y + b + 2);
      }
    }
  }
  if (marks.frame) {
    for (int k = -kFrameHalfRows; k <= kFrameHalfRows; ++k) {
      PaintRun(s, X - 4, X + kCellWidth - 4, Y + k);
      PaintRun(s, X - 4, X + kCellWidth - 4, Y + kCellHeight + k);
    }
    for (int k = -kFrameHalfColumns; k <= kFrameHalfColumns; ++k) {
      PaintColumn(s, X + k, Y - 4, Y + kCellHeight + 4);
      PaintColumn(s, X + kCellWidth + k, Y - 4, Y + kCellHeight + 4);
    }
  }
  const KitState& k = s.kit;
  if (marks.star) chartText(s, "*", kCellWidth * column - 229, rowTop(row) + 210, k.font200, 5, 0, 0);
  if (marks.rightO) chartText(s, "o", kCellWidth * column - 6, rowTop(row) + 451, k.font120, 0, 0, 1);
  if (marks.bottomO) chartText(s, "o", kCellWidth * column - 236, rowTop(row) + 754, k.font120, 0, 0, 1);
}

void drawCellContents(State& s, int row, int column, const PrintingRow& entry);

void drawCell(State& s, int row, int column, const PrintingRow& entry) {
  // The marks belong on the grid lines (frames, the "o" between two cells);
  // everything else the data bring stays inside the cell.
  if (const StatusMarks* marks = marksFor(entry.mark)) drawCellMarks(s, row, column, *marks);
  s.chart.page.setClip(sheetChartCellArea(row, column));
  drawCellContents(s, row, column, entry);
  s.chart.page.clearClip();
}

void drawCellContents(State& s, int row, int column, const PrintingRow& entry) {
  std::string type = entry.type;
  if (!type.empty() && type[0] == '?') type.erase(0, 1);
  type = trimRight(type);
  chartText(s, type, kCellWidth * column - 434, rowTop(row) + 191, s.kit.font150, 8, 0, 1);

  const std::string cNumber = trimRight(entry.flaw);
  chartText(s, toPlateNotation(s, cNumber), kCellWidth * column - 16, rowTop(row) + 191, s.kit.font120, 7, 0, 2);

  std::string description;
  if (!cNumber.empty()) {
    description = drawChartFlawPicture(s, chartFlawSectionName(s, cNumber), row, column, 0, kDrawingYOffset)
                      .description;
  }
  drawChartFlawDescription(s, description, entry.mark, row, column, kDrawingYOffset);
}

const PrintingRow& tableRow(const State& s, int sheetHalf, int position) {
  static const PrintingRow kEmpty;
  const int row = position + 100 * std::max(0, sheetHalf - 1);
  const auto& table = s.search.printingTable;
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return kEmpty;
  return table[static_cast<std::size_t>(row)];
}

void drawPageTexts(State& s, const SheetChartRequest& request, const std::string& date) {
  const KitState& k = s.kit;
  chartText(s, chartHeading(s), kLeftMargin, kHeadingY, k.font200, 10, 20, 1);
  chartText(s, chartPrintingText(s, request.sheetHalf), kRightEdge, kHeadingY, k.font200, 10, 20, 2);

  chartText(s, request.sheetNote, kLeftMargin, kSheetNoteY, k.font120, 7, 14, 1);
  chartText(s, cp865("Udskrevet ") + date, kFooterRight, kDateY, k.font120, 7, 14, 2);
  chartText(s, s.shell.versionLine, kLeftMargin, kBottomLineY, k.font120, 7, 14, 1);
  chartText(s, s.shell.creditLine, kFooterRight, kBottomLineY, k.font120, 7, 14, 2);

  std::vector<std::string> lines = printingInformationLines(s);
  const std::string key = s.cat.issueLetter + s.cat.valueCode + s.cat.printingCode;
  const std::size_t most = (key == "A4s4" || key == "A4s6") ? kInformationLines - 1 : kInformationLines;
  if (lines.size() > most) lines.resize(most);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chartText(s, lines[i], kInformationX, kInformationY + kInformationStep * static_cast<int>(i), k.font120, 7,
              14, 0);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

std::string chartHeading(const State& s) {
  std::string heading = valueName(s) + s.cat.issueTitle;
  if (s.cat.issueLetter == "C") heading += " udgave";
  return heading;
}

std::string chartPrintingText(const State& s, int sheetHalf) {
  const std::string key = s.cat.issueLetter + s.cat.valueCode + s.cat.printingCode;
  if (key == kReprintKey) return std::string(kReprintText);
  std::string text = "Tryk " + s.cat.printingCode;
  if (s.cat.paneCount == 1 || sheetHalf < 1 || sheetHalf > 4) return text;
  const std::array<std::string_view, 4>* suffixes = &kSheetLetterSuffixes;
  for (const auto& rule : kSheetSuffixes) {
    if (listed(rule.keys, key)) suffixes = &rule.suffixes;
  }
  return text + std::string((*suffixes)[static_cast<std::size_t>(sheetHalf - 1)]);
}

std::string chartFlawSectionName(const State& s, std::string_view cNumber) {
  std::string n = trimRight(cNumber);
  const auto stop = n.find('.');
  if (stop != std::string::npos) {
    n[stop] = '-';
  } else {
    n.insert(0, "-");
  }
  n.erase(0, n.find_first_not_of(' ') == std::string::npos ? n.size() : n.find_first_not_of(' '));
  const auto slash = n.find('/');
  if (slash != std::string::npos) {
    n = n.substr(slash + 1);
    if (n.find('-') == std::string::npos) n.insert(0, "-");
  }
  return encodeFlawSectionName(s.cat.issueLetter + s.cat.valueCode + n);
}

int chartDrawingScale(int v) {
  // 19 v / 14 to the nearest integer, halves to the even neighbour, in
  // integers so that every half is recognised exactly.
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
  const auto section = openSection(s, sectionName);
  return section ? recordFields(*section) : ChartFlawRecord{};
}

ChartFlawRecord drawChartFlawPicture(State& s, std::string_view sectionName, int row, int column, int xOffset,
                                     int yOffset) {
  const auto section = openSection(s, sectionName);
  if (!section) return {};
  const ChartFlawRecord out = recordFields(*section);
  if (!out.hasCard) return out;

  // The drawing is found again in the record's first 480 bytes; a record
  // shorter than that has no drawing on the chart.
  if (section->end() - section->start() < kChartDrawingMinimum) return out;
  const FlawRecordFields lead = readFlawRecord(*section, static_cast<std::size_t>(kChartDrawingMinimum));
  if (!lead.hasDrawing) return out;

  const int X0 = cellX(column) + xOffset;
  const int Y0 = rowTop(row) + yOffset;
  FlawDrawingLines lines(*section, lead.drawingStart, kChartDrawingRefill);
  // Rows are stretched by the same 19/14 as the runs: within every 14 lines
  // the 3rd, 6th, 9th, 11th and 14th are painted twice.
  int lineCount = 0;
  int groupCount = 2;
  int y = Y0;
  for (int n = 0; n < kChartDrawingLines; ++n) {
    const auto runs = lines.next();
    if (!runs) break;
    ++lineCount;
    const bool doubled = lineCount == 3;
    for (const auto& run : *runs) {
      const int x1 = X0 + chartDrawingScale(run.start);
      const int x2 = X0 + chartDrawingScale(run.end);
      PaintRun(s, x1, x2, y + 1);
      if (doubled) PaintRun(s, x1, x2, y + 2);
    }
    y += doubled ? 2 : 1;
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
                              int yOffset) {
  std::string text(description);
  if (!status.empty() && kNewClicheStatuses.find(status[0]) != std::string_view::npos) {
    text = cp865(kNewClicheLine) + text;
  }
  if (text.empty()) return;
  const FlawDescriptionItems items = parseFlawDescription(text, DescriptionForm::FlawList);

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
    const ShiftedLine line = takeShiftMarks(item);
    const int x = kCellWidth * column + kLineCentre + kWideShift * line.wideSteps + kNarrowShift * line.narrowSteps;
    int y = rowTop(row) + yOffset + kLineTop + kLineStep * slot;
    if (slot >= 4) y += kLineBlockGap;
    if (slot >= 7) y += kLineBlockGap;
    chartText(s, line.text, x, y, k.font90, 2, 5, 0);
  }
}

AfterSheetChart PrintSheetChart(State& s, const SheetChartRequest& request) {
  OpenSheetChartPage(s, request.chartName);
  const std::string date = chartDateText(s);
  drawPageTexts(s, request, date);
  ProgressStep(s);

  for (int row = 1; row <= kGridSize; ++row) {
    for (int column = 1; column <= kGridSize; ++column) {
      drawCell(s, row, column, tableRow(s, request.sheetHalf, kGridSize * (row - 1) + column));
    }
    ProgressStep(s);
  }

  ProgressStep(s);
  WriteChartBmp(s);
  CloseChartPage(s);
  ProgressStep(s);

  const std::string key = waitForChartKey(s);
  for (const auto& c : kContinuations) {
    if (key != c.key) continue;
    s.shell.screenResult = c.screenResult;
    if (c.watermarkEntry != 0) s.shell.watermarkEntry = c.watermarkEntry;
    return AfterSheetChart::LeaveView;
  }
  fillBox(s, scaled(s, 0), scaled(s, 357), scaled(s, 639), scaled(s, 406), kPaperColour);
  return AfterSheetChart::BackToView;
}

}  // namespace velmora
