#pragma once
// Catalogue part of the program state: the current issue, value, printing and position.
#include <string>

namespace velmora {

struct CatalogueState {
  std::string issueLetter;     // R C P L A T V M I J (one byte)
  std::string issueTitle;      // with a leading blank
  std::string valueCode;       // "4s", "16s", "4\x9b", "3c" (code page 865)
  std::string printingCode;    // "1", "4a", "2-3", ...
  std::string printingToCode;  // end of the search's printing range
  std::string printingCount;   // number of printings of the value, as text
  int valueKnown = 0;
  std::string positionText;    // "A12", "B3", "57"
  int positionNumber = 0;      // A n = n, B n = 100 + n, C n = 200 + n, D n = 300 + n
  int sheetHalf = 0;
  int paneCount = 0;
  std::string period;          // "1" or "2"
  int stampColour = 0;         // colour-table numbers
  int frameColour = 0;
  int pictureColour = 0;
};

}  // namespace velmora
