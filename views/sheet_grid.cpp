// The pieces both printing views draw alike, and their shared key actions.
//
// A few lines and marks sit one window pixel off their scaled base position
// so that they stay clear of the double middle lines at every scale.
#include "views/sheet_grid.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "datafile/text_util.h"
#include "flaws/screens/printing_information.h"
#include "flaws/screens/entry_field.h"
#include "flaws/position_table.h"
#include "screen/kit.h"
#include "search/value_data.h"

namespace velmora {
namespace {

using namespace sheet_grid;

constexpr int kGridSpan = 291;
constexpr int kMiddle = 145;      // the double middle lines
constexpr int kLowerHalf = 174;   // first line right of / below the middle lines
constexpr int kPastMiddle = 116;  // cell offsets beyond this lie past the middle lines
constexpr int kShade = 17;
constexpr int kStarColour = 2;
constexpr int kPositionFrameColour = 9;  // blue: no other mark of the grid uses it

// The entry fields of V and T open in the menu next to their key caps.
constexpr int kFieldOffset = 4;
constexpr int kValueFieldBaseline = 369;
constexpr int kPrintingFieldBaseline = 384;

bool pastMiddle(int i) { return kCell * (i - 1) > kPastMiddle; }
// The "o" marks move one unit on when their own coordinate is past 116.
int oCoordinate(int v) { return v > kPastMiddle ? v + 1 : v; }

std::string rtrim(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Whether a line `length` pixels long, centred where the cells centre it,
// leaves a paper pixel beside both grid lines in every column. The centre
// sits half a unit off the middle of a cell, to the right before the double
// middle lines and to the left after them, so the narrowest side decides for
// all cells alike.
bool fitsEveryColumn(const State& s, int length) {
  for (int c = 1; c <= 10; ++c) {
    const int shift = pastMiddle(c) ? 1 : 0;
    const int leftLine = scaled(s.kit, kGridLeft + kCell * (c - 1)) + shift;
    const int rightLine = scaled(s.kit, kGridLeft + kCell * c) + shift;
    const int start = static_cast<int>(roundHalfEven(scaled(s.kit, kCell * c) - length / 2.0));
    if (start < leftLine + 2 || start + length - 1 > rightLine - 2) return false;
  }
  return true;
}

void openField(State& s, const ViewHooks& hooks, const char* openingKey, int baseline, const std::string& current) {
  s.cat.openingKey = openingKey;
  s.cat.fieldOffset = kFieldOffset;
  s.cat.fieldBaseline = static_cast<std::int16_t>(baseline);
  s.cat.entryText = current;
  editEntryField(s);
  // The field's box includes its right edge at 204, so the clearing does
  // too. It also cuts into the texts of V and T, so the menu is drawn again.
  fillBox(s.kit, scaled(s.kit, 97), scaled(s.kit, 357), scaled(s.kit, 204) + 1, scaled(s.kit, 390) + 1, kPaper);
  hooks.drawMenu(s);
}

}  // namespace

MarkAnchor rightOMarkAnchor(int xo, int r, int c) {
  return {oCoordinate(xo + kCell * (c - 1) + 40), oCoordinate(kCell * (r - 1) + 57)};
}

MarkAnchor bottomOMarkAnchor(int xo, int r, int c) {
  return {oCoordinate(xo + kCell * (c - 1) + 25), oCoordinate(kCell * (r - 1) + 71)};
}

std::string cellTypeText(std::string_view type) {
  if (type.starts_with('?')) type.remove_prefix(1);
  return rtrim(type);
}

namespace sheet_grid {

int cellOffset(int i) {
  const int offset = kCell * (i - 1);
  return offset > kPastMiddle ? offset + 1 : offset;
}

void box(State& s, int x1, int y1, int x2, int y2, int colour) {
  fillBox(s.kit, scaled(s.kit, x1), scaled(s.kit, y1), scaled(s.kit, x2), scaled(s.kit, y2), colour);
}

void print(State& s, const std::string& text, int x, int y, std::int32_t font, int colour, int spacing, int space,
           int direction) {
  printTextAt(s.kit, text, x, y, TextLook{font, colour, spacing, space, direction});
}

void keyCap(State& s, const char* cap, int x, int y) {
  KitState& k = s.kit;
  k.textToPrint = cap;
  k.textX = x;
  k.textY = y;
  k.letterSpacing = 2;
  k.spaceWidth = 4;
  drawKeyCap(s.kit);
}

void menuText(State& s, const std::string& text, int x, int y, int spacing, int space) {
  print(s, text, x, y, s.kit.font28, kInk, spacing, space, 1);
}

void drawGrid(State& s, int gx, int gy) {
  const auto px = [&](int v) { return scaled(s.kit, v); };
  // Double middle lines.
  for (int d = 0; d <= 1; ++d) {
    drawLine(s.kit, px(gx), px(gy + kMiddle) + d, px(gx + kGridSpan), px(gy + kMiddle) + d, kInk);
    drawLine(s.kit, px(gx + kMiddle) + d, px(gy), px(gx + kMiddle) + d, px(gy + kGridSpan), kInk);
  }
  // Cell lines; those of the lower and right half one pixel further on. The
  // end pixel is included by running the line one pixel past it.
  for (int k = 0; k <= 4; ++k) {
    for (const auto& [at, shift] : {std::pair{kCell * k, 0}, std::pair{kLowerHalf + kCell * k, 1}}) {
      const int y = px(gy + at) + shift;
      drawLine(s.kit, px(gx), y, px(gx + kGridSpan) + 1, y, kInk);
      const int x = px(gx + at) + shift;
      drawLine(s.kit, x, px(gy), x, px(gy + kGridSpan) + 1, kInk);
    }
  }
  // Position numbers around the grid.
  const std::int32_t font = s.kit.font20;
  for (int c = 1; c <= 10; ++c) {
    const int x = gx + kCell * c - 14 + (c > 5 ? 1 : 0);
    print(s, std::to_string(c), x, gy - 5, font, kInk, 1, 0, 0);
    print(s, std::to_string(90 + c), x, gy + 300, font, kInk, 1, 0, 0);
  }
  for (int r = 1; r <= 10; ++r) {
    const int y = gy + kCell * r - 14 + (r > 5 ? 1 : 0);
    print(s, std::to_string(10 * r - 9), gx - 4, y, font, kInk, 1, 0, 2);
    print(s, std::to_string(10 * r), gx + 295 - (r == 10 ? 2 : 0), y, font, kInk, 1, 0, 1);
  }
}

void drawShading(State& s, int gx, int gy, int r, int c) {
  const int x0 = gx + cellOffset(c);
  const int y0 = gy + cellOffset(r);
  fillBox(s.kit, scaled(s.kit, x0 + 1) + 1, scaled(s.kit, y0 + 1) + 1, scaled(s.kit, x0 + 27) + 1, scaled(s.kit, y0 + 27) + 1,
          kShade);
}

// The frame is measured from the cell's grid lines as drawGrid draws them:
// the corner without the extra unit of the cells past the middle lines, and
// the one window pixel by which those lines are drawn further on. (Adding the
// extra unit as well would leave a gap above and left of such a frame and push
// its far side across the neighbour's grid line.)
void drawFrame(State& s, int gx, int gy, int r, int c) {
  const int left = gx + kCell * (c - 1);
  const int top = gy + kCell * (r - 1);
  const int dx = pastMiddle(c) ? 1 : 0;
  const int dy = pastMiddle(r) ? 1 : 0;
  const int X0 = scaled(s.kit, left) + dx, X28 = scaled(s.kit, left + 28) + dx, X29 = scaled(s.kit, left + 29) + dx;
  const int Y0 = scaled(s.kit, top) + dy, Y28 = scaled(s.kit, top + 28) + dy;
  for (int k = 0; k <= 1; ++k) {
    drawLine(s.kit, X0, Y0 + 1 + k, X29, Y0 + 1 + k, kInk);
    drawLine(s.kit, X0, Y28 + k, X29, Y28 + k, kInk);
    drawLine(s.kit, X0 + 1 + k, Y0, X0 + 1 + k, Y28, kInk);
    drawLine(s.kit, X28 + k, Y0, X28 + k, Y28, kInk);
  }
}

// A band laid over the cell's own grid lines, measured like drawFrame: one
// pixel into the cell, so that the texts, which keep two pixels clear of the
// lines, stay whole and the status frame keeps its inner line; and one pixel
// (two at the largest scale) into the neighbours.
void drawPositionFrame(State& s, int gx, int gy, int r, int c) {
  const int left = gx + kCell * (c - 1);
  const int top = gy + kCell * (r - 1);
  const int dx = pastMiddle(c) ? 1 : 0;
  const int dy = pastMiddle(r) ? 1 : 0;
  // The innermost pixel of each of the cell's grid lines.
  const int X0 = scaled(s.kit, left) + dx, X29 = scaled(s.kit, left + kCell) + dx;
  const int Y0 = scaled(s.kit, top) + dy, Y29 = scaled(s.kit, top + kCell) + dy;
  constexpr int kInside = 1;
  const int outside = s.kit.windowScale >= 4 ? 2 : 1;
  const int x1 = X0 - outside, x2 = X29 + outside + 1;  // right and bottom edges exclusive
  const int y1 = Y0 - outside, y2 = Y29 + outside + 1;
  fillBox(s.kit, x1, y1, x2, Y0 + kInside + 1, kPositionFrameColour);
  fillBox(s.kit, x1, Y29 - kInside, x2, y2, kPositionFrameColour);
  fillBox(s.kit, x1, y1, X0 + kInside + 1, y2, kPositionFrameColour);
  fillBox(s.kit, X29 - kInside, y1, x2, y2, kPositionFrameColour);
}

std::optional<GridCell> cellOfRow(int tableRow, int firstRow) {
  const int n = tableRow - firstRow;
  if (n < 1 || n > 100) return std::nullopt;
  return GridCell{(n - 1) / 10 + 1, (n - 1) % 10 + 1};
}

void drawStar(State& s, int xo, int r, int c) {
  print(s, "*", xo + cellOffset(c) + 16, cellOffset(r) + 50, s.kit.font28, kStarColour, 1, 0, 1);
}

// The line (and a frame or shading beside it) is cut away around the glyph,
// one pixel clear on every side, so that the mark reads as a ring of its own
// rather than as a knot in the line. The glyph is no wider and no taller than
// its advance.
void drawOMark(State& s, const MarkAnchor& a) {
  KitState& k = s.kit;
  k.textFont = k.font25;
  k.textColour = kInk;
  k.letterSpacing = 0;
  k.spaceWidth = 0;
  const int advance = measureText(s.kit, "o");
  const int x = scaled(s.kit, a.x);
  const int y = scaled(s.kit, a.y);
  fillBox(s.kit, x - 1, y - advance - 1, x + advance + 1, y + 2, kPaper);
  print(s, "o", a.x, a.y, k.font25, kInk, 1, 0, 1);
}

// The longest texts, such as the plate notation VIII·45 or IV·100, are wider
// than a cell at every scale and would run into its grid lines: a text that
// does not fit every column takes the next smaller font. (Closing up the
// letters instead makes the numerals run together.)
std::int32_t cellLineFont(State& s, const std::string& text) {
  KitState& k = s.kit;
  k.textFont = k.font25;
  k.textColour = kInk;
  k.letterSpacing = 1;
  k.spaceWidth = 0;
  return fitsEveryColumn(s, measureText(s.kit, text)) ? k.font25 : k.font20;
}

std::string shortenedCellNumber(std::string_view text) {
  std::string shown = rtrim(text);
  if (shown.size() > 5) {
    const auto dot = shown.find('.');
    if (dot != std::string::npos) shown.erase(0, dot);
  }
  return shown;
}

void drawBottomPanel(State& s) {
  if (s.shell.printingInfoShown == 1) {
    showPrintingInformation(s);
  } else {
    drawHelpFooter(s, FooterKind::PrintingView);
  }
}

void redrawInformationIfShown(State& s) {
  if (s.shell.printingInfoShown == 1) showPrintingInformation(s);
}

std::string upperKey(const std::string& key) {
  if (key.size() != 1) return key;
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
}

// Keys that leave the view, and the screen code each leaves.
struct LeavingKey {
  const std::string* key;
  int screen;
};
const LeavingKey kLeavingKeys[] = {
    {&keys::kF3, kScreenSearch},     {&keys::kF5, kScreenPrintingView}, {&keys::kF6, kScreenFlawList},
    {&keys::kF7, kScreenComposites}, {&keys::kF8, kScreenTypePages},    {&keys::kEsc, 1},
};

bool leavesView(State& s, const std::string& key) {
  for (const auto& leaving : kLeavingKeys) {
    if (key != *leaving.key) continue;
    s.shell.screenResult = leaving.screen;
    if (leaving.screen == kScreenTypePages) s.shell.watermarkEntry = kScreenPrintingView;
    return true;
  }
  return false;
}

bool informationKey(State& s, const std::string& key) {
  if (key == keys::kF4) {
    s.shell.printingInfoShown = s.shell.printingInfoShown == 1 ? 0 : 1;
    drawBottomPanel(s);
    return true;
  }
  if (key == keys::kF1 || key == keys::kF2) {
    s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
    showInformationPage(s);
    return true;
  }
  return false;
}

void clearKeyArea(State& s, const ViewHooks& hooks) {
  fillBox(s.kit, scaled(s.kit, 97), scaled(s.kit, 357), scaled(s.kit, 204) + 1, scaled(s.kit, 390) + 1, kPaper);
  hooks.drawMenu(s);
  box(s, 10, 405, 110, 418, kPaper);  // the message place
}

void newValue(State& s, const ViewHooks& hooks) {
  s.cat.printingCode = "1";
  s.cat.printingToCode = "1";
  s.cat.previousValue = s.cat.valueCode;
  s.cat.previousFlawNumber = s.flaws.flawNumber;
  openField(s, hooks, "V", kValueFieldBaseline, s.cat.valueCode);
  if (s.cat.entryCancelled == 1) return;
  // A refused value leaves the old value in place (message 6); the rest of
  // the change applies all the same: the view restarts at printing 1.
  validateValueEntry(s);
  refreshValue(s.cat);
  ensureValueData(platingData(s));
  loadPositionTable(platingData(s), s.flaws);
  if (s.cat.paneCount == 1 || s.cat.paneCount == 3) {
    s.cat.positionText = "1";
  } else if (s.cat.paneCount == 2) {
    s.cat.positionText = "A1";
  }
  s.cat.positionNumber = 1;
  readPositionEntry(s.cat, s.flaws);
  hooks.drawMenu(s);
  hooks.setColours(s);
  redrawInformationIfShown(s);
}

void newPrinting(State& s, const ViewHooks& hooks) {
  const std::string old = s.cat.printingCode;
  openField(s, hooks, "T", kPrintingFieldBaseline, old);
  if (s.cat.entryCancelled == 1) return;
  std::string typed = s.cat.entryText;
  std::transform(typed.begin(), typed.end(), typed.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const int number = leadingNumber(typed);
  if (number < 1 || number > leadingNumber(s.cat.printingCount)) {
    showMessage(s, 7);
    s.cat.printingCode = old;
    return;
  }
  s.cat.printingCode = typed;
  normalisePrinting(s.cat);
  s.cat.printingToCode = s.cat.printingCode;
  redrawInformationIfShown(s);
}

void enterView(State& s) {
  s.shell.lastKey.clear();
  clearWindow(s.kit);
  refreshValue(s.cat);
  normalisePrinting(s.cat);
  s.shell.screenResult = 0;
  s.shell.currentScreen = kScreenPrintingView;
  ensureValueData(platingData(s));
}

void runKeyLoop(State& s, const ViewHooks& hooks, void (*redraw)(State&),
                Next (*handleKey)(State&, const std::string&)) {
  Next next = Next::Redraw;
  while (next != Next::Leave) {
    if (next == Next::Redraw) redraw(s);
    const std::string key = waitKey(s.kit);
    s.shell.lastKey = key;
    clearKeyArea(s, hooks);
    next = handleKey(s, key);
  }
  s.cat.period.clear();
  s.views.sheetPair = 0;
  s.views.framedPosition = 0;
}

}  // namespace sheet_grid
}  // namespace velmora
