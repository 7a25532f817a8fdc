#include "flaws/flaw_number.h"

#include "datafile/cp865.h"

namespace velmora {

bool flawNumberHasSeriesPart(std::string_view issueLetter, std::string_view valueCode, int seriesCount,
                             int series) {
  if (seriesCount <= 1) return false;
  static const std::string fourOre = cp865("4ø");
  return !(series == 1 && issueLetter == "M" && valueCode == fourOre);
}

std::string flawNumberText(std::string_view issueLetter, std::string_view valueCode, int seriesCount, int series,
                           int number) {
  if (!flawNumberHasSeriesPart(issueLetter, valueCode, seriesCount, series)) return std::to_string(number);
  return std::to_string(series) + "." + std::to_string(number);
}

}  // namespace velmora
