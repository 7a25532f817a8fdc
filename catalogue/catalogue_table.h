#pragma once
// The catalogue table: every value of every issue described once, with its
// printings, colours, flaw series and the rules that hold for it alone. The
// order of the values of an issue is the order the front page steps through.
// Codes are code page 865 text ("4\x9b" is 4 øre).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Rules that hold for single values only, as flags of their table row.
enum ValueRule : unsigned {
  // The C-numbers are plate-position codes ("212" is plate II position 12).
  kPlateFlawNumbers = 1u << 0,
  // Flaws of series 1 are numbered without a series part.
  kFirstSeriesUnnumbered = 1u << 1,
  // Printings 2 and 3 are listed the other way round in the search.
  kSecondAndThirdPrintingSwapped = 1u << 2,
  // The third and fourth sheets are supplements, which carry no sheet letter.
  kSupplementSheets = 1u << 3,
  // The value data write the flaw of a two-state position with its series part.
  kTwoStateFlawsWithSeries = 1u << 8,
  // The flaw list offers no C-number mode (the key beeps).
  kNoCNumberMode = 1u << 9,
  // There is no plain printing 1, only 1a and 1b.
  kFirstPrintingSplit = 1u << 4,
  // There is no series 4 (its range message names the gap).
  kNoSeriesFour = 1u << 5,
  // The series catalogue counts one flaw too many in series 1.
  kFirstSeriesOneShort = 1u << 6,
  // The value entry does not offer the value.
  kNotOffered = 1u << 7,
};

struct CatalogueValue {
  char issue = 0;
  std::string code;        // code page 865
  int printings = 0;
  int colour = 0;          // stamp colour (the centre of the two-coloured issue)
  int laterFrom = 0;       // from this printing on the stamp is drawn in laterColour
  int laterColour = 0;
  int frameColour = 0;     // two-coloured issue
  bool flawSeries = false; // the flaw screens start at flaw 1.1 instead of 1
  bool sheetHalves = false;                  // two-coloured issue: printed in halves A/B ...
  std::vector<std::string> printingsWhole;   // ... but for these printings
  unsigned rules = 0;

  bool has(ValueRule rule) const { return (rules & rule) != 0; }
};

// The value of an issue with this code; nullptr when the catalogue has none.
const CatalogueValue* catalogueValue(std::string_view issueLetter, std::string_view valueCode);
// Whether the catalogue knows the value and the rule holds for it.
bool valueHasRule(std::string_view issueLetter, std::string_view valueCode, ValueRule rule);
// The values of an issue in front-page order.
std::vector<const CatalogueValue*> valuesOfIssue(char issueLetter);

// How the front page's Up and Down keys treat an issue.
enum class ValueStepping {
  Steps,   // through the issue's values
  Stays,   // the issue offers one value: nothing happens
  Beeps,   // the issue is not on the menu: both keys beep
};

struct CatalogueIssue {
  char letter = 0;
  std::string title;  // code page 865, with a leading blank
  ValueStepping stepping = ValueStepping::Steps;
};

// nullptr for a letter that names no issue.
const CatalogueIssue* catalogueIssue(std::string_view issueLetter);

}  // namespace velmora
