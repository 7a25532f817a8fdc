#include "search/two_coloured_engine.h"

#include <algorithm>
#include <array>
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


const std::string& frameKindAt(const FrameSettingState& f, int p) { return f.frameTable[static_cast<std::size_t>(p)][kFrameKind]; }
const std::string& frameTypeAt(const FrameSettingState& f, int p) { return f.frameTable[static_cast<std::size_t>(p)][kFrameType]; }
const std::string& frameStatusAt(const FrameSettingState& f, int p) {
  return f.frameTable[static_cast<std::size_t>(p)][kFrameStatus];
}

// The frame kind's letter as the search tests and lists it (see
// searchedFrameKind), without making a text.
char searchedKindLetter(const std::string& stored) {
  if (stored.empty() || stored == " ") return 'R';
  if (stored == "\x19") return 'O';
  return stored[0];
}

bool frameKindAccepts(const std::string& criterion, const std::string& stored) {
  if (criterion == anyMark()) return true;
  if (stored.empty() || stored == " ") return criterion == "R";
  if (stored == "\x19") return criterion == "O";
  return criterion == stored;
}

// Which criteria of a stamp accept anything ("·"): these are not tested
// position by position.
struct OpenCriteria {
  bool column = false;
  std::array<bool, 3> frameMark{}, flaw{}, type{}, frameKind{};

  explicit OpenCriteria(const SearchState& r) : column(r.posCriteria[0] == anyMark()) {
    for (std::size_t k = 0; k < 3; ++k) {
      frameMark[k] = r.frameMarkCriteria[k] == anyMark();
      flaw[k] = r.flawCriteria[k] == anyMark();
      type[k] = r.typeCriteria[k] == anyMark();
      frameKind[k] = r.frameKindCriteria[k] == anyMark();
    }
  }
};

bool candidateAccepted(const TwoColouredData& d, const OpenCriteria& open, const Pass& pass, int n) {
  const SearchState& r = d.search;
  if (!open.column && !columnAccepts(r.posCriteria[0], n)) return false;
  if (!stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  for (int k = 0; k < pass.stamps; ++k) {
    const auto stamp = static_cast<std::size_t>(k);
    const int p = n + k;
    const PrintingRow& oval = r.printingTable[static_cast<std::size_t>(p)];
    const std::string& column = r.posCriteria[stamp];
    if (!open.frameMark[stamp] && !frameTypeAccepts(r.frameMarkCriteria[stamp], frameTypeAt(d.frames, p), n, column)) {
      return false;
    }
    if (!open.flaw[stamp] && !flawAccepts(r.flawCriteria[stamp], oval.flaw, n, column, false)) return false;
    if (!open.type[stamp] &&
        !typeAccepts(r.typeCriteria[stamp], oval.type, n, column, r.includeUnknown, TypeMatch::FirstCharacter)) {
      return false;
    }
    if (!open.frameKind[stamp] && !frameKindAccepts(r.frameKindCriteria[stamp], frameKindAt(d.frames, p))) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The result line.

// The one printing too long for the line's seven columns, and how it is listed.
const std::string kLongPrintingValue = "50ø"_cp865;
constexpr const char* kLongPrinting = "12-13";
constexpr const char* kLongPrintingListed = "1213";

// A flaw number cut to the list's four columns (see shortenedFlaw).
std::string_view shortFlaw(const std::string& flaw) {
  const std::string_view f(flaw);
  if (f.size() <= 4) return f;
  const std::string_view last4 = f.substr(f.size() - 4);
  return last4.front() == '.' ? last4 : f.substr(f.size() - 3);
}

// Three stamps' fields: the first right-aligned, the others after "-"
// left-aligned, each `width` wide, and a blank after them.
template <typename Field>
void putThree(LineWriter& w, std::size_t width, Field field) {
  w.putRight(field(0), width);
  for (int k = 1; k < 3; ++k) {
    w.put('-');
    const std::size_t start = w.mark();
    w.put(field(k));
    w.fitFrom(start, width);
  }
  w.put(' ');
}

void writeResultLine(LineWriter& w, const TwoColouredData& d, const Pass& pass, int n, bool longPrinting) {
  const auto& rows = d.search.printingTable;
  const FrameSettingState& f = d.frames;
  w.put(d.cat.valueCode);
  w.put(longPrinting ? std::string_view(kLongPrintingListed) : std::string_view(d.search.loadedPrintingText));
  if (pass.second) w.put('>');
  w.fitFrom(0, 7);
  if (n > kLastPaneRow) {
    w.put("+  ");
  } else {
    w.put(d.cat.paneCount == 1 ? ' ' : n > 100 ? 'B' : 'A');
    w.putNumber((n - 1) % 100 + 1);
    if (pass.stamps > 1) {
      w.put('-');
      w.putNumber((n + pass.stamps - 2) % 100 + 1);
    }
  }
  for (int k = 0; k < pass.stamps; ++k) {
    const std::string& status = frameStatusAt(f, n + k);
    if (status.size() == 1 && status[0] == '?') {
      w.put('?');
      break;
    }
  }
  w.fitFrom(0, 15);

  const std::size_t kinds = w.mark();
  for (int k = 0; k < 3; ++k) w.put(searchedKindLetter(frameKindAt(f, n + k)));
  w.fitFrom(kinds, 4);
  putThree(w, 3, [&](int k) { return std::string_view(frameTypeAt(f, n + k)); });
  putThree(w, 2, [&](int k) { return std::string_view(rows[static_cast<std::size_t>(n + k)].type); });
  putThree(w, 4, [&](int k) { return shortFlaw(rows[static_cast<std::size_t>(n + k)].flaw); });
}

void searchPass(const TwoColouredData& d, const Pass& pass) {
  const SearchState& r = d.search;
  const bool onePane = d.cat.paneCount == 1;
  const OpenCriteria open(r);
  const bool longPrinting = d.cat.valueCode == kLongPrintingValue && d.search.loadedPrintingText == kLongPrinting;
  for (int n = 1;; ++n) {
    if (n == 101 && onePane) {
      if (r.extraCount == 0) break;
      n = kLastPaneRow + 1;
    }
    if (n > kLastPaneRow && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && onePane && n > 100) break;
    if (n > kLastPaneRow + r.extraCount) break;
    if (!candidateAccepted(d, open, pass, n)) continue;
    LineWriter line;
    writeResultLine(line, d, pass, n, longPrinting);
    appendLine(d.search, line);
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
