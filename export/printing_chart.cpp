/*
 * Draws one sheet of the printing table as a chart page. The page texts come first, then every
 * cell of the kGridSize × kGridSize grid row by row, with a progress step after each row. The page
 * is then written as a BMP, closed, and followed by a key prompt whose result tells the printing
 * view whether to stay or leave. For each cell, drawCell paints its marks unclipped, then clips to
 * the cell for type, C-number, flaw drawing and description. Every function here works on the
 * shared State and the page currently open on it.
 */
#include "export/printing_chart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/status_marks.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "export/chart_flaw.h"
#include "export/chart_layout.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "flaws/flaw_record.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// The footer's "printed on", converted to code page 865 once.
const std::string& printedOn() {
  static const std::string text = "Udskrevet "_cp865;
  return text;
}

using namespace chart_layout;

// ---------------------------------------------------------------------------
// Printing text of the heading. Sheets that are plates of a plate issue are
// called by their plate numerals; the 1864 4 skilling's two extra sheets are
// supplements; every other sheet is named by its letter.
struct SheetSuffixRule {
  // Keys are separated by single blanks and compared as whole words by listed.
  std::string_view keys;  // issue + value + printing codes, separated by blanks
  std::array<std::string_view, 4> suffixes;
};
// chartPrintingText does not stop at the first match, so a later rule would override an earlier
// one for the same key. An empty suffix leaves the printing text without a suffix for sheets 3 and
// 4 of a plate rule.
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

// Walks the blank-separated words of keys and succeeds only on an exact word match, so "P4s1" does
// not match inside "P4s10".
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
// Shading: a grid of 3 x 2 dots every 12 pixels across and down.
constexpr int kDotStep = 12;
// Offsets from the cell origin. The last dot group starts at or before kDotLastX.
constexpr int kDotFirstX = 2, kDotLastX = 454;
constexpr int kDotFirstY = 3, kDotLastY = 607;
// One row of dots as bits from x = kDotFirstX: 3 set every kDotStep.
const std::vector<std::uint8_t> kDotRow = [] {
  // Holds the span from kDotFirstX to kDotLastX plus the three-pixel dot width, rounded up to
  // whole bytes: (452 + 3 + 7) / 8 = 57 bytes.
  std::vector<std::uint8_t> row((kDotLastX - kDotFirstX + 3 + 7) / 8, 0);
  // Bit i is set most-significant-first in byte i / 8. Groups start at 0, 12, … 444, giving 38
  // dots of 3 pixels.
  for (int a = 0; a <= kDotLastX - kDotFirstX; a += kDotStep) {
    for (int i = a; i < a + 3; ++i) row[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
  }
  return row;
}();
// Frame: 11 rows thick at top and bottom, 13 columns thick at the sides.
constexpr int kFrameHalfRows = 5;
constexpr int kFrameHalfColumns = 6;

// Flaw drawing and description of a cell, below its texts.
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
// Information line i goes at kInformationY + 48 i, for i from 0 to kInformationLines - 1.
constexpr int kInformationStep = 48;
constexpr int kInformationLines = 7;

// Keys of the prompt after the chart that go on to another screen at once.
// The types and watermarks screen returns to the printing view with Esc.
struct Continuation {
  const std::string& key;
  int screenResult;
  int watermarkEntry;  // 0: unchanged
};
// Checked in order; the first key that matches decides.
const Continuation kContinuations[] = {
    {keys::kF6, 6, 0},
    {keys::kF7, 7, 0},
    {keys::kF8, 8, 5},
};
constexpr int kPaperColour = 15;
// The printing chart clears the window from this base-unit row down after its prompt.
constexpr int kPromptClearTop = 357;

// ---------------------------------------------------------------------------
// One cell of the grid.

}  // namespace

