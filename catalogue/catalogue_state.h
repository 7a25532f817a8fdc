#pragma once
// Catalogue part of the program state: the current issue, value, printing and
// position, the message request, and the inline entry field with the value
// entry that checks what was typed into it.
#include <cstdint>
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
  int pictureColour = 0;       // for issue T also the selector 1 (stamp) / 2 (frame)

  // The message shown last (1-9), 0 before any.
  std::int16_t messageCode = 0;

  // Inline entry field: inputs set by the caller, outputs read afterwards.
  std::string openingKey;          // upper-cased key that opened the field
  std::int16_t fieldOffset = 0;    // base units; the field spans offset+154 .. offset+200
  std::int16_t fieldBaseline = 0;  // base units
  std::string entryText;           // in: current value; out: typed text or current value
  std::int16_t entryCancelled = 0; // 1 when the field was left with Esc

  // Value entry: what to fall back on when a typed value is refused. The
  // caller keeps both before it opens the entry field.
  std::string previousValue;
  std::string previousFlawNumber;
};

}  // namespace velmora
