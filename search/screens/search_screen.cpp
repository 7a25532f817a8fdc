#include "search/screens/search_screen.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "flaws/position_table.h"
#include "screen/kit.h"
#include "search/screens/result_list.h"
#include "search/search_engine.h"
#include "search/screens/search_variant.h"
#include "search/screens/two_coloured_search.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Text in the window fonts at any base position.

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kBackground = 15;

}  // namespace

// The window's text output paints the cells' background as well, so a shorter
// text fully replaces a longer one; `opaque` false draws the glyphs alone.
void placeText(State& s, int x, int y, std::string_view text, int colour, GridFontChoice font, bool opaque) {
  if (opaque) {
    const int width = kCellWidth * static_cast<int>(text.size());
    fillBox(s.kit, scaled(s.kit, x), scaled(s.kit, y), scaled(s.kit, x + width), scaled(s.kit, y + kCellHeight), kBackground);
  }
  setGridFont(s.kit, font);
  setGridColour(s.kit, colour);
  gridPrintAt(s.kit, x, y, text);
}

namespace {

void placeUtf8(State& s, int x, int y, std::string_view utf8, int colour,
               GridFontChoice font = GridFontChoice::Large) {
  placeText(s, x, y, cp865(utf8), colour, font);
}

// ---------------------------------------------------------------------------
// Code page 865 characters and text rules of the criteria.

constexpr char kAnyMark = cp865byte::kMiddleDot;     // no condition
constexpr char kNoneMark = cp865byte::kDivisionSign;  // no entry in this column
constexpr char kSomeMark = '*';                       // some entry in this column
constexpr char kTopRow = cp865byte::kSmallOslash;     // a position in the top row
const std::string kAny(1, kAnyMark);
const std::string kNone(1, kNoneMark);

// Letters with a case in code page 865: ASCII and æ ø å.
struct CasePair {
  char lower;
  char upper;
};
constexpr CasePair kDanishLetters[] = {{cp865byte::kSmallAe, cp865byte::kCapitalAe},
                                       {cp865byte::kSmallOslash, cp865byte::kCapitalOslash},
                                       {cp865byte::kSmallAring, cp865byte::kCapitalAring}};

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& p : kDanishLetters) {
      if (c == p.lower) c = p.upper;
    }
  }
  return text;
}

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& p : kDanishLetters) {
      if (c == p.upper) c = p.lower;
    }
  }
  return text;
}

unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }
bool aboveNine(char c) { return byteOf(c) > byteOf('9'); }
bool belowZero(char c) { return byteOf(c) < byteOf('0'); }

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Key groups that mean one thing on this screen.
struct KeyFold {
  std::string_view keys;  // code page 865 bytes
  char becomes;
};
constexpr KeyFold kKeyFolds[] = {
    {".:,;<>", '.'},
    {"\xF6-_+?/", kNoneMark},
    // "*", apostrophe, ø, Ø, "(", backslash, bar, double quote, and the
    // window code page's Ø and ø (216, 248) as they may arrive unconverted.
    {"*'\x9B\x9D(\\|\"\xD8\xF8", kSomeMark},
};

// ---------------------------------------------------------------------------
// Fields and rows.

constexpr int kListColumn = 4;  // cursorColumn of the result list
constexpr int kValueRow = 1;
constexpr int kPrintingRow = 2;
// Below the printings: Pos is row 4 or 5; in row 4 every key starts a new
// entry (on the standard screen it is a parking row).
constexpr int kNewEntryRow = 4;
constexpr int kResetRow = 6;     // where "Nulstil" puts the cursor
constexpr int kModeKeyRow = 4;   // where F1-F3 put the cursor from the list

constexpr int kFieldValue = 12;
constexpr int kFieldFrom = 22;
constexpr int kFieldTo = 23;

bool inList(const State& s) { return s.search.cursorColumn >= kListColumn; }

const SearchVariant& standardVariant();
const SearchVariant& variantFor(const State& s) {
  return s.cat.issueLetter == "T" ? twoColouredSearchVariant() : standardVariant();
}
SearchRow rowKind(const SearchVariant& v, int row) {
  return row >= 0 && row < static_cast<int>(v.rows.size()) ? v.rows[static_cast<std::size_t>(row)] : SearchRow::None;
}
SearchRow cursorRowKind(const State& s) { return inList(s) ? SearchRow::None : rowKind(variantFor(s), s.search.cursorRow); }
int fieldCode(const State& s) { return 10 * s.search.cursorRow + s.search.cursorColumn; }

// Columns of the criteria form: x of stamp 1-3's criteria.
constexpr std::array<int, 3> kStampX = {64, 104, 144};

