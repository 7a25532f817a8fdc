// The oval, setting and combined charts of the two-coloured printing view.
#include "views/two_coloured_chart.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "export/chart_flaw.h"
#include "export/chart_layout.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "search/two_coloured_reader.h"
#include "views/two_coloured_view.h"

namespace velmora {
namespace {

using namespace chart_layout;

// Frame kinds of a frame lying the other way: its drawing is turned (the
// loader's "O" and code 25 are the same kind) ...
constexpr std::string_view kTurnedKinds[] = {"U", "\x19", "O"};
// ... and a kind that leaves no letter in the cell.
bool blankKind(std::string_view kind) { return kind.empty() || kind == " "; }

bool turnedKind(std::string_view kind) {
  for (const auto k : kTurnedKinds) {
    if (kind == k) return true;
  }
  return false;
}

// Page texts.
constexpr std::size_t kSettingInformationLine = 2;  // the setting chart prints only the third
constexpr int kOrderX = 2366;
constexpr int kOrderY = 6380;
constexpr int kOrderStep = 48;
constexpr std::size_t kOrderLineLength = 100;  // a line is printed once it is longer
constexpr std::size_t kOrderRecordSize = 320;
constexpr const char* kFirstPeriod = "1. periode:";
constexpr const char* kSecondPeriod = "2. periode:";
constexpr const char* kRightSheetNote = "Helark kendes";

// Cell texts: the first line (type) from x 458c - 434, 42 further right when
// the frame kind leaves a letter at the cell's left; the second line (flaw
// number) ending at x 458c - 16. In the combined chart the oval lines rise a
// little and the frame lines stand 534 pixels lower, at the cell's foot.
constexpr int kFirstLineX = -434;
constexpr int kKindLetterRoom = 42;
constexpr int kSecondLineX = -16;
constexpr int kLinesY = 191;
constexpr int kCombinedOvalFirstLineRise = 5;
constexpr int kCombinedOvalSecondLineRise = 13;
constexpr int kCombinedFrameDrop = 534;
constexpr int kKindLetterX = -432;
constexpr int kKindLetterY = 196;
constexpr int kSecondStarX = -217;
constexpr int kStarY = 210;
// The thin frame of a frame mark: 7 pixels thick around the cell.
constexpr int kThinFrameHalf = 3;
// Flaw drawing and description: 36 higher in the combined chart.
constexpr int kDrawingYOffset = 210;
constexpr int kCombinedDrawingRise = 36;

// The window is cleared from this base-unit row after the key prompt.
constexpr int kPromptClearTop = 355;

std::string sheetLetter(int sheetHalf) {
  if (sheetHalf == 1) return "A";
  if (sheetHalf == 2) return "B";
  return "";
}

std::string withoutLeadingQuery(std::string text) {
  if (!text.empty() && text[0] == '?') text.erase(0, 1);
  return trimRight(text);
}

// One grid pass: the oval data (mode 0) or the frame data (mode 1).
struct Pass {
  int mode = 0;
  bool combined = false;
};

void drawThinFrame(State& s, int row, int column) {
  const int X = cellX(column);
  const int Y = rowTop(row) + kCellYOrigin;
  for (int k = -kThinFrameHalf; k <= kThinFrameHalf; ++k) {
    paintRun(s, X - 4, X + kCellWidth + 2, Y + k);
    paintRun(s, X - 4, X + kCellWidth + 2, Y + kCellHeight + k);
    paintColumn(s, X + k, Y - 4, Y + kCellHeight + 4);
    paintColumn(s, X + kCellWidth + k, Y - 4, Y + kCellHeight + 4);
  }
}

// The flaw section of a cell: the oval flaw as the printing chart names its
// C-numbers; the frame flaw as stored ("58.7" -> T58-7), not encoded.
std::string flawSectionOf(const State& s, const Pass& pass, const std::string& flaw) {
  if (pass.mode == 0) return chartFlawSectionName(s, flaw);
  std::string name = trim(flaw);
  const auto stop = name.find('.');
  if (stop != std::string::npos) name[stop] = '-';
  return s.cat.issueLetter + name;
}

void drawCellFlaw(State& s, const Pass& pass, int row, int column, const std::string& flaw,
                  const std::string& kind, const std::string& ovalStatus) {
  const bool frameTurned = pass.mode == 1 && turnedKind(kind);
  const int yOffset = kDrawingYOffset - (pass.combined ? kCombinedDrawingRise : 0);
  const bool grey = pass.mode == 0 && pass.combined;
  std::string description;
  if (!trim(flaw).empty()) {
    const std::string section = flawSectionOf(s, pass, flaw);
    description = readChartFlawRecord(s, section).description;
    // The field starts with a "$" that belongs to no item.
    if (!description.empty()) description.erase(0, 1);
    if (!printingFilterPasses(description, s.frames.settingPrintings, s.frames.currentPrintingIndex)) return;
    drawChartFlawPicture(s, section, row, column, 0, yOffset, {.hatched = grey, .turned = frameTurned});
  }
  drawChartFlawDescription(s, description, ovalStatus, row, column, yOffset,
                           {.form = DescriptionForm::TwoColoured, .mirrored = frameTurned, .halfTone = grey});
}

void drawCell(State& s, const Pass& pass, int row, int column, int tableRow) {
  const PrintingRow& oval = s.search.printingTable[static_cast<std::size_t>(tableRow)];
  const FrameRow& frame = s.frames.frameTable[static_cast<std::size_t>(tableRow)];
  const std::string& kind = frame[kFrameKind];
  const TwoColouredCellMarks marks = twoColouredCellMarks(pass.mode, kind, frame[kFrameMark], frame[kFrameStatus],
                                                          oval.status, s.views.minorityFrames);
  drawChartCellMarks(s, row, column, {marks.shading, marks.frame, marks.star, marks.rightO, marks.bottomO});
  const KitState& k = s.kit;
  const int top = rowTop(row);
  if (marks.secondStar) {
    chartText(s, "*", kCellWidth * column + kSecondStarX, top + kStarY, k.font200, 5, 0, 0);
    drawThinFrame(s, row, column);
  }
  if (!marks.kindLetter.empty()) {
    chartText(s, marks.kindLetter, kCellWidth * column + kKindLetterX, top + kKindLetterY, k.font180, 10, 0, 1);
  }

  // Everything the data bring stays inside the cell.
  chartCanvas(s).setClip(sheetChartCellArea(row, column));
  const bool framePass = pass.mode == 1;
  const std::string first = framePass ? trimRight(frame[kFrameType]) : withoutLeadingQuery(oval.type);
  const std::string second = framePass ? renumberedFrameFlaw(frame[kFrameFlaw]) : trimRight(oval.flaw);
  // The letter of the frame kind stands at the cell's left, where the first
  // line begins; the combined chart's frame lines lie at the foot instead.
  const bool letterInTheWay = !blankKind(kind) || !marks.kindLetter.empty();
  int firstX = kCellWidth * column + kFirstLineX;
  if (letterInTheWay && !(framePass && pass.combined)) firstX += kKindLetterRoom;
  int firstY = top + kLinesY;
  int secondY = top + kLinesY;
  if (pass.combined) {
    firstY += framePass ? kCombinedFrameDrop : -kCombinedOvalFirstLineRise;
    secondY += framePass ? kCombinedFrameDrop : -kCombinedOvalSecondLineRise;
  }
  chartText(s, first, firstX, firstY, k.font150, 8, 0, 1);
  chartText(s, second, kCellWidth * column + kSecondLineX, secondY, k.font120, 7, 0, 2);
  drawCellFlaw(s, pass, row, column, framePass ? frame[kFrameFlaw] : oval.flaw, kind, oval.status);
  chartCanvas(s).clearClip();
}

void drawCells(State& s, const Pass& pass) {
  s.views.chartMode = pass.mode;
  const int first = s.cat.sheetHalf == 2 ? 100 : 0;
  for (int row = 1; row <= kGridSize; ++row) {
    for (int column = 1; column <= kGridSize; ++column) {
      drawCell(s, pass, row, column, first + kGridSize * (row - 1) + column);
    }
    progressStep(s);
  }
}

// The setting's record of section issue + "TRYK": record n for setting n.
std::string printingOrderRecord(State& s) {
  const int number = leadingNumber(s.views.settingCode);
  if (number < 1) return "";
  auto section = openSection(s.data.bytes, s.cat.issueLetter + "TRYK");
  if (!section) return "";
  section->skip(static_cast<std::int64_t>(kOrderRecordSize) * (number - 1));
  return section->takeUpTo(kOrderRecordSize);
}

void drawPrintingOrder(State& s) {
  const std::vector<std::string> lines = printingOrderLines(printingOrderRecord(s), s.views.settingPeriod);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chartText(s, lines[i], kOrderX, kOrderY + kOrderStep * static_cast<int>(i), s.kit.font120, 7, 14, 0);
  }
}

ChartPageTexts pageTexts(State& s, TwoColouredChart chart) {
  ChartPageTexts texts;
  if (chart == TwoColouredChart::Setting) {
    texts.heading = s.views.settingTitle;
    texts.printingText = "Setting " + s.views.settingCode;
    texts.sheetNote = kRightSheetNote;
    texts.onlyInformationLine = kSettingInformationLine;
    return texts;
  }
  texts.heading = chartHeading(s);
  texts.printingText = "Tryk " + s.cat.printingCode;
  if (s.cat.paneCount != 1 && (s.cat.sheetHalf == 1 || s.cat.sheetHalf == 2)) {
    texts.printingText += "  " + sheetLetter(s.cat.sheetHalf) + "-ark";
  }
  texts.sheetNote = leftSheetNote(s).text;
  return texts;
}

bool listedUpTo(const std::string& printing, const std::vector<std::string>& printings, int count) {
  for (int i = 0; i < count && i < static_cast<int>(printings.size()); ++i) {
    const std::string& entry = printings[static_cast<std::size_t>(i)];
    if (printing == entry || printing == jointPrintingName(entry)) return true;
  }
  return false;
}

// The printing named after the first `mark` of the description, up to the next "$".
std::string namedPrinting(std::string_view description, char mark) {
  const auto at = description.find(mark);
  if (at == std::string_view::npos) return "";
  const auto end = description.find('$', at + 1);
  return trim(description.substr(at + 1, end == std::string_view::npos ? description.npos : end - at - 1));
}

}  // namespace

