// The built-in catalogue: which values exist, how many printings each had, the
// colours they are drawn in, and the rules by which printing codes are written,
// normalised and stepped. All tables are written here in UTF-8 and looked up by
// their code page 865 form.
#include "catalogue/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Tables

constexpr int kUnknownValueColour = 8;

// One row of a rewrite table, written in UTF-8; textMap turns both sides into code page 865 text
// before any lookup.
struct Rewrite {
  const char* from;
  const char* to;
};

// Sub-printings that normalisation keeps as they are (other issues: issue +
// value + printing; issue T: value + printing).
constexpr const char* kKeptPrintings[] = {"A2s4a", "A2s4b", "A3s3a",  "A3s3b",  "A4s8a",
                                          "A4s8b", "A4s10a", "A4s10b", "V20ø14a", "V20ø14b"};
// Issue T keys carry no issue letter, so each entry is value code plus printing, e.g. "8ø9b-10" is
// printing 9b-10 of 8 øre.
constexpr const char* kTwoColourKeptPrintings[] = {
    "2s3a",  "2s3b",    "4ø11a", "4ø11b",  "4ø21a",  "4ø21b",  "8ø9a",  "8ø9b-10", "8ø33a",
    "8ø33b", "16ø33A",  "16ø33B", "20ø1a", "20ø1b",  "3c6a",   "3c6b",  "10c6a",   "10c6b"};

// A bare printing number that stands for a sub-printing or a joint printing.
constexpr Rewrite kCanonicalPrintings[] = {
    {"A2s4", "4a"},  {"A3s3", "3a"},  {"A4s8", "8a"},     {"A4s10", "10a"},
    {"A4s2", "2-3"}, {"A4s3", "2-3"}, {"V20ø14", "14a"}};
// A bare number on the left is mapped to the code the value data use. For example, 4 øre printing
// 4 or 5 both become the joint printing "4-5", and 10 cents printing 6 becomes "6a".
constexpr Rewrite kTwoColourCanonicalPrintings[] = {
    {"2s3", "3a"},         {"4s2", "2-3"},        {"4s3", "2-3"},         {"4ø4", "4-5"},
    {"4ø5", "4-5"},        {"4ø11", "11a"},       {"4ø21", "21a"},        {"4ø96", "96-97"},
    {"4ø97", "96-97"},     {"4ø101", "101-102"},  {"4ø102", "101-102"},   {"4ø112", "112-113"},
    {"4ø113", "112-113"},  {"8ø9", "9a"},         {"8ø10", "9b-10"},      {"8ø33", "33a"},
    {"8ø103", "103-104"},  {"8ø104", "103-104"},  {"16ø33", "33A"},       {"20ø1", "1a"},
    {"50ø12", "12-13"},    {"50ø13", "12-13"},    {"3c6", "6a"},          {"10c6", "6a"}};
// The two halves of 16 øre printing 33 are catalogued as 33A and 33B.
constexpr Rewrite kTwoColourRenamedPrintings[] = {{"16ø33a", "33A"}, {"16ø33b", "33B"}};

// Steps between printings that plain counting would get wrong.
constexpr Rewrite kPreviousSteps[] = {
    {"A2s4b", "4a"},  {"A2s5", "4b"},  {"A3s3b", "3a"},   {"A3s4", "3b"},  {"A4s8b", "8a"},
    {"A4s9", "8b"},   {"A4s10b", "10a"}, {"A4s11", "10b"}, {"V20ø14b", "14a"}};
// Each row maps the current key to the printing one step on. These rows cover the cases where
// counting the leading number would stall or skip, e.g. from A 4s "2-3" counting gives 3, which
// normalises back to "2-3", so the table jumps to "4".
constexpr Rewrite kNextSteps[] = {
    {"A2s3", "4a"},  {"A2s4a", "4b"}, {"A3s2", "3a"},  {"A3s3a", "3b"},  {"A4s2-3", "4"},
    {"A4s7", "8a"},  {"A4s8a", "8b"}, {"A4s9", "10a"}, {"A4s10a", "10b"}, {"V20ø14a", "14b"}};