// ---------------------------------------------------------------------------
// The frame.

constexpr PlacedText kStandardFrameTexts[] = {
    {16, 192, "& ", 2},
    {80, 192, "\"ukendte M.\"", 8},
    {16, 208, "<Enter> ", 2},
    {80, 208, "Søg", 8},
    {16, 240, ". ", 2},
    {32, 240, "Fjern", 8},
    {104, 240, "# ", 2},
    {120, 240, "Nulstil", 8},
    {16, 256, "- ", 2},
    {32, 256, "Minus", 8},
    {104, 256, "* ", 2},
    {120, 256, "Incl.", 1},
    {40, 160, "⌂", 8},
    {88, 160, "⌂⌂", 8},
    {144, 160, "⌂⌂⌂", 8},
    {16, 288, "    Skemaer", 8},
    {16, 304, "    Klichéfejl", 8},
    {16, 320, "    Samleklicheer", 8},
    {16, 336, "    Typer (M.)", 8},
    {16, 352, "    Retur til forside", 8},
    {200, 0, " ┌Tryk┐ ┌─Pos─┐ ┌────M.───┐ ┌─────C.─────┐", 8},
};

// Row headings of the form, drawn with the criteria.
constexpr PlacedText kStandardHeadings[] = {
    {40, 16, "Værdi", 8}, {40, 32, "Tryk", 8}, {16, 80, "Pos", 8}, {16, 96, "M.", 8}, {16, 112, "C.", 8},
};

// The keys of the menu, drawn as caps in the bitmap font over the menu texts.
struct MenuKey {
  int capY;
  int nameX;
  const char* name;
  int spacing;
};
constexpr MenuKey kMenuKeys[] = {
    {297, 19, "F5", 2}, {313, 19, "F6", 2}, {329, 19, "F7", 2}, {345, 19, "F8", 2}, {361, 17, "Esc", 1},
};
constexpr int kCapX = 14;

struct ModeKey {
  int x;
  const char* name;
};
constexpr ModeKey kModeKeys[] = {{16, "F1"}, {64, "F2"}, {120, "F3"}};

constexpr int kIncludeX = 32;

void drawIncludeWord(State& s) {
  const int y = variantFor(s).includeY;
  if (s.search.includeUnknown == 1) {
    placeUtf8(s, kIncludeX, y, "Incl.", 8);
  } else {
    placeUtf8(s, kIncludeX, y, "Excl.", 12);
  }
}

void printBitmapText(State& s, int x, int y, const std::string& text, int colour, int spacing) {
  s.kit.textFont = s.kit.font28;
  s.kit.textColour = colour;
  s.kit.textDirection = 1;
  s.kit.letterSpacing = spacing;
  s.kit.textX = x;
  s.kit.textY = y;
  s.kit.textToPrint = text;
  printText(s.kit);
}

// The credit line in the cells left of the divider, one cell kept clear of
// it. A credit that would reach the divider loses its leading blank (the zero
// byte it starts with) first.
std::string panelCredit(std::string credit) {
  constexpr std::size_t kCells = (192 - 8) / kCellWidth - 1;
  if (credit.size() > kCells && (credit.front() == '\0' || credit.front() == ' ')) credit.erase(0, 1);
  if (credit.size() > kCells) credit.resize(kCells);
  return credit;
}

void drawFrame(State& s) {
  fillBox(s.kit, scaled(s.kit, 192), scaled(s.kit, 0), scaled(s.kit, 200), scaled(s.kit, 400), 8);
  fillBox(s.kit, scaled(s.kit, 0), scaled(s.kit, 400), scaled(s.kit, 640), scaled(s.kit, 408), 8);
  for (const auto& t : variantFor(s).frameTexts) placeUtf8(s, t.x, t.y, t.text, t.colour, t.font);
  drawIncludeWord(s);
  for (const auto& k : kMenuKeys) {
    printBitmapText(s, kCapX, k.capY, "██"_cp865, 11, 0);
    printBitmapText(s, k.nameX, k.capY + 1, k.name, 15, k.spacing);
  }
  placeText(s, 8, 368, " " + s.shell.versionLine + " ", 10);
  placeText(s, 8, 384, panelCredit(s.shell.creditLine), 10);
  placeText(s, 200, 384, std::string(54, ' '), 8);
  drawHelpFooter(s, FooterKind::Search);
}

// ---------------------------------------------------------------------------
// What changes from key to key.

