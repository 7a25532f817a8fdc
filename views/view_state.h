#pragma once
// Printing-view part of the program state.
namespace velmora {

struct ViewState {
  int watermarkSide = 0;  // cleared at every front-page pass
};

}  // namespace velmora
