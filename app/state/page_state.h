#pragma once
// Type and watermark pages part of the program state.
#include <string>

namespace velmora {

struct PageState {
  // Record of the type table shown last. It survives leaving, so the next
  // visit searches from it; every full front-page redraw sets it back to 0.
  int typeIndex = 0;
  // Index of the last record before the table's end record; 49 until paging
  // or a value search has met the end.
  int lastTypeIndex = 0;
  // Issue letter and value code current when the pages were left last; a
  // visit for another value starts its search at the first record.
  std::string typeValue;
  // 1 while the watermark page is on screen.
  int watermarkShown = 0;
};

}  // namespace velmora