void drawStampSymbol(State& s) {
  const SearchVariant& v = variantFor(s);
  const int colour = v.frameInFrameColour ? s.cat.frameColour : s.cat.stampColour;
  placeUtf8(s, 8, 4, "╔═╗", colour);
  placeUtf8(s, 8, 16, "║ ║", colour);
  placeUtf8(s, 8, 28, "╚═╝", colour);
  placeUtf8(s, 16, 16, v.stampCentre, s.cat.stampColour);
}

void drawModeKeys(State& s) {
  for (std::size_t i = 0; i < std::size(kModeKeys); ++i) {
    const int colour = s.search.searchMode == static_cast<int>(i) + 1 ? 12 : 2;
    placeText(s, kModeKeys[i].x, 160, kModeKeys[i].name, colour);
  }
}

// A printing text as the form shows and edits it: the whole number it starts with.
std::string wholeNumberText(const std::string& printing) { return std::to_string(leadingNumber(printing)); }

std::string typeShown(const std::string& type) {
  // "3 " asks for exactly type 3; the form marks the blank.
  if (type.size() == 2 && type[1] == ' ') return type.substr(0, 1) + "▒"_cp865 + " ";
  return fitted(type, 3);
}

std::string flawShown(const std::string& flaw) {
  if (flaw.size() <= 5) return fitted(flaw, 5);
  // "VIII-12" does not fit: it is shown as the list writes that flaw.
  if (flaw.find('-') != std::string::npos) {
    if (const auto code = typedPlateCode(flaw)) return fitted(std::to_string(*code), 5);
  }
  const auto dot = flaw.find('.');
  return fitted(dot == std::string::npos ? std::string() : flaw.substr(dot), 5);
}

// What a stamp column of a criteria row shows.
std::string criterionShown(const SearchState& r, SearchRow kind, std::size_t stamp) {
  switch (kind) {
    case SearchRow::Pos: {
      const std::string& pos = r.posCriteria[stamp];
      return "." + (pos.empty() ? std::string(" ") : pos.substr(0, 1));
    }
    case SearchRow::FrameKind: return fitted(r.frameKindCriteria[stamp].substr(0, 1), 1);
    case SearchRow::FrameType: return fitted(r.frameMarkCriteria[stamp], 3);
    case SearchRow::Type:
    case SearchRow::OvalType: return typeShown(r.typeCriteria[stamp]);
    case SearchRow::Flaw: return flawShown(r.flawCriteria[stamp]);
    default: return "";
  }
}

void drawCriteria(State& s) {
  const CatalogueState& c = s.cat;
  const SearchState& r = s.search;
  const SearchVariant& v = variantFor(s);
  std::string title = v.title != nullptr ? cp865(v.title) : c.issueTitle;
  if (v.title == nullptr && c.issueLetter == "M") title += "mærker"_cp865;
  placeText(s, 32, 0, title, 8);
  for (const auto& t : v.headings) placeUtf8(s, t.x, t.y, t.text, t.colour, t.font);
  placeText(s, 104, 16, fitted(c.valueCode, 4), 8);
  // The printings are shown (and edited) as whole numbers, but a sub-printing
  // such as 4b stays the current printing until the field is typed into.
  placeText(s, 104, 32, fitted(wholeNumberText(c.printingCode), 3) + "-", 8);
  placeText(s, 144, 32, fitted(wholeNumberText(c.printingToCode), 3), 8);
  for (int k = 0; k < 3; ++k) {
    // Columns the mode does not use are drawn in the background colour.
    const int colour = k + 1 > r.searchMode ? kBackground : 8;
    const int x = kStampX[static_cast<std::size_t>(k)];
    for (int row = 3; row <= v.lastRow; ++row) {
      const SearchRow kind = rowKind(v, row);
      if (kind == SearchRow::None) continue;
      placeText(s, x, 16 * row, criterionShown(r, kind, static_cast<std::size_t>(k)), colour);
    }
  }
}

ScreenCell cellOfCursor(const SearchState& r) {
  if (r.cursorColumn >= kListColumn) return {26, r.cursorRow + 1};
  return {5 * r.cursorColumn + 3, r.cursorRow + 1};
}

void drawMarker(State& s) {
  SearchState& r = s.search;
  if (!(r.markerCell == r.previousMarkerCell)) {
    const ScreenCell old = r.previousMarkerCell;
    placeText(s, 8 * old.column - 8, 16 * old.row - 16, " ", 8);
  }
  // The pointer glyph of the window's small font.
  placeText(s, 8 * r.markerCell.column - 8, 16 * r.markerCell.row - 13, "\x10", 12, GridFontChoice::Small,
            false);
  r.previousMarkerCell = r.markerCell;
}

// ---------------------------------------------------------------------------
// The cursor.

