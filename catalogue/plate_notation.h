#pragma once
// The plate notation of the square issues.
#include <string>
#include <string_view>

#include "catalogue/catalogue_state.h"

namespace velmora {

// A plate-position code of the square issues in plate·position form
// ("212" -> "II·12", "200" -> "I·100", "105" -> "I·5"), whatever the issue.
std::string plateNotation(std::string_view text);
// True for the values whose C-numbers are plate-position codes (C3c, P2s,
// P4s, L4s, L8s).
bool isPlateValue(std::string_view issue, std::string_view value);
// A plate value's C-number as every screen and chart shows it. The values
// with several flaw series number their flaws series.code, where the code
// counts the plates within the series and series s was printed from the
// plates 2s-1 and 2s: "2.112" -> "III·12", "1.212" -> "II·12", "4.300" ->
// "VIII·100". A code without series part is the plain plate notation. A series
// part that is not a number, or a plate beyond VIII, leaves the text as it is.
std::string cNumberPlateNotation(std::string_view cNumber);
// The plate notation where it applies: issues R, C, P and L with sheet halves
// (paneCount 2) and a non-empty text, converted by cNumberPlateNotation;
// otherwise, and for a series code of a value other than the plate values,
// the text unchanged.
std::string toPlateNotation(const CatalogueState& c, std::string_view text);

}  // namespace velmora
