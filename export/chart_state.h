#pragma once
// Chart-export part of the program state.
namespace velmora {

struct ChartState {
  int progressPercent = 0;
};

}  // namespace velmora