void normaliseCursor(State& s) {
  SearchState& r = s.search;
  int& column = r.cursorColumn;
  int& row = r.cursorRow;
  column = std::max(column, 1);
  if (row > 3) {
    if (column == 3 && r.searchMode != 3) column = 2;
    if (column == 2 && r.searchMode < 2) column = 1;
  }
  if (column < kListColumn) row = std::min(row, variantFor(s).lastRow);
  column = std::min(column, kListColumn);
  // The scroll position is settled before the line limit, so that End lands
  // on the last line of the last page and Down at the end of the list does
  // not move the cursor back.
  r.listTop = std::max(std::min(r.listTop, r.listLineCount - kVisibleListLines), 0);
  if (column == kListColumn) {
    row = std::min(row, r.listLineCount - r.listTop - 1);  // the closing "***" line is not selectable
  } else if (row == kValueRow) {
    column = 2;
  } else if (row == kPrintingRow && column < 2) {
    column = 2;
  }
  row = std::clamp(row, 1, kVisibleListLines);
}

void clearEntry(State& s) { s.search.editText.clear(); }

void toField(State& s, int column, int row) {
  s.search.cursorColumn = column;
  s.search.cursorRow = row;
  clearEntry(s);
}

void lineDown(State& s) {
  SearchState& r = s.search;
  ++r.cursorRow;
  if (inList(s) && r.cursorRow > kVisibleListLines) ++r.listTop;
}

// ---------------------------------------------------------------------------
// The field rules.

void keepRangeSound(State& s) {
  CatalogueState& c = s.cat;
  const int count = leadingNumber(c.printingCount);
  if (leadingNumber(c.printingCode) > count) c.printingCode = c.printingCount;
  if (leadingNumber(c.printingToCode) > count) c.printingToCode = c.printingCount;
  if (leadingNumber(c.printingToCode) < leadingNumber(c.printingCode)) c.printingToCode = c.printingCode;
}

void setAllPositions(State& s, const std::string& mark) {
  for (auto& p : s.search.posCriteria) p = mark;
}

// The criteria a stamp row holds, one per stamp; nothing for other rows.
using StampCriteria = std::array<std::string, 3> SearchState::*;
StampCriteria criteriaOfRow(SearchRow kind) {
  switch (kind) {
    case SearchRow::FrameKind: return &SearchState::frameKindCriteria;
    case SearchRow::FrameType: return &SearchState::frameMarkCriteria;
    case SearchRow::Type:
    case SearchRow::OvalType: return &SearchState::typeCriteria;
    case SearchRow::Flaw: return &SearchState::flawCriteria;
    default: return nullptr;
  }
}

std::size_t cursorStamp(const SearchState& r) { return static_cast<std::size_t>(std::clamp(r.cursorColumn, 1, 3) - 1); }

// The frame-kind row keeps the last letter typed: "R", "O", "T" or "U".
std::string normalisedFrameKind(State& s, const std::string& text) {
  static constexpr std::string_view kKinds = "ROTU";
  const char last = upperCase(text.substr(text.size() - 1))[0];
  if (kKinds.find(last) != std::string_view::npos) return std::string(1, last);
  if (last != '.' && last != kAnyMark) beep(s.kit);
  return kAny;
}

std::string columnText(int column) { return column == 10 ? "0" : std::to_string(column); }

// The Pos row: a column typed for the stamp under the cursor sets the columns
// of all three stamps; "·", top row and bottom row apply to all three.
void applyPosEntry(State& s) {
  SearchState& r = s.search;
  const char first = r.editText.front();
  if (first == kAnyMark) return setAllPositions(s, kAny);
  if (first == kSomeMark || first == 'o' || first == 'O') return setAllPositions(s, std::string(1, kTopRow));
  if (first == 'n' || first == 'N') return setAllPositions(s, "n");
  if (first < '0' || first > '9') return beep(s.kit);
  const int d = first == '0' ? 10 : first - '0';
  const int mode = r.searchMode;
  struct Range {
    int low, high;
  };
  const Range allowed[] = {{1, 11 - mode}, {2, 12 - mode}, {3, 10}};
  const Range& range = allowed[std::clamp(r.cursorColumn, 1, 3) - 1];
  if (d < range.low || d > range.high) return beep(s.kit);
  const int stamp1 = d - (r.cursorColumn - 1);
  for (int k = 0; k < 3; ++k) r.posCriteria[static_cast<std::size_t>(k)] = columnText(stamp1 + k);
}

