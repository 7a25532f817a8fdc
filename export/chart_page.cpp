#include "export/chart_page.h"

#include <algorithm>
#include <cstring>

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

constexpr std::int64_t kPagePixels = static_cast<std::int64_t>(ChartPage::kStoredRows) * kChartWidth;
constexpr int kConvertedBytes = kChartBmpRowBytes - kChartBmpMarginBytes;  // 582 groups of 8 pixels
constexpr std::uint8_t kCp865SmallOSlash = 0x9B;                            // "ø"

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

int mod(int v, int m) { return ((v % m) + m) % m; }

void put16(std::array<std::uint8_t, kChartBmpHeaderBytes>& h, int at, std::uint32_t v) {
  h[at] = static_cast<std::uint8_t>(v);
  h[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::array<std::uint8_t, kChartBmpHeaderBytes>& h, int at, std::uint32_t v) {
  put16(h, at, v & 0xFFFF);
  put16(h, at + 2, v >> 16);
}

// Prints one line on the window through the text request.
void showLine(State& s, const std::string& text, int x, int y, int colour, int spacing, int space,
              int direction) {
  printTextAt(s, text, x, y, {s.kit.font28, colour, spacing, space, direction});
}

void clearMessageArea(State& s, int bottom) {
  fillBox(s, scaled(s, 0), scaled(s, kMessageTop), scaled(s, 639), scaled(s, bottom), kPaperColour);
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
  return measureText(s, line);
}

// The place line with the whole folder when it fits the window; a folder too
// long for it loses its leading parts, shown as "...".
std::string fittedPlaceLine(State& s, int pageNumber) {
  const std::string folder = folderName(s);
  std::string line = chartPlaceLine(folder, pageNumber);
  const int room = s.kit.window.width - 2 * scaled(s, kMessageMargin);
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
  fillBox(s, scaled(s, 396), scaled(s, 362), scaled(s, 416), scaled(s, 373), kPaperColour);
  const int value = s.chart.progressCounter;
  const std::string number = (value >= 0 ? " " : "") + std::to_string(value);
  showLine(s, number + " %", 426, 372, kMessageColour, 1, 3, 2);
  presentWindow(s);
}

void showWriteFailure(State& s, const std::string& shownName) {
  clearMessageArea(s, kSheetMessageBottom);
  showLine(s, cp865("FEJL:  Filen  ") + shownName + cp865("  kunne ikke skrives"), 320, 372, kFailureColour, 1,
           4, 0);
  showLine(s, cp865("Tjek at der kan skrives i mappen  " + folderName(s) + ",  og at disken ikke er fuld"),
           320, 385, kFailureColour, 1, 4, 0);
  presentWindow(s);
}

// A fresh page that text can be printed into.
void startPage(State& s) {
  s.chart.page.open();
  s.kit.workFile = &s.chart.page;
  s.shell.errorFlag = 0;
}

}  // namespace

// --- ChartPage ----------------------------------------------------------------

void ChartPage::open() {
  bits_.assign(kBytes, 0);
  clip_.reset();
}

void ChartPage::close() { std::vector<std::uint8_t>().swap(bits_); }

void ChartPage::setBit(std::int64_t at, bool value) {
  if (at < 0 || at >= kPagePixels || bits_.empty()) return;
  const auto mask = static_cast<std::uint8_t>(0x80u >> (at & 7));
  std::uint8_t& byte = bits_[static_cast<std::size_t>(at >> 3)];
  byte = value ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

void ChartPage::setRange(std::int64_t begin, std::int64_t end, bool value) {
  if (bits_.empty()) return;
  begin = std::max<std::int64_t>(begin, 0);
  end = std::min(end, kPagePixels);
  // Partial bytes at both ends bit by bit, whole bytes in between at once.
  while (begin < end && (begin & 7) != 0) setBit(begin++, value);
  while (end > begin && (end & 7) != 0) setBit(--end, value);
  if (begin < end) {
    std::memset(bits_.data() + (begin >> 3), value ? 0xFF : 0x00, static_cast<std::size_t>((end - begin) >> 3));
  }
}

void ChartPage::setClip(const ChartArea& area) { clip_ = area; }

void ChartPage::plot(int x, int y) {
  if (clipped(x, y)) return;
  setBit(static_cast<std::int64_t>(y) * kChartWidth + x, true);
}

void ChartPage::paintRun(int x1, int x2, int y) {
  if (clip_) {
    if (y < clip_->top || y > clip_->bottom) return;
    x1 = std::max(x1, clip_->left);
    x2 = std::min(x2, clip_->right);
  }
  if (x1 > x2) return;
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  setRange(row + x1, row + x2 + 1, true);
}

void ChartPage::paintHatchedRun(int x1, int x2, int y) {
  if (x1 > x2) return;
  const int q = mod(y, 6);
  if (q == 2 || q == 5) return;
  // The pattern is "011" repeated, started at a phase that depends on x1 mod 3
  // and on the row: with the phase 1 it reads "110110...".
  const bool p2 = mod(x1, 3) == 2;
  const bool lowerRows = q == 3 || q == 4;
  const int phase = p2 != lowerRows ? 1 : 0;
  const std::int64_t row = static_cast<std::int64_t>(y) * kChartWidth;
  for (int i = 0; i <= x2 - x1; ++i) {
    if (!clipped(x1 + i, y)) setBit(row + x1 + i, (i + phase) % 3 != 0);
  }
}

void ChartPage::paintColumn(int x, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) plot(x, y);
}

