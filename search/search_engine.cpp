#include "search/search_engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/plate_notation.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"
#include "search/search_parts.h"
#include "search/value_data.h"

namespace velmora {
namespace {

const std::string& topRowMark() {
  static const std::string mark = "ø"_cp865;
  return mark;
}

}  // namespace

std::string fitLeft(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string fitRight(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

const std::string& anyMark() {
  static const std::string mark = "·"_cp865;
  return mark;
}
const std::string& noneMark() {
  static const std::string mark = "÷"_cp865;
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

namespace {

}  // namespace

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

// Which criteria accept anything ("·"): these are not tested position by
// position.
struct OpenCriteria {
  bool column = false;
  std::array<bool, 3> flaw{};
  std::array<bool, 3> type{};

  explicit OpenCriteria(const SearchState& r) : column(r.posCriteria[0] == anyMark()) {
    for (std::size_t k = 0; k < 3; ++k) {
      flaw[k] = r.flawCriteria[k] == anyMark();
      type[k] = r.typeCriteria[k] == anyMark();
    }
  }
};

bool candidateAccepted(const SearchState& r, const OpenCriteria& open, const Pass& pass, int n) {
  const auto& rows = r.printingTable;
  if (!open.column && !columnAccepts(r.posCriteria[0], n)) return false;
  if (!stampsFitRow(pass, n) || !secondPassAccepts(r, pass, n)) return false;
  for (int k = 0; k < pass.stamps; ++k) {
    const PrintingRow& row = rows[n + k];
    if (!open.flaw[k] && !flawAccepts(r.flawCriteria[k], row.flaw, n, r.posCriteria[k], pass.plates)) return false;
    if (!open.type[k] &&
        !typeAccepts(r.typeCriteria[k], row.type, n, r.posCriteria[k], r.includeUnknown, TypeMatch::Standard)) {
      return false;
    }
  }
  return true;
}

// A one-character text such as a folded status.
bool isMark(const std::string& text, char mark) { return text.size() == 1 && text[0] == mark; }

int numberInPane(int n) { return (n - 1) % 100 + 1; }

// A flaw number in the list's four columns, written into `out` when it has
// to be made. A plate value's flaw is shown as its plate digit and position
// ("311" for III·11): cut like any other, the plates of different series
// would look alike.
std::string_view listedFlawView(const std::string& flaw, bool plateValue, char (&out)[16]) {
  if (plateValue) {
    if (const auto code = valuePlateCode(flaw)) {
      const auto end = std::to_chars(out, out + sizeof(out), *code).ptr;
      return {out, static_cast<std::size_t>(end - out)};
    }
  }
  const std::string_view f(flaw);
  if (f.size() <= 4) return f;
  const std::string_view last4 = f.substr(f.size() - 4);
  return last4.front() == '.' ? last4 : f.substr(f.size() - 3);
}

std::string_view paneMarker(const CatalogueState& cat, int n, bool supplementSheets) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D"};
  const int panes = cat.paneCount;
  if (n > kPaneRows) return panes == 1 ? " +  " : "+  ";
  if (panes == 1) return " ";
  if (panes != 2 && panes != 4) return "";
  const int letter = (n - 1) / 100;
  // Supplement sheets carry no letter.
  if (panes == 4 && letter >= 2 && supplementSheets) return " ";
  return kLetters[letter];
}

// The columns of a list line: value and printing (and ">" on the pass over
// the second states), place on the sheet, stamp 1's type right-aligned, the
// other stamps' types, stamp 1's flaw right-aligned, the other flaws.
constexpr std::size_t kPlaceColumn = 7;
constexpr std::size_t kPlaceWidth = 8;
constexpr std::size_t kTypeColumn = 15;
constexpr std::size_t kTypeWidth = 3;
constexpr std::size_t kOtherTypesColumn = 18;
constexpr std::size_t kFlawColumn = 27;
constexpr std::size_t kFlawWidth = 4;
constexpr std::size_t kOtherFlawsColumn = 31;
constexpr std::size_t kListedLineLength = 44;
// A pair or strip adds "-" and the field for each further stamp, which stays
// within the columns of the field.
static_assert(kTypeColumn + kTypeWidth == kOtherTypesColumn && kOtherTypesColumn + 2 * (1 + kTypeWidth) <= kFlawColumn);
static_assert(kFlawColumn + kFlawWidth == kOtherFlawsColumn &&
              kOtherFlawsColumn + 2 * (1 + kFlawWidth) <= kListedLineLength);
static_assert(kListedLineLength <= kResultLineWidth);

// A list line written field by field at the columns above, in its place in
// the list, onto the pass's first field followed by blanks: every line of a
// large value's list is made here, so nothing is padded, measured or copied
// twice.
class ListedLine {
 public:
  ListedLine(char* place, const char* start) : text_(place) { std::memcpy(text_, start, kResultLineWidth); }
  // The text cut to `width`, left- or right-aligned in the field.
  void putLeft(std::size_t column, std::string_view text, std::size_t width) {
    copyShort(text_ + column, text.data(), std::min(text.size(), width));
  }
  void putRight(std::size_t column, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    copyShort(text_ + column + width - n, text.data(), n);
  }
  void put(std::size_t column, char c) { text_[column] = c; }
  char* at(std::size_t column) { return text_ + column; }

 private:
  char* text_;
};

// The place field (pane and numbers), written character by character into
// the line and cut to its width: read back as a word, characters just stored
// one by one would have to wait for the stores to land.
class PlaceText {
  struct Digits {
    char text[3];
    std::uint8_t count;
  };
  static constexpr std::array<Digits, 101> kDigits = [] {
    std::array<Digits, 101> table{};
    for (int n = 0; n <= 100; ++n) {
      Digits& d = table[static_cast<std::size_t>(n)];
      if (n == 100) d.text[d.count++] = '1';
      if (n >= 10) d.text[d.count++] = static_cast<char>('0' + n / 10 % 10);
      d.text[d.count++] = static_cast<char>('0' + n % 10);
    }
    return table;
  }();

 public:
  explicit PlaceText(char* field) : text_(field) {}
  void put(std::string_view text) {
    for (const char c : text) put(c);
  }
  void put(char c) {
    if (length_ < kPlaceWidth) text_[length_++] = c;
  }
  void putNumber(int n) {
    // Positions in a pane and columns: 0-100, written from a table.
    if (n >= 0 && n <= 100) {
      const Digits& d = kDigits[static_cast<std::size_t>(n)];
      const std::size_t count = std::min<std::size_t>(d.count, kPlaceWidth - length_);
      for (std::size_t i = 0; i < count; ++i) text_[length_ + i] = d.text[i];
      length_ += count;
      return;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
 private:
  char* text_;
  std::size_t length_ = 0;
};

// The first field of every line of a pass, and blanks up to the line's width.
std::array<char, kResultLineWidth> lineStart(const SearchState& r, const CatalogueState& cat, const Pass& pass) {
  LineWriter w;
  w.put(cat.valueCode);
  w.put(r.loadedPrintingText);
  if (pass.second) w.put('>');
  w.fitFrom(0, kPlaceColumn);
  std::array<char, kResultLineWidth> start{};
  std::memcpy(start.data(), w.block(), start.size());
  return start;
}

void writeResultLine(ListedLine& w, const SearchState& r, const CatalogueState& cat, const Pass& pass, int n,
                     bool supplementSheets) {
  const auto& rows = r.printingTable;
  const std::string& status1 = rows[n].status;
  const bool vague = isMark(status1, '?') || isMark(status1, 'o');

  PlaceText place(w.at(kPlaceColumn));
  place.put(vague ? std::string_view(" ") : paneMarker(cat, n, supplementSheets));
  if (n <= kPaneRows) {
    const int last = n + pass.stamps - 1;
    const bool columnsOnly =
        pass.stamps > 1 && isMark(status1, 'o') && (pass.stamps == 2 || isMark(rows[n + 1].status, 'o'));
    if (pass.stamps == 1 ? vague : columnsOnly) {
      place.put('.');
      place.putNumber(n % 10);
      if (pass.stamps > 1) {
        place.put("-.");
        place.putNumber(last % 10);
      }
    } else {
      place.putNumber(numberInPane(n));
      if (pass.stamps > 1) {
        place.put('-');
        place.putNumber(numberInPane(last));
      }
    }
  }

  char flawText[16];
  w.putRight(kTypeColumn, rows[n].type, kTypeWidth);
  w.putRight(kFlawColumn, listedFlawView(rows[n].flaw, pass.plates, flawText), kFlawWidth);
  for (int k = 1; k < pass.stamps; ++k) {
    const PrintingRow& row = rows[n + k];
    const std::size_t type = kOtherTypesColumn + static_cast<std::size_t>(k - 1) * (1 + kTypeWidth);
    w.put(type, '-');
    w.putLeft(type + 1, row.type, kTypeWidth);
    const std::size_t flaw = kOtherFlawsColumn + static_cast<std::size_t>(k - 1) * (1 + kFlawWidth);
    w.put(flaw, '-');
    w.putLeft(flaw + 1, listedFlawView(row.flaw, pass.plates, flawText), kFlawWidth);
  }
}

bool listed(const SearchState& r, const Pass& pass, int n) {
  const auto& rows = r.printingTable;
  if (pass.stamps >= 2 && isMark(rows[n].status, '?')) return false;
  if (pass.stamps == 3 && isMark(rows[n + 1].status, '?')) return false;
  return true;
}

void searchPass(SearchState& r, const CatalogueState& cat, const Pass& pass) {
  const int panes = cat.paneCount;
  const bool supplementSheets = valueHasRule(cat.issueLetter, cat.valueCode, kSupplementSheets);
  const OpenCriteria open(r);
  const auto start = lineStart(r, cat, pass);
  for (int n = 1;; ++n) {
    if ((n == 101 && panes == 1) || (n == 201 && panes == 2)) {
      if (r.extraCount == 0) break;
      n = kPaneRows + 1;
    }
    if (pass.stamps >= 2 && panes != 4 && n > 200) break;
    if (n > kPaneRows && (pass.stamps >= 2 || pass.second)) break;
    if (pass.second && panes == 1 && n > 100) break;
    if (n > kPaneRows + r.extraCount) break;
    if (!candidateAccepted(r, open, pass, n) || !listed(r, pass, n)) continue;
    char* place = appendLine(r, kListedLineLength);
    if (place == nullptr) return;
    ListedLine line(place, start.data());
    writeResultLine(line, r, cat, pass, n, supplementSheets);
  }
}

}  // namespace

bool splitStates(SearchState& r, int lastRow) {
  bool split = false;
  for (int p = 1; p <= lastRow; ++p) {
    PrintingRow& row = r.printingTable[p];
    // Written in the string's own room: after a reset every position comes
    // here with an empty second state. Most hold a blank and nothing from the
    // printing before: those are left unwritten.
    if (row.secondType.size() != 1) {
      row.secondType.clear();
      row.secondType.push_back(' ');
    } else if (row.secondType[0] != ' ') {
      row.secondType[0] = ' ';
    }
    if (!row.secondFlaw.empty()) row.secondFlaw.clear();
    // Most positions have one state: looked for in place, not through a
    // library call per position.
    const auto slash = static_cast<std::size_t>(std::find(row.type.begin(), row.type.end(), '/') - row.type.begin());
    if (slash == row.type.size()) continue;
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

void searchPrinting(SearchState& r, const CatalogueState& cat) {
  const int stamps = std::clamp(r.searchMode, 1, 3);
  const bool plates = isPlateValue(cat.issueLetter, cat.valueCode);
  const bool twoStates = splitStates(r, kPaneRows);
  searchPass(r, cat, {stamps, false, plates});
  if (!twoStates || r.listCut) return;
  // Every split position takes its second state, the sheets C and D of a
  // four-pane printing too: the second pass looks at them, and left on their
  // first state they would be listed a second time under ">".
  takeSecondStates(r, kPaneRows);
  searchPass(r, cat, {stamps, true, plates});
}

}  // namespace

std::string shortenedFlaw(std::string_view flaw) {
  if (flaw.size() <= 4) return std::string(flaw);
  const std::string_view last4 = flaw.substr(flaw.size() - 4);
  if (last4.front() == '.') return std::string(last4);
  return std::string(flaw.substr(flaw.size() - 3));
}

void blankResultList(SearchState& r) {
  // Only the lines in use are written: the rest of the list's capacity is
  // still blank from the last time.
  const int inUse = std::clamp(r.linesInUse, 0, kResultLineCapacity);
  r.resultLines.blank(1, static_cast<std::size_t>(inUse));
  std::fill(r.lineTone.begin() + 1, r.lineTone.begin() + 1 + inUse, std::int16_t{1});
  r.linesInUse = 0;
}

void startResultList(SearchState& r) {
  r.foundCount = 0;
  r.listLineCount = 0;
  r.listTop = 0;
  r.listCut = false;
  r.progressShownAt.reset();
  // The search writes its lines over the old ones: only the lines that the
  // progress display shows are emptied now, the old ones left above the new
  // list when the list is closed (linesInUse still counts them until then).
  const int inUse = std::clamp(r.linesInUse, 0, kResultLineCapacity);
  r.resultLines.blank(1, static_cast<std::size_t>(std::min(inUse, kVisibleListLines)));
  std::fill(r.lineTone.begin() + 1, r.lineTone.begin() + 1 + inUse, std::int16_t{1});
}

void closeResultList(SearchState& r) {
  static const std::string closing = "***" + std::string(kResultLineWidth - 3, ' ');
  r.resultLines.assign(static_cast<std::size_t>(++r.listLineCount), closing);
  const int inUse = std::clamp(r.linesInUse, 0, kResultLineCapacity);
  r.resultLines.blank(static_cast<std::size_t>(r.listLineCount) + 1, static_cast<std::size_t>(inUse));
  r.linesInUse = r.listLineCount;
  r.searching = 0;
  r.lastSearchMode = r.searchMode;
}

void searchPlating(const PlatingData& d, const std::function<void()>& onPrinting) {
  SearchState& r = d.search;
  ensureValueData(d);
  rewindValueData(d);
  // The range starts at the printing as the data store it: printing 3 of the
  // 1864 4 skilling lies in the joint block "2-3", numbered 2.
  const int first = std::max(1, leadingNumber(canonicalPrinting(d.cat, d.cat.printingCode)));
  const int last = std::max(first, leadingNumber(d.cat.printingToCode));
  startPrintingFor(d, first);
  startResultList(r);

  while (true) {
    r.searching = 1;
    const int printing = readPrinting(d, onPrinting);
    if (r.dataEnded || printing > last) break;
    if (printing < first) continue;
    searchPrinting(r, d.cat);
    if (r.listCut) break;  // nothing more fits: the closing line ends the list
  }

  closeResultList(r);
}

}  // namespace velmora