void storeStandardValue(State& s, const std::string& value) {
  CatalogueState& c = s.cat;
  c.valueCode = value;
  s.search.loadedPrintingText.clear();
  c.printingCode = "1";
  refreshValue(s.cat);
  ensureValueData(platingData(s));
  c.printingToCode = c.printingCount;
  setStampColour(s.cat);
}

// The keys that mean "no entry" ("-" among them) arrive as "÷"; after a plate
// numeral such a key is the dash between plate and position.
std::string plateDash(std::string text) {
  const auto none = text.find(kNoneMark);
  if (none != std::string::npos && none > 0) text[none] = '-';
  return text;
}

void normaliseField(State& s) {
  SearchState& r = s.search;
  std::string& text = r.editText;
  const char first = text.front();
  if (first == '.') text = kAny;
  if (first == kNoneMark) text = kNone;
  if (first == kSomeMark) text = "*";

  const int row = r.cursorRow;
  const SearchRow kind = rowKind(variantFor(s), row);
  if (row == kValueRow) {
    text = lowerCase(text).substr(0, 4);
  } else if (row == kPrintingRow) {
    text = lowerCase(text);
    if (!text.empty() && aboveNine(text.back())) text.pop_back();
    if (!text.empty() && belowZero(text.back())) text.pop_back();
    text = text.substr(0, 3);
    if (leadingNumber(text) > leadingNumber(s.cat.printingCount)) text = s.cat.printingCount;
  } else if (kind == SearchRow::FrameKind) {
    text = normalisedFrameKind(s, text);
  } else if (kind == SearchRow::FrameType) {
    text = upperCase(text).substr(0, 2);
    if (text == "3H") text = "3h";
  } else if (kind == SearchRow::Type || kind == SearchRow::OvalType) {
    text = upperCase(text).substr(0, 2);
    // An oval type is a number with at most one letter: "1A" but not "A1".
    if (kind == SearchRow::OvalType && text.size() == 2 && (text[1] < '0' || text[1] > '9')) {
      text = text.substr(0, 1);
    }
  } else if (kind == SearchRow::Flaw) {
    text = upperCase(text);
    if (isPlateValue(s.cat.issueLetter, s.cat.valueCode) && startsPlateEntry(plateDash(text))) {
      // A plate flaw typed as in the flaw list: numeral, "-", position.
      text = plateDash(text);
    } else {
      if (text.size() > 6) text = text.substr(0, 5);
      if (!text.empty() && text.back() != '.' && (aboveNine(text.back()) || belowZero(text.back()))) {
        text = text.substr(0, 1);
      }
    }
  }

  switch (fieldCode(s)) {
    case kFieldValue:
      variantFor(s).storeValue(s, text);
      break;
    case kFieldFrom:
      if (leadingNumber(text) < 1) text = "1";
      s.cat.printingCode = s.cat.printingToCode = text;
      break;
    case kFieldTo:
      s.cat.printingToCode = text;
      break;
    default:
      if (kind == SearchRow::Pos && !text.empty()) applyPosEntry(s);
      if (const StampCriteria criteria = criteriaOfRow(kind)) (r.*criteria)[cursorStamp(r)] = text;
      break;
  }
  keepRangeSound(s);
  if (text == kAny || text == kNone || row == kNewEntryRow) text.clear();
}

// ---------------------------------------------------------------------------
// The keys.

enum class Outcome { Stay, Leave };

std::string currentFieldText(const State& s) {
  const SearchState& r = s.search;
  if (inList(s)) return kAny;
  if (r.cursorRow == kValueRow) return s.cat.valueCode;
  if (r.cursorRow == kPrintingRow) {
    return wholeNumberText(r.cursorColumn == 2 ? s.cat.printingCode : s.cat.printingToCode);
  }
  const StampCriteria criteria = criteriaOfRow(cursorRowKind(s));
  return criteria != nullptr ? (r.*criteria)[cursorStamp(r)] : kAny;
}

Outcome keyHome(State& s) {
  toField(s, 1, kValueRow);
  return Outcome::Stay;
}

Outcome keyEnd(State& s) {
  if (inList(s)) {
    // Both as far as the list goes; normaliseCursor brings them back to the
    // last page and its last line.
    s.search.cursorRow = kResultLineCapacity;
    s.search.listTop = kResultLineCapacity;
    clearEntry(s);
  } else {
    toField(s, 1, variantFor(s).endRow);
  }
  return Outcome::Stay;
}

Outcome keyUp(State& s) {
  SearchState& r = s.search;
  --r.cursorRow;
  if (inList(s)) {
    if (r.cursorRow < 1) --r.listTop;
  } else if (r.cursorRow >= 3 && r.cursorRow < variantFor(s).firstStampRow) {
    r.cursorRow = kPrintingRow;
  }
  clearEntry(s);
  return Outcome::Stay;
}

