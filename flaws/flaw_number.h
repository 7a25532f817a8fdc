#pragma once
// How the catalogue writes a C-number: series part, full stop and number for
// a value with several flaw series ("2.15"), the number alone for a value
// with one series. A value whose first series is unnumbered (the service
// 4 øre) writes that series without series part although it has several
// ("15", "2.15"). Every screen and chart that builds a C-number from a series
// and a number goes through flawNumberText, so that they all name a flaw alike.
#include <string>
#include <string_view>

namespace velmora {

// Whether flaws of series `series` are written with a series part.
bool flawNumberHasSeriesPart(std::string_view issueLetter, std::string_view valueCode, int seriesCount,
                             int series);

// The C-number of flaw `number` of series `series` ("15" or "2.15").
std::string flawNumberText(std::string_view issueLetter, std::string_view valueCode, int seriesCount, int series,
                           int number);

// A C-number read back into its parts: "2.15" has series 2 and number 15,
// "15" has no series part.
struct FlawNumberParts {
  bool hasSeries = false;
  int series = 0;
  int number = 0;
};
FlawNumberParts splitFlawNumber(std::string_view flawNumber);

}  // namespace velmora
