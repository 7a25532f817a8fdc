#include "search/two_coloured_engine.h"

#include <algorithm>
#include <string>

#include "datafile/cp865.h"
#include "datafile/text_util.h"
#include "search/search_engine.h"
#include "search/search_parts.h"
#include "search/value_data.h"

namespace velmora {
namespace {

constexpr int kLastPaneRow = 200;     // two panes; extra positions from 201

// ---------------------------------------------------------------------------
// The candidate test.

bool frameTypeAccepts(const std::string& criterion, const std::string& type, int n, const std::string& column) {
  if (criterion == noneMark()) return type.empty();
  if (criterion == "*") return !type.empty() && !(n > kLastPaneRow && column != anyMark());
  if (criterion == anyMark()) return true;
  // "2" is the number of the type whatever its letter ("R2", "R2a"); "R2" its
  // first two characters.
  if (criterion.size() == 1) return type.size() >= 2 && type[1] == criterion[0];
  return type.substr(0, criterion.size()) == criterion;
}

bool frameKindAccepts(const std::string& criterion, const std::string& kind) {
  return criterion == anyMark() || criterion == kind;
}

const std::string& frameKindAt(const FrameSettingState& f, int p) { return f.frameTable[static_cast<std::size_t>(p)][kFrameKind]; }
const std::string& frameTypeAt(const FrameSettingState& f, int p) { return f.frameTable[static_cast<std::size_t>(p)][kFrameType]; }
const std::string& frameStatusAt(const FrameSettingState& f, int p) {
  return f.frameTable[static_cast<std::size_t>(p)][kFrameStatus];
}

bool candidateAccepted(const TwoColouredData& d, const Pass& pass, int n) {
  const SearchState& r = d.search;
  if (!columnAccepts(r.posCriteria[0], n) || !stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  for (int k = 0; k < pass.stamps; ++k) {
    const auto stamp = static_cast<std::size_t>(k);
    const int p = n + k;
    const PrintingRow& oval = r.printingTable[static_cast<std::size_t>(p)];
    const std::string& column = r.posCriteria[stamp];
    if (!frameTypeAccepts(r.frameMarkCriteria[stamp], frameTypeAt(d.frames, p), n, column)) return false;
    if (!flawAccepts(r.flawCriteria[stamp], oval.flaw, n, column, false)) return false;
    if (!typeAccepts(r.typeCriteria[stamp], oval.type, n, column, r.includeUnknown, TypeMatch::FirstCharacter)) {
      return false;
    }
    if (!frameKindAccepts(r.frameKindCriteria[stamp], searchedFrameKind(frameKindAt(d.frames, p)))) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The result line.

// The one printing too long for the line's seven columns, and how it is listed.
const std::string kLongPrintingValue = "50ø"_cp865;
constexpr const char* kLongPrinting = "12-13";
constexpr const char* kLongPrintingListed = "1213";

std::string resultLine(const TwoColouredData& d, const Pass& pass, int n) {
  const auto& rows = d.search.printingTable;
  const FrameSettingState& f = d.frames;
  std::string printing = d.search.loadedPrintingText;
  if (d.cat.valueCode == kLongPrintingValue && printing == kLongPrinting) printing = kLongPrintingListed;

  std::string position;
  if (n > kLastPaneRow) {
    position = "+  ";
  } else {
    position = d.cat.paneCount == 1 ? " " : std::string(1, n > 100 ? 'B' : 'A');
    position += std::to_string((n - 1) % 100 + 1);
    if (pass.stamps > 1) position += "-" + std::to_string((n + pass.stamps - 2) % 100 + 1);
  }
  for (int k = 0; k < pass.stamps; ++k) {
    if (frameStatusAt(f, n + k) == "?") {
      position += "?";
      break;
    }
  }
  std::string line = fitLeft(d.cat.valueCode + printing + (pass.second ? ">" : ""), 7) + position;
  line = fitLeft(line, 15);

  std::string kinds;
  for (int k = 0; k < 3; ++k) kinds += searchedFrameKind(frameKindAt(f, n + k)).substr(0, 1);
  line += fitLeft(kinds, 4);
  line += fitRight(frameTypeAt(f, n), 3) + "-" + fitLeft(frameTypeAt(f, n + 1), 3) + "-" +
          fitLeft(frameTypeAt(f, n + 2), 3) + " ";
  line += fitRight(rows[n].type, 2) + "-" + fitLeft(rows[n + 1].type, 2) + "-" + fitLeft(rows[n + 2].type, 2) + " ";
  line += fitRight(shortenedFlaw(rows[n].flaw), 4) + "-" + fitLeft(shortenedFlaw(rows[n + 1].flaw), 4) + "-" +
          fitLeft(shortenedFlaw(rows[n + 2].flaw), 4) + " ";
  return line;
}

void searchPass(const TwoColouredData& d, const Pass& pass) {
  const SearchState& r = d.search;
  const bool onePane = d.cat.paneCount == 1;
  for (int n = 1;; ++n) {
    if (n == 101 && onePane) {
      if (r.extraCount == 0) break;
      n = kLastPaneRow + 1;
    }
    if (n > kLastPaneRow && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && onePane && n > 100) break;
    if (n > kLastPaneRow + r.extraCount) break;
    if (!candidateAccepted(d, pass, n)) continue;
    appendLine(d.search, resultLine(d, pass, n));
    if (r.listCut) return;
  }
}

void searchPrinting(const TwoColouredData& d) {
  SearchState& r = d.search;
  const int stamps = std::clamp(r.searchMode, 1, 3);
  const bool twoStates = splitStates(r, kLastPaneRow);
  searchPass(d, {stamps, false});
  if (!twoStates || r.listCut) return;
  takeSecondStates(r, kLastPaneRow);
  searchPass(d, {stamps, true});
}

}  // namespace

std::string listedPrinting(const std::string& valueCode, const std::string& listed) {
  return valueCode == kLongPrintingValue && listed == kLongPrintingListed ? kLongPrinting : listed;
}

std::string searchedFrameKind(const std::string& stored) {
  if (stored.empty() || stored == " ") return "R";
  if (stored == "\x19") return "O";
  return stored;
}

void searchTwoColouredPlating(const TwoColouredData& d, const std::function<void()>& onPrinting) {
  SearchState& r = d.search;
  const PlatingData plating{d.file, d.cat, d.search};
  ensureValueData(plating);
  rewindValueData(plating);
  int first = std::max(1, leadingNumber(d.cat.printingCode));
  int last = std::max(first, leadingNumber(d.cat.printingToCode));
  startTwoColouredPrintingFor(d.cat, d.search, first, last);
  // The 4 skilling's printing 13 stands after the later ones in the data: a
  // search to 12 goes through to the end and passes 13 over.
  const bool passOver13 = d.cat.valueCode == "4s" && last == 12;
  if (passOver13) last = 999;
  const bool sixteenOere = d.cat.valueCode == "16ø"_cp865;
  startResultList(r);

  while (true) {
    r.searching = 1;
    const int printing = readTwoColouredPrinting(d, onPrinting);
    // The 16 øre's flaw 1.87 sits on position 94 of the printing before 8.
    if (sixteenOere && r.nextPrintingText == "8") r.printingTable[94].flaw = "1.87";
    if (r.dataEnded || printing > last) break;
    if (printing < first || (passOver13 && printing == 13)) continue;
    searchPrinting(d);
    if (r.listCut) break;
  }
  closeResultList(r);
}

}  // namespace velmora
