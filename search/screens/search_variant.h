#pragma once
// What differs between the search screens of the issues: the two-coloured
// issue's screen asks for the frame of each stamp too, so its criteria rows,
// legends and list differ, while the keyboard, the cursor and the field rules
// are the same screen's. A variant describes the differences as data and a few
// hooks.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/kit.h"

namespace velmora {

struct State;

// What a criteria row holds.
enum class SearchRow {
  None,        // skipped by the cursor, or a parking row
  Value,       // row 1
  Printings,   // row 2
  Pos,         // stamp columns
  FrameKind,   // "R", "O", "T", "U" or "·"
  FrameType,   // "RM."
  Type,        // "M.": cut to two characters
  OvalType,    // "OM.": as Type, and a letter after one character is dropped
  Flaw,        // "C." or "OF."
};

// A text of the screen at a base position (UTF-8, converted when drawn).
struct PlacedText {
  int x;
  int y;
  const char* text;
  int colour;
  GridFontChoice font = GridFontChoice::Large;
};

struct SearchVariant {
  std::array<SearchRow, 9> rows;     // rows 0-8; row 0 unused
  int lastRow;                       // the lowest criteria row
  int firstStampRow;                 // where Down from the printings lands (Up from it goes back)
  int endRow;                        // where End puts the cursor in the criteria
  std::span<const PlacedText> frameTexts;
  std::span<const PlacedText> headings;
  const char* title;                 // nullptr: the issue's title
  int includeY;                      // the "Incl."/"Excl." word
  bool blankExtendsEntry;            // a blank after one character is part of the entry
  const char* stampCentre;           // the stamp symbol's centre; its frame in frameColour when
  bool frameInFrameColour;           //   the issue has two colours
  void (*prepareRange)(State&);      // before every search and when the screen is left
  void (*search)(State&);
  void (*refreshList)(State&);       // draws what changed in the list and its status line
  void (*storeValue)(State&, const std::string& value);
  void (*afterLeaving)(State&);      // after the key loop (nullptr: nothing more)
};

const SearchVariant& twoColouredSearchVariant();

// Prints code page 865 text in a window font with the top-left corner of its
// first cell at base position (x, y); `opaque` paints the cells' background.
void placeText(State& s, int x, int y, std::string_view text, int colour,
               GridFontChoice font = GridFontChoice::Large, bool opaque = true);

// The search screen's window cleared and drawn with what stays the same from
// key to key: the divider, legends, menu and footer.
void drawSearchFrame(State& s);

// What the search screen draws before it waits for each key: the stamp
// symbol, the mode keys, the criteria, the list and the cursor marker.
void drawSearchScreen(State& s);

// Runs the search screen of a variant: entry, key loop, leaving.
void runSearchScreen(State& s, const SearchVariant& variant);

}  // namespace velmora
