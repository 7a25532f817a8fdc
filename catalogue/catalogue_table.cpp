// The catalogue table, written here in UTF-8 and converted to code page 865
// once, when it is first looked up.
#include "catalogue/catalogue_table.h"

#include <map>

#include "datafile/cp865.h"

namespace velmora {
namespace {

// One issue: its one-byte letter, its title with a leading blank (converted to code page 865 when
// the catalogue is built), and how Up and Down treat it.
struct IssueRow {
  char letter;
  const char* title;
  ValueStepping stepping;
};
// catalogueIssue searches this list in this order; a letter missing here names no issue.
constexpr IssueRow kIssues[] = {
    {'R', " Kvadratisk", ValueStepping::Beeps},
    {'C', " Kvadratisk", ValueStepping::Steps},
    {'P', " 1854 Udgaven", ValueStepping::Stays},
    {'L', " 1858 Udgaven", ValueStepping::Steps},
    {'A', " 1864 Udgaven", ValueStepping::Steps},
    {'T', " Tofarvet", ValueStepping::Steps},
    {'V', " Våbentype", ValueStepping::Steps},
    {'M', " Tjeneste", ValueStepping::Steps},
    {'I', " Island Oval", ValueStepping::Beeps},
    {'J', " Island Tjeneste", ValueStepping::Beeps},
};

// Names for the flawSeries column, so the table rows read as words rather than bare true and
// false.
constexpr bool kSeries = true;
constexpr bool kNoSeries = false;

// One row per value. A few service values changed colour between printings:
// from printing `laterFrom` on they are drawn in `laterColour`.
struct ValueRow {
  // The rules bits come from ValueRule. A laterFrom of 0 means the colour never changes, since
  // setStampColour only applies laterColour when laterFrom is above 0.
  char issue;
  const char* code;
  int printings;
  int colour;
  bool flawSeries;
  unsigned rules = 0;
  int laterFrom = 0;
  int laterColour = 0;
};
// The rows of an issue keep their order here, and valuesOfIssue returns them in that order.
// Example: service 10ø has 13 printings, colour 12, no C-number mode, and from printing 7 on
// colour 2.
constexpr ValueRow kValues[] = {
    {'R', "4r", 3, 8, kNoSeries, kNotOffered},
    {'R', "2r", 3, 8, kNoSeries, kNotOffered},
    {'C', "3c", 3, 12, kSeries, kPlateFlawNumbers},
    {'C', "4c", 1, 9, kNoSeries},
    {'P', "2s", 2, 9, kSeries, kPlateFlawNumbers},
    {'P', "4s", 6, 6, kSeries, kPlateFlawNumbers},
    {'P', "8s", 1, 2, kNoSeries},
    {'P', "16s", 3, 20, kNoSeries},
    {'L', "4s", 8, 6, kSeries, kPlateFlawNumbers},
    {'L', "8s", 2, 2, kSeries, kPlateFlawNumbers},
    {'A', "2s", 7, 9, kSeries},
    {'A', "3s", 4, 23, kNoSeries},
    {'A', "4s", 12, 12, kSeries, kSecondAndThirdPrintingSwapped | kSupplementSheets | kTwoStateFlawsWithSeries},
    {'A', "8s", 3, 21, kNoSeries},
    {'A', "16s", 4, 22, kNoSeries},
    {'V', "1ø", 6, 14, kNoSeries},
    {'V', "5ø", 61, 2, kNoSeries},
    {'V', "10ø", 57, 12, kNoSeries},
    {'V', "15ø", 9, 5, kNoSeries},
    {'V', "20ø", 39, 9, kNoSeries},
    {'V', "24ø", 1, 6, kNoSeries},
    {'V', "1c", 3, 2, kNoSeries},
    {'V', "2c", 1, 12, kNoSeries},
    {'V', "5c", 2, 9, kNoSeries},
    {'V', "8c", 1, 6, kNoSeries},
    {'M', "2s", 3, 24, kNoSeries},
    {'M', "4s", 5, 12, kNoSeries},
    {'M', "16s", 1, 2, kNoSeries},
    {'M', "1ø", 6, 14, kNoSeries},
    {'M', "3ø", 6, 5, kNoSeries, 0, 5, 25},
    {'M', "4ø", 21, 9, kSeries, kFirstSeriesUnnumbered},
    {'M', "5ø", 16, 2, kNoSeries, 0, 16, 4},
    {'M', "8ø", 14, 12, kNoSeries},
    {'M', "10ø", 13, 12, kNoSeries, kNoCNumberMode, 7, 2},
    {'M', "15ø", 2, 5, kNoSeries},
    {'M', "20ø", 5, 18, kNoSeries},
    {'M', "32ø", 4, 2, kNoSeries},
    {'I', "2s", 1, 24, kNoSeries},
    {'I', "3s", 1, 16, kNoSeries},
    {'I', "4s", 1, 12, kNoSeries},
    {'I', "8s", 1, 6, kNoSeries},
    {'I', "16s", 1, 2, kNoSeries},
    {'I', "3a", 7, 14, kNoSeries},
    {'I', "4a", 1, 16, kNoSeries},
    {'I', "5a", 8, 9, kNoSeries},
    {'I', "6a", 7, 16, kNoSeries},
    {'I', "10a", 9, 12, kNoSeries},
    {'I', "16a", 5, 4, kNoSeries},
    {'I', "20a", 5, 5, kNoSeries},
    {'I', "25a", 1, 9, kNoSeries},
    {'I', "50a", 2, 5, kNoSeries},
    {'I', "100a", 1, 4, kNoSeries},
    {'J', "4s", 1, 2, kNoSeries, kNotOffered},
    {'J', "8s", 1, 5, kNoSeries, kNotOffered},
    {'J', "3a", 4, 14, kNoSeries},
    {'J', "4a", 1, 16, kNoSeries},
    {'J', "5a", 5, 4, kNoSeries},
    {'J', "10a", 4, 9, kNoSeries},
    {'J', "16a", 2, 12, kNoSeries},
    {'J', "20a", 4, 2, kNoSeries},
    {'J', "50a", 1, 5, kNoSeries},
};

// The two-coloured issue: centre and frame colours, and whether its printings
// were printed in sheet halves A/B (with a few printings that were not).
struct TwoColourRow {
  // whole holds up to four printings that were not printed in halves; unused slots stay nullptr
  // and are skipped when the catalogue is built.
  const char* code;
  int printings;
  int colour;
  int frameColour;
  bool flawSeries;
  bool halves;
  std::array<const char*, 4> whole{};
  unsigned rules = 0;
};
// Names for the halves column, read into CatalogueValue::sheetHalves.
constexpr bool kHalves = true;
constexpr bool kWhole = false;
// Every row here becomes a value of issue 'T'. Example: 20ø was printed in halves except printings
// 1a, 1b, 5 and 7, and has no plain printing 1.
constexpr TwoColourRow kTwoColourValues[] = {
    {"2s", 9, 9, 8, kSeries, kHalves, {"3a"}},
    {"3s", 5, 5, 8, kNoSeries, kHalves, {"5"}},
    {"4s", 13, 12, 8, kSeries, kHalves},
    {"8s", 4, 4, 8, kNoSeries, kWhole},
    {"16s", 2, 2, 8, kNoSeries, kWhole},
    {"48s", 1, 5, 6, kNoSeries, kWhole},
    {"3ø", 28, 8, 9, kSeries, kWhole},
    {"4ø", 130, 9, 8, kSeries, kHalves, {}, kNoSeriesFour},
    {"5ø", 4, 9, 12, kNoSeries, kHalves, {"2", "4"}},
    {"8ø", 121, 12, 8, kSeries, kHalves},
    {"12ø", 32, 7, 8, kSeries, kWhole, {}, kFirstSeriesOneShort},
    {"16ø", 33, 4, 8, kSeries, kWhole},
    {"20ø", 7, 8, 12, kNoSeries, kHalves, {"1a", "1b", "5", "7"}, kFirstPrintingSplit},
    {"25ø", 13, 2, 8, kNoSeries, kWhole},
    {"50ø", 14, 7, 6, kNoSeries, kWhole},
    {"100ø", 11, 14, 8, kNoSeries, kWhole},
    {"1c", 10, 7, 2, kNoSeries, kWhole},
    {"3c", 9, 12, 9, kNoSeries, kWhole},
    {"4c", 4, 9, 6, kNoSeries, kWhole},
    {"5c", 8, 8, 2, kNoSeries, kWhole},
    {"7c", 2, 14, 5, kNoSeries, kWhole},
    {"10c", 8, 4, 9, kNoSeries, kWhole},
    {"12c", 2, 2, 13, kNoSeries, kWhole},
    {"14c", 1, 2, 13, kNoSeries, kWhole},
    {"50c", 2, 5, 5, kNoSeries, kWhole},
};

// byKey points into values. Its pointers are taken only after values is complete, because a later
// push_back could move the elements and leave earlier pointers dangling.
struct Catalogue {
  std::vector<CatalogueValue> values;  // table order
  std::map<std::string, const CatalogueValue*, std::less<>> byKey;  // issue letter + code
  std::vector<CatalogueIssue> issues;
};

// Built on the first call as a function-local static, which C++ initialises once even with several
// threads, and kept for the life of the program, so the returned pointers stay valid.
const Catalogue& catalogue() {
  static const Catalogue built = [] {
    Catalogue c;
    for (const auto& r : kValues) {
      CatalogueValue v;
      v.issue = r.issue;
      v.code = cp865(r.code);
      v.printings = r.printings;
      v.colour = r.colour;
      v.laterFrom = r.laterFrom;
      v.laterColour = r.laterColour;
      v.flawSeries = r.flawSeries;
      v.rules = r.rules;
      c.values.push_back(std::move(v));
    }
    for (const auto& r : kTwoColourValues) {
      CatalogueValue v;
      v.issue = 'T';
      v.code = cp865(r.code);
      v.printings = r.printings;
      v.colour = r.colour;
      v.frameColour = r.frameColour;
      v.flawSeries = r.flawSeries;
      v.sheetHalves = r.halves;
      for (const char* p : r.whole) {
        if (p != nullptr) v.printingsWhole.emplace_back(p);
      }
      v.rules = r.rules;
      c.values.push_back(std::move(v));
    }
    // The key is the issue letter plus the code page 865 code, e.g. 'T' and "4ø" give "T4ø";
    // emplace keeps the first value if a key repeats.
    for (const auto& v : c.values) c.byKey.emplace(std::string(1, v.issue) + v.code, &v);
    for (const auto& r : kIssues) c.issues.push_back({r.letter, cp865(r.title), r.stepping});
    return c;
  }();
  return built;
}

}  // namespace

// The letter and code are joined exactly as given, with no case folding or trimming, so they must
// match the table's form.
const CatalogueValue* catalogueValue(std::string_view issueLetter, std::string_view valueCode) {
  std::string key(issueLetter);
  key += valueCode;
  const auto& index = catalogue().byKey;
  const auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// False both when the value is unknown and when its row lacks the rule.
bool valueHasRule(std::string_view issueLetter, std::string_view valueCode, ValueRule rule) {
  const CatalogueValue* v = catalogueValue(issueLetter, valueCode);
  return v != nullptr && v->has(rule);
}

// A linear scan of every value. Because the list keeps table order, the front page steps through
// an issue's values in the order of its rows.
std::vector<const CatalogueValue*> valuesOfIssue(char issueLetter) {
  std::vector<const CatalogueValue*> out;
  for (const auto& v : catalogue().values) {
    if (v.issue == issueLetter) out.push_back(&v);
  }
  return out;
}

// Anything but a single byte is refused before the search. The search is linear over the ten issue
// rows.
const CatalogueIssue* catalogueIssue(std::string_view issueLetter) {
  if (issueLetter.size() != 1) return nullptr;
  for (const auto& i : catalogue().issues) {
    if (i.letter == issueLetter[0]) return &i;
  }
  return nullptr;
}

}  // namespace velmora
