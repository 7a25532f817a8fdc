#include "search/value_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <climits>
#include <cstring>

#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "search/search_parts.h"
#include "search/value_data_rules.h"

namespace velmora {
namespace {

// The eight bytes at `at` as a number whose lowest byte is the last of them.
inline std::uint64_t backwards(const std::uint8_t* at) {
  std::uint64_t v = 0;
  std::memcpy(&v, at, sizeof v);
  if constexpr (std::endian::native == std::endian::little) {
    v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
    v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
    v = (v << 32) | (v >> 32);
  }
  return v;
}

// The lowest `count` bytes of `word`, lowest first, into `out`.
inline void inOrder(std::uint64_t word, char* out, std::size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &word, count);
  } else {
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char>(word >> (8 * i));
  }
}

constexpr std::size_t kRecordSize = 18;
constexpr std::size_t kLineLength = 24;
constexpr char kSeparator = static_cast<char>(196);  // "─"

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// How the search folds a stored status mark: uncertain position, only the
// column known, new cliché, or nothing.
constexpr StatusFold kStatusFolds[] = {
    {'?', "?"}, {'p', "?"}, {'z', "?"}, {'P', "?"}, {'Z', "?"}, {'!', "?"},
    {'o', "o"}, {'q', "o"}, {'O', "o"}, {'Q', "o"}, {'n', "n"},
};

// Every issue but the two-coloured one: four panes, extra positions from 401.
const ValueDataRules& standardRules() {
  static const ValueDataRules rules = {kStatusFolds, kPaneRows, 0, true, {}, {}};
  return rules;
}

// The rules' status folds by mark, looked up once per mark rather than by a
// search of the list for every record.
class StatusFolds {
 public:
  // Made at every printing read: a byte per mark, naming the fold (0 none).
  // The rules list a dozen folds at most; room is kept for 31.
  explicit StatusFolds(const ValueDataRules& rules) {
    which_.fill(0);
    folded_[0] = std::string_view();
    const std::size_t count = std::min(rules.statusFolds.size(), folded_.size() - 1);
    // The first fold listed for a mark counts.
    for (std::size_t i = count; i-- > 0;) {
      const StatusFold& f = rules.statusFolds[i];
      folded_[i + 1] = f.folded;
      which_[static_cast<unsigned char>(f.mark)] = static_cast<std::uint8_t>(i + 1);
    }
  }
  std::string_view operator()(char mark) const { return folded_[which_[static_cast<unsigned char>(mark)]]; }

 private:
  std::array<std::uint8_t, 256> which_;
  std::array<std::string_view, 32> folded_;
};

inline std::string_view trimmedRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// How many of the `count` characters held in `chars` (character i in byte i
// counted from the lowest) remain without the trailing blanks; worked out on
// the word as decoded (the fields end in blanks of every length).
constexpr std::size_t lengthWithoutBlanks(std::uint64_t chars, unsigned count) {
  const std::uint64_t inField = count >= 8 ? ~0ull : (1ull << (8 * count)) - 1;
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t x = (chars ^ kBlanks) & inField;
  // The top bit of each byte set where the character is not a blank.
  const std::uint64_t used = (((x & kLow7) + kLow7) | x) & ~kLow7;
  // (With bit 0 set the width is found without a test for zero; it stays
  // below 8 when no character is set, and is the same otherwise.)
  return static_cast<std::size_t>(std::bit_width(used | 1u) / 8);
}
static_assert(lengthWithoutBlanks(0x2020202020414243ull, 6) == 3);  // "CBA   "
static_assert(lengthWithoutBlanks(0x2020202020202020ull, 6) == 0);
static_assert(lengthWithoutBlanks(0x2020412020202020ull, 6) == 6);

// A type or flaw field's length without trailing blanks, found by the decoder
// from the words it has in hand (read back from the line just written, the
// characters would wait for the stores to land).
struct FieldLengths {
  std::size_t type = 0;
  std::size_t flaw = 0;
};

// Most records leave a position as the printing before left it: a text that
// is already right is not written again, and a short one is written in the
// string's own room without a library call.
inline bool sameText(const std::string& text, std::string_view wanted) {
  if (text.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (text[i] != wanted[i]) return false;
  }
  return true;
}

