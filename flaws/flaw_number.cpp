/*
 * Builds the text of a C-number from a series and a number, and splits such text back into its
 * parts. The series part is left out when the value has at most one series, or for series 1 of a
 * value with the kFirstSeriesUnnumbered rule.
 */
#include "flaws/flaw_number.h"

#include "catalogue/catalogue_table.h"
#include "datafile/text_util.h"

namespace velmora {

bool flawNumberHasSeriesPart(std::string_view issueLetter, std::string_view valueCode, int seriesCount,
                             int series) {
  if (seriesCount <= 1) return false;
  return !(series == 1 && valueHasRule(issueLetter, valueCode, kFirstSeriesUnnumbered));
}

std::string flawNumberText(std::string_view issueLetter, std::string_view valueCode, int seriesCount, int series,
                           int number) {
  // For example, series 2, number 15, with several series gives "2.15".
  if (!flawNumberHasSeriesPart(issueLetter, valueCode, seriesCount, series)) return std::to_string(number);
  return std::to_string(series) + "." + std::to_string(number);
}

// Splits at the first "."; each part is read through leadingNumberOf. Without a "." hasSeries
// stays false and series stays 0.
FlawNumberParts splitFlawNumber(std::string_view flawNumber) {
  FlawNumberParts p;
  const auto stop = flawNumber.find('.');
  if (stop == std::string_view::npos) {
    p.number = leadingNumberOf(flawNumber);
  } else {
    p.hasSeries = true;
    p.series = leadingNumberOf(flawNumber.substr(0, stop));
    p.number = leadingNumberOf(flawNumber.substr(stop + 1));
  }
  return p;
}

}  // namespace velmora