// Shading paints each dot row twice (rows b + 1 and b + 2), giving 3 × 2 dots. With b from 3 to
// 603 in steps of 12 that is 51 dot rows. The frame's horizontal runs cover the cell's top and
// bottom edges, and its columns reach 4 pixels past both. The star and "o" marks are placed from
// kCellWidth * column rather than from cellX.
void drawChartCellMarks(State& s, int row, int column, const StatusMarks& marks) {
  const int X = cellX(column);
  const int Y = rowTop(row) + kCellYOrigin;
  if (marks.shading) {
    for (int b = kDotFirstY; b <= kDotLastY; b += kDotStep) {
      paintPattern(s, X + kDotFirstX, Y + b + 1, kDotRow);
      paintPattern(s, X + kDotFirstX, Y + b + 2, kDotRow);
    }
  }
  if (marks.frame) {
    for (int k = -kFrameHalfRows; k <= kFrameHalfRows; ++k) {
      paintRun(s, X - 4, X + kCellWidth - 4, Y + k);
      paintRun(s, X - 4, X + kCellWidth - 4, Y + kCellHeight + k);
    }
    for (int k = -kFrameHalfColumns; k <= kFrameHalfColumns; ++k) {
      paintColumn(s, X + k, Y - 4, Y + kCellHeight + 4);
      paintColumn(s, X + kCellWidth + k, Y - 4, Y + kCellHeight + 4);
    }
  }
  const KitState& k = s.kit;
  if (marks.star) chartText(s, "*", kCellWidth * column - 229, rowTop(row) + 210, k.font200, 5, 0, 0);
  if (marks.rightO) chartText(s, "o", kCellWidth * column - 6, rowTop(row) + 451, k.font120, 0, 0, 1);
  if (marks.bottomO) chartText(s, "o", kCellWidth * column - 236, rowTop(row) + 754, k.font120, 0, 0, 1);
}

namespace {

void drawCellContents(State& s, int row, int column, const PrintingRow& entry);

// Only the first character of the mark selects the status marks.
void drawCell(State& s, int row, int column, const PrintingRow& entry) {
  // The marks belong on the grid lines (frames, the "o" between two cells);
  // everything else the data bring stays inside the cell.
  if (!entry.mark.empty()) drawChartCellMarks(s, row, column, statusMarks(entry.mark[0], MarkMedium::Chart));
  // The clip is set only after the marks, so frames and "o" marks can reach onto the grid lines
  // outside the cell area.
  chartCanvas(s).setClip(sheetChartCellArea(row, column));
  drawCellContents(s, row, column, entry);
  chartCanvas(s).clearClip();
}

// One leading "?" is dropped before trailing blanks are trimmed. The offsets -434 and -16 put the
// type at the cell's left and the C-number at its right.
void drawCellContents(State& s, int row, int column, const PrintingRow& entry) {
  std::string type = entry.type;
  if (!type.empty() && type[0] == '?') type.erase(0, 1);
  type = trimRight(type);
  chartText(s, type, kCellWidth * column - 434, rowTop(row) + 191, s.kit.font150, 8, 0, 1);

  const std::string cNumber = trimRight(entry.flaw);
  chartText(s, toPlateNotation(s.cat, cNumber), kCellWidth * column - 16, rowTop(row) + 191, s.kit.font120, 7, 0, 2);

  std::string description;
  // Without a C-number no flaw section is looked up. The description call still runs with an empty
  // description and the entry's mark.
  if (!cNumber.empty()) {
    description = drawChartFlawPicture(s, chartFlawSectionName(s, cNumber), row, column, 0, kDrawingYOffset)
                      .description;
  }
  drawChartFlawDescription(s, description, entry.mark, row, column, kDrawingYOffset);
}

// Sheets 0 and 1 both use offset 0, so sheet 3 position 45 reads table row 245. A row outside the
// table yields the shared empty row, which draws an empty cell.
const PrintingRow& tableRow(const State& s, int sheetHalf, int position) {
  static const PrintingRow kEmpty;
  const int row = position + 100 * std::max(0, sheetHalf - 1);
  const auto& table = s.search.printingTable;
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return kEmpty;
  return table[static_cast<std::size_t>(row)];
}

}  // namespace