Outcome keyDown(State& s) {
  SearchState& r = s.search;
  lineDown(s);
  const int firstStampRow = variantFor(s).firstStampRow;
  if (!inList(s) && r.cursorRow >= 3 && r.cursorRow < firstStampRow) r.cursorRow = firstStampRow;
  clearEntry(s);
  return Outcome::Stay;
}

Outcome keyLeft(State& s) {
  SearchState& r = s.search;
  if (inList(s)) {
    r.cursorColumn = r.returnColumn;
    r.cursorRow = r.returnRow;
  } else {
    --r.cursorColumn;
  }
  clearEntry(s);
  return Outcome::Stay;
}

Outcome keyRight(State& s) {
  SearchState& r = s.search;
  clearEntry(s);
  // Inside the list Right has nowhere to go; the way back stays as it was.
  if (inList(s)) return Outcome::Stay;
  int column = r.cursorColumn + 1;
  if (r.cursorRow == kValueRow || (r.cursorRow >= 4 && column > r.searchMode)) column = kListColumn;
  r.cursorColumn = column;
  r.returnColumn = std::min(column, 3);
  r.returnRow = r.cursorRow;
  return Outcome::Stay;
}

Outcome scrollPage(State& s, int lines) {
  s.search.cursorColumn = kListColumn;
  s.search.listTop += lines;
  clearEntry(s);
  return Outcome::Stay;
}
Outcome keyPgUp(State& s) { return scrollPage(s, -20); }
Outcome keyPgDn(State& s) { return scrollPage(s, 20); }

Outcome setTone(State& s, std::int16_t tone) {
  SearchState& r = s.search;
  if (!inList(s)) return Outcome::Stay;
  const int line = r.listTop + r.cursorRow;
  if (line >= 1 && line <= kResultLineCapacity) {
    r.lineTone[static_cast<std::size_t>(line)] = tone;
    r.linesInUse = std::max(r.linesInUse, line);
  }
  lineDown(s);
  return Outcome::Stay;
}
Outcome keyIns(State& s) { return setTone(s, 1); }
Outcome keyDel(State& s) { return setTone(s, 0); }

Outcome keyEsc(State& s) {
  s.shell.screenResult = 0;
  return Outcome::Leave;
}

Outcome keyBackspace(State& s) {
  std::string text = currentFieldText(s);
  if (text.size() <= 1) {
    text = kAny;
  } else {
    text.pop_back();
  }
  s.search.editText = text;
  return Outcome::Stay;
}

Outcome keyReset(State& s) {
  SearchState& r = s.search;
  for (auto* criteria : {&r.posCriteria, &r.typeCriteria, &r.flawCriteria, &r.frameMarkCriteria,
                         &r.frameKindCriteria}) {
    for (auto& c : *criteria) c = kAny;
  }
  toField(s, 1, kResetRow);
  return Outcome::Stay;
}

Outcome keyEnter(State& s) {
  SearchState& r = s.search;
  if (s.cat.valueKnown == 0) {
    beep(s.kit);
    toField(s, 1, kValueRow);
    return Outcome::Stay;
  }
  const SearchVariant& v = variantFor(s);
  v.prepareRange(s);
  keepRangeSound(s);  // a changed first or last printing may leave them crossed
  r.returnColumn = inList(s) ? 1 : r.cursorColumn;
  r.returnRow = r.cursorRow;
  v.search(s);
  toField(s, kListColumn, 1);
  return Outcome::Stay;
}

Outcome keyInclude(State& s) {
  s.search.includeUnknown = s.search.includeUnknown == 1 ? 0 : 1;
  drawIncludeWord(s);
  return Outcome::Stay;
}

// F1-F3. A column that no longer leaves room for the other stamps is cleared.
Outcome setMode(State& s, int mode, std::string_view clearingColumns) {
  SearchState& r = s.search;
  r.searchMode = mode;
  const std::string& first = r.posCriteria[0];
  if (first.size() == 1 && clearingColumns.find(first[0]) != std::string_view::npos) setAllPositions(s, kAny);
  if (inList(s)) {
    r.cursorColumn = 1;
    r.cursorRow = kModeKeyRow;
  }
  return Outcome::Stay;
}
Outcome keyF1(State& s) { return setMode(s, 1, ""); }
Outcome keyF2(State& s) { return setMode(s, 2, "0"); }
Outcome keyF3(State& s) { return setMode(s, 3, "90"); }