void replaceText(std::string& text, std::string_view wanted) {
  if (wanted.size() > 15) {
    text.assign(wanted);
    return;
  }
  text.clear();
  for (const char c : wanted) text.push_back(c);
}

inline void setText(std::string& text, std::string_view wanted) {
  if (text.size() == wanted.size() && wanted.size() <= 16) {
    // Written over in place whether or not it differs: cheaper than comparing.
    copyShort(text.data(), wanted.data(), wanted.size());
    return;
  }
  if (!sameText(text, wanted)) replaceText(text, wanted);
}

inline bool holdsSlash(const std::string& text) {
  for (const char c : text) {
    if (c == '/') return true;
  }
  return false;
}

}  // namespace

// Written without building any string: the search reads every record of a
// value's data, so this is its innermost loop.
namespace {

// `roomAfter`: the line's buffer holds two characters more after column 24,
// and the flaw columns are written as one word of eight; the reader then
// reads any part of them back from that one store (the store of six would be
// two, and a read across both waits for them to land).
template <bool roomAfter = false>
FieldLengths decodeRecord(const std::uint8_t* record, char* line) {
  // Decoded character i is the complement of stored byte 17 - i; columns 1-8
  // take characters 0-7, 11-14 characters 8-11, 19-24 characters 12-17.
  // Each run of columns is read as one word, turned round and complemented.
  line[8] = line[9] = ' ';
  line[14] = line[15] = line[16] = line[17] = ' ';
  const std::uint64_t columns1to8 = ~backwards(record + 10);   // bytes 17..10
  const std::uint64_t columns11to14 = ~backwards(record + 2);  // bytes 9..6 first
  const std::uint64_t columns19to24 = ~backwards(record) >> 16;  // bytes 5..0
  inOrder(columns1to8, line, 8);
  inOrder(columns11to14, line + 10, 4);
  inOrder(columns19to24, line + 18, roomAfter ? 8 : 6);
  // The type field is columns 11-16, of which 15 and 16 are always blank.
  return {lengthWithoutBlanks(columns11to14, 4), lengthWithoutBlanks(columns19to24, 6)};
}

}  // namespace

void decodeValueDataLine(const std::uint8_t* record, char* line) { decodeRecord(record, line); }

namespace {

// Keys issue + value, a range of first printings, and where reading starts:
// either an offset from the first printing or a fixed printing.
struct StartRule {
  const char* value;  // issue letter + value code (UTF-8)
  int from;
  int to;
  int offset;    // used when fixed is 0
  int fixed;
};
constexpr StartRule kStartRules[] = {
    {"C3c", 3, 3, -2, 0}, {"P4s", 3, 3, -2, 0},  {"P4s", 6, 6, -2, 0},  {"C3c", 2, 2, -1, 0},
    {"P4s", 2, 2, -1, 0}, {"L4s", 2, 2, -1, 0},  {"L4s", 4, 4, -1, 0},  {"L4s", 6, 6, -1, 0},
    {"A4s", 12, 12, -1, 0}, {"M1ø", 4, 6, 0, 3}, {"M4ø", 21, 21, 0, 20}, {"M5ø", 5, 16, 0, 4},
    {"M10ø", 5, 13, 0, 4}, {"M15ø", 2, 2, 0, 1}, {"M20ø", 2, 2, 0, 1},  {"M20ø", 4, 5, 0, 3},
    {"V1ø", 5, 6, 0, 4},
};

// The second state's fields are the search's own: it sets them for every
// position before it reads them, so the reader leaves them alone. Most
// positions a reset leaves unwritten are empty already (rows beyond the
// issue's panes): those are only read, not written again.
void clearPosition(PrintingRow& row) {
  if (!row.type.empty()) row.type.clear();
  if (!row.flaw.empty()) row.flaw.clear();
  if (!row.status.empty()) row.status.clear();
  if (!row.mark.empty()) row.mark.clear();
}

// A reset record empties every position, and the records after it mostly
// write every position again, often with the texts it held before. So the
// emptying waits: a position written first after the reset keeps the texts
// it is given anyway, and only the positions nobody wrote are emptied, before
// anything outside the record loop can look at the table.
class DeferredReset {
 public:
  void reset() {
    std::fill(std::begin(pending_), std::end(pending_), true);
    count_ = kPrintingRows - 1;
  }
  // The row is about to be written; true when it was still to be emptied
  // (the writer then empties what it does not write itself).
  bool take(int p) {
    if (count_ == 0 || !pending_[p]) return false;
    pending_[p] = false;
    --count_;
    return true;
  }
  // Empties every position that no record wrote since the reset.
  void flush(SearchState& r) {
    if (count_ == 0) return;
    for (int p = 1; p < kPrintingRows; ++p) {
      if (pending_[p]) clearPosition(r.printingTable[p]);
      pending_[p] = false;
    }
    count_ = 0;
  }

