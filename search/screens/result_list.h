#pragma once
// The search screen's result list on the window: the 23 visible lines with
// their status line, and the search run with its progress shown.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct State;
struct ShownRow;

// Runs the search (searchPlating) and shows its progress over the Enter legend.
void runSearch(State& s);

// Draws the 23 visible list lines from listTop and the status line, the
// whole of every line.
void drawResultList(State& s);
// The same, drawing only the cells that differ from what the window shows.
void refreshResultList(State& s);

// Writes a progress text over the Enter legend of the search screen.
void drawSearchProgress(State& s, std::string_view text);
// The value and printing being searched, over the Enter legend, and the list
// so far as `refreshList` draws it, at most once a frame.
void showSearchProgress(State& s, void (*refreshList)(State&));

// A row of text cells that the search screen keeps a record of: its first
// text column, its text row and how many cells it has.
struct TextRow {
  int column;
  int row;
  int width;
};
// What such a row shows: pieces of text in their colours, left to right.
class RowLook {
 public:
  struct Piece {
    int column;  // window text column of its first character
    int first;   // where its text starts in `text`
    int length;
    int colour;
  };
  void add(int column, std::string_view piece, int colour);
  std::string_view textOf(const Piece& p) const { return std::string_view(text_).substr(p.first, p.length); }
  const Piece* begin() const { return pieces_.data(); }
  const Piece* end() const { return pieces_.data() + count_; }

 private:
  std::string text_;
  std::array<Piece, 20> pieces_{};
  int count_ = 0;
};
// Draws the row as `look` says and records it: the whole row cleared and
// every piece printed, or, with `onlyChanges` and a record that holds, only
// the cells whose character or colour differ (with the neighbours their
// glyphs reach into).
void showRow(State& s, const TextRow& row, const RowLook& look, ShownRow& shown, bool onlyChanges);
// The rows the search screen keeps a record of, forgotten when the window
// was cleared, replaced or scaled since they were made.
void checkShownRows(State& s);

// The Enter legend under the criteria, drawn again once a search has closed
// its list.
void drawSearchLegend(State& s);
int enterLegendRow(const State& s);

// What a found line of the list names: the printing as the value data write
// it, and stamp 1's position ("A12", "57") with the sheet pair it lies in. The
// position is empty when the line names none for sure (a position known only
// by its column, an extra position).
struct ListedHit {
  std::string printing;
  std::string position;
  int sheetPair = 0;  // 1 for sheets C and D
};
// Reads a found line of `valueCode`; nothing for a blank or the closing line.
std::optional<ListedHit> hitOfLine(std::string_view line, std::string_view valueCode);

// Text in the window's large grid font at a text cell, and a cleared run of cells.
void printAt(State& s, int column, int row, const std::string& text, int colour);
void clearCells(State& s, int column, int row, int columns);
// The count, the page keys and the Del key under the list.
void drawStatusLine(State& s);

// The visible lines as a list display lays them out: how wide a line is and
// the pieces of the line at list index `index`, in the row `row`.
struct ListLayout {
  int width;
  void (*lookOfLine)(const State& s, int index, RowLook& look);
};
void drawListWith(State& s, const ListLayout& layout, bool onlyChanges);

}  // namespace velmora