Outcome leaveTo(State& s, int code) {
  s.shell.screenResult = code;
  s.shell.lastKey.clear();
  return Outcome::Leave;
}
// F5 and F6 on a found line open that line's printing and sheet at stamp 1's
// position; F5 frames the position in the printing view as well. From the
// criteria they leave as the menu says. The printing is the data's own text,
// so the range rule applied when the screen is left must not turn it round
// again.
bool takeListedHit(State& s, int code) {
  SearchState& r = s.search;
  s.views.framedPosition = 0;
  if (!inList(s)) return false;
  const int line = r.listTop + r.cursorRow;
  if (line < 1 || line >= r.listLineCount) return false;
  const auto hit = hitOfLine(r.resultLines[static_cast<std::size_t>(line)], s.cat.valueCode);
  if (!hit) return false;
  CatalogueState& c = s.cat;
  const bool twoColoured = &variantFor(s) == &twoColouredSearchVariant();
  const std::string printing = twoColoured ? listedPrinting(c.valueCode, hit->printing) : hit->printing;
  if (twoColoured) {
    // The two-coloured issue shows one sheet at a time: the line's own.
    const char sheet = hit->position.empty() ? 0 : hit->position[0];
    c.sheetHalf = sheet == 'A' ? 1 : sheet == 'B' ? 2 : 0;
  }
  c.printingCode = canonicalPrinting(c, printing);
  c.printingToCode = c.printingCode;
  std::string position = hit->position;
  // A position without a sheet letter lies on the only sheet of its printing,
  // or on one of the two supplement sheets of a four-sheet printing, which
  // the line does not tell apart: the printing's layout decides.
  if (!twoColoured && !position.empty() && !(position[0] >= 'A' && position[0] <= 'D')) {
    loadPositionTable(platingData(s), s.flaws);
    if (c.paneCount >= 2) position.clear();
    // The view shows the supplement sheets all the same.
    if (c.paneCount == 4) s.views.sheetPair = 1;
  }
  if (!position.empty()) {
    c.positionText = position;
    c.positionNumber = positionNumberOf(position);
    s.views.sheetPair = hit->sheetPair;
    if (code == kScreenPrintingView) s.views.framedPosition = c.positionNumber;
  }
  r.leftForHit = true;
  return true;
}
Outcome leaveFromList(State& s, int code) {
  takeListedHit(s, code);
  return leaveTo(s, code);
}
Outcome keyF5(State& s) { return leaveFromList(s, kScreenPrintingView); }
Outcome keyF6(State& s) { return leaveFromList(s, kScreenFlawList); }
Outcome keyF7(State& s) { return leaveTo(s, 7); }
Outcome keyF8(State& s) { return leaveTo(s, 8); }

Outcome keyBlank(State& s) {
  if (!variantFor(s).blankExtendsEntry) return Outcome::Stay;
  if (s.search.editText.size() == 1) s.search.editText += ' ';
  return Outcome::Stay;
}

Outcome keyFullStop(State& s) {
  if (cursorRowKind(s) == SearchRow::Flaw) {
    s.search.editText += '.';
  } else {
    s.search.editText = kAny;
  }
  return Outcome::Stay;
}

void typeCharacter(State& s, const std::string& key) {
  // Function and cursor keys without a meaning here, and control characters.
  if (key.size() != 1 || byteOf(key[0]) < 32) return;
  std::string& text = s.search.editText;
  if (text == kAny) {
    text = key;
  } else {
    text += key;
  }
}

// "V" and "T" jump to the value and the first printing from the top rows and
// the list; in the stamp rows they are typed like any letter.
bool inTopRowsOrList(const State& s) { return inList(s) || s.search.cursorRow <= 3; }

Outcome keyValueField(State& s) {
  toField(s, 1, kValueRow);
  // The composite-cliché screen starts over at its first drawing.
  s.shell.compositeIndex = 1;
  return Outcome::Stay;
}

Outcome keyPrintingField(State& s) {
  toField(s, 2, kPrintingRow);
  return Outcome::Stay;
}

struct KeyAction {
  std::string key;
  Outcome (*act)(State&);
  bool onlyInTopRowsOrList = false;
};

