#include "export/chart_page.h"

#include <algorithm>
#include <cstring>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// The printing chart's sheet grid: ink columns of every row from 131 to 6230 ...
struct Span {
  int first;
  int last;
};
constexpr Span kGridColumns[] = {
    {2, 6},       {462, 463},   {920, 921},   {1378, 1379}, {1836, 1837}, {2291, 2297},
    {2751, 2752}, {3209, 3210}, {3667, 3668}, {4125, 4126}, {4582, 4586},
};
constexpr Span kGridColumnRows = {131, 6230};
// ... and its horizontal lines, from x = 3 to x = 4587: borders, the middle line
// between the sheet halves and the row lines of both halves.
constexpr Span kGridLineColumns = {3, 4587};
constexpr Span kGridLines[] = {
    {128, 132},   {6228, 6232}, {3177, 3183},                                  //
    {740, 741},   {1350, 1351}, {1960, 1961}, {2570, 2571},                    // 610k + 130
    {3790, 3791}, {4400, 4401}, {5010, 5011}, {5620, 5621},                    // 610k + 3180
};

// Window areas (base units) of the page set-up.
constexpr int kMessageTop = 355;
constexpr int kSheetMessageBottom = 406;
constexpr int kBlankMessageBottom = 403;
constexpr int kMessageColour = 2;
constexpr int kPaperColour = 15;
constexpr int kFailureColour = 12;

// Prints one line on the window through the text request.
void showLine(State& s, const std::string& text, int x, int y, int colour, int spacing, int space,
              int direction) {
  printTextAt(s.kit, text, x, y, {s.kit.font28, colour, spacing, space, direction});
}

void clearMessageArea(State& s, int bottom) {
  fillBox(s.kit, scaled(s.kit, 0), scaled(s.kit, kMessageTop), scaled(s.kit, 639), scaled(s.kit, bottom), kPaperColour);
}

std::string folderName(State& s) { return s.kit.platform ? s.kit.platform->files().currentFolderName() : std::string(); }

// The message lines are drawn centred in font28 with letter spacing 1 and
// space width 4; a line must keep this far from the window's edges.
constexpr int kMessageMargin = 4;

int messageWidth(State& s, const std::string& line) {
  KitState& k = s.kit;
  k.textFont = k.font28;
  k.textColour = kMessageColour;
  k.letterSpacing = 1;
  k.spaceWidth = 4;
  return measureText(s.kit, line);
}

// The place line with the whole folder when it fits the window; a folder too
// long for it loses its leading parts, shown as "...".
std::string fittedPlaceLine(State& s, int pageNumber) {
  const std::string folder = folderName(s);
  std::string line = chartPlaceLine(folder, pageNumber);
  const int room = s.kit.window.width - 2 * scaled(s.kit, kMessageMargin);
  std::size_t cut = 0;
  while (messageWidth(s, line) > room) {
    cut = folder.find('/', cut + 1);
    if (cut == std::string::npos) break;
    line = chartPlaceLine("..." + folder.substr(cut), pageNumber);
  }
  return line;
}

void showFileLine(State& s, bool written) {
  showLine(s, chartFileLine(s.chart.chartName, written), 382, 372, kMessageColour, 1, 1, 2);
}

void showPlaceLine(State& s) { showLine(s, s.chart.placeLine, 320, 385, kMessageColour, 1, 4, 0); }

void showProgress(State& s) {
  fillBox(s.kit, scaled(s.kit, 396), scaled(s.kit, 362), scaled(s.kit, 416), scaled(s.kit, 373), kPaperColour);
  const int value = s.chart.progressCounter;
  const std::string number = (value >= 0 ? " " : "") + std::to_string(value);
  showLine(s, number + " %", 426, 372, kMessageColour, 1, 3, 2);
  presentWindow(s.kit);
}

void showWriteFailure(State& s, const std::string& shownName) {
  clearMessageArea(s, kSheetMessageBottom);
  showLine(s, "FEJL:  Filen  "_cp865 + shownName + "  kunne ikke skrives"_cp865, 320, 372, kFailureColour, 1,
           4, 0);
  showLine(s, cp865("Tjek at der kan skrives i mappen  " + folderName(s) + ",  og at disken ikke er fuld"),
           320, 385, kFailureColour, 1, 4, 0);
  presentWindow(s.kit);
}

