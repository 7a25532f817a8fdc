#pragma once
// Printing-view part of the program state.
#include <string>

namespace velmora {

struct ViewState {
  int watermarkSide = 0;  // cleared at every front-page pass
  int sheetPair = 0;      // four-sheet printings: 0 = sheets A and B shown, 1 = C and D
  int chartMode = 0;      // which kind of printing chart F9/F10 make; 0 on this view
  // The printing-table row (position + 100 per sheet before it) framed as the
  // current position: the position of the found line the view was opened
  // from, 0 for none. It stays while the view steps through printings and
  // sheets and ends with a new value or when the view is left.
  int framedPosition = 0;

  // The two-coloured view: the frame setting of the printing shown.
  std::string settingCode;    // as the printing names it, then as shown ("5A", "11B", "44A`10")
  std::string settingBase;    // the setting's name without its pane letter
  std::string settingPeriod;  // "1", "2" or "" (no period applies)
  std::string settingTitle;   // the setting's description (section issue + "SERIER")
  int minorityFrames = 0;     // 1: most frames of the sheet are thick inverted, the others are marked
};

}  // namespace velmora
