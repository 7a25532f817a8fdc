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

#include "app/state.h"
#include "catalogue/messages.h"
#include "datafile/cp865.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Tables

struct IssueTitle {
  const char* letter;
  const char* title;
};
constexpr IssueTitle kIssueTitles[] = {
    {"R", " Kvadratisk"},   {"C", " Kvadratisk"}, {"P", " 1854 Udgaven"}, {"L", " 1858 Udgaven"},
    {"A", " 1864 Udgaven"}, {"T", " Tofarvet"},   {"V", " Våbentype"},   {"M", " Tjeneste"},
    {"I", " Island Oval"},  {"J", " Island Tjeneste"}};

// Values of every issue but T. A few service values changed colour between
// printings: from printing `laterFrom` on they are drawn in `laterColour`.
struct CatalogueValue {
  const char* key;  // issue letter + value code
  int printings;
  int colour;
  int laterFrom = 0;
  int laterColour = 0;
};
constexpr CatalogueValue kValues[] = {
    {"R4r", 3, 8},   {"R2r", 3, 8},
    {"C3c", 3, 12},  {"C4c", 1, 9},
    {"P2s", 2, 9},   {"P4s", 6, 6},   {"P8s", 1, 2},   {"P16s", 3, 20},
    {"L4s", 8, 6},   {"L8s", 2, 2},
    {"A2s", 7, 9},   {"A3s", 4, 23},  {"A4s", 12, 12}, {"A8s", 3, 21},  {"A16s", 4, 22},
    {"V1ø", 6, 14},  {"V5ø", 61, 2},  {"V10ø", 57, 12}, {"V15ø", 9, 5}, {"V20ø", 39, 9},
    {"V24ø", 1, 6},  {"V1c", 3, 2},   {"V2c", 1, 12},  {"V5c", 2, 9},   {"V8c", 1, 6},
    {"M2s", 3, 24},  {"M4s", 5, 12},  {"M16s", 1, 2},  {"M1ø", 6, 14},
    {"M3ø", 6, 5, 5, 25},
    {"M4ø", 21, 9},
    {"M5ø", 16, 2, 16, 4},
    {"M8ø", 14, 12},
    {"M10ø", 13, 12, 7, 2},
    {"M15ø", 2, 5},  {"M20ø", 5, 18}, {"M32ø", 4, 2},
    {"I2s", 1, 24},  {"I3s", 1, 16},  {"I4s", 1, 12},  {"I8s", 1, 6},   {"I16s", 1, 2},
    {"I3a", 7, 14},  {"I4a", 1, 16},  {"I5a", 8, 9},   {"I6a", 7, 16},  {"I10a", 9, 12},
    {"I16a", 5, 4},  {"I20a", 5, 5},  {"I25a", 1, 9},  {"I50a", 2, 5},  {"I100a", 1, 4},
    {"J4s", 1, 2},   {"J8s", 1, 5},   {"J3a", 4, 14},  {"J4a", 1, 16},  {"J5a", 5, 4},
    {"J10a", 4, 9},  {"J16a", 2, 12}, {"J20a", 4, 2},  {"J50a", 1, 5},
};

// The two-coloured issue: centre and frame colours, and whether its printings
// were printed in sheet halves A/B (with a few printings that were not).
struct TwoColourValue {
  const char* value;
  int printings;
  int stampColour;
  int frameColour;
  bool halves;
  std::array<const char*, 4> withoutHalves{};
};
constexpr TwoColourValue kTwoColourValues[] = {
    {"2s", 9, 9, 8, true, {"3a"}},
    {"3s", 5, 5, 8, true, {"5"}},
    {"4s", 13, 12, 8, true},
    {"8s", 4, 4, 8, false},
    {"16s", 2, 2, 8, false},
    {"48s", 1, 5, 6, false},
    {"3ø", 28, 8, 9, false},
    {"4ø", 130, 9, 8, true},
    {"5ø", 4, 9, 12, true, {"2", "4"}},
    {"8ø", 121, 12, 8, true},
    {"12ø", 32, 7, 8, false},
    {"16ø", 33, 4, 8, false},
    {"20ø", 7, 8, 12, true, {"1a", "1b", "5", "7"}},
    {"25ø", 13, 2, 8, false},
    {"50ø", 14, 7, 6, false},
    {"100ø", 11, 14, 8, false},
    {"1c", 10, 7, 2, false},
    {"3c", 9, 12, 9, false},
    {"4c", 4, 9, 6, false},
    {"5c", 8, 8, 2, false},
    {"7c", 2, 14, 5, false},
    {"10c", 8, 4, 9, false},
    {"12c", 2, 2, 13, false},
    {"14c", 1, 2, 13, false},
    {"50c", 2, 5, 5, false},
};