// One row of the sheet grid's columns, as bits from column 0.
const std::vector<std::uint8_t>& gridColumnRow() {
  static const std::vector<std::uint8_t> row = [] {
    std::vector<std::uint8_t> bits(kChartBmpRowBytes, 0);
    for (const Span& c : kGridColumns) {
      for (int x = c.first; x <= c.last; ++x) bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    return bits;
  }();
  return row;
}

// A fresh page that text can be printed into; with `ruled`, the grid's
// columns are on it from the start.
void startPage(State& s, bool ruled) {
  ChartCanvas& canvas = chartCanvas(s);
  if (ruled) {
    canvas.openRuled(kGridColumnRows.first, kGridColumnRows.last, gridColumnRow());
  } else {
    canvas.open();
  }
  s.kit.workFile = &canvas;
  s.shell.errorFlag = 0;
}

// The percentage is drawn when it starts and ends, and in between at most
// once per screen frame: a chart steps it a hundred times in a few
// milliseconds, faster than any screen shows.
bool progressWorthDrawing(State& s) {
  const int value = s.chart.progressCounter;
  if (value > 0 && value < 100) return progressDue(s.kit, s.chart.progressShownAt);
  s.chart.progressShownAt.reset();
  progressDue(s.kit, s.chart.progressShownAt);  // the frame starts now
  return true;
}

}  // namespace

ChartArea sheetChartCellArea(int row, int column) {
  // The horizontal lines in order from the top: border, four row lines, the
  // middle line, four row lines, border.
  constexpr Span kRowLines[] = {kGridLines[0], kGridLines[3], kGridLines[4],  kGridLines[5],
                                kGridLines[6], kGridLines[2], kGridLines[7],  kGridLines[8],
                                kGridLines[9], kGridLines[10], kGridLines[1]};
  row = std::clamp(row, 1, 10);
  column = std::clamp(column, 1, 10);
  return {kGridColumns[column - 1].last + 1, kRowLines[row - 1].last + 1, kGridColumns[column].first - 1,
          kRowLines[row].first - 1};
}

// --- Names ---------------------------------------------------------------------

std::string chartNameForFile(std::string_view chartName) {
  std::string name(chartName);
  const auto first = name.find(cp865byte::kSmallOslash);
  if (first != std::string::npos) name[first] = 'o';
  for (char& c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || std::strchr("/\\:*?\"<>|.", c) != nullptr) c = '_';
  }
  if (name.empty()) name = "_";
  return name;
}

std::string chartFileName(std::string_view chartName) {
  return utf8FromCp865(chartNameForFile(chartName)) + ".BMP";
}

std::string chartFileLine(std::string_view chartName, bool written) {
  return "Filen    "_cp865 + std::string(chartName) + cp865(written ? " . BMP    er   dannet" : " . BMP    dannes");
}

std::string chartPlaceLine(std::string_view folder, int pageNumber) {
  const bool several = pageNumber > 1;
  const std::string files = several ? " " + std::to_string(pageNumber) + " filer" : "Filen";
  return cp865(files + " placeres i mappen  " + std::string(folder) + "  og kan udskrives " +
               (several ? "enkeltvis " : "") + "med enhver billedfremviser");
}

std::string flawChartName(std::string_view issueLetter, std::string_view valueCode, int series, int page) {
  return "%" + std::string(issueLetter) + std::string(valueCode) + (issueLetter == "T" ? "OF" : "C") +
         std::to_string(series) + "-" + std::to_string(page);
}

std::string chartDateText(State& s) {
  if (!s.kit.platform) return std::string();
  const CalendarDate d = s.kit.platform->files().today();
  const auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return twoDigits(d.day) + ". " + twoDigits(d.month) + ". " + std::to_string(d.year);
}

// --- Page operations -------------------------------------------------------------