// Issue T steps back, keyed on value plus printing. For example, 8ø "11" goes back to "9b-10", and
// "9b-10" goes back to "9a".
constexpr Rewrite kTwoColourPreviousSteps[] = {
    {"2s4", "3b"},        {"2s3b", "3a"},      {"4s4", "2-3"},     {"4ø6", "4-5"},
    {"4ø12", "11b"},      {"4ø11b", "11a"},    {"4ø22", "21b"},    {"4ø21b", "21a"},
    {"4ø98", "96-97"},    {"4ø103", "101-102"}, {"4ø114", "112-113"}, {"8ø11", "9b-10"},
    {"8ø9b-10", "9a"},    {"8ø34", "33b"},     {"8ø33b", "33a"},   {"8ø105", "103-104"},
    {"16ø33B", "33A"},    {"20ø2", "1b"},      {"20ø1b", "1a"},    {"50ø14", "12-13"},
    {"3c7", "6b"},        {"3c6b", "6a"},      {"10c7", "6b"},     {"10c6b", "6a"}};
// Issue T steps forward. For example, 16ø "32" goes to "33A", then "33A" goes to "33B".
constexpr Rewrite kTwoColourNextSteps[] = {
    {"2s2", "3a"},        {"2s3a", "3b"},      {"4s2-3", "4"},     {"4ø4-5", "6"},
    {"4ø10", "11a"},      {"4ø11a", "11b"},    {"4ø20", "21a"},    {"4ø21a", "21b"},
    {"4ø96-97", "98"},    {"4ø101-102", "103"}, {"4ø112-113", "114"}, {"8ø8", "9a"},
    {"8ø9a", "9b-10"},    {"8ø9b-10", "11"},   {"8ø33a", "33b"},   {"8ø103-104", "105"},
    {"16ø32", "33A"},     {"16ø33A", "33B"},   {"50ø12-13", "14"}, {"20ø1a", "1b"},
    {"3c5", "6a"},        {"3c6a", "6b"},      {"10c5", "6a"},     {"10c6a", "6b"}};

// ---------------------------------------------------------------------------
// Lookups over the tables, keyed by code page 865 text.

using TextMap = std::map<std::string, std::string, std::less<>>;
using TextSet = std::set<std::string, std::less<>>;

// Converts each row once. emplace keeps the first row when a key is repeated.
TextMap textMap(std::span<const Rewrite> rows) {
  TextMap m;
  for (const auto& r : rows) m.emplace(cp865(r.from), cp865(r.to));
  return m;
}

// Same conversion as textMap, for a set of kept codes.
TextSet textSet(std::span<const char* const> rows) {
  TextSet set;
  for (const char* r : rows) set.emplace(cp865(r));
  return set;
}

// std::less<> lets find take the string_view directly; the answer is a copy of the mapped text, or
// nullopt when the key is absent.
std::optional<std::string> lookup(const TextMap& m, std::string_view key) {
  const auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

// Only the exact one-byte letter "T" counts as the two-coloured issue.
bool isTwoColoured(const CatalogueState& c) { return c.issueLetter == "T"; }

// Key of the printing tables: issue T is keyed on value + printing alone.
std::string printingKey(const CatalogueState& c, std::string_view printing) {
  // Example: issue A, value "2s", printing "4a" gives "A2s4a"; issue T, value "20ø", printing "1a"
  // gives "20ø1a".
  std::string key = isTwoColoured(c) ? std::string() : c.issueLetter;
  key += c.valueCode;
  key += printing;
  return key;
}

// Drops only the space character, e.g. "2 - 3" becomes "2-3"; other whitespace stays.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  return out;
}

// A value printed in halves still has none for any printing listed in printingsWhole, which is
// compared exactly as written.
bool hasSheetHalves(const CatalogueValue& value, std::string_view printing) {
  if (!value.sheetHalves) return false;
  return std::none_of(value.printingsWhole.begin(), value.printingsWhole.end(),
                      [&](const std::string& p) { return printing == p; });
}

// The steps run blanks out, then keep or reduce to the leading number, then canonical rewrite.
// Example: A 4s "3b" is not kept, reduces to "3", and "A4s3" rewrites to "2-3". A 2s "4" reduces
// to "4" and rewrites to "4a", while "4a" is kept as is. The tables are converted on the first
// call only.
std::string canonicalOtherIssue(const CatalogueState& c, std::string_view printingCode) {
  static const TextSet kept = textSet(kKeptPrintings);
  static const TextMap canonical = textMap(kCanonicalPrintings);
  std::string printing = withoutBlanks(printingCode);
  if (!kept.contains(printingKey(c, printing))) printing = std::to_string(leadingNumberOf(printing));
  if (auto canon = lookup(canonical, printingKey(c, printing))) printing = *canon;
  return printing;
}