 private:
  bool pending_[kPrintingRows] = {};
  int count_ = 0;
};

// Header handling shared by reading and skipping: the printing that has just
// been completed becomes the loaded one, the header's text the next one.
void shiftPrintingTexts(SearchState& r, const std::string& headerText) {
  r.infoLineCount = 0;
  r.loadedPrintingText = r.nextPrintingText;
  r.loadedPrintingNo = leadingNumber(r.loadedPrintingText);
  r.nextPrintingText = headerText;
}

// In rows 1-200 an emptied state leaves "//" or a lone "/" behind.
void dropEmptyState(std::string& text) {
  const auto at = text.find("//");
  if (at != std::string::npos) text.erase(at, 1);
  if (text == "/") text.clear();
}

void finishPrinting(SearchState& r) {
  for (int p = 1; p <= 200; ++p) {
    // Most entries hold no "/" at all.
    PrintingRow& row = r.printingTable[p];
    if (holdsSlash(row.type)) dropEmptyState(row.type);
    if (holdsSlash(row.flaw)) dropEmptyState(row.flaw);
  }
}

void applyInformationLine(SearchState& r, const ValueDataRules& rules, std::string_view line, DeferredReset& reset) {
  ++r.infoLineCount;
  const int pane = r.infoLineCount - 2;  // the first two lines are general texts
  if (pane < 1 || pane > rules.paneRows / 100 || line[1] != '?') return;
  for (int p = 100 * (pane - 1) + 1; p <= 100 * pane; ++p) {
    if (reset.take(p)) clearPosition(r.printingTable[p]);
    r.printingTable[p].type = "?";
    r.printingTable[p].status = "?";
    r.printingTable[p].mark = "?";
  }
}

void applyReset(SearchState& r, std::string_view line, DeferredReset& reset) {
  if (leadingNumber(line.substr(1)) != 0) return;
  reset.reset();
  r.extraCount = 0;
}

bool isPositionRecord(char c) {
  return c == ' ' || (c >= 'A' && c <= 'D') || (c >= '0' && c <= '9') || c == '+' || c == '.';
}

// A state joined to the texts a position of the panes holds ("<" before
// them, ">" after them): rare, and kept out of the common path.
[[gnu::noinline]] void joinState(PrintingRow& row, const CatalogueState& cat, char order, std::string_view type,
                                 std::string_view flaw, bool emptied) {
  if (emptied) {
    row.type.clear();
    row.flaw.clear();
  }
  std::string flawText(flaw);
  if (valueHasRule(cat.issueLetter, cat.valueCode, kTwoStateFlawsWithSeries)) {
    const auto dot = flawText.find('.');
    if (dot != std::string::npos) flawText.erase(dot == 0 ? 0 : dot - 1, dot == 0 ? 1 : 2);
  }
  if (order == '<') {
    row.type = std::string(type) + "/" + row.type;
    row.flaw = flawText + "/" + row.flaw;
  } else {
    row.type = row.type + "/" + std::string(type);
    row.flaw = row.flaw + "/" + flawText;
  }
}

// An extra position's attribute and label; rare as well.
[[gnu::noinline]] void setExtra(PrintingRow& row, std::string_view line) {
  row.attribute.assign(line.substr(6, 1));
  std::string label(line[0] == '.' ? line.substr(2, 4) : line.substr(1, 4));
  const auto quote = label.find('`');
  if (quote != std::string::npos) label.erase(quote, 1);
  row.label.assign(trimmedRight(label));
}

void applyPosition(SearchState& r, const CatalogueState& cat, const ValueDataRules& rules,
                   const StatusFolds& foldStatus, std::string_view line, FieldLengths fields, DeferredReset& reset) {
  const char first = line[0];
  int position = 0;
  if (first == '+' || first == '.') {
    r.extraCount = std::min(r.extraCount + 1, kMaxExtraPositions);
    position = rules.paneRows + r.extraCount;
  } else {
    // With one pane a plain number in columns 1-3 counts as pane A.
    const bool onePane = cat.paneCount == 1;
    const char paneLetter = onePane ? 'A' : first;
    const int number = positionNumber(line.data() + (onePane ? 0 : 1));
    // Pane A, B, C, D: rows 1-100, 101-200, 201-300, 301-400, as far as the
    // issue's panes go; a blank counts as pane A where the issue allows it.
    const int pane = paneLetter - 'A';
    if (paneLetter == ' ' && rules.blankIsPaneA) {
      position = number;
    } else if (pane >= 0 && pane < 4 && pane < rules.paneRows / 100) {
      position = 100 * pane + number;
    }
  }
  if (position < 1 || position > rules.paneRows + kMaxExtraPositions) return;

  PrintingRow& row = r.printingTable[position];
  // Type, flaw, status and mark are written below.
  const bool emptied = reset.take(position);
  const char mark = line[7];
  const std::string_view status = foldStatus(mark);
  // The fields' lengths are at most their columns' widths (4 and 6).
  std::string_view type(line.data() + 10, fields.type);
  const std::string_view flaw(line.data() + 18, fields.flaw);
  if ((status == "o" || status == "?") && type.empty() && flaw.empty()) type = "?";
  setText(row.status, status);
  if (row.mark.size() != 1) {
    row.mark.clear();
    row.mark.push_back(mark);
  } else {
    row.mark[0] = mark;
  }

  const bool pane = position <= rules.paneRows;
  const char order = line[5];
  if (pane && (order == '<' || order == '>')) {
    joinState(row, cat, order, type, flaw, emptied);
    return;
  }
  setText(row.type, type);
  setText(row.flaw, flaw);
  if (!pane) setExtra(row, line);
}

}  // namespace

