#pragma once
// What both printing views draw alike: the 10 x 10 grid of a sheet with its
// position numbers, the shading, frame, star and "o" marks of a cell, the
// key caps and texts of the menu, the bottom panel, and the key actions that
// change value or printing. Coordinates are base units of the 640 x 480
// plane unless a name says pixels. Texts are code page 865.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Where the "o" marks of cell (row r, column c) of a sheet at horizontal
// offset xo (0, 160 or 320) are printed: left edge and baseline, base units.
// An "o" lies across the grid line between two positions.
struct MarkAnchor {
  int x = 0;
  int y = 0;
};
MarkAnchor rightOMarkAnchor(int xo, int r, int c);
MarkAnchor bottomOMarkAnchor(int xo, int r, int c);

// The type line of a cell: leading "?" and trailing blanks removed.
std::string cellTypeText(std::string_view type);

namespace sheet_grid {

inline constexpr int kGridTop = 40;
inline constexpr int kGridLeft = 14;
inline constexpr int kCell = 29;
inline constexpr int kTitleY = 23;
inline constexpr int kNoteY = 352;

inline constexpr int kInk = 1;
inline constexpr int kPaper = 15;

// Offset of cell column (or row) i = 1..10 from the grid's corner: cells past
// the double middle lines lie one unit further on.
int cellOffset(int i);

// The grid with its double middle lines and the position numbers around it,
// corner at (gx, gy).
void drawGrid(State& s, int gx, int gy);
// Shading, frame and star of cell (row r, column c) of the grid at (gx, gy);
// xo is the grid's horizontal offset from the left sheet (gx = 14 + xo).
void drawShading(State& s, int gx, int gy, int r, int c);
void drawFrame(State& s, int gx, int gy, int r, int c);
void drawStar(State& s, int xo, int r, int c);
// The current position's frame: a blue band of three or four pixels over the
// cell's grid lines, which reads beside the black status frame and the grey
// shading and leaves the cell's texts and marks whole.
void drawPositionFrame(State& s, int gx, int gy, int r, int c);
// The row and column (1-10) of `tableRow` on the sheet whose first
// printing-table row is firstRow + 1; nothing when it lies on another sheet.
struct GridCell {
  int r = 0;
  int c = 0;
};
std::optional<GridCell> cellOfRow(int tableRow, int firstRow);

void drawOMark(State& s, const MarkAnchor& a);

// The font of a cell's second line: font25, or font20 for a text too wide
// to stay clear of the grid lines in every column.
std::int32_t cellLineFont(State& s, const std::string& text);

// A cell's second line before any plate notation: trailing blanks removed, a
// text longer than 5 characters that holds a "." shown from the "." on.
std::string shortenedCellNumber(std::string_view text);

void box(State& s, int x1, int y1, int x2, int y2, int colour);
void print(State& s, const std::string& text, int x, int y, std::int32_t font, int colour, int spacing, int space,
           int direction);
// A key cap of the menu and the text beside it (font28, ink).
void keyCap(State& s, const char* cap, int x, int y);
void menuText(State& s, const std::string& text, int x, int y, int spacing = 1, int space = 3);

// The bottom panel: the help footer, or the printing information lines when
// they are switched on.
void drawBottomPanel(State& s);
void redrawInformationIfShown(State& s);

// Letters in capitals; other keys as they are.
std::string upperKey(const std::string& key);

// A menu entry: the key cap at (x, y) and its text (UTF-8) from textX on.
struct MenuItem {
  int x;
  int y;
  const char* cap;
  int textX;
  const char* text;
};

// What a handled key leaves the view to do.
enum class Next { Redraw, Wait, Leave };

// The keys that leave either view for another screen (F3, F5 to F8, Esc):
// sets the screen to go to and answers true; false for any other key.
bool leavesView(State& s, const std::string& key);
// F4 switches the printing information in the bottom panel on or off, F1 and
// F2 show the information pages: answers true for these keys, after which the
// view waits for the next key.
bool informationKey(State& s, const std::string& key);

// What differs between the two views for the shared key actions.
struct ViewHooks {
  void (*drawMenu)(State&);
  void (*setColours)(State&);
};

// Clears the place of the entry fields and of the messages before a key is
// handled; the menu texts it cuts into are drawn again.
void clearKeyArea(State& s, const ViewHooks& hooks);
// V: a new value, shown from its first printing.
void newValue(State& s, const ViewHooks& hooks);
// T: a printing typed by number ("4", "8b", "2-3"); out of range: message 7.
void newPrinting(State& s, const ViewHooks& hooks);

// Entering a view: the window cleared, the value and printing made valid and
// the value's data at hand.
void enterView(State& s);
// The view's key loop: draws the view again when a key asks for it, waits for
// the next key and hands it on, until a key leaves; then the period, the
// sheet pair and the framed position are forgotten.
void runKeyLoop(State& s, const ViewHooks& hooks, void (*redraw)(State&),
                Next (*handleKey)(State&, const std::string&));

}  // namespace sheet_grid
}  // namespace velmora