void drawChartPageTexts(State& s, const ChartPageTexts& texts) {
  const KitState& k = s.kit;
  chartText(s, texts.heading, kLeftMargin, kHeadingY, k.font200, 10, 20, 1);
  chartText(s, texts.printingText, kRightEdge, kHeadingY, k.font200, 10, 20, 2);

  chartText(s, texts.sheetNote, kLeftMargin, kSheetNoteY, k.font120, 7, 14, 1);
  chartText(s, printedOn() + chartDateText(s), kFooterRight, kDateY, k.font120, 7, 14, 2);
  chartText(s, s.shell.versionLine, kLeftMargin, kBottomLineY, k.font120, 7, 14, 1);
  chartText(s, s.shell.creditLine, kFooterRight, kBottomLineY, k.font120, 7, 14, 2);

  // The flag tells printingInformationLines whether the flaw list screen is current.
  std::vector<std::string> lines = printingInformationLines(s.data.bytes, s.cat, s.shell.currentScreen == kScreenFlawList);
  const std::string key = s.cat.issueLetter + s.cat.valueCode + s.cat.printingCode;
  // For A4s4 and A4s6 at most six lines are kept instead of seven.
  const std::size_t most = (key == "A4s4" || key == "A4s6") ? kInformationLines - 1 : kInformationLines;
  if (lines.size() > most) lines.resize(most);
  // The selection happens after truncation, so an index past the kept lines prints no information
  // line.
  if (texts.onlyInformationLine) {
    const std::size_t only = *texts.onlyInformationLine;
    lines = only < lines.size() ? std::vector<std::string>{lines[only]} : std::vector<std::string>{};
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    chartText(s, lines[i], kInformationX, kInformationY + kInformationStep * static_cast<int>(i), k.font120, 7,
              14, 0);
  }
}

// A continuation key sets screenResult, and sets watermarkEntry only when the entry's value is
// nonzero. Any other key fills the window from clearTop down to base-unit row 406 with the paper
// colour.
AfterSheetChart chartKeyPrompt(State& s, int clearTop) {
  const std::string key = waitForChartKey(s);
  for (const auto& c : kContinuations) {
    if (key != c.key) continue;
    s.shell.screenResult = c.screenResult;
    if (c.watermarkEntry != 0) s.shell.watermarkEntry = c.watermarkEntry;
    return AfterSheetChart::LeaveView;
  }
  fillBox(s.kit, scaled(s.kit, 0), scaled(s.kit, clearTop), scaled(s.kit, 639), scaled(s.kit, 406), kPaperColour);
  return AfterSheetChart::BackToView;
}

// ---------------------------------------------------------------------------

std::string chartHeading(const State& s) {
  std::string heading = valueName(s.cat.valueCode) + s.cat.issueTitle;
  if (s.cat.issueLetter == "C") heading += " udgave";
  return heading;
}

std::string chartPrintingText(const State& s, int sheetHalf) {
  const std::string key = s.cat.issueLetter + s.cat.valueCode + s.cat.printingCode;
  // The reprint key is tested first, so that printing shows "Nytryk" without "Tryk " or a sheet
  // suffix.
  if (key == kReprintKey) return std::string(kReprintText);
  std::string text = "Tryk " + s.cat.printingCode;
  // A single-pane printing, or a sheet outside 1 to 4, gets no suffix. Otherwise a key listed in a
  // rule takes that rule's suffixes, and any other key falls back to the sheet letters. For
  // example, a key of the first rule with sheet 2 gives "Tryk " + code + "  plade II".
  if (s.cat.paneCount == 1 || sheetHalf < 1 || sheetHalf > 4) return text;
  const std::array<std::string_view, 4>* suffixes = &kSheetLetterSuffixes;
  for (const auto& rule : kSheetSuffixes) {
    if (listed(rule.keys, key)) suffixes = &rule.suffixes;
  }
  return text + std::string((*suffixes)[static_cast<std::size_t>(sheetHalf - 1)]);
}

// The first "." becomes "-"; with no "." a "-" is prepended. Leading blanks are then erased. A "/"
// keeps only the text after it, with "-" prepended if no "-" remains. For example, "1.5" becomes
// "1-5", and "7/15" becomes "-7/15" and then "-15", before the issue and value are prefixed and
// the name is encoded.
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

// The BMP is written and the page closed before the prompt, so the file exists whichever key
// follows.
AfterSheetChart printSheetChart(State& s, const SheetChartRequest& request) {
  openSheetChartPage(s, request.chartName);
  drawChartPageTexts(s, {chartHeading(s), chartPrintingText(s, request.sheetHalf), request.sheetNote, {}});
  progressStep(s);

  for (int row = 1; row <= kGridSize; ++row) {
    for (int column = 1; column <= kGridSize; ++column) {
      drawCell(s, row, column, tableRow(s, request.sheetHalf, kGridSize * (row - 1) + column));
    }
    progressStep(s);
  }

  progressStep(s);
  writeChartBmp(s);
  closeChartPage(s);
  progressStep(s);

  return chartKeyPrompt(s, kPromptClearTop);
}

}  // namespace velmora