std::string valueDataLine(std::string_view decoded) {
  std::string d(decoded.substr(0, kRecordSize));
  d.resize(kRecordSize, ' ');
  return d.substr(0, 8) + "  " + d.substr(8, 4) + "    " + d.substr(12, 6);
}

void ensureValueData(const PlatingData& d) {
  const std::string wanted = d.cat.issueLetter + upperAscii(d.cat.valueCode) + "DAT";
  if (d.search.valueDataName == wanted && d.search.valueDataEnd >= d.search.valueDataStart) return;
  // A missing value-data section reads as empty, never as another section's bytes.
  const auto place = lookUpSection(d.file, wanted);
  d.search.valueDataName = wanted;
  d.search.valueDataStart = place ? place->start : 0;
  d.search.valueDataEnd = place ? place->end : 0;
}

void startPrintingFor(const PlatingData& d, int firstPrinting) {
  const std::string key = d.cat.issueLetter + d.cat.valueCode;
  d.search.loadFromPrinting = firstPrinting;
  for (const auto& rule : kStartRules) {
    if (key != cp865(rule.value) || firstPrinting < rule.from || firstPrinting > rule.to) continue;
    d.search.loadFromPrinting = rule.fixed != 0 ? rule.fixed : firstPrinting + rule.offset;
    return;
  }
}

void rewindValueData(const PlatingData& d) {
  d.search.readPos = d.search.valueDataStart;
  d.search.loadedPrintingText.clear();
  d.search.loadedPrintingNo = 0;
  d.search.nextPrintingText.clear();
  d.search.infoLineCount = 0;
  d.search.endMarkRead = false;
  d.search.dataEnded = false;
}

int readPrinting(const PlatingData& d, const std::function<void()>& onPrinting) {
  return readPrintingWith(d, standardRules(), onPrinting);
}