constexpr int kUnknownValueColour = 8;

struct Rewrite {
  const char* from;
  const char* to;
};

// Sub-printings that normalisation keeps as they are (other issues: issue +
// value + printing; issue T: value + printing).
constexpr const char* kKeptPrintings[] = {"A2s4a", "A2s4b", "A3s3a",  "A3s3b",  "A4s8a",
                                          "A4s8b", "A4s10a", "A4s10b", "V20ø14a", "V20ø14b"};
constexpr const char* kTwoColourKeptPrintings[] = {
    "2s3a",  "2s3b",    "4ø11a", "4ø11b",  "4ø21a",  "4ø21b",  "8ø9a",  "8ø9b-10", "8ø33a",
    "8ø33b", "16ø33A",  "16ø33B", "20ø1a", "20ø1b",  "3c6a",   "3c6b",  "10c6a",   "10c6b"};

// A bare printing number that stands for a sub-printing or a joint printing.
constexpr Rewrite kCanonicalPrintings[] = {
    {"A2s4", "4a"},  {"A3s3", "3a"},  {"A4s8", "8a"},     {"A4s10", "10a"},
    {"A4s2", "2-3"}, {"A4s3", "2-3"}, {"V20ø14", "14a"}};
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
constexpr Rewrite kNextSteps[] = {
    {"A2s3", "4a"},  {"A2s4a", "4b"}, {"A3s2", "3a"},  {"A3s3a", "3b"},  {"A4s2-3", "4"},
    {"A4s7", "8a"},  {"A4s8a", "8b"}, {"A4s9", "10a"}, {"A4s10a", "10b"}, {"V20ø14a", "14b"}};
constexpr Rewrite kTwoColourPreviousSteps[] = {
    {"2s4", "3b"},        {"2s3b", "3a"},      {"4s4", "2-3"},     {"4ø6", "4-5"},
    {"4ø12", "11b"},      {"4ø11b", "11a"},    {"4ø22", "21b"},    {"4ø21b", "21a"},
    {"4ø98", "96-97"},    {"4ø103", "101-102"}, {"4ø114", "112-113"}, {"8ø11", "9b-10"},
    {"8ø9b-10", "9a"},    {"8ø34", "33b"},     {"8ø33b", "33a"},   {"8ø105", "103-104"},
    {"16ø33B", "33A"},    {"20ø2", "1b"},      {"20ø1b", "1a"},    {"50ø14", "12-13"},
    {"3c7", "6b"},        {"3c6b", "6a"},      {"10c7", "6b"},     {"10c6b", "6a"}};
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

TextMap textMap(std::span<const Rewrite> rows) {
  TextMap m;
  for (const auto& r : rows) m.emplace(cp865(r.from), cp865(r.to));
  return m;
}

TextSet textSet(std::span<const char* const> rows) {
  TextSet set;
  for (const char* r : rows) set.emplace(cp865(r));
  return set;
}

