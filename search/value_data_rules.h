#pragma once
// The rules in which the value-data readers of the issues differ. The
// two-coloured issue reads the same records as the others, but with two panes
// at most, extra positions from row 201, its own status marks and a record
// that names the frame setting of the printing.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "search/value_data.h"

namespace velmora {

// A stored status mark and what the search makes of it.
struct StatusFold {
  char mark;
  const char* folded;
};

struct ValueDataRules {
  std::span<const StatusFold> statusFolds;  // marks not listed fold to ""
  int paneRows;          // last row of the panes (400 or 200); extra positions follow it
  int largestLayout;     // a layout record above it means two panes; 0 = any number is kept
  bool blankIsPaneA;     // a blank pane letter counts as pane A (otherwise only with one pane)
  // Records of a kind the common reader does not know; true finishes the
  // printing at once. It must not read the printing table: after a reset the
  // positions are emptied only when the printing has been read.
  std::function<bool(std::string_view line)> otherRecord;
  // True when a position record finishes the printing instead of being applied.
  std::function<bool()> positionFinishes;
};

// leadingNumber of a position's three characters, written out here: the
// readers ask it for every position record.
inline int positionNumber(const char* text) {
  int i = 0;
  while (i < 3 && text[i] == ' ') ++i;
  bool negative = false;
  if (i < 3 && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int value = 0;
  for (; i < 3 && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// readPrinting with the given rules.
int readPrintingWith(const PlatingData& d, const ValueDataRules& rules, const std::function<void()>& onPrinting = {});

}  // namespace velmora
