#pragma once
// Flaw-catalogue part of the program state: position table, series, flaw records.
#include <string>

namespace velmora {

struct FlawState {
  std::string flawNumber;
  std::string typeNumber;
  std::string positionStatus;
  int seriesCount = 0;
};

}  // namespace velmora