std::optional<std::string> lookup(const TextMap& m, std::string_view key) {
  const auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

const CatalogueValue* findValue(std::string_view issueAndValue) {
  static const auto index = [] {
    std::map<std::string, const CatalogueValue*, std::less<>> m;
    for (const auto& v : kValues) m.emplace(cp865(v.key), &v);
    return m;
  }();
  const auto it = index.find(issueAndValue);
  return it == index.end() ? nullptr : it->second;
}

const TwoColourValue* findTwoColourValue(std::string_view value) {
  static const auto index = [] {
    std::map<std::string, const TwoColourValue*, std::less<>> m;
    for (const auto& v : kTwoColourValues) m.emplace(cp865(v.value), &v);
    return m;
  }();
  const auto it = index.find(value);
  return it == index.end() ? nullptr : it->second;
}

bool isTwoColoured(const State& s) { return s.cat.issueLetter == "T"; }

// Key of the printing tables: issue T is keyed on value + printing alone.
std::string printingKey(const State& s, std::string_view printing) {
  std::string key = isTwoColoured(s) ? std::string() : s.cat.issueLetter;
  key += s.cat.valueCode;
  key += printing;
  return key;
}

std::string withoutBlanks(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  return out;
}

bool hasSheetHalves(const TwoColourValue& value, std::string_view printing) {
  if (!value.halves) return false;
  return std::none_of(value.withoutHalves.begin(), value.withoutHalves.end(),
                      [&](const char* p) { return p != nullptr && printing == p; });
}

std::string canonicalOtherIssue(const State& s, std::string_view printingCode) {
  static const TextSet kept = textSet(kKeptPrintings);
  static const TextMap canonical = textMap(kCanonicalPrintings);
  std::string printing = withoutBlanks(printingCode);
  if (!kept.contains(printingKey(s, printing))) printing = std::to_string(leadingNumberOf(printing));
  if (auto c = lookup(canonical, printingKey(s, printing))) printing = *c;
  return printing;
}

std::string canonicalTwoColoured(const State& s, std::string_view printingCode) {
  static const TextSet kept = textSet(kTwoColourKeptPrintings);
  static const TextMap canonical = textMap(kTwoColourCanonicalPrintings);
  static const TextMap renamed = textMap(kTwoColourRenamedPrintings);
  std::string printing(printingCode);
  if (auto r = lookup(renamed, printingKey(s, printing))) printing = *r;
  printing = withoutBlanks(printing);
  if (!kept.contains(printingKey(s, printing))) printing = std::to_string(leadingNumberOf(printing));
  if (auto c = lookup(canonical, printingKey(s, printing))) printing = *c;
  return printing;
}

void normaliseTwoColoured(State& s) {
  const std::string printing = canonicalTwoColoured(s, s.cat.printingCode);
  s.cat.printingCode = printing;

  if (s.cat.sheetHalf != 2) s.cat.sheetHalf = 1;
  const TwoColourValue* value = findTwoColourValue(s.cat.valueCode);
  if (value != nullptr && !hasSheetHalves(*value, printing)) s.cat.sheetHalf = 0;
}

// One step back (-1) or forward (+1).
void stepPrinting(State& s, int direction) {
  static const TextMap previous = textMap(kPreviousSteps);
  static const TextMap next = textMap(kNextSteps);
  static const TextMap twoColourPrevious = textMap(kTwoColourPreviousSteps);
  static const TextMap twoColourNext = textMap(kTwoColourNextSteps);
  const TextMap& special = isTwoColoured(s) ? (direction < 0 ? twoColourPrevious : twoColourNext)
                                            : (direction < 0 ? previous : next);
  if (auto to = lookup(special, printingKey(s, s.cat.printingCode))) {
    s.cat.printingCode = *to;
  } else {
    const int n = leadingNumberOf(s.cat.printingCode);
    const bool atEnd = direction < 0 ? n < 2 : n >= leadingNumberOf(s.cat.printingCount);
    if (atEnd) {
      showMessage(s, 7);
      return;
    }
    s.cat.printingCode = std::to_string(n + direction);
    s.cat.printingToCode = s.cat.printingCode;
  }
  normalisePrinting(s);
}

// Replaces everything from the first occurrence of `marker` on by `replacement`.
void replaceTail(std::string& text, std::string_view marker, std::string_view replacement) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text = text.substr(0, at) + std::string(replacement);
}

}  // namespace

std::string issueTitleOf(std::string_view issueLetter) {
  for (const auto& t : kIssueTitles) {
    if (issueLetter == t.letter) return cp865(t.title);
  }
  return {};
}

int leadingNumberOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = std::min(n * 10 + (text[i] - '0'), 999999);  // long digit runs saturate
  }
  return n;
}

