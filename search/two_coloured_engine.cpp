#include "search/two_coloured_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
  if (stored.empty()) return 'R';
  if (stored.size() > 1) return stored[0];
  return stored[0] == ' ' ? 'R' : stored[0] == '\x19' ? 'O' : stored[0];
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
  bool everyStamp = true;  // every criterion of every stamp is open

  explicit OpenCriteria(const SearchState& r) : column(r.posCriteria[0] == anyMark()) {
    for (std::size_t k = 0; k < 3; ++k) {
      frameMark[k] = r.frameMarkCriteria[k] == anyMark();
      flaw[k] = r.flawCriteria[k] == anyMark();
      type[k] = r.typeCriteria[k] == anyMark();
      frameKind[k] = r.frameKindCriteria[k] == anyMark();
      everyStamp = everyStamp && frameMark[k] && flaw[k] && type[k] && frameKind[k];
    }
  }
};

bool candidateAccepted(const TwoColouredData& d, const OpenCriteria& open, const Pass& pass, int n) {
  const SearchState& r = d.search;
  if (!open.column && !columnAccepts(r.posCriteria[0], n)) return false;
  if (!stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  if (open.everyStamp) return true;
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

// A field both right-aligned (as stamp 1 shows it) and left-aligned (as the
// stamps after it do); a longer text keeps its first characters either way.
// The fields are a few characters wide: both are put together in a register
// (character i of a field in byte i) and stored as a whole, so that nothing
// is read back from a field that has just been written piecewise. The texts
// differ in length from position to position, so the characters are taken
// without a branch on the length: `text` ends where a std::string ends (it is
// one or the end of one), so the closing null after it can be read, and each
// of the N characters is read from the text or, past its end, from that null;
// a mask made from the length then puts blanks past the end.
template <std::size_t N>
void fitBoth(std::array<char, N>& right, std::array<char, N>& left, std::string_view text) {
  static_assert(N < 8);
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  const std::size_t size = text.size();
  const std::size_t n = size < N ? size : N;
  const char* const from = text.data();
  std::uint64_t read = 0;
  for (std::size_t i = 0; i < N; ++i) {
    read |= static_cast<std::uint64_t>(static_cast<unsigned char>(from[i < size ? i : size])) << (8 * i);
  }
  const std::uint64_t inText = (1ull << (8 * n)) - 1;
  const std::uint64_t chars = (read & inText) | (kBlanks & ~inText);
  const std::size_t blanks = N - n;
  const std::uint64_t shifted = (chars << (8 * blanks)) | (kBlanks & ((1ull << (8 * blanks)) - 1));
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(left.data(), &chars, N);
    std::memcpy(right.data(), &shifted, N);
  } else {
    for (std::size_t i = 0; i < N; ++i) {
      left[i] = static_cast<char>(chars >> (8 * i));
      right[i] = static_cast<char>(shifted >> (8 * i));
    }
  }
}

// What a position gives the lines that name it, in their columns: a line
// shows three stamps' frames, types and flaws, stamp 1's right-aligned and
// the others' left-aligned after "-". Made once per printing, since a
// position stands in up to three lines of each of its passes.
struct StampCells {
  char kind;
  std::array<char, 3> frameTypeFirst, frameTypeNext;
  std::array<char, 2> ovalTypeFirst, ovalTypeNext;
  std::array<char, 4> flawFirst, flawNext;
  bool uncertain;  // the frame's status is "?"
};

// The cells of every position the lines of a printing's passes name (a line
// names positions n to n + 2 whatever its stamps). The pass over the second
// states differs from the first only at the positions that take their second
// state: only their oval cells are made again for it.
class StampCellTable {
 public:
  explicit StampCellTable(const TwoColouredData& d) : d_(d) {
    const auto& rows = d.search.printingTable;
    last_ = std::min<std::size_t>({kLastPaneRow + static_cast<std::size_t>(std::max(d.search.extraCount, 0)) + 2,
                                   rows.size() - 1, d.frames.frameTable.size() - 1, cells_.size() - 1});
    for (std::size_t p = 1; p <= last_; ++p) {
      const int position = static_cast<int>(p);
      StampCells& c = cells_[p];
      c.kind = searchedKindLetter(frameKindAt(d.frames, position));
      fitBoth(c.frameTypeFirst, c.frameTypeNext, frameTypeAt(d.frames, position));
      const std::string& status = frameStatusAt(d.frames, position);
      c.uncertain = status.size() == 1 && status[0] == '?';
      makeOval(p);
    }
  }
  // After takeSecondStates over the pane rows.
  void takeSecondStates() {
    const auto& rows = d_.search.printingTable;
    for (std::size_t p = 1; p <= std::min<std::size_t>(last_, kLastPaneRow); ++p) {
      const std::string& second = rows[p].secondType;
      if (second.size() != 1 || second[0] != ' ') makeOval(p);
    }
  }
  const StampCells* at(int n) const { return &cells_[static_cast<std::size_t>(n)]; }

 private:
  void makeOval(std::size_t p) {
    const PrintingRow& row = d_.search.printingTable[p];
    fitBoth(cells_[p].ovalTypeFirst, cells_[p].ovalTypeNext, row.type);
    fitBoth(cells_[p].flawFirst, cells_[p].flawNext, shortFlaw(row.flaw));
  }

  const TwoColouredData& d_;
  std::size_t last_ = 0;
  // Left unset beyond last_: no line names those positions.
  std::array<StampCells, kFrameTableRows> cells_;
};

// Columns 1-7 (value and printing), 8-15 (place on the sheet), the frame
// kinds and then three stamps' frame types, oval types and flaws.
constexpr std::size_t kHeadWidth = 7;
constexpr std::size_t kPlaceWidth = 15;
static_assert(kPlaceWidth + 4 + 3 * (3 + 1) + 3 * (2 + 1) + 3 * (4 + 1) == kResultLineWidth);

// Columns 8-15 of a line without the "?" of an uncertain frame: the pane and
// row number(s), or "+" for an extra position. They depend only on the
// position, the stamps of the search and the pane count, so they are written
// once for a search rather than for every line.
class PlaceColumns {
 public:
  static constexpr std::size_t kWidth = kPlaceWidth - kHeadWidth;
  struct Place {
    std::array<char, kWidth> text;
    std::size_t length;  // the characters written; a "?" goes after them
  };

  // Made again only when the pane count or the stamps have changed.
  void prepare(int paneCount, int stamps) {
    if (paneCount == paneCount_ && stamps == stamps_) return;
    paneCount_ = paneCount;
    stamps_ = stamps;
    for (std::size_t n = 1; n < places_.size(); ++n) places_[n] = make(static_cast<int>(n));
  }
  const Place& at(int n) const { return places_[static_cast<std::size_t>(n)]; }

 private:
  // What does not fit the columns is left out.
  Place make(int n) const {
    Place p;
    p.text.fill(' ');
    std::size_t end = 0;
    const auto putChar = [&p, &end](char c) {
      if (end < kWidth) p.text[end++] = c;
    };
    // A row number, 1 to 100.
    const auto number = [&putChar](int v) {
      if (v >= 100) putChar(static_cast<char>('0' + v / 100));
      if (v >= 10) putChar(static_cast<char>('0' + v / 10 % 10));
      putChar(static_cast<char>('0' + v % 10));
    };
    if (n > kLastPaneRow) {
      putChar('+');
      end += 2;  // its two blanks
    } else {
      putChar(paneCount_ == 1 ? ' ' : n > 100 ? 'B' : 'A');
      number((n - 1) % 100 + 1);
      if (stamps_ > 1) {
        putChar('-');
        number((n + stamps_ - 2) % 100 + 1);
      }
    }
    p.length = end;
    return p;
  }

  int paneCount_ = -1;
  int stamps_ = -1;
  std::array<Place, kFrameTableRows> places_{};
};

class PassLines {
 public:
  PassLines(const TwoColouredData& d, const Pass& pass, bool longPrinting, const PlaceColumns& places,
            const StampCellTable& cells)
      : d_(d), pass_(pass), places_(places), cells_(cells) {
    // The value and printing stay the same in every line of the pass.
    std::string head = d.cat.valueCode;
    head += longPrinting ? std::string_view(kLongPrintingListed) : std::string_view(d.search.loadedPrintingText);
    if (pass.second) head += '>';
    head_.fill(' ');
    std::copy_n(head.begin(), std::min(head_.size(), head.size()), head_.begin());
  }

  // Lists the candidate starting at position n, written straight into its
  // place in the list; nothing once the list is full (listCut then says so).
  void add(int n) {
    char* const line = appendLine(d_.search, kResultLineWidth);
    if (line == nullptr) return;
    char* out = put(line, head_);
    out = place(out, n);
    const StampCells* c = cells_.at(n);
    for (int k = 0; k < 3; ++k) *out++ = c[k].kind;
    *out++ = ' ';
    out = three(out, c, &StampCells::frameTypeFirst, &StampCells::frameTypeNext);
    out = three(out, c, &StampCells::ovalTypeFirst, &StampCells::ovalTypeNext);
    three(out, c, &StampCells::flawFirst, &StampCells::flawNext);
  }

 private:
  // Columns 8-15: the place from the table, and "?" after it when the frame
  // of one of the stamps is uncertain (where it fits). Where the place fills
  // its columns the mark lands on the next column, which the frame kinds
  // write over: no test on how long the place is.
  char* place(char* out, int n) const {
    const PlaceColumns::Place& at = places_.at(n);
    std::memcpy(out, at.text.data(), at.text.size());
    const StampCells* c = cells_.at(n);
    const int stamps = pass_.stamps;
    const bool uncertain = c[0].uncertain | ((stamps > 1) & c[1].uncertain) | ((stamps > 2) & c[2].uncertain);
    out[at.length] = uncertain ? '?' : ' ';
    return out + at.text.size();
  }

  // A field of fixed width, copied as a block of known size.
  template <std::size_t N>
  static char* put(char* out, const std::array<char, N>& field) {
    std::memcpy(out, field.data(), N);
    return out + N;
  }

  template <std::size_t N>
  static char* three(char* out, const StampCells* c, std::array<char, N> StampCells::*first,
                     std::array<char, N> StampCells::*next) {
    out = put(out, c[0].*first);
    for (int k = 1; k < 3; ++k) {
      *out++ = '-';
      out = put(out, c[k].*next);
    }
    *out++ = ' ';
    return out;
  }

  const TwoColouredData& d_;
  const Pass& pass_;
  const PlaceColumns& places_;
  const StampCellTable& cells_;
  std::array<char, kHeadWidth> head_{};
};

void searchPass(const TwoColouredData& d, const Pass& pass, PlaceColumns& places, const StampCellTable& cells) {
  const SearchState& r = d.search;
  const bool onePane = d.cat.paneCount == 1;
  const OpenCriteria open(r);
  const bool longPrinting = d.cat.valueCode == kLongPrintingValue && d.search.loadedPrintingText == kLongPrinting;
  places.prepare(d.cat.paneCount, pass.stamps);
  PassLines lines(d, pass, longPrinting, places, cells);
  for (int n = 1;; ++n) {
    if (n == 101 && onePane) {
      if (r.extraCount == 0) break;
      n = kLastPaneRow + 1;
    }
    if (n > kLastPaneRow && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && onePane && n > 100) break;
    if (n > kLastPaneRow + r.extraCount) break;
    if (!candidateAccepted(d, open, pass, n)) continue;
    lines.add(n);
    if (r.listCut) return;
  }
}

void searchPrinting(const TwoColouredData& d, PlaceColumns& places) {
  SearchState& r = d.search;
  const int stamps = std::clamp(r.searchMode, 1, 3);
  const bool twoStates = splitStates(r, kLastPaneRow);
  StampCellTable cells(d);
  searchPass(d, {stamps, false}, places, cells);
  if (!twoStates || r.listCut) return;
  takeSecondStates(r, kLastPaneRow);
  cells.takeSecondStates();
  searchPass(d, {stamps, true}, places, cells);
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
  PlaceColumns places;

  while (true) {
    r.searching = 1;
    const int printing = readTwoColouredPrinting(d, onPrinting);
    // The 16 øre's flaw 1.87 sits on position 94 of the printing before 8.
    if (sixteenOere && r.nextPrintingText == "8") r.printingTable[94].flaw = "1.87";
    if (r.dataEnded || printing > last) break;
    if (printing < first || (passOver13 && printing == 13)) continue;
    searchPrinting(d, places);
    if (r.listCut) break;
  }
  closeResultList(r);
}

}  // namespace velmora
