/*
 * Runs the plating search of the two-coloured issue and draws its result list. searchTwoColoured
 * finds the value's data section, rewinds it and sets the printing range. It then reads the data
 * one printing at a time with readTwoColouredPrinting, and each printing inside the range goes to
 * searchPrinting. That function runs one pass, or two when the states split, and each pass walks
 * the positions. candidateAccepted tests each one against the oval rows of search.printingTable
 * and the frame rows of frames.frameTable, and resultLine formats the ones that pass into the
 * list. drawTwoColouredResultList later shows that list, cutting each line into pieces coloured by
 * stamp, unknown type and frame kind.
 */
#include "search/two_coloured_search.h"

#include <algorithm>
#include <array>

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"
#include "search/search_engine.h"
#include "search/result_list.h"
#include "search/search_parts.h"
#include "search/two_coloured_data.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// Rows 1-100 are pane A and 101-200 pane B, so a row above this number is an extra position and
// has no pane letter or stamp run.
constexpr int kLastPaneRow = 200;     // two panes; extra positions from 201
constexpr int kListColumn = 26;       // line column c is drawn at text column 26 + c

// ---------------------------------------------------------------------------
// The candidate test.

bool frameTypeAccepts(const std::string& criterion, const std::string& type, int n, const std::string& column) {
  // With the none mark, only a stamp whose frame type is empty passes.
  if (criterion == noneMark()) return type.empty();
  // "*" wants any frame type, but an extra position passes it only when the position criterion of
  // that stamp is the any mark.
  if (criterion == "*") return !type.empty() && !(n > kLastPaneRow && column != anyMark());
  if (criterion == anyMark()) return true;
  // "2" is the number of the type whatever its letter ("R2", "R2a"); "R2" its
  // first two characters.
  if (criterion.size() == 1) return type.size() >= 2 && type[1] == criterion[0];
  // A longer criterion is a prefix, so "R2" accepts "R2a" and "R2/R3".
  return type.substr(0, criterion.size()) == criterion;
}

bool frameKindAccepts(const std::string& criterion, const std::string& kind) {
  return criterion == anyMark() || criterion == kind;
}

// These index the frame table directly, so p must stay below kFrameTableRows (441).
const std::string& frameKindAt(const State& s, int p) { return s.frames.frameTable[static_cast<std::size_t>(p)][kFrameKind]; }
const std::string& frameTypeAt(const State& s, int p) { return s.frames.frameTable[static_cast<std::size_t>(p)][kFrameType]; }
const std::string& frameStatusAt(const State& s, int p) {
  return s.frames.frameTable[static_cast<std::size_t>(p)][kFrameStatus];
}