bool ChartPage::ink(int x, int y) const {
  const std::int64_t at = static_cast<std::int64_t>(y) * kChartWidth + x;
  if (at < 0 || at >= kPagePixels || bits_.empty()) return false;
  return (bits_[static_cast<std::size_t>(at >> 3)] & (0x80u >> (at & 7))) != 0;
}

std::vector<std::uint8_t> ChartPage::toBmp(int rowsPerCall, const std::function<void()>& onRows) const {
  std::vector<std::uint8_t> out(kChartBmpFileBytes, 0xFF);
  const auto header = chartBmpHeader();
  std::copy(header.begin(), header.end(), out.begin());
  // The BMP stores the bottom row first. Each row: 48 white pixels, then the
  // page's columns 0 ... 4655 with ink as palette entry 0 (black), i.e. the
  // page's bits inverted. Columns 4656 ... 4703 fall off the right edge.
  std::uint8_t* dst = out.data() + kChartBmpHeaderBytes;
  int count = 0;
  for (int y = kChartHeight; y >= 1; --y) {
    std::uint8_t* pixels = dst + kChartBmpMarginBytes;
    if (!bits_.empty()) {
      const std::uint8_t* src = bits_.data() + static_cast<std::size_t>(y) * kChartBmpRowBytes;
      for (int k = 0; k < kConvertedBytes; ++k) pixels[k] = static_cast<std::uint8_t>(~src[k]);
    }
    dst += kChartBmpRowBytes;
    if (rowsPerCall > 0 && ++count == rowsPerCall) {
      count = 0;
      if (onRows) onRows();
    }
  }
  return out;
}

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

std::array<std::uint8_t, kChartBmpHeaderBytes> chartBmpHeader() {
  std::array<std::uint8_t, kChartBmpHeaderBytes> h{};
  h[0] = 'B';
  h[1] = 'M';
  put32(h, 2, kChartBmpFileBytes);
  put32(h, 6, 0);
  put32(h, 10, kChartBmpHeaderBytes);
  put32(h, 14, 40);
  put32(h, 18, kChartWidth);
  put32(h, 22, kChartHeight);
  put16(h, 26, 1);   // planes
  put16(h, 28, 1);   // bits per pixel
  put32(h, 30, 0);   // no compression
  put32(h, 34, kChartBmpImageBytes);
  put32(h, 38, kChartPixelsPerMetre);
  put32(h, 42, kChartPixelsPerMetre);
  put32(h, 46, 2);   // colours used
  put32(h, 50, 0);   // important colours
  put32(h, 54, 0x00000000);  // entry 0: black
  put32(h, 58, 0x00FFFFFF);  // entry 1: white
  return h;
}

// --- Names ---------------------------------------------------------------------

std::string chartNameForFile(std::string_view chartName) {
  std::string name(chartName);
  const auto first = name.find(static_cast<char>(kCp865SmallOSlash));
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
  return cp865("Filen    ") + std::string(chartName) + cp865(written ? " . BMP    er   dannet" : " . BMP    dannes");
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

void OpenSheetChartPage(State& s, std::string_view chartName) {
  s.chart.failedFile.clear();
  s.chart.chartName = chartNameForFile(chartName);
  clearMessageArea(s, kSheetMessageBottom);
  showFileLine(s, false);
  s.chart.placeLine = fittedPlaceLine(s, 1);
  showPlaceLine(s);
  s.chart.progressCounter = -1;
  ProgressStep(s);

  startPage(s);
  ChartPage& page = s.chart.page;
  for (int y = kGridColumnRows.first; y <= kGridColumnRows.last; ++y) {
    for (const Span& c : kGridColumns) page.paintRun(c.first, c.last, y);
  }
  for (const Span& rows : kGridLines) {
    for (int y = rows.first; y <= rows.last; ++y) page.paintRun(kGridLineColumns.first, kGridLineColumns.last, y);
  }
  ProgressStep(s);
}

void OpenBlankChartPage(State& s, std::string_view chartName, int pageNumber) {
  ProgressStep(s);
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
  startPage(s);
  ProgressStep(s);
}

void ProgressStep(State& s) {
  s.chart.progressCounter = static_cast<std::int16_t>(s.chart.progressCounter + 1);
  if (!s.chart.failedFile.empty()) return;  // the failure message keeps the area
  showProgress(s);
}

bool WriteChartBmp(State& s) {
  const int rowsPerStep = s.chart.combinedChart ? 86 : 76;
  const std::vector<std::uint8_t> bmp = s.chart.page.toBmp(rowsPerStep, [&s] { ProgressStep(s); });
  // The state holds the name as already made safe (and its first "ø" already replaced).
  const std::string fileName = utf8FromCp865(s.chart.chartName) + ".BMP";
  bool written = false;
  if (s.kit.platform) {
    // Complete or not at all: a full disk or a refused write never leaves a
    // half-written chart, and never removes anything the program did not make.
    written = s.kit.platform->files().replaceFile(fileName, bmp);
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

void CloseChartPage(State& s) {
  s.chart.page.close();
  if (s.kit.workFile == &s.chart.page) s.kit.workFile = nullptr;
}

void PaintRun(State& s, int x1, int x2, int y) { s.chart.page.paintRun(x1, x2, y); }
void PaintHatchedRun(State& s, int x1, int x2, int y) { s.chart.page.paintHatchedRun(x1, x2, y); }
void PaintColumn(State& s, int x, int y1, int y2) { s.chart.page.paintColumn(x, y1, y2); }

}  // namespace velmora