int readPrintingWith(const PlatingData& d, const ValueDataRules& rules, const std::function<void()>& onPrinting) {
  SearchState& r = d.search;
  r.dataEnded = false;
  if (r.endMarkRead) {
    r.dataEnded = true;
    r.loadedPrintingNo = kDataEndPrinting;
    r.readPos = d.search.valueDataStart;
    return r.loadedPrintingNo;
  }
  // The section's bounds, clamped to the file, and the reader's place in it.
  SectionReader in(d.file, d.search.valueDataStart, d.search.valueDataEnd);
  in.seek(r.readPos);
  std::int64_t pos = in.position();
  const std::int64_t end = in.end();
  bool skipping = false;
  DeferredReset reset;
  const StatusFolds foldStatus(rules);
  char buffer[kLineLength + 2];
  const std::string_view line(buffer, kLineLength);
  FieldLengths fields;
  // Whether a position record ends the printing depends on the screen that
  // reads, which stays the same through one read: asked once, so that the
  // positions' deferred emptying is not flushed at every record.
  const bool positionFinishes = rules.positionFinishes && rules.positionFinishes();

  while (true) {
    // The section's end counts as the end mark: a damaged section without
    // "^F" still ends the data.
    if (end - pos >= static_cast<std::int64_t>(kRecordSize)) {
      fields = decodeRecord<true>(d.file.data() + pos, buffer);
      pos += static_cast<std::int64_t>(kRecordSize);
    } else {
      pos = end;
      std::fill(std::begin(buffer), std::end(buffer), ' ');
      buffer[0] = '^';
      buffer[1] = 'F';
      fields = {};
    }
    r.readPos = pos;
    const char first = line[0];

    const bool endMark = first == '^' && (line[1] == 'F' || line[1] == 'f');
    const bool header = endMark || first == 'T' || first == 'O';
    if (!header) {
      if (skipping || (first == ' ' && isBlank(line)) || first == '^' || first == kSeparator) continue;
      bool finished = false;
      if (first == 'I') {
        applyInformationLine(r, rules, line, reset);
      } else if (first == 'F') {
        const int panes = leadingNumber(line.substr(1));
        const bool outside = panes < 1 || (rules.largestLayout != 0 && panes > rules.largestLayout);
        d.cat.paneCount = outside ? 2 : panes;
      } else if (first == 'X') {
        applyReset(r, line, reset);
      } else if (isPositionRecord(first)) {
        if (positionFinishes) {
          reset.flush(r);
          finished = true;
        }
        if (!finished) applyPosition(r, d.cat, rules, foldStatus, line, fields, reset);
      } else if (rules.otherRecord) {
        // The positions a reset empties are left to be emptied at the end:
        // these records come between the reset and the positions that write
        // them over, and do not look at the positions.
        finished = rules.otherRecord(line);
      }
      if (finished) {
        reset.flush(r);
        finishPrinting(r);
        return r.loadedPrintingNo;
      }
      continue;
    }

    reset.flush(r);
    const std::string text = endMark ? std::to_string(kDataEndPrinting) : std::string(trimmedRight(line.substr(1)));
    if (endMark) r.endMarkRead = true;
    const int headerNumber = leadingNumber(text);
    if (skipping) {
      shiftPrintingTexts(r, text);
      // Only a "T" header (or the end) resumes applying records.
      if (!endMark && (first != 'T' || headerNumber < r.loadFromPrinting)) continue;
      skipping = false;
    } else {
      shiftPrintingTexts(r, text);
      if (r.searching == 1 && onPrinting) onPrinting();
      if (headerNumber < r.loadFromPrinting && !endMark) {
        skipping = true;
        continue;
      }
    }
    if (!r.loadedPrintingText.empty()) {
      finishPrinting(r);
      return r.loadedPrintingNo;
    }
    if (endMark) {
      // Data without any printing: nothing was loaded.
      r.dataEnded = true;
      r.loadedPrintingNo = kDataEndPrinting;
      return r.loadedPrintingNo;
    }
  }
}

int readUpToPrinting(const PlatingData& d, std::string_view printingCode) {
  ensureValueData(d);
  rewindValueData(d);
  const int wanted = std::max(1, leadingNumber(printingCode));
  startPrintingFor(d, wanted);
  while (true) {
    const int loaded = readPrinting(d);
    if (d.search.dataEnded || d.search.loadedPrintingText == printingCode) return loaded;
    if (loaded < d.search.loadFromPrinting) continue;  // skipped, not applied
    // Stop before the next printing would pass the wanted one.
    if (leadingNumber(d.search.nextPrintingText) > wanted) return loaded;
  }
}

}  // namespace velmora
