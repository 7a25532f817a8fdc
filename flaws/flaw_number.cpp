#include "flaws/flaw_number.h"

#include "catalogue/catalogue_table.h"

namespace velmora {

bool flawNumberHasSeriesPart(std::string_view issueLetter, std::string_view valueCode, int seriesCount,
                             int series) {
  if (seriesCount <= 1) return false;
  return !(series == 1 && valueHasRule(issueLetter, valueCode, kFirstSeriesUnnumbered));
}

std::string flawNumberText(std::string_view issueLetter, std::string_view valueCode, int seriesCount, int series,
                           int number) {
  if (!flawNumberHasSeriesPart(issueLetter, valueCode, seriesCount, series)) return std::to_string(number);
  return std::to_string(series) + "." + std::to_string(number);
}

}  // namespace velmora
