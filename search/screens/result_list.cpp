#include "search/screens/result_list.h"

#include <algorithm>
#include <string>

#include "app/state/state.h"
#include "search/search_state.h"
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

void RowLook::add(int column, std::string_view piece, int colour) {
  if (count_ == static_cast<int>(pieces_.size())) return;
  pieces_[static_cast<std::size_t>(count_++)] = {column, static_cast<int>(text_.size()), static_cast<int>(piece.size()),
                                                 colour};
  text_ += piece;
}

void checkShownRows(State& s) {
  ShownSearchRows& shown = s.search.shown;
  if (shown.windowDrawing == s.kit.wholeWindowDrawings && shown.scale == s.kit.windowScale) return;
  shown = ShownSearchRows{};
  shown.windowDrawing = s.kit.wholeWindowDrawings;
  shown.scale = s.kit.windowScale;
}

namespace {

using ShownCells = std::array<ShownCell, kShownRowCells>;

ShownCells cellsOf(const TextRow& row, const RowLook& look) {
  ShownCells cells{};
  for (const auto& piece : look) {
    const std::string_view text = look.textOf(piece);
    for (int i = 0; i < piece.length; ++i) {
      const int cell = piece.column - row.column + i;
      if (cell < 0 || cell >= row.width) continue;
      const char c = text[static_cast<std::size_t>(i)];
      cells[static_cast<std::size_t>(cell)] =
          c == ' ' ? ShownCell{} : ShownCell{c, static_cast<std::uint8_t>(piece.colour)};
    }
  }
  return cells;
}

// Prints the inked cells first..last as runs of one colour each.
void printCells(State& s, const TextRow& row, const ShownCells& cells, int first, int last) {
  std::string run;
  for (int c = first; c <= last;) {
    const ShownCell& start = cells[static_cast<std::size_t>(c)];
    if (start.colour == 0) {
      ++c;
      continue;
    }
    run.clear();
    int end = c;
    while (end <= last && cells[static_cast<std::size_t>(end)].colour == start.colour) {
      run += cells[static_cast<std::size_t>(end)].character;
      ++end;
    }
    printAt(s, row.column + c, row.row, run, start.colour);
    c = end;
  }
}

}  // namespace

void showRow(State& s, const TextRow& row, const RowLook& look, ShownRow& shown, bool onlyChanges) {
  setGridFont(s.kit, GridFontChoice::Large);
  const ShownCells cells = cellsOf(row, look);
  if (!onlyChanges || !shown.known) {
    clearCells(s, row.column, row.row, row.width);
    for (const auto& piece : look) printAt(s, piece.column, row.row, std::string(look.textOf(piece)), piece.colour);
    shown.cells = cells;
    shown.known = true;
    return;
  }
  // A glyph may reach one pixel into the cell to its right, never to its
  // left. So a changed cell is cleared together with the cell after it; the
  // glyph before a cleared stretch is printed again for what it puts into
  // the stretch; and a stretch runs on past unchanged glyphs up to a cell
  // without ink, so that every glyph is printed after its left neighbour, as
  // the whole row prints them.
  const auto changed = [&](int c) { return !(cells[static_cast<std::size_t>(c)] == shown.cells[static_cast<std::size_t>(c)]); };
  const auto inked = [&](int c) { return cells[static_cast<std::size_t>(c)].colour != 0; };
  for (int c = 0; c < row.width; ++c) {
    if (!changed(c)) continue;
    int last = c;
    while (last + 1 < row.width && (changed(last) || inked(last) || changed(last + 1))) ++last;
    clearCells(s, row.column + c, row.row, last - c + 1);
    printCells(s, row, cells, std::max(c - 1, 0), last);
    c = last;
  }
  shown.cells = cells;
}

