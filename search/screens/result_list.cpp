#include "search/screens/result_list.h"

#include <algorithm>
#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"
#include "screen/kit.h"
#include "search/search_engine.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// The texts drawn here, converted to code page 865 once.
struct ListTexts {
  const std::string searching = " Søger"_cp865;
  const std::string previous = "Foregående"_cp865;
  const std::string next = "Næste"_cp865;
  const std::string searchingFor = "> Søger "_cp865;
  const std::string search = "Søg"_cp865;
};
const ListTexts& listTexts() {
  static const ListTexts table;
  return table;
}

// Text cells of the list: line column c is drawn at window column 26 + c
// (x 208 for column 1), visible line i on text row i + 1 (y 16 i).
constexpr int kListColumn = 26;
constexpr int kStatusRow = 25;          // y 384
constexpr int kLineWidth = 44;          // a result line
constexpr int kLegendColumn = 3;        // x 16

// The five pieces a list line is drawn in, with the column whose "?" (an
// unknown type number) draws the piece in colour 2.
struct ListPiece {
  int first;
  int length;
  int unknownColumn;  // 0 = none
};
constexpr ListPiece kListPieces[] = {{1, 15, 0}, {16, 4, 18}, {20, 4, 20}, {24, 4, 24}, {28, 16, 0}};

}  // namespace

std::optional<ListedHit> hitOfLine(std::string_view line, std::string_view valueCode) {
  // Columns 1-7: the value code and the printing, with ">" for the second states.
  constexpr std::size_t kPrintingColumns = 7;
  constexpr std::size_t kPositionColumns = 8;  // columns 8-15: pane letter and position
  if (line.size() < kPrintingColumns || !line.starts_with(valueCode)) return std::nullopt;
  std::string printing = trim(line.substr(valueCode.size(), kPrintingColumns - valueCode.size()));
  if (!printing.empty() && printing.back() == '>') printing.pop_back();
  if (printing.empty()) return std::nullopt;

  ListedHit hit{printing, "", 0};
  std::string_view rest = line.substr(kPrintingColumns, std::min(kPositionColumns, line.size() - kPrintingColumns));
  std::string sheet;
  if (!rest.empty() && rest[0] >= 'A' && rest[0] <= 'D') {
    sheet.assign(1, rest[0]);
    hit.sheetPair = rest[0] >= 'C' ? 1 : 0;
    rest.remove_prefix(1);
  }
  // A pair or strip ("12-13") names stamp 1 first.
  const std::string position = trim(rest);
  const int number = leadingNumberOf(position);
  if (!position.empty() && position[0] >= '1' && position[0] <= '9' && number >= 1 && number <= 100) {
    hit.position = sheet + std::to_string(number);
  }
  return hit;
}

void printAt(State& s, int column, int row, const std::string& text, int colour) {
  setGridColour(s.kit, colour);
  gridPrint(s.kit, column, row, text);
}

void clearCells(State& s, int column, int row, int columns) {
  const int x = (column - 1) * 8;
  const int y = (row - 1) * 16;
  fillBox(s.kit, scaled(s.kit, x), scaled(s.kit, y), scaled(s.kit, x + 8 * columns), scaled(s.kit, y + 16), 15);
}

void drawStatusLine(State& s) {
  const SearchState& r = s.search;
  clearCells(s, kListColumn, kStatusRow, 55);
  const std::string count = " " + std::to_string(r.foundCount);
  // A list cut at its capacity says so: the count is marked "+" and shown red.
  const std::string countText = count + (r.listCut ? "+" : "") + " ";
  const int countColour = r.listCut ? 12 : 8;
  if (r.searching == 1) {
    printAt(s, kListColumn, kStatusRow, listTexts().searching, 8);
    printAt(s, kListColumn + 7, kStatusRow, countText, countColour);
    printAt(s, kListColumn + 7 + static_cast<int>(countText.size()), kStatusRow, "fundet", 8);
    return;
  }
  if (r.foundCount == 0) {
    printAt(s, kListColumn, kStatusRow, " Ingen fundet ", 8);
  } else if (r.foundCount > 0) {
    printAt(s, kListColumn, kStatusRow, countText, countColour);
    printAt(s, kListColumn + static_cast<int>(countText.size()), kStatusRow, "fundet", 8);
  }
  if (r.foundCount > kVisibleListLines) {
    if (r.listTop > 0) {
      printAt(s, 40, kStatusRow, "PgUp ", 2);
      printAt(s, 45, kStatusRow, listTexts().previous, 8);
    }
    if (r.listTop != r.listLineCount - kVisibleListLines) {
      printAt(s, 57, kStatusRow, "PgDn ", 2);
      printAt(s, 62, kStatusRow, listTexts().next, 8);
    }
  }
  if (r.foundCount > 0) {
    printAt(s, 69, kStatusRow, "Del ", 2);
    printAt(s, 73, kStatusRow, "Nedton", 8);
  }
}


// The Enter legend stands at y 208, on the two-coloured issue's screen at y 192.
int enterLegendRow(const State& s) { return s.cat.issueLetter == "T" ? 13 : 14; }

void drawSearchProgress(State& s, std::string_view text) {
  const int row = enterLegendRow(s);
  clearCells(s, kLegendColumn, row, 21);
  setGridFont(s.kit, GridFontChoice::Large);
  printAt(s, kLegendColumn, row, std::string(text), 4);
}

void drawSearchLegend(State& s) {
  const int row = enterLegendRow(s);
  clearCells(s, kLegendColumn, row, 21);
  printAt(s, kLegendColumn, row, "<Enter> ", 2);
  printAt(s, kLegendColumn + 8, row, listTexts().search, 8);
}

void drawResultList(State& s) {
  const SearchState& r = s.search;
  setGridFont(s.kit, GridFontChoice::Large);
  for (int i = 1; i <= kVisibleListLines; ++i) {
    const int index = r.listTop + i;
    clearCells(s, kListColumn + 1, i + 1, kLineWidth);
    if (index < 1 || index > kResultLineCapacity) continue;
    const std::string line = fitWidth(r.resultLines[index], kLineWidth);
    const bool toned = r.lineTone[index] == 0;
    for (const auto& piece : kListPieces) {
      const std::string text = line.substr(piece.first - 1, piece.length);
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      int colour = toned ? 3 : 8;
      if (!toned && piece.unknownColumn != 0 && line[piece.unknownColumn - 1] == '?') colour = 2;
      printAt(s, kListColumn + piece.first, i + 1, text, colour);
    }
  }
  drawStatusLine(s);
}

void showSearchProgress(State& s, void (*drawList)(State&)) {
  const std::string& to = s.cat.printingToCode;
  std::string shown;
  if (leadingNumber(s.search.loadedPrintingText) > leadingNumber(to)) {
    shown = std::string(12, ' ');
  } else {
    shown = s.cat.valueCode + s.search.loadedPrintingText + " <" + std::string(12, ' ');
    shown.resize(12);
  }
  drawSearchProgress(s, listTexts().searchingFor + shown);
  drawList(s);
  presentWindow(s.kit);
}

void runSearch(State& s) {
  searchPlating(platingData(s), [&] { showSearchProgress(s, drawResultList); });
  // The list was closed by the search: only the legend is drawn again.
  drawSearchLegend(s);
}

}  // namespace velmora
