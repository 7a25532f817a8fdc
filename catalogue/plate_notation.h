#pragma once
// The plate notation of the square issues.
#include <optional>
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


// A plate value's C-number as one plate-position number over the whole value:
// plate x 100 + position (position 100 of plate p written (p + 1)00), the
// plate counted as cNumberPlateNotation counts it: "2.111" -> 311 (III·11),
// "1.200" -> 200 (I·100), "4.300" -> 900, "212" -> 212. Nothing for a text
// that is no plate-position code.
std::optional<int> valuePlateCode(std::string_view cNumber);
// A plate flaw as a collector writes it: the plate numeral, "-" and the
// position ("II-12" -> 212, "VIII-100" -> 900); otherwise as valuePlateCode.
std::optional<int> typedPlateCode(std::string_view text);
// True when `text` can still grow into a typed plate flaw: a numeral or the
// start of one, then "-" and up to three digits ("V", "VII-", "II-1").
bool startsPlateEntry(std::string_view text);

}  // namespace velmora