namespace {

RowLook statusLook(const State& s) {
  const SearchState& r = s.search;
  RowLook look;
  const std::string count = " " + std::to_string(r.foundCount);
  // A list cut at its capacity says so: the count is marked "+" and shown red.
  const std::string countText = count + (r.listCut ? "+" : "") + " ";
  const int countColour = r.listCut ? 12 : 8;
  if (r.searching == 1) {
    look.add(kListColumn, listTexts().searching, 8);
    look.add(kListColumn + 7, countText, countColour);
    look.add(kListColumn + 7 + static_cast<int>(countText.size()), "fundet", 8);
    return look;
  }
  if (r.foundCount == 0) {
    look.add(kListColumn, " Ingen fundet ", 8);
  } else if (r.foundCount > 0) {
    look.add(kListColumn, countText, countColour);
    look.add(kListColumn + static_cast<int>(countText.size()), "fundet", 8);
  }
  if (r.foundCount > kVisibleListLines) {
    if (r.listTop > 0) {
      look.add(40, "PgUp ", 2);
      look.add(45, listTexts().previous, 8);
    }
    if (r.listTop != r.listLineCount - kVisibleListLines) {
      look.add(57, "PgDn ", 2);
      look.add(62, listTexts().next, 8);
    }
  }
  if (r.foundCount > 0) {
    look.add(69, "Del ", 2);
    look.add(73, "Nedton", 8);
  }
  return look;
}

constexpr TextRow kStatusRowCells = {kListColumn, kStatusRow, 55};

void showStatusLine(State& s, bool onlyChanges) {
  checkShownRows(s);
  showRow(s, kStatusRowCells, statusLook(s), s.search.shown.status, onlyChanges);
}

// The legend row: the Enter legend, or the progress of a running search.
void showLegendRow(State& s, const RowLook& look) {
  checkShownRows(s);
  showRow(s, {kLegendColumn, enterLegendRow(s), 21}, look, s.search.shown.legend, true);
}

void lookOfStandardLine(const State& s, int index, RowLook& look) {
  const SearchState& r = s.search;
  const std::string line = fitWidth(r.resultLines[static_cast<std::size_t>(index)], kLineWidth);
  const bool toned = r.lineTone[static_cast<std::size_t>(index)] == 0;
  for (const auto& piece : kListPieces) {
    const std::string_view text = std::string_view(line).substr(piece.first - 1, piece.length);
    if (text.find_first_not_of(' ') == std::string_view::npos) continue;
    int colour = toned ? 3 : 8;
    if (!toned && piece.unknownColumn != 0 && line[static_cast<std::size_t>(piece.unknownColumn - 1)] == '?') colour = 2;
    look.add(kListColumn + piece.first, text, colour);
  }
}

constexpr ListLayout kStandardList = {kLineWidth, lookOfStandardLine};

}  // namespace

void drawStatusLine(State& s) { showStatusLine(s, false); }

void drawListWith(State& s, const ListLayout& layout, bool onlyChanges) {
  checkShownRows(s);
  const SearchState& r = s.search;
  for (int i = 1; i <= kVisibleListLines; ++i) {
    const int index = r.listTop + i;
    RowLook look;
    if (index >= 1 && index <= kResultLineCapacity) layout.lookOfLine(s, index, look);
    showRow(s, {kListColumn + 1, i + 1, layout.width}, look, s.search.shown.lines[static_cast<std::size_t>(i - 1)],
            onlyChanges);
  }
  showStatusLine(s, onlyChanges);
}

// The Enter legend stands at y 208, on the two-coloured issue's screen at y 192.
int enterLegendRow(const State& s) { return s.cat.issueLetter == "T" ? 13 : 14; }

void drawSearchProgress(State& s, std::string_view text) {
  RowLook look;
  look.add(kLegendColumn, text, 4);
  showLegendRow(s, look);
}

void drawSearchLegend(State& s) {
  RowLook look;
  look.add(kLegendColumn, "<Enter> ", 2);
  look.add(kLegendColumn + 8, listTexts().search, 8);
  showLegendRow(s, look);
}

void drawResultList(State& s) { drawListWith(s, kStandardList, false); }
void refreshResultList(State& s) { drawListWith(s, kStandardList, true); }

void showSearchProgress(State& s, void (*refreshList)(State&)) {
  SearchState& r = s.search;
  // A search takes milliseconds: its progress is drawn at most once per
  // frame, and then only what changed since the frame before.
  if (!progressDue(s.kit, r.progressShownAt)) return;
  const std::string& to = s.cat.printingToCode;
  std::string shown;
  if (leadingNumber(r.loadedPrintingText) > leadingNumber(to)) {
    shown = std::string(12, ' ');
  } else {
    shown = s.cat.valueCode + r.loadedPrintingText + " <" + std::string(12, ' ');
    shown.resize(12);
  }
  drawSearchProgress(s, listTexts().searchingFor + shown);
  refreshList(s);
  presentWindow(s.kit);
}

void runSearch(State& s) {
  searchPlating(platingData(s), [&] { showSearchProgress(s, refreshResultList); });
  // The list was closed by the search: only the legend is drawn again.
  drawSearchLegend(s);
}

}  // namespace velmora