// The rename is looked up on the code as given, before blanks are removed, so "16ø33a" becomes
// "33A", which the kept set then leaves alone. Example: 8ø "10" is not kept and rewrites to
// "9b-10".
std::string canonicalTwoColoured(const CatalogueState& c, std::string_view printingCode) {
  static const TextSet kept = textSet(kTwoColourKeptPrintings);
  static const TextMap canonical = textMap(kTwoColourCanonicalPrintings);
  static const TextMap renamed = textMap(kTwoColourRenamedPrintings);
  std::string printing(printingCode);
  if (auto r = lookup(renamed, printingKey(c, printing))) printing = *r;
  printing = withoutBlanks(printing);
  if (!kept.contains(printingKey(c, printing))) printing = std::to_string(leadingNumberOf(printing));
  if (auto canon = lookup(canonical, printingKey(c, printing))) printing = *canon;
  return printing;
}

// The printing is normalised first, because the sheet-half decision checks the canonical code
// against printingsWhole.
void normaliseTwoColoured(CatalogueState& c) {
  const std::string printing = canonicalTwoColoured(c, c.printingCode);
  c.printingCode = printing;

  // Any sheetHalf other than 2 becomes half 1. It is cleared to 0 only when the value is known and
  // this printing was not printed in halves, so an unknown value keeps 1 or 2.
  if (c.sheetHalf != 2) c.sheetHalf = 1;
  const CatalogueValue* value = catalogueValue(c.issueLetter, c.valueCode);
  if (value != nullptr && !hasSheetHalves(*value, printing)) c.sheetHalf = 0;
}

// One step back (-1) or forward (+1).
bool stepPrinting(CatalogueState& c, int direction) {
  static const TextMap previous = textMap(kPreviousSteps);
  static const TextMap next = textMap(kNextSteps);
  static const TextMap twoColourPrevious = textMap(kTwoColourPreviousSteps);
  static const TextMap twoColourNext = textMap(kTwoColourNextSteps);
  const TextMap& special = isTwoColoured(c) ? (direction < 0 ? twoColourPrevious : twoColourNext)
                                            : (direction < 0 ? previous : next);
  // The special path leaves printingToCode as it was; only the counting path below resets it.
  if (auto to = lookup(special, printingKey(c, c.printingCode))) {
    c.printingCode = *to;
  } else {
    const int n = leadingNumberOf(c.printingCode);
    const bool atEnd = direction < 0 ? n < 2 : n >= leadingNumberOf(c.printingCount);
    if (atEnd) return false;
    c.printingCode = std::to_string(n + direction);
    // printingToCode takes the counted code before normalisation, e.g. A 4s from "1" forward: both
    // become "2", then normalisePrinting turns printingCode into "2-3".
    c.printingToCode = c.printingCode;
  }
  normalisePrinting(c);
  return true;
}

// Replaces everything from the first occurrence of `marker` on by `replacement`.
void replaceTail(std::string& text, std::string_view marker, std::string_view replacement) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text = text.substr(0, at) + std::string(replacement);
}

}  // namespace

// An empty title for a letter that names no issue.
std::string issueTitleOf(std::string_view issueLetter) {
  const CatalogueIssue* issue = catalogueIssue(issueLetter);
  return issue ? issue->title : std::string();
}

// Only the last byte is examined, so "4o" becomes "4ø" (in code page 865) while an earlier
// lookalike stays as typed. The lookup below uses the corrected code.
void refreshValue(CatalogueState& c) {
  // 4o, 4O, 4Ø, 4° and 4* are all ways of typing 4ø.
  static const std::string oreLookalikes = "ØOo°*"_cp865;
  static const std::string ore = "ø"_cp865;
  std::string& value = c.valueCode;
  if (!value.empty() && oreLookalikes.find(value.back()) != std::string::npos) {
    value.back() = ore[0];
  }

  const CatalogueValue* v = catalogueValue(c.issueLetter, value);
  c.valueKnown = v ? 1 : 0;
  if (v) {
    c.printingCount = std::to_string(v->printings);
    // A printing the value never had (one kept from another value, or read
    // from a damaged settings file) starts over at the first; the range end
    // stays within the value's printings.
    const int printing = leadingNumberOf(c.printingCode);
    // Example: a value with 3 printings and printingCode "7" (kept from another value) restarts at
    // "1".
    if (printing < 1 || printing > v->printings) c.printingCode = "1";
    // The reset above runs first, so a range end below 1 copies the corrected start.
    const int to = leadingNumberOf(c.printingToCode);
    if (to > v->printings) c.printingToCode = c.printingCount;
    if (to < 1) c.printingToCode = c.printingCode;
  } else {
    c.printingCode = c.printingToCode = c.printingCount = "0";
  }
  // The split rule is applied after the range checks, so a value without a plain printing 1 shows
  // "1a".
  if (v && v->has(kFirstPrintingSplit) && c.printingCode == "1") c.printingCode = "1a";
}

