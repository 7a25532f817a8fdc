#include "search/search_engine.h"

#include <algorithm>

#include "app/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/messages.h"
#include "datafile/cp865.h"
#include "screen/kit.h"
#include "search/search_parts.h"
#include "search/value_data.h"

namespace velmora {
namespace {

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

std::string fitLeft(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Right-aligned in `width`; a longer text keeps its first characters.
std::string fitRight(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

namespace {

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

const std::string& topRowMark() {
  static const std::string mark = cp865("ø");
  return mark;
}

}  // namespace

const std::string& anyMark() {
  static const std::string mark = cp865("·");
  return mark;
}
const std::string& noneMark() {
  static const std::string mark = cp865("÷");
  return mark;
}
bool columnAccepts(const std::string& criterion, int n) {
  if (criterion == topRowMark()) return (n >= 1 && n <= 10) || (n >= 101 && n <= 110);
  if (criterion == "n") return !(n < 91 || (n >= 101 && n <= 190));
  if (!criterion.empty() && criterion[0] >= '0' && criterion[0] <= '9') {
    return n % 10 == leadingNumber(criterion) % 10;  // column 10 ("0") ends in 0
  }
  return true;  // "·"
}

bool flawAccepts(const std::string& criterion, const std::string& flaw, int n, const std::string& column,
                 bool plateValue) {
  if (criterion == noneMark()) return flaw.empty();
  if (criterion == "*") return !flaw.empty() && !(n > 200 && column != anyMark());
  if (criterion == anyMark()) return true;
  // A plate flaw is the same flaw however it is written: "III-11", "311" as
  // the list shows it, or "2.111" as the data store it.
  if (plateValue) {
    const auto wanted = typedPlateCode(criterion);
    const auto stored = valuePlateCode(flaw);
    if (wanted && stored) return *wanted == *stored;
  }
  return criterion == flaw;
}

// A flaw number in the list's four columns. A plate value's flaw is shown as
// its plate digit and position ("311" for III·11): cut like any other, the
// plates of different series would look alike.
std::string listedFlaw(const std::string& flaw, bool plateValue) {
  if (plateValue) {
    if (const auto code = valuePlateCode(flaw)) return std::to_string(*code);
  }
  return shortenedFlaw(flaw);
}

bool typeAccepts(const std::string& criterion, const std::string& type, int n, const std::string& column,
                 int includeUnknown, TypeMatch match) {
  if (criterion == anyMark()) return true;
  if (type != "?") {
    if (criterion == noneMark()) return type.empty();
    if (criterion == "*") return !type.empty() && !(n > 200 && column != anyMark());
  }
  if (type == "?" && includeUnknown == 1) return true;
  if (leadingNumber(criterion) != leadingNumber(type)) return false;
  if (match == TypeMatch::FirstCharacter) return criterion.substr(0, 1) == type.substr(0, 1);
  // "1" also accepts "1A" and "1b"; "1A" only "1a"/"1A"; "3 " only "3".
  if (criterion.size() == 2) return criterion == upperAscii((type + " ").substr(0, 2));
  if (criterion.size() == 1) return criterion == type.substr(0, 1);
  return true;
}

namespace {

bool candidateAccepted(const State& s, const Pass& pass, int n) {
  const SearchState& r = s.search;
  const auto& rows = r.printingTable;
  if (!columnAccepts(r.posCriteria[0], n)) return false;
  if (pass.stamps == 2 && n % 10 == 0) return false;
  if (!stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  for (int k = 0; k < pass.stamps; ++k) {
    const PrintingRow& row = rows[n + k];
    if (!flawAccepts(r.flawCriteria[k], row.flaw, n, r.posCriteria[k], pass.plates)) return false;
    if (!typeAccepts(r.typeCriteria[k], row.type, n, r.posCriteria[k], r.includeUnknown, TypeMatch::Standard)) {
      return false;
    }
  }
  return true;
}

int numberInPane(int n) { return (n - 1) % 100 + 1; }
std::string lastDigit(int n) { return std::to_string(n % 10); }

std::string paneMarker(const State& s, int n) {
  const int panes = s.cat.paneCount;
  if (n > kPaneRows) return std::string(panes == 1 ? " " : "") + "+  ";
  if (panes == 1) return " ";
  if (panes != 2 && panes != 4) return "";
  const char letter = static_cast<char>('A' + (n - 1) / 100);
  // The 1864 4 skilling's third and fourth sheets are supplements without a letter.
  if (panes == 4 && (letter == 'C' || letter == 'D') && s.cat.issueLetter == "A" && s.cat.valueCode == "4s") {
    return " ";
  }
  return std::string(1, letter);
}

std::string resultLine(const State& s, const Pass& pass, int n) {
  const auto& rows = s.search.printingTable;
  const std::string& status1 = rows[n].status;
  const bool vague = status1 == "?" || status1 == "o";

  std::string position;
  if (n <= kPaneRows) {
    if (pass.stamps == 1) {
      position = vague ? "." + lastDigit(n) : std::to_string(numberInPane(n));
    } else {
      const int last = n + pass.stamps - 1;
      const bool columnsOnly =
          status1 == "o" && (pass.stamps == 2 || rows[n + 1].status == "o");
      position = columnsOnly ? "." + lastDigit(n) + "-." + lastDigit(last)
                             : std::to_string(numberInPane(n)) + "-" + std::to_string(numberInPane(last));
    }
  }
  std::string line = s.cat.valueCode + s.search.loadedPrintingText + (pass.second ? ">" : "");
  line = fitLeft(line, 7) + (vague ? " " : paneMarker(s, n)) + position;
  line = fitLeft(line, 15);

  line += fitRight(rows[n].type, 3);
  std::string types;
  for (int k = 1; k < pass.stamps; ++k) types += "-" + fitLeft(rows[n + k].type, 3);
  line += fitLeft(types, 9);

  line += fitRight(listedFlaw(rows[n].flaw, pass.plates), 4);
  std::string flaws;
  for (int k = 1; k < pass.stamps; ++k) flaws += "-" + fitLeft(listedFlaw(rows[n + k].flaw, pass.plates), 4);
  line += fitLeft(flaws, 13);
  return line;
}

bool listed(const State& s, const Pass& pass, int n) {
  const auto& rows = s.search.printingTable;
  if (pass.stamps >= 2 && rows[n].status == "?") return false;
  if (pass.stamps == 3 && rows[n + 1].status == "?") return false;
  return true;
}

}  // namespace

bool stampsFitRow(const Pass& pass, int n) {
  if (pass.stamps == 2 && n % 10 == 0) return false;
  if (pass.stamps == 3 && (n % 10 == 9 || n % 10 == 0)) return false;
  return true;
}

bool secondPassAccepts(const SearchState& r, const Pass& pass, int n) {
  if (!pass.second) return true;
  for (int k = 0; k < pass.stamps; ++k) {
    if (r.printingTable[n + k].secondType != " ") return true;
  }
  return false;
}

void appendLine(State& s, std::string line) {
  SearchState& r = s.search;
  // The last list line is kept for the closing line.
  if (r.listLineCount >= kResultLineCapacity - 1) {
    r.listCut = true;
    return;
  }
  r.resultLines[++r.listLineCount] = std::move(line);
  ++r.foundCount;
}

namespace {

void searchPass(State& s, const Pass& pass) {
  const SearchState& r = s.search;
  const int panes = s.cat.paneCount;
  for (int n = 1;; ++n) {
    if ((n == 101 && panes == 1) || (n == 201 && panes == 2)) {
      if (r.extraCount == 0) break;
      n = kPaneRows + 1;
    }
    if (pass.stamps >= 2 && panes != 4 && n > 200) break;
    if (n > kPaneRows && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && panes == 1 && n > 100) break;
    if (n > kPaneRows + r.extraCount) break;
    if (!candidateAccepted(s, pass, n) || !listed(s, pass, n)) continue;
    appendLine(s, resultLine(s, pass, n));
    if (r.listCut) return;
  }
}

}  // namespace

bool splitStates(SearchState& r, int lastRow) {
  bool split = false;
  for (int p = 1; p <= lastRow; ++p) {
    PrintingRow& row = r.printingTable[p];
    row.secondType = " ";
    row.secondFlaw.clear();
    const auto slash = row.type.find('/');
    if (slash == std::string::npos) continue;
    split = true;
    row.secondType = row.type.substr(slash + 1);
    row.type.erase(slash);
    const auto flawSlash = row.flaw.find('/');
    if (flawSlash != std::string::npos) {
      row.secondFlaw = row.flaw.substr(flawSlash + 1);
      row.flaw.erase(flawSlash);
    }
  }
  return split;
}

void takeSecondStates(SearchState& r, int lastRow) {
  for (int p = 1; p <= lastRow; ++p) {
    PrintingRow& row = r.printingTable[p];
    if (row.secondType == " ") continue;
    row.type = row.secondType;
    row.flaw = row.secondFlaw;
  }
}

namespace {

void searchPrinting(State& s) {
  SearchState& r = s.search;
  const int stamps = std::clamp(r.searchMode, 1, 3);
  const bool plates = isPlateValue(s.cat.issueLetter, s.cat.valueCode);
  const bool twoStates = splitStates(r, kPaneRows);
  searchPass(s, {stamps, false, plates});
  if (!twoStates || r.listCut) return;
  // Every split position takes its second state, the sheets C and D of a
  // four-pane printing too: the second pass looks at them, and left on their
  // first state they would be listed a second time under ">".
  takeSecondStates(r, kPaneRows);
  searchPass(s, {stamps, true, plates});
}

}  // namespace

void printAt(State& s, int column, int row, const std::string& text, int colour) {
  setGridColour(s, colour);
  gridPrint(s, column, row, text);
}

void clearCells(State& s, int column, int row, int columns) {
  const int x = (column - 1) * 8;
  const int y = (row - 1) * 16;
  fillBox(s, scaled(s, x), scaled(s, y), scaled(s, x + 8 * columns), scaled(s, y + 16), 15);
}

void drawStatusLine(State& s) {
  const SearchState& r = s.search;
  clearCells(s, kListColumn, kStatusRow, 55);
  const std::string count = " " + std::to_string(r.foundCount);
  // A list cut at its capacity says so: the count is marked "+" and shown red.
  const std::string countText = count + (r.listCut ? "+" : "") + " ";
  const int countColour = r.listCut ? 12 : 8;
  if (r.searching == 1) {
    printAt(s, kListColumn, kStatusRow, cp865(" Søger"), 8);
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
      printAt(s, 45, kStatusRow, cp865("Foregående"), 8);
    }
    if (r.listTop != r.listLineCount - kVisibleListLines) {
      printAt(s, 57, kStatusRow, "PgDn ", 2);
      printAt(s, 62, kStatusRow, cp865("Næste"), 8);
    }
  }
  if (r.foundCount > 0) {
    printAt(s, 69, kStatusRow, "Del ", 2);
    printAt(s, 73, kStatusRow, "Nedton", 8);
  }
}

std::string shortenedFlaw(std::string_view flaw) {
  if (flaw.size() <= 4) return std::string(flaw);
  const std::string_view last4 = flaw.substr(flaw.size() - 4);
  if (last4.front() == '.') return std::string(last4);
  return std::string(flaw.substr(flaw.size() - 3));
}

void blankResultList(State& s) {
  const std::string blank(kResultLineWidth, ' ');
  for (int i = 1; i <= kResultLineCapacity; ++i) {
    s.search.resultLines[i] = blank;
    s.search.lineTone[i] = 1;
  }
}

// The Enter legend stands at y 208, on the two-coloured issue's screen at y 192.
int enterLegendRow(const State& s) { return s.cat.issueLetter == "T" ? 13 : 14; }

void drawSearchProgress(State& s, std::string_view text) {
  const int row = enterLegendRow(s);
  clearCells(s, kLegendColumn, row, 21);
  setGridFont(s, GridFontChoice::Large);
  printAt(s, kLegendColumn, row, std::string(text), 4);
}

void drawResultList(State& s) {
  const SearchState& r = s.search;
  setGridFont(s, GridFontChoice::Large);
  for (int i = 1; i <= kVisibleListLines; ++i) {
    const int index = r.listTop + i;
    clearCells(s, kListColumn + 1, i + 1, kLineWidth);
    if (index < 1 || index > kResultLineCapacity) continue;
    const std::string line = fitLeft(r.resultLines[index], kLineWidth);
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

void beginSearch(State& s) {
  SearchState& r = s.search;
  r.foundCount = 0;
  r.listLineCount = 0;
  r.listTop = 0;
  r.listCut = false;
  blankResultList(s);
}

void endSearch(State& s) {
  SearchState& r = s.search;
  r.resultLines[++r.listLineCount] = "***" + std::string(kResultLineWidth - 3, ' ');
  const int row = enterLegendRow(s);
  clearCells(s, kLegendColumn, row, 21);
  printAt(s, kLegendColumn, row, "<Enter> ", 2);
  printAt(s, kLegendColumn + 8, row, cp865("Søg"), 8);
  r.searching = 0;
  r.lastSearchMode = r.searchMode;
}

void runSearch(State& s) {
  SearchState& r = s.search;
  ensureValueData(s);
  rewindValueData(s);
  // The range starts at the printing as the data store it: printing 3 of the
  // 1864 4 skilling lies in the joint block "2-3", numbered 2.
  const int first = std::max(1, leadingNumber(canonicalPrinting(s, s.cat.printingCode)));
  const int last = std::max(first, leadingNumber(s.cat.printingToCode));
  startPrintingFor(s, first);
  beginSearch(s);

  while (true) {
    r.searching = 1;
    const int printing = readPrinting(s);
    if (r.dataEnded || printing > last) break;
    if (printing < first) continue;
    searchPrinting(s);
    if (r.listCut) break;  // nothing more fits: the closing line ends the list
  }
  endSearch(s);
}

}  // namespace velmora