bool printingFilterPasses(std::string_view description, const std::vector<std::string>& printings,
                          int currentIndex) {
  if (!description.starts_with("+z") && description.find('+') != std::string_view::npos) {
    if (!listedUpTo(namedPrinting(description, '+'), printings, currentIndex)) return false;
  }
  if (description.find('-') != std::string_view::npos) {
    if (listedUpTo(namedPrinting(description, '-'), printings, currentIndex - 1)) return false;
  }
  return true;
}

std::vector<std::string> printingOrderLines(std::string_view record, std::string_view period) {
  std::vector<std::string> items;
  for (std::size_t at = 0;;) {
    const auto comma = record.find(',', at);
    if (comma == std::string_view::npos) break;
    items.emplace_back(record.substr(at, comma - at));
    at = comma + 1;
  }
  std::vector<std::string> lines;
  if (items.empty()) return lines;
  lines.push_back("Tryk-rækkefølge for setting "_cp865 + items[0] + ":");

  const auto markerAt = [&](const char* marker) {
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (trim(items[i]) == marker) return i;
    }
    return std::string::npos;
  };
  const std::size_t firstMarker = markerAt(kFirstPeriod);
  const std::size_t secondMarker = markerAt(kSecondPeriod);
  std::size_t from = 1;
  std::size_t to = items.size();
  std::size_t skipped = std::string::npos;
  if (period == "1" && (firstMarker != std::string::npos || secondMarker != std::string::npos)) {
    lines.emplace_back(kFirstPeriod);
    skipped = firstMarker;
    if (secondMarker != std::string::npos) to = secondMarker;
  } else if (period == "2" && secondMarker != std::string::npos) {
    lines.emplace_back(kSecondPeriod);
    from = secondMarker + 1;
  }

  std::string line;
  for (std::size_t i = from; i < to; ++i) {
    if (i == skipped) continue;
    line += items[i] + ", ";
    if (line.size() > kOrderLineLength) {
      line.resize(line.size() - 2);
      lines.push_back(line);
      line.clear();
    }
  }
  if (line.size() > 1) {
    line.resize(line.size() - 2);
    lines.push_back(line);
  }
  return lines;
}

