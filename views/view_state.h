#pragma once
// Printing-view part of the program state.
namespace velmora {

struct ViewState {
  int watermarkSide = 0;  // cleared at every front-page pass
  int sheetPair = 0;      // four-sheet printings: 0 = sheets A and B shown, 1 = C and D
  int chartMode = 0;      // which kind of printing chart F9/F10 make; 0 on this view
};

}  // namespace velmora