// Position n starts a run of pass.stamps stamps. Stamp k is read at row n+k and tested against the
// k-th criteria, and the first criterion that fails rejects the whole run.
bool candidateAccepted(const State& s, const Pass& pass, int n) {
  const SearchState& r = s.search;
  if (!columnAccepts(r.posCriteria[0], n) || !stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  for (int k = 0; k < pass.stamps; ++k) {
    const auto stamp = static_cast<std::size_t>(k);
    const int p = n + k;
    const PrintingRow& oval = r.printingTable[static_cast<std::size_t>(p)];
    const std::string& column = r.posCriteria[stamp];
    if (!frameTypeAccepts(r.frameMarkCriteria[stamp], frameTypeAt(s, p), n, column)) return false;
    if (!flawAccepts(r.flawCriteria[stamp], oval.flaw, n, column, false)) return false;
    if (!typeAccepts(r.typeCriteria[stamp], oval.type, n, column, r.includeUnknown, TypeMatch::FirstCharacter)) {
      return false;
    }
    if (!frameKindAccepts(r.frameKindCriteria[stamp], searchedFrameKind(frameKindAt(s, p)))) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The result line.

std::string resultLine(const State& s, const Pass& pass, int n) {
  const auto& rows = s.search.printingTable;
  std::string printing = s.search.loadedPrintingText;
  static const std::string kLongPrinting = cp865("50ø12-13");  // too long for its seven columns
  if (s.cat.valueCode + printing == kLongPrinting) printing = "1213";

  std::string position;
  // Example: n=137 with two stamps on two panes gives "B" + 37, then "-" + ((137+2-2)%100+1) =
  // "B37-38".
  if (n > kLastPaneRow) {
    position = "+  ";
  } else {
    // With one pane a blank takes the place of the pane letter.
    position = s.cat.paneCount == 1 ? " " : std::string(1, n > 100 ? 'B' : 'A');
    position += std::to_string((n - 1) % 100 + 1);
    if (pass.stamps > 1) position += "-" + std::to_string((n + pass.stamps - 2) % 100 + 1);
  }
  for (int k = 0; k < pass.stamps; ++k) {
    // One "?" status among the used stamps marks the whole position as uncertain, and it is added
    // only once.
    if (frameStatusAt(s, n + k) == "?") {
      position += "?";
      break;
    }
  }
  std::string line = fitLeft(s.cat.valueCode + printing + (pass.second ? ">" : ""), 7) + position;
  line = fitLeft(line, 15);

  std::string kinds;
  // Takes the first letter of each of the three frame kinds, after the blank and inverted forms
  // are folded.
  for (int k = 0; k < 3; ++k) kinds += searchedFrameKind(frameKindAt(s, n + k)).substr(0, 1);
  line += fitLeft(kinds, 4);
  line += fitRight(frameTypeAt(s, n), 3) + "-" + fitLeft(frameTypeAt(s, n + 1), 3) + "-" +
          fitLeft(frameTypeAt(s, n + 2), 3) + " ";
  line += fitRight(rows[n].type, 2) + "-" + fitLeft(rows[n + 1].type, 2) + "-" + fitLeft(rows[n + 2].type, 2) + " ";
  line += fitRight(shortenedFlaw(rows[n].flaw), 4) + "-" + fitLeft(shortenedFlaw(rows[n + 1].flaw), 4) + "-" +
          fitLeft(shortenedFlaw(rows[n + 2].flaw), 4) + " ";
  return line;
}

// Walks n upward. With one pane it jumps from 101 to the extra positions at 201, or stops if there
// are none. Runs of more than one stamp and second passes never reach the extras, and a one-pane
// second pass ends after row 100.
void searchPass(State& s, const Pass& pass) {
  const SearchState& r = s.search;
  const bool onePane = s.cat.paneCount == 1;
  for (int n = 1;; ++n) {
    if (n == 101 && onePane) {
      if (r.extraCount == 0) break;
      n = kLastPaneRow + 1;
    }
    if (n > kLastPaneRow && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && onePane && n > 100) break;
    if (n > kLastPaneRow + r.extraCount) break;
    if (!candidateAccepted(s, pass, n)) continue;
    appendLine(s.search, resultLine(s, pass, n));
    if (r.listCut) return;
  }
}

void searchPrinting(State& s) {
  SearchState& r = s.search;
  // searchMode is the number of stamps tested per position: 0 becomes 1 and 5 becomes 3.
  const int stamps = std::clamp(r.searchMode, 1, 3);
  // When splitStates reports two states, a second pass follows after takeSecondStates, and its
  // lines are marked ">". A list already cut skips that pass.
  const bool twoStates = splitStates(r, kLastPaneRow);
  searchPass(s, {stamps, false});
  if (!twoStates || r.listCut) return;
  takeSecondStates(r, kLastPaneRow);
  searchPass(s, {stamps, true});
}

// ---------------------------------------------------------------------------
// The joint printings.

struct JointRange {
  // Compared after cp865 conversion with valueCode + printingCode.
  const char* key;  // value + printing, UTF-8
  bool setsFirst;   // true: the first printing changes; false: the last
  const char* printing;
};
// The entries come in pairs: "4s3" moves the start to 2 and "4s2" moves the end to 3, so either
// range becomes 2-3.
constexpr JointRange kJointRanges[] = {
    {"4s3", true, "2"},       {"4s2", false, "3"},      {"4ø5", true, "4"},       {"4ø4", false, "5"},
    {"4ø97", true, "96"},     {"4ø96", false, "97"},    {"4ø102", true, "101"},   {"4ø101", false, "102"},
    {"4ø113", true, "112"},   {"4ø112", false, "113"},  {"8ø10", true, "9"},      {"8ø9", false, "10"},
    {"8ø104", true, "103"},   {"8ø103", false, "104"},  {"50ø13", true, "12"},    {"50ø12", false, "13"},
};

// ---------------------------------------------------------------------------
// The list display.

// A piece of a list line: its columns, the stamp whose data it shows (a piece
// of a stamp the search did not use is hidden), and the column whose "?" (an
// unknown oval type) draws it in colour 2.
struct LinePiece {
  // Column of the piece in the line, counted from 1; it is drawn at kListColumn + first.
  int first;
  int length;
  int stamp;
  int unknownColumn;
};
constexpr LinePiece kLinePieces[] = {
    {1, 15, 1, 0},  {20, 3, 1, 0},  {23, 4, 2, 0},  {27, 5, 3, 0},  {32, 2, 1, 33},
    {34, 1, 2, 0},  {35, 2, 2, 35}, {37, 1, 3, 0},  {38, 3, 3, 38}, {41, 4, 1, 0},
    {45, 5, 2, 0},  {50, 5, 3, 0},
};
constexpr int kFrameKindColumn = 16;  // columns 16-18: frame kinds of stamps 1-3

struct KindColour {
  char kind;
  int colour;
};
// Frame-kind letters not listed here keep the colour of their piece.
constexpr KindColour kKindColours[] = {{'R', 8}, {'O', 12}, {'T', 5}, {'U', 12}};

}  // namespace

std::string searchedFrameKind(const std::string& stored) {
  if (stored.empty() || stored == " ") return "R";
  // Code 25 is the stored form of the inverted mark.
  if (stored == "\x19") return "O";
  return stored;
}

// Only the first matching entry applies, and a value without an entry leaves the range unchanged.
void widenToJointPrinting(State& s) {
  const std::string key = s.cat.valueCode + s.cat.printingCode;
  for (const auto& j : kJointRanges) {
    if (key != cp865(j.key)) continue;
    (j.setsFirst ? s.cat.printingCode : s.cat.printingToCode) = j.printing;
    return;
  }
}

void runTwoColouredSearch(State& s) {
  searchTwoColoured(s, [&s] { showSearchProgress(s, drawTwoColouredResultList); });
  showEnterLegend(s);
}

void searchTwoColoured(State& s, const std::function<void()>& onPrinting) {
  SearchState& r = s.search;
  ensureValueData(platingData(s));
  rewindValueData(platingData(s));
  // The range is kept sane: a start below 1 becomes 1, and "5" to "3" becomes 5-5.
  int first = std::max(1, leadingNumber(s.cat.printingCode));
  int last = std::max(first, leadingNumber(s.cat.printingToCode));
  startTwoColouredPrintingFor(s, first, last);
  // The 4 skilling's printing 13 stands after the later ones in the data: a
  // search to 12 goes through to the end and passes 13 over.
  const bool passOver13 = s.cat.valueCode == "4s" && last == 12;
  if (passOver13) last = 999;
  const bool sixteenOere = s.cat.valueCode == cp865("16ø");
  startResultList(r);

  while (true) {
    // readPrinting calls onPrinting at a header only while searching is 1.
    r.searching = 1;
    const int printing = readTwoColouredPrinting(s, onPrinting);
    // The 16 øre's flaw 1.87 sits on position 94 of the printing before 8.
    if (sixteenOere && r.nextPrintingText == "8") r.printingTable[94].flaw = "1.87";
    // Printings come in data order, so the first one past the range ends the search and earlier
    // ones are only passed over.
    if (r.dataEnded || printing > last) break;
    // With passOver13, reading goes on to the end of the data so that printing 13 can be skipped.
    if (printing < first || (passOver13 && printing == 13)) continue;
    searchPrinting(s);
    if (r.listCut) break;
  }
  closeResultList(r);
}

void drawTwoColouredResultList(State& s) {
  const SearchState& r = s.search;
  setGridFont(s.kit, GridFontChoice::Large);
  for (int i = 1; i <= kVisibleListLines; ++i) {
    const int index = r.listTop + i;
    // Screen row i+1 is cleared even when the index holds no line, which leaves no stale text
    // behind.
    clearCells(s, kListColumn + 1, i + 1, kResultLineWidth - 1);
    if (index < 1 || index > kResultLineCapacity) continue;
    const std::string line = fitLeft(r.resultLines[static_cast<std::size_t>(index)], kResultLineWidth);
    // A toned line (tone 0) is drawn entirely in colour 3 and ignores the unknown and frame-kind
    // colours.
    const bool toned = r.lineTone[static_cast<std::size_t>(index)] == 0;
    for (const auto& piece : kLinePieces) {
      // Pieces that belong to a stamp beyond the last search's stamp count are not drawn.
      if (r.lastSearchMode < piece.stamp) continue;
      const std::string text = line.substr(static_cast<std::size_t>(piece.first - 1), static_cast<std::size_t>(piece.length));
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      int colour = toned ? 3 : 8;
      // Example: the piece at columns 32-33 turns colour 2 when line column 33 holds "?".
      if (!toned && piece.unknownColumn != 0 && line[static_cast<std::size_t>(piece.unknownColumn - 1)] == '?') colour = 2;
      printAt(s, kListColumn + piece.first, i + 1, text, colour);
    }
    // The frame-kind letters are drawn a second time in their own colours, for at least one stamp
    // and at most the stamps searched.
    for (int k = 0; k < 3 && k < std::max(r.lastSearchMode, 1); ++k) {
      const char kind = line[static_cast<std::size_t>(kFrameKindColumn - 1 + k)];
      for (const auto& kc : kKindColours) {
        if (kc.kind != kind) continue;
        printAt(s, kListColumn + kFrameKindColumn + k, i + 1, std::string(1, kind), toned ? 3 : kc.colour);
      }
    }
  }
  drawStatusLine(s);
}

}  // namespace velmora
