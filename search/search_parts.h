#pragma once
// The pieces of the plating search that the two-coloured issue's search shares
// with the search of the other issues: the criterion rules, the split into
// first and second states and the result list's lines.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "search/search_state.h"

namespace velmora {

// A candidate pass over one printing.
struct Pass {
  int stamps = 1;       // 1 single, 2 pair, 3 strip
  bool second = false;  // the pass over the second states
  bool plates = false;  // the value numbers its flaws by plate and position
};

const std::string& anyMark();   // "·"
const std::string& noneMark();  // "÷"

// Text padded or cut to `width`, left-aligned; right-aligned (a longer text
// keeps its first characters).
std::string fitLeft(std::string text, std::size_t width);
std::string fitRight(const std::string& text, std::size_t width);

// Stamp 1's column criterion ("ø" top row, "n" bottom row, a digit, "·").
bool columnAccepts(const std::string& criterion, int n);
// A pair cannot start in column 10, a strip not in column 9 or 10. Asked
// for every position of every pass: kept here for the passes to inline.
inline bool stampsFitRow(const Pass& pass, int n) {
  if (pass.stamps == 2 && n % 10 == 0) return false;
  if (pass.stamps == 3 && (n % 10 == 9 || n % 10 == 0)) return false;
  return true;
}
// The second pass lists only candidates with a second state on some stamp.
inline bool secondPassAccepts(const SearchState& r, const Pass& pass, int n) {
  if (!pass.second) return true;
  for (int k = 0; k < pass.stamps; ++k) {
    const std::string& second = r.printingTable[static_cast<std::size_t>(n + k)].secondType;
    if (second.size() != 1 || second[0] != ' ') return true;
  }
  return false;
}
// A flaw criterion against a flaw text; `column` is the stamp's position
// criterion; a plate value compares plate flaws however they are written.
bool flawAccepts(const std::string& criterion, const std::string& flaw, int n, const std::string& column,
                 bool plateValue);

// After the numbers agree, the standard rule compares one or two characters by
// the criterion's length; the two-coloured issue compares only the first.
enum class TypeMatch { Standard, FirstCharacter };
bool typeAccepts(const std::string& criterion, const std::string& type, int n, const std::string& column,
                 int includeUnknown, TypeMatch match);

// Splits every two-state position of rows 1..lastRow into its first and
// second state; true when any position had two states.
bool splitStates(SearchState& r, int lastRow);
// Every split position of rows 1..lastRow takes its second state.
void takeSecondStates(SearchState& r, int lastRow);

// The fields of a list line are a few characters each: copied as two
// overlapping words instead of through a library call per field.
inline void copyShort(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

// A result line is put together in place: cut or padded field by field as
// the list's columns want, with no text built on the way (the list of a
// large value holds tens of thousands of lines). Everything past the text
// written so far is kept blank, so that padding a field costs nothing and the
// line can be copied out as one block of a list line's width.
class LineWriter {
 public:
  LineWriter() { std::fill(std::begin(buffer_), std::end(buffer_), ' '); }
  void put(std::string_view text) {
    const std::size_t n = std::min(text.size(), sizeof(buffer_) - length_);
    copyShort(buffer_ + length_, text.data(), n);
    length_ += n;
  }
  void put(char c) {
    if (length_ < sizeof(buffer_)) buffer_[length_++] = c;
  }
  void putNumber(int n) {
    // Positions and columns: one or two digits on almost every line.
    if (n >= 0 && n < 100) {
      if (n >= 10) put(static_cast<char>('0' + n / 10));
      put(static_cast<char>('0' + n % 10));
      return;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  // Where a field starts, and the field from there cut or padded to `width`
  // (left-aligned).
  std::size_t mark() const { return length_; }
  void fitFrom(std::size_t start, std::size_t width) {
    const std::size_t end = std::min(start + width, sizeof(buffer_));
    if (length_ > end) std::fill(buffer_ + end, buffer_ + length_, ' ');
    length_ = end;
  }
  // Right-aligned in `width`; a longer text keeps its first characters.
  void putRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) {
      put(text.substr(0, width));
      return;
    }
    fitFrom(length_, width - text.size());
    put(text);
  }
  std::string_view text() const { return {buffer_, length_}; }
  // The line and the blanks after it, a whole list line wide.
  const char* block() const { return buffer_; }

 private:
  static_assert(kResultLineWidth <= 128);
  char buffer_[128];
  std::size_t length_ = 0;
};

// Appends a found line `length` characters long (the last list line is kept
// for the closing line) and returns its place, kResultLineWidth characters,
// to write it into; nothing once the list is full.
inline char* appendLine(SearchState& r, std::size_t length) {
  // The last list line is kept for the closing line.
  if (r.listLineCount >= kResultLineCapacity - 1) {
    r.listCut = true;
    return nullptr;
  }
  ++r.listLineCount;
  r.linesInUse = std::max(r.linesInUse, r.listLineCount);
  ++r.foundCount;
  return r.resultLines.place(static_cast<std::size_t>(r.listLineCount), length);
}
inline void appendLine(SearchState& r, const LineWriter& line) {
  if (char* place = appendLine(r, line.text().size())) std::memcpy(place, line.block(), kResultLineWidth);
}

}  // namespace velmora