// Unknown values get colour 8. A colour change applies from printing laterFrom on, e.g. service 3ø
// (laterFrom 5, laterColour 25): printing "5" or later is drawn in 25. pictureColour follows the
// stamp colour.
void setStampColour(CatalogueState& c) {
  int colour = kUnknownValueColour;
  if (const CatalogueValue* v = catalogueValue(c.issueLetter, c.valueCode)) {
    colour = v->colour;
    if (v->laterFrom > 0 && leadingNumberOf(c.printingCode) >= v->laterFrom) colour = v->laterColour;
  }
  c.stampColour = c.pictureColour = colour;
}

// Outside issue T both colours fall back to 8. A pictureColour other than the selectors 1 and 2 is
// left unchanged.
void setTwoColourColours(CatalogueState& c) {
  const CatalogueValue* v = isTwoColoured(c) ? catalogueValue(c.issueLetter, c.valueCode) : nullptr;
  c.stampColour = v ? v->colour : kUnknownValueColour;
  c.frameColour = v ? v->frameColour : kUnknownValueColour;
  if (c.pictureColour == 1) {
    c.pictureColour = c.stampColour;
  } else if (c.pictureColour == 2) {
    c.pictureColour = c.frameColour;
  }
}

// The units are replaced in this order: "4s" becomes "4 skilling", "4ø" becomes "4 øre", and "3c"
// becomes "3 cents". "1c" first becomes "1 cents" and the last call shortens it to "1 cent".
std::string valueName(std::string_view valueCode) {
  std::string name(valueCode);
  replaceTail(name, "s", " skilling");
  replaceTail(name, "ø"_cp865, " øre"_cp865);
  replaceTail(name, "c", " cents");
  replaceTail(name, "1 c", "1 cent");
  return name;
}

// Issue T also settles sheetHalf; the other issues change printingCode alone.
void normalisePrinting(CatalogueState& c) {
  if (isTwoColoured(c)) {
    normaliseTwoColoured(c);
  } else {
    c.printingCode = canonicalOtherIssue(c, c.printingCode);
  }
}

// Same rewrite as normalisePrinting, but on a given code and returned, so sheetHalf and the state
// are untouched.
std::string canonicalPrinting(const CatalogueState& c, std::string_view printingCode) {
  return isTwoColoured(c) ? canonicalTwoColoured(c, printingCode) : canonicalOtherIssue(c, printingCode);
}

bool previousPrinting(CatalogueState& c) { return stepPrinting(c, -1); }
bool nextPrinting(CatalogueState& c) { return stepPrinting(c, +1); }

// Only the exact codes "2" and "3" are swapped; "2-3" or "3a" stay as they are, as does any value
// without the rule or not in the catalogue.
void swapSecondAndThirdPrinting(CatalogueState& c) {
  if (!valueHasRule(c.issueLetter, c.valueCode, kSecondAndThirdPrintingSwapped)) return;
  if (c.printingCode == "3") {
    c.printingCode = "2";
  } else if (c.printingCode == "2") {
    c.printingCode = "3";
  }
}

// The first character is upper-cased, so "b3" gives 103 and "D5" gives 305. Text not starting with
// A to D, such as "57", goes to leadingNumberOf whole. Empty text gives 0.
int positionNumberOf(std::string_view positionText) {
  static constexpr std::string_view kHalves = "ABCD";
  if (positionText.empty()) return 0;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(positionText[0])));
  const auto half = kHalves.find(first);
  if (half == std::string_view::npos) return leadingNumberOf(positionText);
  return static_cast<int>(half) * 100 + leadingNumberOf(positionText.substr(1));
}

}  // namespace velmora