std::string twoColouredChartName(const State& s, TwoColouredChart chart) {
  const std::string printing = s.cat.valueCode + s.cat.printingCode + sheetLetter(s.cat.sheetHalf);
  switch (chart) {
    case TwoColouredChart::Oval:
      return "#T" + printing;
    case TwoColouredChart::Setting:
      return "#Set" + s.views.settingCode;
    case TwoColouredChart::Combined:
      break;
  }
  return "#Vel" + printing;
}

AfterSheetChart printTwoColouredChart(State& s, TwoColouredChart chart) {
  const bool combined = chart == TwoColouredChart::Combined;
  s.chart.combinedChart = combined;
  openSheetChartPage(s, twoColouredChartName(s, chart));
  drawChartPageTexts(s, pageTexts(s, chart));
  if (chart == TwoColouredChart::Setting) drawPrintingOrder(s);
  progressStep(s);

  s.views.minorityFrames = countMinorityFrames(s, s.cat.sheetHalf, s.views.settingBase);
  drawCells(s, {chart == TwoColouredChart::Setting ? 1 : 0, combined});
  if (combined) drawCells(s, {1, true});

  progressStep(s);
  writeChartBmp(s);
  s.chart.combinedChart = false;
  closeChartPage(s);
  progressStep(s);
  return chartKeyPrompt(s, kPromptClearTop);
}

}  // namespace velmora