void openSheetChartPage(State& s, std::string_view chartName) {
  s.chart.failedFile.clear();
  s.chart.chartName = chartNameForFile(chartName);
  clearMessageArea(s, kSheetMessageBottom);
  showFileLine(s, false);
  s.chart.placeLine = fittedPlaceLine(s, 1);
  showPlaceLine(s);
  s.chart.progressCounter = -1;
  progressStep(s);

  startPage(s, true);
  ChartCanvas& page = chartCanvas(s);
  for (const Span& rows : kGridLines) {
    page.paintBlock(kGridLineColumns.first, kGridLineColumns.last, rows.first, rows.last);
  }
  progressStep(s);
}

void openBlankChartPage(State& s, std::string_view chartName, int pageNumber) {
  progressStep(s);
  // A failure on an earlier page of this chart stays on the screen until the key.
  if (pageNumber <= 1) s.chart.failedFile.clear();
  s.chart.chartName = chartNameForFile(chartName);
  if (s.chart.failedFile.empty()) {
    clearMessageArea(s, kBlankMessageBottom);
    showFileLine(s, false);
    s.chart.placeLine = fittedPlaceLine(s, pageNumber);
    showPlaceLine(s);
  }
  s.chart.progressCounter = -1;
  startPage(s, false);
  progressStep(s);
}

void progressStep(State& s) {
  s.chart.progressCounter = static_cast<std::int16_t>(s.chart.progressCounter + 1);
  if (!s.chart.failedFile.empty()) return;  // the failure message keeps the area
  if (progressWorthDrawing(s)) showProgress(s);
}

bool writeChartBmp(State& s) {
  const int rowsPerStep = s.chart.combinedChart ? 86 : 76;
  const auto step = [&s] { progressStep(s); };
  // The state holds the name as already made safe (and its first "ø" already replaced).
  const std::string fileName = utf8FromCp865(s.chart.chartName) + ".BMP";
  bool written = false;
  bool converted = false;
  if (s.kit.platform) {
    // Complete or not at all: a full disk or a refused write never leaves a
    // half-written chart, and never removes anything the program did not make.
    // The rows go into the file as they are converted.
    written = s.kit.platform->files().replaceFileInPieces(fileName, [&](const FileService::PieceWriter& put) {
      converted = true;
      return chartCanvas(s).writeBmp(put, rowsPerStep, step);
    });
  }
  if (!converted) {
    // No file could even be started: the count still makes the conversion's
    // steps, so that a chart always ends where it does.
    for (int rows = rowsPerStep; rows <= kChartHeight; rows += rowsPerStep) step();
  }
  if (written && s.chart.failedFile.empty()) {
    // The file exists now: the message no longer says that it is being made.
    clearMessageArea(s, kBlankMessageBottom);
    showFileLine(s, true);
    showPlaceLine(s);
    showProgress(s);
  }
  if (!written) {
    s.shell.errorFlag = 1;
    const std::string shownName = s.chart.chartName + ".BMP";
    if (s.chart.failedFile.empty()) {
      s.chart.failedFile = shownName;
      showWriteFailure(s, shownName);
    }
  }
  return written;
}

ChartCanvas& chartCanvas(State& s) { return s.chart.canvas ? *s.chart.canvas : s.chart.page; }

void closeChartPage(State& s) {
  ChartCanvas& canvas = chartCanvas(s);
  canvas.close();
  if (s.kit.workFile == &canvas) s.kit.workFile = nullptr;
}

void paintRun(State& s, int x1, int x2, int y) { chartCanvas(s).paintRun(x1, x2, y); }
void paintHatchedRun(State& s, int x1, int x2, int y) { chartCanvas(s).paintHatchedRun(x1, x2, y); }
void paintColumn(State& s, int x, int y1, int y2) { chartCanvas(s).paintColumn(x, y1, y2); }
void paintBlock(State& s, int x1, int x2, int y1, int y2) { chartCanvas(s).paintBlock(x1, x2, y1, y2); }
void paintRows(State& s, int y1, int y2, const std::vector<std::uint8_t>& rowBits) {
  chartCanvas(s).paintRows(y1, y2, rowBits);
}
void paintPattern(State& s, int x, int y, const std::vector<std::uint8_t>& bytes) {
  chartCanvas(s).paintPattern(x, y, bytes);
}

}  // namespace velmora