void refreshValue(State& s) {
  // 4o, 4O, 4Ø, 4° and 4* are all ways of typing 4ø.
  static const std::string oreLookalikes = cp865("ØOo°*");
  static const std::string ore = cp865("ø");
  std::string& value = s.cat.valueCode;
  if (!value.empty() && oreLookalikes.find(value.back()) != std::string::npos) {
    value.back() = ore[0];
  }

  int printings = 0;
  bool known = false;
  if (isTwoColoured(s)) {
    if (const TwoColourValue* v = findTwoColourValue(value)) {
      printings = v->printings;
      known = true;
    }
  } else if (const CatalogueValue* v = findValue(s.cat.issueLetter + value)) {
    printings = v->printings;
    known = true;
  }
  s.cat.valueKnown = known ? 1 : 0;
  if (known) {
    s.cat.printingCount = std::to_string(printings);
    // A printing the value never had (one kept from another value, or read
    // from a damaged settings file) starts over at the first; the range end
    // stays within the value's printings.
    const int printing = leadingNumberOf(s.cat.printingCode);
    if (printing < 1 || printing > printings) s.cat.printingCode = "1";
    const int to = leadingNumberOf(s.cat.printingToCode);
    if (to > printings) s.cat.printingToCode = s.cat.printingCount;
    if (to < 1) s.cat.printingToCode = s.cat.printingCode;
  } else {
    s.cat.printingCode = s.cat.printingToCode = s.cat.printingCount = "0";
  }
  // 20 øre has no plain printing 1, only 1a and 1b.
  if (isTwoColoured(s) && value == cp865("20ø") && s.cat.printingCode == "1") {
    s.cat.printingCode = "1a";
  }
}

void setStampColour(State& s) {
  int colour = kUnknownValueColour;
  if (isTwoColoured(s)) {
    if (const TwoColourValue* v = findTwoColourValue(s.cat.valueCode)) colour = v->stampColour;
  } else if (const CatalogueValue* v = findValue(s.cat.issueLetter + s.cat.valueCode)) {
    colour = v->colour;
    if (v->laterFrom > 0 && leadingNumberOf(s.cat.printingCode) >= v->laterFrom) colour = v->laterColour;
  }
  s.cat.stampColour = s.cat.pictureColour = colour;
}

void setTwoColourColours(State& s) {
  const TwoColourValue* v = isTwoColoured(s) ? findTwoColourValue(s.cat.valueCode) : nullptr;
  s.cat.stampColour = v ? v->stampColour : kUnknownValueColour;
  s.cat.frameColour = v ? v->frameColour : kUnknownValueColour;
  if (s.cat.pictureColour == 1) {
    s.cat.pictureColour = s.cat.stampColour;
  } else if (s.cat.pictureColour == 2) {
    s.cat.pictureColour = s.cat.frameColour;
  }
}

std::string valueName(const State& s) {
  std::string name = s.cat.valueCode;
  replaceTail(name, "s", " skilling");
  replaceTail(name, cp865("ø"), cp865(" øre"));
  replaceTail(name, "c", " cents");
  replaceTail(name, "1 c", "1 cent");
  return name;
}

void normalisePrinting(State& s) {
  if (isTwoColoured(s)) {
    normaliseTwoColoured(s);
  } else {
    s.cat.printingCode = canonicalOtherIssue(s, s.cat.printingCode);
  }
}

std::string canonicalPrinting(const State& s, std::string_view printingCode) {
  return isTwoColoured(s) ? canonicalTwoColoured(s, printingCode) : canonicalOtherIssue(s, printingCode);
}

void previousPrinting(State& s) { stepPrinting(s, -1); }
void nextPrinting(State& s) { stepPrinting(s, +1); }

void swapA4sPrintings(State& s) {
  if (s.cat.issueLetter != "A" || s.cat.valueCode != "4s") return;
  if (s.cat.printingCode == "3") {
    s.cat.printingCode = "2";
  } else if (s.cat.printingCode == "2") {
    s.cat.printingCode = "3";
  }
}

int positionNumberOf(std::string_view positionText) {
  static constexpr std::string_view kHalves = "ABCD";
  if (positionText.empty()) return 0;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(positionText[0])));
  const auto half = kHalves.find(first);
  if (half == std::string_view::npos) return leadingNumberOf(positionText);
  return static_cast<int>(half) * 100 + leadingNumberOf(positionText.substr(1));
}

}  // namespace velmora
