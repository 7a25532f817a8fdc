/*
 * Describes the two-coloured issue's search screen as a SearchVariant. The variant holds the
 * placed legend and heading texts, the criteria rows with the frame-kind and frame-type rows, and
 * hooks that widen joint printings, run the search, refresh the list, store a typed value and fall
 * back after leaving. enterTwoColouredSearch finds the frame-settings section before it hands the
 * variant to the shared screen runner.
 */
#include "search/screens/two_coloured_screen.h"

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "search/screens/search_screen.h"
#include "search/screens/search_variant.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_search.h"

namespace velmora {
namespace {

// The frame-kind symbol of the list header and of the criteria row: a
// character of the medium window font.
constexpr const char* kFrameKindSymbol = "⌠";

// Each key legend is a pair: the key in colour 2 at x 16 or 104, then its meaning just to its
// right. The top header is split in three so that the frame-kind symbol can be drawn between the
// parts in the medium font.
constexpr PlacedText kFrameTexts[] = {
    {16, 192, "<Enter> ", 2},
    {80, 192, "Søg", 8},
    {16, 208, "& ", 2},
    {80, 208, "\"ukendte OM\"", 8},
    {16, 224, "R ", 2},
    {32, 224, "Ret ram", 8},
    {104, 224, "O ", 2},
    {120, 224, "Omv ram", 8},
    {16, 240, "T ", 2},
    {32, 240, "Tyk ret", 8},
    {104, 240, "U ", 2},
    {120, 240, "Tyk omv", 8},
    {16, 256, ". ", 2},
    {32, 256, "Fjern", 8},
    {104, 256, "# ", 2},
    {120, 256, "Nulstil", 8},
    {16, 272, "- ", 2},
    {32, 272, "Minus", 8},
    {104, 272, "* ", 2},
    {120, 272, "Incl.", 1},
    {40, 160, "⌂", 8},
    {88, 160, "⌂⌂", 8},
    {144, 160, "⌂⌂⌂", 8},
    {16, 288, "    Skemaer", 8},
    {16, 304, "    Klichéfejl", 8},
    {16, 320, "    Samleklicheer", 8},
    {16, 336, "    Typer (OM.& RM.)", 8},
    {16, 352, "    Retur til forside", 8},
    {200, 0, " ┌Tryk┐ ┌─Pos─┐ ┌", 8},
    {344, 0, kFrameKindSymbol, 8, GridFontChoice::Medium},
    {352, 0, "┐ ┌───RM───┐ ┌──OM──┐ ┌─────OF─────┐", 8},
};

// Each label sits at y = 16 × its criteria row: Value in row 1 and Tryk in row 2, then the stamp
// rows 4 to 8 at y 64 to 128, as in the variant's row list.
constexpr PlacedText kHeadings[] = {
    {40, 16, "Værdi", 8},
    {40, 32, "Tryk", 8},
    {16, 64, "Pos", 8},
    {16, 80, kFrameKindSymbol, 8, GridFontChoice::Medium},
    {16, 96, "RM.", 8},
    {16, 112, "OM.", 8},
    {16, 128, "OF.", 8},
};

// A value typed on this screen: its printings and colours; its data are
// looked up when the search starts.
void storeValue(State& s, const std::string& value) {
  CatalogueState& c = s.cat;
  c.valueCode = value;
  s.search.loadedPrintingText.clear();
  c.printingCode = "1";
  // The printing code must be "1" before refreshing. The range then runs from printing 1 to
  // printingCount as refreshValue leaves it.
  refreshValue(s.cat);
  c.printingToCode = c.printingCount;
  setTwoColourColours(s.cat);
}

void fallBackOnKnownValue(State& s) {
  // Only a printing code of "0" is replaced with 2s, printing 1. Any other value and printing stay
  // as the screen was left.
  if (s.cat.printingCode != "0") return;
  s.cat.valueCode = "2s";
  s.cat.printingCode = "1";
}

}  // namespace

const SearchVariant& twoColouredSearchVariant() {
  using R = SearchRow;
  // Rows 0 and 3 are skipped by the cursor. Down from the printings and End both land on row 4,
  // the stamp columns, and the lowest criteria row is 8.
  static const SearchVariant variant = {
      {R::None, R::Value, R::Printings, R::None, R::Pos, R::FrameKind, R::FrameType, R::OvalType, R::Flaw},
      8,
      4,
      4,
      kFrameTexts,
      kHeadings,
      " Tofarvet Udgave",
      208,
      false,
      "█",
      true,
      widenToJointPrinting,
      runTwoColouredSearch,
      refreshTwoColouredResultList,
      storeValue,
      fallBackOnKnownValue,
  };
  return variant;
}

void enterTwoColouredSearch(State& s) {
  // The section's name is the issue letter followed by "RAMDAT". When no such section is found,
  // the previous frame-data bounds are kept.
  if (const auto place = lookUpSection(s.data.bytes, s.cat.issueLetter + "RAMDAT")) {
    s.shell.frameDataStart = place->start;
    s.frames.frameDataEnd = place->end;
  }
  // The rewind follows the bounds so that frame settings are read from the start of this issue's
  // section.
  rewindFrameSettings(s);
  runSearchScreen(s, twoColouredSearchVariant());
}

}  // namespace velmora