const std::vector<KeyAction>& keyActions() {
  static const std::vector<KeyAction> table = {
      {keys::kHome, keyHome},     {keys::kEnd, keyEnd},
      {keys::kUp, keyUp},         {keys::kDown, keyDown},
      {keys::kLeft, keyLeft},     {keys::kRight, keyRight},
      {keys::kPgUp, keyPgUp},     {keys::kPgDn, keyPgDn},
      {keys::kIns, keyIns},       {keys::kDel, keyDel},
      {keys::kEsc, keyEsc},       {keys::kBackspace, keyBackspace},
      {keys::kTab, keyReset},     {"#", keyReset},
      {keys::kEnter, keyEnter},   {"&", keyInclude},
      {keys::kF1, keyF1},         {keys::kF2, keyF2},
      {keys::kF3, keyF3},         {keys::kF5, keyF5},
      {keys::kF6, keyF6},         {keys::kF7, keyF7},
      {keys::kF8, keyF8},         {" ", keyBlank},
      {".", keyFullStop},         {"V", keyValueField, true},
      {"v", keyValueField, true}, {"T", keyPrintingField, true},
      {"t", keyPrintingField, true},
  };
  return table;
}

void placeMarkerCell(State& s) { s.search.markerCell = cellOfCursor(s.search); }

void runKeyLoop(State& s) {
  while (true) {
    drawSearchScreen(s);
    if (s.shell.lastKey.empty()) s.shell.lastKey = waitKey(s.kit);
    if (applySearchKey(s, s.shell.lastKey)) return;
    s.shell.lastKey.clear();
  }
}

// Before every search: the values whose printings 2 and 3 are listed the
// other way round swap them.
void prepareStandardRange(State& s) { swapSecondAndThirdPrinting(s.cat); }

const SearchVariant& standardVariant() {
  using R = SearchRow;
  static const SearchVariant variant = {
      {R::None, R::Value, R::Printings, R::None, R::None, R::Pos, R::Type, R::Flaw, R::None},
      7,
      5,
      5,
      kStandardFrameTexts,
      kStandardHeadings,
      nullptr,
      192,
      true,
      "▓",
      false,
      prepareStandardRange,
      runSearch,
      refreshResultList,
      storeStandardValue,
      nullptr,
  };
  return variant;
}

}  // namespace

void drawSearchFrame(State& s) {
  clearWindow(s.kit);
  drawFrame(s);
}

void drawSearchScreen(State& s) {
  drawStampSymbol(s);
  drawModeKeys(s);
  drawCriteria(s);
  variantFor(s).refreshList(s);
  drawMarker(s);
}

std::string translateSearchKey(const std::string& key) {
  if (key.size() != 1) return key;
  for (const auto& fold : kKeyFolds) {
    if (fold.keys.find(key[0]) != std::string_view::npos) return std::string(1, fold.becomes);
  }
  return key;
}

bool applySearchKey(State& s, const std::string& rawKey) {
  const std::string key = translateSearchKey(rawKey);
  bool handled = false;
  for (const auto& action : keyActions()) {
    if (action.key != key) continue;
    if (action.onlyInTopRowsOrList && !inTopRowsOrList(s)) break;
    if (action.act(s) == Outcome::Leave) return true;
    handled = true;
    break;
  }
  if (!handled) typeCharacter(s, key);

  normaliseCursor(s);
  // Typing in the result list changes no criterion.
  if (inList(s)) clearEntry(s);
  if (!s.search.editText.empty()) normaliseField(s);
  placeMarkerCell(s);
  return false;
}

void runSearchScreen(State& s, const SearchVariant& variant) {
  SearchState& r = s.search;
  CatalogueState& c = s.cat;
  writeSettings(s);
  s.shell.currentScreen = 1;
  s.shell.lastKey.clear();
  r.cursorColumn = 1;
  r.cursorRow = kValueRow;
  r.listTop = 0;
  normaliseCursor(s);
  r.markerCell = r.previousMarkerCell = cellOfCursor(r);
  r.returnColumn = r.cursorColumn;
  r.returnRow = r.cursorRow;

  if (leadingNumber(c.printingToCode) < leadingNumber(c.printingCode)) c.printingToCode = c.printingCode;
  s.shell.screenResult = 0;
  clearEntry(s);

  if (c.valueCode != r.lastSearchValue || c.printingCode != r.lastSearchPrinting) {
    // Coming from another screen the range shrinks to the printing shown
    // there; from the front page the range chosen before is kept.
    if (s.shell.frontPageKeySeen == 0) c.printingToCode = c.printingCode;
    r.foundCount = -1;
    r.listLineCount = -1;
    blankResultList(s.search);
    s.shell.frontPageKeySeen = 0;
  }

  r.leftForHit = false;
  drawSearchFrame(s);
  runKeyLoop(s);
  if (!r.leftForHit) variant.prepareRange(s);
  if (variant.afterLeaving != nullptr) variant.afterLeaving(s);
  r.lastSearchValue = c.valueCode;
  r.lastSearchPrinting = c.printingCode;
}

void enterSearch(State& s) { runSearchScreen(s, standardVariant()); }

}  // namespace velmora
