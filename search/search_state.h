#pragma once
// Search part of the program state: the criteria (kept in the settings file)
// and the result list, which survives while value and printing stay the same.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int kResultLineCapacity = 26000;  // list lines 1..26000
inline constexpr int kResultLineWidth = 55;

struct SearchState {
  int searchMode = 0;  // 1-3
  std::array<std::string, 3> posCriteria;
  std::array<std::string, 3> typeCriteria;
  std::array<std::string, 3> flawCriteria;
  std::array<std::string, 3> frameMarkCriteria;
  std::array<std::string, 3> frameKindCriteria;
  int includeUnknown = 0;  // 1 = "Incl.", 0 = "Excl."

  int foundCount = -1;     // -1 = no search since the front page
  int listLineCount = -1;
  std::vector<std::string> resultLines = std::vector<std::string>(kResultLineCapacity + 1);
  std::vector<std::int16_t> lineTone = std::vector<std::int16_t>(kResultLineCapacity + 1, 1);
  std::string lastSearchValue;
  std::string lastSearchPrinting;
};

}  // namespace velmora
