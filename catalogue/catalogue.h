#pragma once
// The built-in stamp catalogue: issues, values, printings and positions.
// Value and printing codes are code page 865 text ("4\x9b" is 4 øre).
#include <string>
#include <string_view>

#include "catalogue/catalogue_state.h"
#include "datafile/text_util.h"

namespace velmora {

std::string issueTitleOf(std::string_view issueLetter);

// Normalises valueCode and looks it up: printingCount and valueKnown; an
// unknown value sets printingCode, printingToCode and printingCount to "0".
// For a known value a printing outside 1..printingCount becomes "1", and a
// range end past the last printing becomes the last one.
void refreshValue(CatalogueState& c);
// stampColour and pictureColour of the current value (and printing).
void setStampColour(CatalogueState& c);
// Issue T: stampColour and frameColour; a pictureColour of 1 or 2 is a request
// for the stamp or the frame colour and is replaced by it.
void setTwoColourColours(CatalogueState& c);
// The value code with its unit written out ("4 skilling", "1 cent").
std::string valueName(std::string_view valueCode);
// Brings printingCode into canonical form (issue T: also sheetHalf).
void normalisePrinting(CatalogueState& c);
// A printing code of the current value in the canonical form normalisePrinting
// gives it, the state left as it is: the printing as the value data hold it
// ("3" of the 1864 4 skilling is the joint printing "2-3").
std::string canonicalPrinting(const CatalogueState& c, std::string_view printingCode);
// Step printingCode back or forward. At the ends nothing changes and the
// answer is false (the screens show message 7).
[[nodiscard]] bool previousPrinting(CatalogueState& c);
[[nodiscard]] bool nextPrinting(CatalogueState& c);
// For the values whose printings 2 and 3 are listed the other way round:
// printing "3" becomes "2" and "2" becomes "3".
void swapSecondAndThirdPrinting(CatalogueState& c);
// A n = n, B n = 100 + n, C n = 200 + n, D n = 300 + n, plain n = n.
int positionNumberOf(std::string_view positionText);

}  // namespace velmora
