/*
 * Builds the demo data of the two-coloured issue T, writes its data-file sections and checks them.
 * An OvalBuilder per kValues entry makes printings, oval clichés, marks and oval flaws;
 * FrameBuilder makes the frame settings' blocks, states and flaw numbering; assignSettings ties
 * each printing to a block (and a pane for one-sheet printings); fillPrintingLists and
 * collectFrameFlaws derive the lists that point back. demoTwoColoured runs these once, in that
 * order, and keeps the result. twoColouredSections writes the sections, and checkTwoColoured packs
 * them into an in-memory container and reads every printing back with the program's own loaders,
 * throwing std::runtime_error on any disagreement.
 */
#include "data/gen/common/two_coloured_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/container_format.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "search/search_state.h"
#include "search/screens/two_coloured_data.h"
#include "search/two_coloured_state.h"
#include "search/value_data.h"

namespace velmora::gen {
namespace {

// Base seed: each builder XORs it with the hash of its own name ("TRAMDAT", "TRYK", or "T" plus
// the value), so every sequence is fixed and does not depend on the order in which the others run.
constexpr std::uint64_t kSeed = 0x544F464152564554ULL;
// Every record of the value data and the frame-setting data is 18 bytes before inversion; record()
// throws on a longer text instead of cutting it.
constexpr std::size_t kRecordSize = 18;
// Width of each sheet-text record in a value's DAU section.
constexpr std::size_t kSheetTextSize = 160;
// Width of each printing-information record; informationLines throws unless each converted line is
// shorter than this.
constexpr std::size_t kInformationLineSize = 120;
// Value-and-printing field (8 bytes) plus the short sheet note (28 bytes); the closing "*" record
// of the sheet table has the same width.
constexpr std::size_t kSheetTableRecordSize = 36;
// Width of each setting title in TSERIER; a title with its printing count that does not fit falls
// back to the bare unit names.
constexpr std::size_t kTitleSize = 24;
// Width of each printing-order record in TTRYK; a setting whose text is longer throws.
constexpr std::size_t kOrderRecordSize = 320;
constexpr std::size_t kNameField = 7;  // columns 2-8 of a record line hold a name without gaps
// Shown setting numbers, built in order 1..51, each setting starting from the last state of the
// one before it.
constexpr int kSettings = 51;
// Stored numbers reach 73 because a second period is stored under the shown number plus 30, so the
// second period of 43 is 73; TRFANTAL, TTRYK and TSERIER each hold one entry per stored number.
constexpr int kStoredSettings = 73;
constexpr int kSeriesCatalogueLimit = 65;  // the flaw screens read at most this many records
// The byte kindCharacter writes for an inverted frame; kindMeaning counts it the same as "O".
constexpr char kUpsideDown = 25;
constexpr int kSecondPeriodOfFive = 18;  // no setting of its own: the second period of setting 5

// --- The values of the issue ----------------------------------------------------

// series: "from-to:series" by printing number (empty: one series); seriesCodes:
// "code:series" for sub-printings that belong elsewhere; the printings are
// spread over the frame settings firstSetting..lastSetting in order.
struct ValuePlan {
  // Value code in UTF-8; converted with cp865 wherever it is stored or compared with stored text.
  const char* value;  // UTF-8
  // Printing numbers run 1..printings; kSplitPrintings can turn one number into several codes or
  // into none.
  int printings;
  const char* series;
  // Overrides the series for single codes: "3b:2" puts the 2 skilling's printing 3b in series 2
  // while 3a keeps series 1 from "1-3:1".
  const char* seriesCodes;
  // assignSettings spreads the printings over firstSetting..lastSetting in chronological rank.
  int firstSetting;
  int lastSetting;
};

// Order matters: demoTwoColoured appends the values in this order, and assignSettings and
// orderAndTitles read kValues[v] alongside issue.values[v]. Example: "8ø" names 121 printings in
// ten series, spread over settings 12 to 51.
constexpr ValuePlan kValues[] = {
    {"2s", 9, "1-3:1 4-5:2 6-9:3", "3b:2", 1, 9},
    {"3s", 5, "", "", 2, 8},
    {"4s", 13, "1-9:1 10-11:2 12:1 13:2", "", 1, 12},
    {"8s", 4, "", "", 3, 10},
    {"16s", 2, "", "", 4, 11},
    {"48s", 1, "", "", 6, 6},
    {"3ø", 28, "1-10:1 11-20:2 21-28:3", "", 12, 40},
    {"4ø", 130, "1-25:1 26-50:2 51-80:3 81-105:5 106-130:6", "", 12, 51},
    {"5ø", 4, "", "", 44, 51},
    {"8ø", 121,
     "1-6:1 7-12:2 13-14:3 15:4 16-20:3 21-23:4 24-30:3 31-45:5 46-60:6 61-75:7 76-90:8 91-105:9 106-121:10", "",
     12, 51},
    {"12ø", 32, "1-16:1 17-32:2", "", 14, 45},
    {"16ø", 33, "1-16:1 17-33:2", "", 12, 46},
    {"20ø", 7, "", "", 30, 40},
    {"25ø", 13, "1-6:1 7-13:2", "", 15, 45},
    {"50ø", 14, "1-7:1 8-14:2", "", 13, 48},
    {"100ø", 11, "", "", 12, 44},
    {"1c", 10, "", "", 3, 30},
    {"3c", 9, "", "", 2, 25},
    {"4c", 4, "", "", 5, 20},
    {"5c", 8, "", "", 6, 28},
    {"7c", 2, "", "", 8, 12},
    {"10c", 8, "", "", 10, 30},
    {"12c", 2, "", "", 4, 16},
    {"14c", 1, "", "", 5, 5},
    {"50c", 2, "", "", 7, 24},
};

// Printing numbers written as sub-printings or joint printings.
struct SplitPrinting {
  const char* value;
  int number;
  // Split into words: {"4s", 2, "2-3"} makes number 2 the joint printing "2-3", {"4s", 3, ""}
  // leaves number 3 without a code of its own, and "9a 9b-10" gives number 9 two codes.
  const char* codes;  // blank-separated; empty: the number has no header of its own
};
constexpr SplitPrinting kSplitPrintings[] = {
    {"2s", 3, "3a 3b"},         {"4s", 2, "2-3"},         {"4s", 3, ""},           {"4ø", 4, "4-5"},
    {"4ø", 5, ""},              {"4ø", 11, "11a 11b"},    {"4ø", 21, "21a 21b"},   {"4ø", 96, "96-97"},
    {"4ø", 97, ""},             {"4ø", 101, "101-102"},   {"4ø", 102, ""},         {"4ø", 112, "112-113"},
    {"4ø", 113, ""},            {"8ø", 9, "9a 9b-10"},    {"8ø", 10, ""},          {"8ø", 33, "33a 33b"},
    {"8ø", 103, "103-104"},     {"8ø", 104, ""},          {"16ø", 33, "33A 33B"},  {"20ø", 1, "1a 1b"},
    {"50ø", 12, "12-13"},       {"50ø", 13, ""},          {"3c", 6, "6a 6b"},      {"10c", 6, "6a 6b"},
};

// Printings that used one pane of their setting only (value + printing).
// The setting screen shows such a printing only the drawings of its pane, and
// each setting's drawings are split between the panes once: printings whose
// panes split differently were printed from settings of their own (`setting`;
// 0 = as their place among the value's printings gives).
struct PartSheet {
  // Value in UTF-8 followed by the printing code, e.g. "25ø2"; assignSettings compares it with
  // plan.value plus the code.
  const char* key;
  // The pane the one-sheet printing used; overrides the random choice in assignSettings.
  bool paneB;
  // Nonzero: the printing's block is this setting number instead of the one its rank gives, e.g.
  // "1c1" is printed from setting 4.
  int setting = 0;
};
constexpr PartSheet kPartSheets[] = {
    {"3s5", true},      {"8s4", true},      {"7c1", true},       {"25ø2", true, 14}, {"16ø2", true},
    {"50ø1", true},     {"5c1", true, 15},  {"10c1", true, 15},  {"12ø5", true},     {"1c7", true, 17},
    {"1c1", false, 4},  {"3c1", false},     {"4c1", false},      {"14c1", false},    {"16ø1", false},
    {"25ø1", false, 14}, {"12ø1", false},   {"3ø1", false},      {"3ø2", false},     {"12ø2", false, 14},
    {"3ø4", false},     {"16ø4", false},    {"12ø4", false, 19}, {"3ø5", false},     {"16ø5", false},
    {"3c3", false},     {"7c2", false},     {"3ø6", false},
};

// Settings used in two periods. Phases in order: a name, and after ":" the
// transformations that lead to it from the phase before; "|" starts the
// second period. A phase whose name is another number is written on its own
// (it starts afresh); a phase "k`n" changes the block before it.
struct PeriodGroup {
  int setting;
  const char* phases;
};
// Example "29 29`1:3 | 29`2:9": phase "29" opens period 1, "29`1" applies transformation 3 to it,
// and after "|" phase "29`2" applies transformation 9 in period 2. "43`2:9,3" applies 9 and then
// 3. "5 | 18:3" makes 18 the second period of 5, so build never builds 18 as a setting of its own.
constexpr PeriodGroup kPeriodGroups[] = {
    {5, "5 | 18:3"},
    {28, "28 | 28`1:5"},
    {29, "29 29`1:3 | 29`2:9"},
    {31, "31 | 31`1:6,10"},
    {39, "39 | 39`1:4"},
    {41, "41 41`1:2 41`2:7 | 41`3:8"},
    {42, "42 | 42`1:10"},
    {43, "43 43`1:5 43`2:9,3 43`3:6 | 73:7"},
};

// A second-period state reached through a changing block is also written on
// its own under its stored number (and the first period of 31 under 61).
struct StandaloneCopy {
  const char* of;
  const char* name;
};
// A copy keeps the state, stored number, shown number and watermark of the block it copies but is
// written whole; "61" copies "31", the first period of setting 31, whose second period is stored
// as 31.
constexpr StandaloneCopy kStandaloneCopies[] = {{"28`1", "58"}, {"29`2", "59"}, {"31", "61"}, {"39`1", "69"},
                                                {"41`3", "71"}, {"42`1", "72"}};

// Status marks of the oval side, in ten-thousandths of the positions.
constexpr MarkRate kOvalMarks[] = {{'?', 110}, {'o', 60}, {'O', 15}, {'!', 15}, {'p', 15}, {'q', 15}, {'*', 40}};
// Frame-side marks, drawn by FrameBuilder::randomStatus for every position of a newly built
// setting.
constexpr MarkRate kFrameMarks[] = {{'?', 90}, {'o', 40}, {'O', 20}, {'!', 20}, {'*', 50}, {'p', 20}, {'q', 20}};

// Frame types and their weights in hundredths. A type number followed by "+"
// takes the letter of its column: the clichés were cut in pairs, type A for
// the odd columns of a row and type B for the even ones. The others are
// retouched clichés that stand anywhere.
struct WeightedType {
  const char* type;
  int weight;
};
// Weights sum to 100, matching newCliche's below(100), so every roll lands on a type: rolls 0-45
// give "1+", 46-79 "2+", 80-91 "3+", and the last eight the retouched types.
constexpr WeightedType kFrameTypes[] = {{"1+", 46}, {"2+", 34}, {"3+", 12}, {"R2", 3},
                                        {"R2a", 2}, {"R4", 2},  {"3`1", 1}};

struct UnitWords {
  const char* unit;
  const char* one;
  const char* many;
};
// Used by valueWords: "1c" reads "1 cent", "10c" "10 cents", "4s" "4 skilling".
constexpr UnitWords kUnitWords[] = {{"s", "skilling", "skilling"}, {"ø", "øre", "øre"}, {"c", "cent", "cents"}};


// Marks the two-coloured reader takes as an uncertain position.
bool uncertainMark(char mark) { return std::string_view("?oO!").find(mark) != std::string_view::npos; }

// --- Small text helpers ---------------------------------------------------------

// The section lookup's form of a name: the first "ø" as "O", capitals, and no
// more than the eight characters the lookup looks at.
std::string lookupName(std::string name) {
  // Only the first ø is replaced and only a to z are capitalised; the cut to eight can make two
  // long names equal, which twoColouredSections catches. Example: "TD4O101-102" becomes
  // "TD4O101-".
  const auto at = name.find('\x9B');
  if (at != std::string::npos) name[at] = 'O';
  name = upperAscii(name);
  if (name.size() > 8) name.resize(8);
  return name;
}

// Digits from the start only: "41`3" gives 41, "43.12" gives 43, and a text beginning with any
// other character gives 0.
int leadingNumberOfText(const std::string& text) {
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Splits on one character and drops empty pieces: "6,10" gives "6" and "10", ",," gives nothing.
std::vector<std::string> splitOn(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string word;
  std::istringstream in(text);
  while (std::getline(in, word, separator)) {
    if (!word.empty()) out.push_back(word);
  }
  return out;
}

// One character per kind for the frame records; an upright frame is a blank.
std::string kindCharacter(FrameKind kind) {
  switch (kind) {
    case FrameKind::Inverted: return std::string(1, kUpsideDown);
    case FrameKind::ThickUpright: return "T";
    case FrameKind::ThickInverted: return "U";
    default: return " ";
  }
}

// Turns a frame round and keeps its weight; the default arm serves ThickInverted.
FrameKind turned(FrameKind kind) {
  switch (kind) {
    case FrameKind::Upright: return FrameKind::Inverted;
    case FrameKind::Inverted: return FrameKind::Upright;
    case FrameKind::ThickUpright: return FrameKind::ThickInverted;
    default: return FrameKind::ThickUpright;
  }
}

// --- Frame transformations ------------------------------------------------------

// Moves within each pane: for position i (1..100) of a pane, the position of
// the same pane whose entry it takes.
int movedFrom(int kind, int pane, int i) {
  // Row and column of i, both 1..10: i = 95 is row 10, column 5.
  const int row = (i - 1) / 10 + 1;
  const int column = (i - 1) % 10 + 1;
  // Moves the row starting at `first` to the bottom: positions before it stay, the rows below it
  // each move up one, and the last row (91..100) takes first..first+9. With first = 21, position
  // 91 takes 21 and position 21 takes 31.
  const auto rowToBottom = [&](int first) { return i < first ? i : i >= 91 ? first + (i - 91) : i + 10; };
  switch (kind) {
    // Position i takes 101 - i, the pane read backwards; transformed also turns every kind, so the
    // pane is turned round.
    case 2: return 101 - i;
    // Rows 1 and 10 exchanged.
    case 3: return row == 1 ? 90 + column : row == 10 ? column : i;
    // Rows 2 and 10 exchanged: row 2 takes row 10's entries and row 10 takes row 2's.
    case 4: return row == 2 ? 90 + column : row == 10 ? 10 + column : i;
    // Every row moves down one; row 1 takes the last row.
    case 5: return row == 1 ? 90 + column : i - 10;
    // Every row moves up one; the last row takes row 1.
    case 6: return row == 10 ? column : i + 10;
    // Row 3 goes to the bottom in both panes.
    case 7: return rowToBottom(21);
    // As kind 7, but pane A moves row 4 instead of row 3.
    case 8: return rowToBottom(pane == 0 ? 31 : 21);
    // The last row read backwards: position 91 takes 100, position 100 takes 91.
    case 9: return row == 10 ? 101 - column : i;
    // Kinds 1, 10 and any other move nothing; kind 10 only turns the last row, in transformed.
    default: return i;
  }
}

// Each new entry is read from `from`, never from `out`, so every move sees the state before the
// transformation even where source and target rows overlap.
FrameState transformed(const FrameState& from, int kind) {
  FrameState out = from;
  // Kind 0 empties positions 1..200 and leaves entry 0 as it was.
  if (kind == 0) {
    for (int i = 1; i <= 200; ++i) out[static_cast<std::size_t>(i)] = FrameEntry{};
    return out;
  }
  for (int pane = 0; pane < 2; ++pane) {
    for (int i = 1; i <= 100; ++i) {
      out[static_cast<std::size_t>(pane * 100 + i)] = from[static_cast<std::size_t>(pane * 100 + movedFrom(kind, pane, i))];
    }
  }
  for (int row = 1; row <= 200; ++row) {
    const bool lastRow = (row - 1) % 100 >= 90;
    // After the moves, kind 2 turns every frame and kind 10 only those at positions 91..100 of
    // each pane.
    if (kind == 2 || (kind == 10 && lastRow)) {
      auto& e = out[static_cast<std::size_t>(row)];
      e.kind = turned(e.kind);
    }
  }
  return out;
}

// --- The frame settings -----------------------------------------------------------

struct FrameCliche {
  // Type number with any "+" already replaced by the column letter.
  std::string type;
  // The flag belongs to the cliché, so once set it holds wherever the cliché moves, and number()
  // gives it a flaw text in every state it stands in.
  bool flawed = false;
};

// The numbering of frame flaws under one stored setting number.
struct Numbering {
  // Stored setting number that the flaw texts start with, e.g. the 43 of "43.12"; 0 in a Numbering
  // that numberings_[] has only just made.
  int stored = 0;
  // Cliché id to flaw number, so a cliché keeps its number when it moves.
  std::map<int, int> numbers;  // cliché -> number
  // Next free flaw number; next - 1 becomes the stored setting's frame count in build.
  int next = 1;
};

struct Phase {
  std::string name;
  // 0 for a setting without periods, otherwise 1 or 2.
  int period = 0;
  // Transformation kinds applied in order to the previous state (see transformed).
  std::vector<int> transformations;
};

// Builds every frame block into the issue from one random sequence, a cliché pool indexed by id,
// and one flaw numbering per stored number that the phases using it share. build runs once; since
// each setting starts from the last state of the one before, the blocks depend on being built in
// order 1..51.
class FrameBuilder {
 public:
  explicit FrameBuilder(TwoColouredIssue& issue) : issue_(issue), random_(kSeed ^ textHash64("TRAMDAT")) {}

  void build() {
    std::map<std::string, FrameBlock> byName;
    // The last state built, carried from phase to phase and from one setting to the next;
    // default-constructed for setting 1, which newSetting recognises by the empty cliché at
    // position 1.
    FrameState previous;
    for (int k = 1; k <= kSettings; ++k) {
      // Setting 18 is built inside setting 5, as its second period.
      if (k == kSecondPeriodOfFive) continue;
      const std::vector<Phase> phases = phasesOf(k);
      for (std::size_t i = 0; i < phases.size(); ++i) {
        const Phase& phase = phases[i];
        FrameBlock block;
        block.name = phase.name;
        block.number = leadingNumberOfText(phase.name);
        block.shown = k;
        block.period = phase.period;
        block.stored = storedNumber(k, phase.period);
        block.selfContained = phase.name.find('`') == std::string::npos;
        block.transformations = phase.transformations;
        // The first phase builds a setting anew from the setting before; later phases change the
        // state of the phase before them.
        if (i == 0) {
          newSetting(block, previous, k);
        } else {
          // Passes whether this setting has periods, so its later states keep the corner flaws.
          laterState(block, previous, phases[0].period != 0);
        }
        // Later phases share the first phase's watermark; byName already holds the first phase's
        // block.
        block.watermark = i == 0 ? randomWatermark() : byName[phases[0].name].watermark;
        // previous is taken before the move below empties the block.
        previous = block.state;
        byName[block.name] = std::move(block);
      }
    }
    // Copies are made after every setting is built, from the finished blocks; byName.at throws if
    // a copied name was never built.
    for (const auto& copy : kStandaloneCopies) {
      FrameBlock block = byName.at(copy.of);
      block.name = copy.name;
      block.number = leadingNumberOfText(copy.name);
      // Written as a whole state, so the transformations that led to it no longer apply.
      block.selfContained = true;
      block.transformations.clear();
      byName[block.name] = std::move(block);
    }
    for (auto& [name, block] : byName) issue_.blocks.push_back(std::move(block));
    // Sorted by leading number and then by name, e.g. "41", "41`1", "41`2", "41`3"; block "18"
    // sorts among 18 and the copy "58" among 58.
    std::sort(issue_.blocks.begin(), issue_.blocks.end(), [](const FrameBlock& a, const FrameBlock& b) {
      return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    // Each stored number's frame count is its highest flaw number.
    for (const auto& [stored, numbering] : numberings_) {
      issue_.frameCounts[static_cast<std::size_t>(stored)] =
          std::max(issue_.frameCounts[static_cast<std::size_t>(stored)], numbering.next - 1);
    }
    // The flaw screens count the second period of 5, 28 and 29 with the first
    // period's entry: both periods share one numbering, so one count serves both.
    for (const auto& [first, second] : {std::pair{5, 18}, std::pair{28, 58}, std::pair{29, 59}}) {
      const int both = std::max(issue_.frameCounts[first], issue_.frameCounts[second]);
      issue_.frameCounts[first] = issue_.frameCounts[second] = both;
    }
  }

 private:
  // Splits a kPeriodGroups entry into phases. For 43, "43 43`1:5 43`2:9,3 43`3:6 | 73:7" gives
  // four period-1 phases and the period-2 phase "73" with transformation 7; a setting not in the
  // table gets one phase named by its number, with period 0.
  static std::vector<Phase> phasesOf(int k) {
    for (const auto& g : kPeriodGroups) {
      if (g.setting != k) continue;
      std::vector<Phase> out;
      int period = 1;
      for (const auto& word : splitWords(g.phases)) {
        if (word == "|") {
          period = 2;
          continue;
        }
        Phase p;
        const auto colon = word.find(':');
        p.name = word.substr(0, colon);
        p.period = period;
        if (colon != std::string::npos) {
          for (const auto& t : splitOn(word.substr(colon + 1), ',')) p.transformations.push_back(std::stoi(t));
        }
        out.push_back(std::move(p));
      }
      return out;
    }
    return {Phase{std::to_string(k), 0, {}}};
  }

  // Period 0 or 1 keeps the setting's number and period 2 adds 30 (29 becomes 59), except that 5's
  // second period is 18 and 31 is stored the other way round: 61 for period 1, 31 for period 2.
  static int storedNumber(int k, int period) {
    if (k == 31) return period == 2 ? 31 : 61;
    if (period != 2) return k;
    return k == 5 ? 18 : k + 30;
  }

  // Roll 0-3 gives 1, 4-7 gives 2 and 8-9 gives 0: four tenths each way, two tenths none.
  int randomWatermark() {
    const int roll = random_.below(10);
    return roll < 4 ? 1 : roll < 8 ? 2 : 0;
  }

  // A new cliché for position `row` (1..200).
  int newCliche(int row) {
    // Walks the cumulative weights: a roll of 50 passes "1+" (50 - 46 = 4) and stops at "2+". The
    // "+" then takes the column letter, A on odd positions and B on even ones, so "2+" at position
    // 4 becomes "2B". Four clichés in a hundred start flawed.
    FrameCliche c;
    int roll = random_.below(100);
    for (const auto& t : kFrameTypes) {
      if (roll < t.weight) {
        c.type = t.type;
        break;
      }
      roll -= t.weight;
    }
    if (!c.type.empty() && c.type.back() == '+') c.type.back() = (row - 1) % 2 == 0 ? 'A' : 'B';
    c.flawed = random_.chance(400);
    cliches_.push_back(std::move(c));
    // Ids are the pool's size after the push, so they start at 1 and id 0 means no cliché, as in
    // an empty state.
    return static_cast<int>(cliches_.size());
  }

  // Id n is pool entry n - 1; the reference stays valid only until the next newCliche, which may
  // grow the pool.
  FrameCliche& cliche(int id) { return cliches_[static_cast<std::size_t>(id - 1)]; }

  char randomStatus() { return rolledMark(random_, kFrameMarks); }

  // Per mille: 0-24 thick upright, 25-29 thick inverted, 30-49 inverted when `inverted` allows it,
  // the rest upright.
  FrameKind randomKind(bool inverted) {
    const int roll = random_.below(1000);
    if (roll < 25) return FrameKind::ThickUpright;
    if (roll < 30) return FrameKind::ThickInverted;
    if (inverted && roll < 50) return FrameKind::Inverted;
    return FrameKind::Upright;
  }

  // A setting built anew: the clichés of the setting before it, a few rows
  // exchanged, a few clichés replaced, fresh status marks.
  void newSetting(FrameBlock& block, const FrameState& previous, int k) {
    FrameState& s = block.state;
    // Only the very first setting sees a default previous state, whose position 1 holds id 0; it
    // gets a fresh cliché everywhere.
    const bool first = previous[1].cliche == 0;
    for (int row = 1; row <= 200; ++row) {
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      // Kinds and marks are drawn anew for every position even when the cliché carries over.
      e.cliche = first ? newCliche(row) : previous[static_cast<std::size_t>(row)].cliche;
      e.kind = randomKind(true);
      e.status = randomStatus();
    }
    if (!first) {
      // One or two exchanges of two whole rows within one pane: a and b are row starts 0, 10, ...,
      // 90 and c walks the row's ten positions. The whole entries move, so kind and mark go with
      // the cliché.
      for (int swaps = 1 + random_.below(2); swaps > 0; --swaps) {
        const int pane = random_.below(2) * 100;
        const int a = random_.below(10) * 10, b = random_.below(10) * 10;
        for (int c = 1; c <= 10; ++c) std::swap(s[static_cast<std::size_t>(pane + a + c)], s[static_cast<std::size_t>(pane + b + c)]);
      }
      // Two to five positions get a new cliché, marked "+" as new in this setting.
      for (int n = 2 + random_.below(4); n > 0; --n) {
        const int row = 1 + random_.below(200);
        FrameEntry& e = s[static_cast<std::size_t>(row)];
        e.cliche = newCliche(row);
        e.status = '+';
      }
      // Half of the settings gain one newly flawed cliché at a random position.
      if (random_.chance(5000)) cliche(s[static_cast<std::size_t>(1 + random_.below(200))].cliche).flawed = true;
    }
    // Setting 41 is later turned round as a whole: it holds no inverted
    // frames of its own. Most of pane A of setting 44 sits thick and inverted.
    for (int row = 1; row <= 200; ++row) {
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      if (k == 41 && e.kind == FrameKind::Inverted) e.kind = FrameKind::Upright;
      if (k == 44 && row <= 60) e.kind = FrameKind::ThickInverted;
    }
    addTwoStates(s);
    // numberings_[] makes the numbering on first use; a new setting always restarts it in number()
    // below.
    Numbering& numbering = numberings_[block.stored];
    numbering.stored = block.stored;
    // Corner flaws come before number() so that they get flaw texts, and markWanderers comes last
    // because it reads those texts.
    if (block.period != 0) flawOnCorners(s);
    number(s, numbering, true);
    markWanderers(s, previous);
  }

  // A later state of the same setting: transformations, then a few changes.
  void laterState(FrameBlock& block, const FrameState& previous, bool periods) {
    // Works on a copy of the previous state; the transformed copy is kept in block.before, against
    // which frameSettingData writes only the positions that differ.
    FrameState s = previous;
    for (const int t : block.transformations) s = transformed(s, t);
    block.before = s;
    for (int row = 1; row <= 200; ++row) {
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      // "+" marks only the state that brought a cliché in, so the old marks are cleared before the
      // new ones are set.
      if (e.status == '+') e.status = ' ';
    }
    // One to three positions get a new cliché, losing any second state and wanderer mark.
    for (int n = 1 + random_.below(3); n > 0; --n) {
      const int row = 1 + random_.below(200);
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      e.cliche = newCliche(row);
      e.secondType.clear();
      e.extra = ' ';
      e.status = '+';
    }
    if (random_.chance(5000)) cliche(s[static_cast<std::size_t>(1 + random_.below(200))].cliche).flawed = true;
    // Three later states in ten draw their two states afresh; the others keep the previous state's
    // second types.
    if (random_.chance(3000)) addTwoStates(s);
    Numbering& numbering = numberings_[block.stored];
    // A stored number seen for the first time is a second period: it takes over the first period's
    // numbers and next number, so the same cliché keeps its number under the new stored number,
    // e.g. "29.4" becomes "59.4".
    if (numbering.stored == 0) {
      // The second period numbers its flaws as the first did.
      const Numbering& earlier = numberings_.at(storedOf(previous));
      numbering = earlier;
      numbering.stored = block.stored;
    }
    if (periods) flawOnCorners(s);
    number(s, numbering, false);
    block.state = s;
  }

  // The stored number a state's flaws carry (from any flawed entry).
  static int storedOf(const FrameState& s) {
    // Reads the stored number from the first flaw text found; the corner flaws of settings with
    // periods give it one to find, and a state without any flaw throws.
    for (int row = 1; row <= 200; ++row) {
      const std::string& f = s[static_cast<std::size_t>(row)].flaw;
      if (!f.empty()) return leadingNumberOfText(f);
    }
    throw std::runtime_error("frame setting without flaws");
  }

  // The printing view reads a setting's period from the flaw of its first
  // position: the first position of each pane carries one in every setting
  // that has periods.
  void flawOnCorners(FrameState& s) {
    // Marks the clichés at positions 1 and 101 flawed; they stay flawed wherever later
    // transformations move them.
    for (const int row : {1, 101}) cliche(s[static_cast<std::size_t>(row)].cliche).flawed = true;
  }

  // Every second type is cleared first, so a state carries only what this call draws: with a
  // chance of 45 in 100, one or two positions gain a second state.
  void addTwoStates(FrameState& s) {
    for (int row = 1; row <= 200; ++row) s[static_cast<std::size_t>(row)].secondType.clear();
    if (!random_.chance(4500)) return;
    for (int n = 1 + random_.below(2); n > 0; --n) {
      FrameEntry& e = s[static_cast<std::size_t>(1 + random_.below(200))];
      // A two-character type not starting with R swaps its digit between 1 and 2 ("1A" to "2A",
      // "3B" to "1B"); any other type gets "R2a".
      const std::string first = cliche(e.cliche).type;
      // The second state: a retouch of the first, or the cliché of another type number.
      e.secondType = first.size() == 2 && first[0] != 'R' ? std::string(1, first[0] == '1' ? '2' : '1') + first[1]
                                                          : std::string("R2a");
      // A first state already "R2a" would read as one state twice, so it takes "R4".
      if (e.secondType == first) e.secondType = "R4";
    }
  }

  // Flaw numbers in reading order, A1 to B100. A fresh numbering starts at 1;
  // a continued one keeps the numbers it has and numbers new flaws after them.
  void number(FrameState& s, Numbering& numbering, bool fresh) {
    // A fresh numbering forgets every earlier cliché; a continued one keeps them, so a cliché that
    // moved keeps its number.
    if (fresh) {
      numbering.numbers.clear();
      numbering.next = 1;
    }
    for (int row = 1; row <= 200; ++row) {
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      const FrameCliche& c = cliche(e.cliche);
      // Every position's type is refreshed from its cliché, flawed or not.
      e.type = c.type;
      if (!c.flawed) {
        e.flaw.clear();
        continue;
      }
      // try_emplace numbers a cliché only the first time it is met in reading order: with next =
      // 5, a flawed cliché new here gets 5 and next becomes 6, while one met before keeps its
      // number.
      auto [at, added] = numbering.numbers.try_emplace(e.cliche, numbering.next);
      if (added) ++numbering.next;
      e.flaw = std::to_string(numbering.stored) + "." + std::to_string(at->second);
      // The frame record's flaw field holds six bytes, so a text such as "43.1234" stops the
      // build.
      if (e.flaw.size() > 6) throw std::runtime_error("frame flaw number too long: " + e.flaw);
    }
  }

  // A flawed cliché that stood at another position of the setting before
  // carries the mark of a wandering cliché.
  static void markWanderers(FrameState& s, const FrameState& previous) {
    // Maps each cliché id to its position in the setting before; when that state is empty every id
    // in it is 0, so nothing is marked.
    std::map<int, int> before;
    for (int row = 1; row <= 200; ++row) before[previous[static_cast<std::size_t>(row)].cliche] = row;
    for (int row = 1; row <= 200; ++row) {
      FrameEntry& e = s[static_cast<std::size_t>(row)];
      const auto at = before.find(e.cliche);
      // "z" only for a flawed cliché that stood at another position before; unflawed or unmoved
      // clichés get a blank.
      e.extra = !e.flaw.empty() && e.cliche != 0 && at != before.end() && at->second != row ? 'z' : ' ';
    }
  }

  TwoColouredIssue& issue_;
  SeededRandom random_;
  // Cliché pool; id n is entry n - 1.
  std::vector<FrameCliche> cliches_;
  // One numbering per stored number; second periods copy theirs from the first period in
  // laterState.
  std::map<int, Numbering> numberings_;
};

// --- The oval side of one value ----------------------------------------------------

struct Cliche {
  // Oval type number.
  std::string type;
  // Set at creation or gained in a later printing; flawOf writes no text while it is false, and
  // never for the 48 skilling.
  bool hasFlaw = false;
  // Flaw number within the series, 0 until flawOf first lists the cliché; the 16 øre's preset 87
  // is never renumbered.
  int number = 0;
};
using ClicheRef = std::shared_ptr<Cliche>;

// Builds one value's oval side from its own random sequence; build is one-shot, since it moves
// value_ out. Each series keeps 200 cliché slots that carry over from printing to printing, so a
// flaw or a replacement shows in every later printing of that series.
class OvalBuilder {
 public:
  // spec_ refers to an element of kValues, which has static storage; the seed depends only on the
  // value, so values can be built in any order.
  explicit OvalBuilder(const ValuePlan& plan)
      : spec_(plan), key_(plan.value), random_(kSeed ^ textHash64(std::string("T") + plan.value)) {}

  // Order matters: makePrintings fixes seriesCount, which flawOf needs to decide on a series
  // prefix, and the printings are plated in file order, each reusing the slots the printing before
  // it left.
  ValuePlating build() {
    value_.issue = "T";
    value_.valueCode = cp865(spec_.value);
    makePrintings();
    makeTypePool();
    for (std::size_t i = 0; i < value_.printings.size(); ++i) platePrinting(i);
    collectFlaws();
    return std::move(value_);
  }

 private:
  bool noFlaws() const { return key_ == "48s"; }

  // Turns the plan into printings, asking the program's own catalogue and search code whether each
  // code is canonical, how many panes it has and whether it is stored as changes.
  void makePrintings() {
    const auto series = seriesByPrinting(spec_.series);
    std::map<std::string, int> seriesOfCode;
    for (const auto& word : splitWords(spec_.seriesCodes)) {
      const auto colon = word.find(':');
      // "3b:2" gives seriesOfCode["3b"] = 2.
      seriesOfCode[word.substr(0, colon)] = std::stoi(word.substr(colon + 1));
    }
    auto probe = std::make_unique<State>();
    probe->cat.issueLetter = "T";
    probe->cat.valueCode = value_.valueCode;
    for (int n = 1; n <= spec_.printings; ++n) {
      std::vector<std::string> codes = {std::to_string(n)};
      for (const auto& split : kSplitPrintings) {
        // A later match overrides an earlier one; a number without a match keeps its plain code,
        // and an empty code list leaves the number without a printing of its own.
        if (key_ == split.value && split.number == n) codes = splitWords(split.codes);
      }
      for (const auto& code : codes) {
        // The catalogue decides the canonical code and whether it has halves.
        probe->cat.printingCode = cp865(code);
        probe->cat.sheetHalf = 1;
        // normalisePrinting may rewrite the code and sets sheetHalf; a sheetHalf of 0 afterwards
        // means a printing of one pane.
        normalisePrinting(probe->cat);
        // A code the catalogue rewrites would not match what the readers look for, so it stops the
        // build.
        if (probe->cat.printingCode != cp865(code)) {
          throw std::runtime_error("T" + key_ + ": printing " + code + " is not in canonical form");
        }
        PrintingPlating p;
        p.code = code;
        p.number = n;
        p.paneCount = probe->cat.sheetHalf == 0 ? 1 : 2;
        // By code first, then by number, else series 1: the 2 skilling's 3b is series 2 through
        // seriesCodes although number 3 is series 1.
        p.series = seriesOfCode.count(code) ? seriesOfCode.at(code) : series.count(n) ? series.at(n) : 1;
        // Stored as changes to the printings before it when the reader starts
        // earlier for it.
        int first = n, last = n;
        // When the search would begin reading at an earlier printing for this one, the data store
        // it only as changes to the printings before.
        startTwoColouredPrintingFor(*probe, first, last);
        p.changesOnly = probe->search.loadFromPrinting < n;
        value_.seriesCount = std::max(value_.seriesCount, p.series);
        value_.printings.push_back(std::move(p));
      }
    }
    // Printing 13 of the 4 skilling stands before printing 12 in the data.
    if (key_ == "4s") {
      auto& all = value_.printings;
      const auto twelve = std::find_if(all.begin(), all.end(), [](const PrintingPlating& p) { return p.code == "12"; });
      std::iter_swap(twelve, twelve + 1);
    }
    // The first printing in the file has no printing before it to take changes from, so it must be
    // complete.
    if (value_.printings.front().changesOnly) throw std::runtime_error("T" + key_ + ": first printing stored as changes");
  }

  void makeTypePool() {
    // Two to four plain type numbers; type 1 gets a lettered variant ("1A" or "1B") six times in
    // ten and the others a quarter of the time, and three values in ten also get type 10 + base,
    // e.g. "13" for base 3.
    const int base = 2 + random_.below(3);
    for (int t = 1; t <= base; ++t) {
      typePool_.push_back(std::to_string(t));
      if (random_.chance(t == 1 ? 6000 : 2500)) typePool_.push_back(std::to_string(t) + (random_.chance(5000) ? "A" : "B"));
    }
    if (random_.chance(3000)) typePool_.push_back(std::to_string(10 + base));
    // One preferred type per block of five slots: slot / 5 runs 0..39 over the 200 slots.
    for (int block = 0; block < 40; ++block) blockTypes_.push_back(random_.pick(typePool_));
  }

  // Starting flaw chance in ten-thousandths falls with the number of printings, kept within
  // 600..2000: 9 printings give 2200 - 360 = 1840, 130 printings give 600 through the lower bound,
  // 1 printing 2000 through the upper.
  int startFlawRate() const { return noFlaws() ? 0 : std::clamp(2200 - 40 * spec_.printings, 600, 2000); }
  // Values with more than 20 printings change less per printing: up to one flaw gained and one
  // cliché replaced, otherwise up to two of each.
  int changesPerPrinting() const { return spec_.printings > 20 ? 1 : 2; }

  ClicheRef newCliche(int slot, bool fromBlock) {
    auto c = std::make_shared<Cliche>();
    // A cliché of a series' first plating takes its block's type 85 times in 100; replacements and
    // second states draw from the whole pool.
    c->type = fromBlock && random_.chance(8500) ? blockTypes_[static_cast<std::size_t>(slot / 5)] : random_.pick(typePool_);
    c->hasFlaw = random_.chance(startFlawRate());
    return c;
  }

  // Numbers are given lazily per series, in the order flaws are first listed: the first flawed
  // cliché met in series 2 becomes "2.1". A value with one series writes no prefix, so the same
  // cliché would read "1".
  std::string flawOf(Cliche& c, int series) {
    if (!c.hasFlaw || noFlaws()) return "";
    if (c.number == 0) c.number = ++nextNumber_[series];
    return (value_.seriesCount > 1 ? std::to_string(series) + "." : "") + std::to_string(c.number);
  }

  char randomMark() { return rolledMark(random_, kOvalMarks); }

  void platePrinting(std::size_t index) {
    PrintingPlating& p = value_.printings[index];
    auto& slots = seriesSlots_[p.series];
    std::set<int> replaced;
    const int used = 100 * p.paneCount;
    // The first printing of a series creates all 200 slots even when it has one pane, so a later
    // two-pane printing of the series finds its pane B.
    if (slots.empty()) {
      slots.resize(200);
      for (int slot = 0; slot < 200; ++slot) slots[static_cast<std::size_t>(slot)] = newCliche(slot, true);
    } else {
      // Later printings: a few slots in use gain a flaw, then a few get a new cliché, which may
      // start flawed and is marked "n" below.
      for (int k = random_.below(changesPerPrinting() + 1); k > 0; --k) {
        slots[static_cast<std::size_t>(random_.below(used))]->hasFlaw = !noFlaws();
      }
      for (int k = random_.below(changesPerPrinting() + 1); k > 0; --k) {
        const int slot = random_.below(used);
        auto c = newCliche(slot, false);
        c->hasFlaw = !noFlaws() && random_.chance(3500);
        slots[static_cast<std::size_t>(slot)] = c;
        replaced.insert(slot);
      }
    }
    // The 16 øre's position 94 gets a new cliché in printing 7, catalogued as
    // flaw 87 of its first series.
    if (key_ == "16ø" && p.code == "7") {
      auto c = std::make_shared<Cliche>();
      c->type = slots[93]->type;
      c->hasFlaw = true;
      c->number = 87;
      // flawOf must not have handed series 1 the number 87 yet, or two clichés could carry flaw
      // 87; collectFlaws checks again at the end.
      if (nextNumber_[1] >= 87) throw std::runtime_error("T16ø: flaw 87 of series 1 taken");
      slots[93] = c;
      replaced.insert(93);
    }

    // Only printings that mayCarrySpecials allows draw uncertain panes, two states or extra
    // positions.
    const bool specials = mayCarrySpecials(value_.printings, index);
    int uncertainPane = -1;
    // Seven in a hundred such printings get one uncertain pane; -1 means none, and no row's pane
    // equals it.
    if (specials && random_.chance(700)) uncertainPane = random_.below(p.paneCount);
    for (int row = 1; row <= used; ++row) {
      const int slot = row - 1;
      Cliche& c = *slots[static_cast<std::size_t>(slot)];
      PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
      e.type = c.type;
      e.flaw = flawOf(c, p.series);
      e.mark = replaced.count(slot) ? 'n' : randomMark();
      // In the uncertain pane, positions without a flaw are unlisted and read "?"; flawed
      // positions keep their entries.
      if ((row - 1) / 100 == uncertainPane && e.flaw.empty()) {
        e = PlatingEntry{};
        e.listed = false;
        e.mark = '?';
      }
    }
    if (uncertainPane >= 0) p.uncertainPane[static_cast<std::size_t>(uncertainPane)] = true;

    // The second cliché takes over the slot, so later printings of the series carry it. Unlisted,
    // already doubled and newly replaced positions, and the 16 øre's position 94, are skipped, so
    // fewer second states than drawn may result.
    if (specials && random_.chance(3000)) {
      for (int k = 1 + random_.below(2); k > 0; --k) {
        const int row = 1 + random_.below(used);
        PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
        if (!e.listed || e.twoStates || replaced.count(row - 1) || (key_ == "16ø" && row == 94)) continue;
        auto second = newCliche(row - 1, false);
        second->hasFlaw = !noFlaws() && random_.chance(4000);
        e.twoStates = true;
        e.mark = ' ';
        e.secondType = second->type;
        e.secondFlaw = flawOf(*second, p.series);
        slots[static_cast<std::size_t>(row - 1)] = second;
      }
    }

    // Eight in a hundred such printings get one to three extra positions copying the cliché of a
    // random listed, single-state position; a draw that hits any other position is skipped.
    if (specials && random_.chance(800)) {
      for (int k = 1 + random_.below(3); k > 0; --k) {
        const PlatingEntry& source = p.positions[static_cast<std::size_t>(1 + random_.below(used))];
        if (!source.listed || source.twoStates) continue;
        p.extras.push_back(randomExtra(random_, source));
      }
    }

    // Two sheet notes for every printing: the first serves pane A or the only
    // sheet, the second pane B.
    for (int pane = 0; pane < 2; ++pane) {
      std::string note;
      // Roll 0-2 gives a whole-sheet note, 3-5 a block count from 2 to 31 right-aligned to two
      // places, 6 a reference to the printing before (a single-stamp note on the first printing),
      // 7-9 a single-stamp note.
      const int roll = random_.below(10);
      if (roll < 3) {
        note = random_.pick(kWholeSheetNotes);
      } else if (roll < 6) {
        note = "Blokke: " + rightAligned(std::to_string(2 + random_.below(30)), 2);
      } else if (roll < 7 && index > 0) {
        note = "Opbygget som tryk " + value_.printings[index - 1].code;
      } else {
        note = random_.pick(kSingleNotes);
      }
      // A one-sheet printing still gets a second note, never marked uncertain, since its pane 1
      // lies beyond paneCount.
      const bool uncertain = pane < p.paneCount && p.uncertainPane[static_cast<std::size_t>(pane)];
      p.sheetNotes.push_back((uncertain ? "?" : "") + note);
    }
  }

  // Gathers every listed flaw with its occurrences, hands them to takeFlaws, then builds the
  // series catalogue.
  void collectFlaws() {
    std::map<std::string, PlatedFlaw> flaws;
    const auto note = [&](const std::string& text, const std::string& type, const PrintingPlating& p, int row,
                          bool second) {
      if (text.empty()) return;
      // Row to pane and position: row 157 is pane 1 (B), position 57.
      platedFlawNamed(flaws, text, type).occurrences.push_back({p.code, (row - 1) / 100, (row - 1) % 100 + 1, second});
    };
    for (const auto& p : value_.printings) {
      for (int row = 1; row <= 100 * p.paneCount; ++row) {
        const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
        if (!e.listed) continue;
        note(e.flaw, e.type, p, row, false);
        if (e.twoStates) note(e.secondFlaw, e.secondType, p, row, true);
      }
    }
    // Later printings may have pushed series 1 to 87 or beyond after the preset was placed; that
    // would give flaw 87 twice.
    if (key_ == "16ø" && nextNumber_[1] >= 87) throw std::runtime_error("T16ø: flaw 87 of series 1 given twice");
    takeFlaws(value_, flaws);
    // One catalogue record per run of consecutive printing numbers of a
    // series; a value with one series has the series 0.
    for (const auto& p : value_.printings) {
      const int catalogued = value_.seriesCount == 1 ? 0 : p.series;
      // A joint printing ("2-3") covers both its numbers.
      const auto dash = p.code.find('-');
      const int last = dash == std::string::npos ? p.number : std::stoi(p.code.substr(dash + 1));
      auto& ranges = value_.seriesRanges;
      // A record closes when the series changes or the number skips ahead or goes back. For the 4
      // skilling, 10-11 make {2, 10, 11}, then 13 skips 12 and starts {2, 13, 13}, and 12 in
      // series 1 follows as {1, 12, 12}. For the 2 skilling, 3b starts {2, 3, 3} and 4 and 5
      // extend it to {2, 3, 5}.
      if (ranges.empty() || ranges.back().series != catalogued || p.number > ranges.back().last + 1 ||
          p.number < ranges.back().last) {
        ranges.push_back({catalogued, p.number, last});
      }
      // The joint printing "2-3" raises the record's last number to 3.
      ranges.back().last = std::max(ranges.back().last, last);
    }
  }

  const ValuePlan& spec_;
  std::string key_;
  SeededRandom random_;
  ValuePlating value_;
  // Type numbers the value's clichés draw from.
  std::vector<std::string> typePool_;
  // Preferred type per block of five slots.
  std::vector<std::string> blockTypes_;
  // Per series, 200 slots of shared clichés; a slot index is position - 1.
  std::map<int, std::vector<ClicheRef>> seriesSlots_;
  // Last flaw number handed out per series.
  std::map<int, int> nextNumber_;
};

// --- Printings to settings ----------------------------------------------------------

std::vector<std::string> blockNamesOf(int k, int period) {
  // Phase names of setting k in one period, the part after ":" dropped: 41 gives "41", "41`1",
  // "41`2" for period 1 and "41`3" for period 2. A setting without periods gives its own number
  // whatever the period.
  std::vector<std::string> out;
  for (const auto& g : kPeriodGroups) {
    if (g.setting != k) continue;
    int p = 1;
    for (const auto& word : splitWords(g.phases)) {
      if (word == "|") {
        p = 2;
        continue;
      }
      if (p == period) out.push_back(word.substr(0, word.find(':')));
    }
    return out;
  }
  return {std::to_string(k)};
}

bool hasPeriods(int k) {
  return std::any_of(std::begin(kPeriodGroups), std::end(kPeriodGroups), [k](const PeriodGroup& g) { return g.setting == k; });
}

// Spreads each value's printings over its settings in order and names the
// block (and for one-sheet printings the pane) each was printed from.
void assignSettings(TwoColouredIssue& issue) {
  // One sequence for the whole issue, seeded apart from the builders'; values are taken in kValues
  // order, so the draws depend on that order.
  SeededRandom random(kSeed ^ textHash64("TRYK"));
  for (std::size_t v = 0; v < issue.values.size(); ++v) {
    const ValuePlan& plan = kValues[v];
    TwoColouredValue& value = issue.values[v];
    const auto& printings = value.oval.printings;
    const int span = plan.lastSetting - plan.firstSetting + 1;
    // Chronological rank: by printing number, sub-printings in code order.
    std::vector<std::size_t> order(printings.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so sub-printings with the same number keep their file order, 3a before 3b.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return printings[a].number < printings[b].number; });
    value.frames.assign(printings.size(), FrameReference{});
    int odd = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
      const PrintingPlating& p = printings[order[rank]];
      // Rank scaled over the value's settings: the 2 skilling has 10 codes over 9 settings, so
      // rank 4 lands at 3.6, setting 1 + 3 = 4, 0.6 of the way through it.
      const double at = static_cast<double>(rank) * span / static_cast<double>(order.size());
      int k = plan.firstSetting + static_cast<int>(at);
      // Setting 18 is only the second period of 5: a printing landing there moves to 19, or to 17
      // when 18 is the value's last setting.
      if (k == kSecondPeriodOfFive) k = plan.lastSetting > k ? k + 1 : k - 1;
      const double within = at - static_cast<int>(at);
      std::string block;
      if (hasPeriods(k)) {
        // The first half of a setting's share goes to period 1 and the second to period 2, each
        // spread over that period's blocks: for 29 at 0.3, period 1 and phase 0.6 of {"29",
        // "29`1"} pick "29`1"; at 0.7, period 2 and its only block "29`2".
        const int period = within < 0.5 ? 1 : 2;
        const auto names = blockNamesOf(k, period);
        const double phase = period == 1 ? within * 2 : within * 2 - 1;
        block = names[std::min(names.size() - 1, static_cast<std::size_t>(phase * static_cast<double>(names.size())))];
        // Every other reference to 31's first period, starting with each value's first, names 61,
        // the copy of that state under its other number.
        if (block == "31" && (odd++ % 2 == 0)) block = "61";
      } else {
        block = std::to_string(k);
      }
      FrameReference& f = value.frames[order[rank]];
      for (const auto& part : kPartSheets) {
        // A part-sheet entry with a setting replaces the block by that number.
        if (std::string(plan.value) + p.code == part.key && part.setting != 0) block = std::to_string(part.setting);
      }
      f.block = block;
      if (p.paneCount == 1) {
        // One-sheet printings use pane B half the time unless kPartSheets names the pane.
        bool paneB = random.chance(5000);
        for (const auto& part : kPartSheets) {
          if (std::string(plan.value) + p.code == part.key) paneB = part.paneB;
        }
        // A changing block is read on top of the one before it pane by pane:
        // only the setting's pane A serves a one-sheet printing there.
        if (block.find('`') != std::string::npos) paneB = false;
        f.paneB = paneB;
      }
    }
    // A reference to pane B leaves its copy over pane A in the frame table
    // until another setting is loaded: the next printing of the value must not
    // name the same setting for pane A (the reader's 2s3a rule covers that one).
    // Backwards, so that a reference turned to pane A is checked against the
    // one before it too.
    for (std::size_t i = value.frames.size() - 1; i-- > 0;) {
      FrameReference& a = value.frames[i];
      const FrameReference& b = value.frames[i + 1];
      // i runs from the second-last reference down to the first; a pane-B reference followed by a
      // pane-A or two-pane reference to the same block turns to pane A, except the 2 skilling's
      // 3a.
      if (a.paneB && !b.paneB && a.block == b.block && !(plan.value == std::string("2s") && printings[i].code == "3a")) {
        a.paneB = false;
      }
    }
    for (std::size_t i = 0; i < value.frames.size(); ++i) {
      FrameReference& f = value.frames[i];
      // The block, plus "A" or "B" for a one-sheet printing, e.g. "29`1A"; the name field holds
      // seven characters.
      f.text = f.block + (printings[i].paneCount == 1 ? (f.paneB ? "B" : "A") : "");
      if (f.text.size() > kNameField) throw std::runtime_error("frame reference too long: " + f.text);
    }
  }
}

std::string printingName(const TwoColouredValue& value, std::size_t i) {
  return value.oval.valueCode + value.oval.printings[i].code;
}

// The names a joint printing is listed under in a setting's printing list.
std::vector<std::string> listNames(const TwoColouredValue& value, std::size_t i) {
  // A joint printing appears under both its numbers: the 4 øre's "96-97" is listed as the value
  // code plus "96" and plus "97".
  const std::string& code = value.oval.printings[i].code;
  const auto dash = code.find('-');
  if (dash == std::string::npos) return {printingName(value, i)};
  const std::string v = value.oval.valueCode;
  return {v + code.substr(0, dash), v + code.substr(dash + 1)};
}

// Each reference takes its block's watermark, and each block lists the printings printed from it,
// one-sheet ones prefixed with their pane letter, in value order; byName.at throws on a reference
// to a block that does not exist.
void fillPrintingLists(TwoColouredIssue& issue) {
  std::map<std::string, FrameBlock*> byName;
  for (auto& b : issue.blocks) byName[b.name] = &b;
  for (auto& value : issue.values) {
    for (std::size_t i = 0; i < value.frames.size(); ++i) {
      FrameReference& f = value.frames[i];
      FrameBlock& block = *byName.at(f.block);
      f.watermark = block.watermark;
      const bool oneSheet = value.oval.printings[i].paneCount == 1;
      for (const auto& name : listNames(value, i)) {
        const std::string entry = (oneSheet ? (f.paneB ? "B" : "A") : "") + name;
        if (entry.size() > kNameField) throw std::runtime_error("printing list entry too long: " + entry);
        block.printingList.push_back(entry);
      }
    }
  }
  // The blocks written on their own list the printings of the state they copy.
  for (const auto& copy : kStandaloneCopies) {
    // A copy lists the printings of the state it copies first, then those that name the copy
    // itself.
    auto& list = byName.at(copy.name)->printingList;
    const auto& of = byName.at(copy.of)->printingList;
    list.insert(list.begin(), of.begin(), of.end());
  }
}

// One FrameFlaw per stored number and flaw number, in that order through the map; type, kind and
// cliché come from the first block in issue.blocks order that holds the flaw, and places lists
// every block and position where it stands.
void collectFrameFlaws(TwoColouredIssue& issue) {
  std::map<std::pair<int, int>, FrameFlaw> flaws;
  for (const auto& block : issue.blocks) {
    for (int row = 1; row <= 200; ++row) {
      const FrameEntry& e = block.state[static_cast<std::size_t>(row)];
      if (e.flaw.empty()) continue;
      const auto dot = e.flaw.find('.');
      // "43.12" gives the key (43, 12).
      const std::pair<int, int> key{std::stoi(e.flaw.substr(0, dot)), std::stoi(e.flaw.substr(dot + 1))};
      FrameFlaw& f = flaws[key];
      if (f.places.empty()) {
        f.stored = key.first;
        f.number = key.second;
        f.type = e.type;
        f.kind = e.kind;
        f.cliche = e.cliche;
      }
      f.places.emplace_back(block.name, row);
    }
  }
  for (auto& [key, f] : flaws) issue.frameFlaws.push_back(std::move(f));
}

// --- Section writing -----------------------------------------------------------------

std::string inverted(const std::string& text, std::size_t width) { return encodeInverted(fixedRecord(text, width)); }

// Texts up to 18 bytes are padded to 18 and passed through encodeInverted; longer texts throw
// rather than being cut.
std::string record(const std::string& text) {
  if (text.size() > kRecordSize) throw std::runtime_error("record text too long: " + text);
  return inverted(text, kRecordSize);
}

std::string ovalRecord(const std::string& field, char order, char mark, const std::string& type,
                       const std::string& flaw, char attribute = ' ') {
  if (type.size() > 4 || flaw.size() > 6) throw std::runtime_error("oval type or flaw too long: " + type + " " + flaw);
  // 18 bytes: position field 5, order (" " or "<"), attribute, mark, type 4, flaw 6.
  return record(fixedRecord(field, 5) + order + attribute + mark + fixedRecord(type, 4) + fixedRecord(flaw, 6));
}

std::string frameRecord(int row, char order, const FrameEntry& e, const std::string& type) {
  // Field "A1" to "B100" in 4, then wanderer mark, order, kind character, status, type 4 and flaw
  // 6: 4 + 1 + 1 + 1 + 1 + 4 + 6 = 18 bytes.
  const std::string field = std::string(1, row <= 100 ? 'A' : 'B') + std::to_string((row - 1) % 100 + 1);
  return record(fixedRecord(field, 4) + e.extra + order + kindCharacter(e.kind) + e.status + fixedRecord(type, 4) + fixedRecord(e.flaw, 6));
}

// A position with two states is written as two records, the second state first and then the first
// state marked "<"; the oval records use the same order.
std::string frameRecords(int row, const FrameEntry& e) {
  if (e.secondType.empty()) return frameRecord(row, ' ', e, e.type);
  // The second state first, then the first in front of it.
  return frameRecord(row, ' ', e, e.secondType) + frameRecord(row, '<', e, e.type);
}

std::string valueWords(const std::string& value) {
  for (const auto& u : kUnitWords) {
    const std::string unit = u.unit;
    // The unit must be a true suffix with something before it; the value is UTF-8 here, so "12ø"
    // matches the two-byte "ø" and reads "12 øre".
    if (value.size() > unit.size() && value.compare(value.size() - unit.size(), unit.size(), unit) == 0) {
      const std::string number = value.substr(0, value.size() - unit.size());
      return number + " " + (number == "1" ? u.one : u.many);
    }
  }
  return value;
}

// Names the shown number, not the stored one: block "18" reads "Rammesetting 5 (2. periode)"; a
// one-sheet printing adds ", A-ruden" or ", B-ruden".
std::string settingWords(const FrameBlock& block, const FrameReference& f, bool oneSheet) {
  std::string out = "Rammesetting " + std::to_string(block.shown);
  if (block.period != 0) out += " (" + std::to_string(block.period) + ". periode)";
  if (oneSheet) out += std::string(", ") + (f.paneB ? "B" : "A") + "-ruden";
  return out;
}

// The printing information lines, UTF-8 until the end.
std::vector<std::string> informationLines(const TwoColouredValue& value, std::size_t i, const FrameBlock& block) {
  const ValuePlating& v = value.oval;
  const PrintingPlating& p = v.printings[i];
  const std::string valueText = utf8FromCp865(v.valueCode);
  std::vector<std::string> fresh, uncertainPanes;
  // uncertain counts unlisted positions and those with a mark in "?oO!"; fresh names the positions
  // marked "n", with a pane letter only on two-pane sheets.
  int uncertain = 0;
  for (int row = 1; row <= 100 * p.paneCount; ++row) {
    const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
    if (!e.listed || uncertainMark(e.mark)) ++uncertain;
    if (e.mark == 'n') fresh.push_back((p.paneCount == 1 ? "" : std::string(1, row <= 100 ? 'A' : 'B')) + std::to_string((row - 1) % 100 + 1));
  }
  for (int pane = 0; pane < p.paneCount; ++pane) {
    if (p.uncertainPane[static_cast<std::size_t>(pane)]) uncertainPanes.push_back(std::string(1, static_cast<char>('A' + pane)));
  }
  const auto list = [](const std::vector<std::string>& names) {
    std::string out;
    // At most eight names, then " m.fl.".
    for (std::size_t k = 0; k < names.size() && k < 8; ++k) out += (k ? ", " : "") + names[k];
    if (names.size() > 8) out += " m.fl.";
    return out;
  };
  // Highest flaw number of the printing's series; the guard gives 0 for a series beyond
  // seriesCount.
  const int size = v.seriesCount >= p.series ? v.seriesSizes[static_cast<std::size_t>(p.series)] : 0;
  std::vector<std::string> lines;
  lines.push_back(valueWords(valueText) + ", tofarvet udgave, tryk " + p.code + ".");
  lines.push_back(p.paneCount == 1 ? "Arkopbygning: ét ark à 100 mærker." : "Arkopbygning: to ruder, A og B.");
  lines.push_back(v.flaws.empty() ? "Ingen registrerede ovalfejl."
                  : v.seriesCount == 1 ? "Én ovalserie med " + std::to_string(size) + " registrerede ovalfejl."
                                       : "Ovalserie " + std::to_string(p.series) + " har " + std::to_string(size) +
                                             " registrerede ovalfejl.");
  const FrameReference& f = value.frames[i];
  std::string frame = settingWords(block, f, p.paneCount == 1);
  // Replaces the capital R of "Rammesetting" so the words fit inside the sentence.
  frame = "Rammen er trykt fra r" + frame.substr(1) + ".";
  // The watermark sentence only for two-pane printings whose watermark is 1 or 2.
  if (f.watermark != 0 && p.paneCount == 2) frame += " Vandmærket vender mod " + std::string(f.watermark == 1 ? "højre." : "venstre.");
  lines.push_back(frame);
  lines.push_back(fresh.empty() ? "Ingen nye ovalklichéer i dette tryk." : "Nye ovalklichéer: " + list(fresh) + ".");
  // Six lines in all, or seven with the uncertain-positions line.
  if (uncertain > 0) {
    lines.push_back(uncertainPanes.empty() ? "Usikre positioner i dette tryk: " + std::to_string(uncertain) + "."
                                           : "Rude " + list(uncertainPanes) + " er usikkert bestemt; usikre positioner i alt: " +
                                                 std::to_string(uncertain) + ".");
  }
  lines.push_back("Demodata til illustration, ikke filatelistiske fakta.");
  for (auto& line : lines) {
    line = cp865(line);
    // Checked after conversion to code page 865, as stored; a line must stay under 120 bytes.
    if (line.size() >= kInformationLineSize) throw std::runtime_error("information line too long");
  }
  return lines;
}

// Each line fills one inverted 120-byte record; fewer than seven lines are followed by one record
// of 0xFF bytes that is not inverted.
std::string informationSection(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += inverted(line, kInformationLineSize);
  if (lines.size() < 7) out += std::string(kInformationLineSize, '\xFF');
  return out;
}

// Names the units in the fixed order skilling, øre, cents, the first capitalised: {s, c} gives
// "Skilling og cents", all three "Skilling, øre og cents", none "Ubenyttet".
std::string unitTitle(const std::set<char>& units) {
  // Capitalised when first.
  struct UnitName {
    char unit;
    const char* first;
    const char* later;
  };
  constexpr UnitName kNames[] = {{'s', "Skilling", "skilling"}, {'o', "Øre", "øre"}, {'c', "Cents", "cents"}};
  std::vector<std::string> names;
  for (const auto& n : kNames) {
    if (units.count(n.unit)) names.push_back(names.empty() ? n.first : n.later);
  }
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " og " : ", ") + names[i];
  return out.empty() ? "Ubenyttet" : out;
}

char unitOf(const std::string& valueCode) {
  // The last byte of the code page 865 code, turned back into UTF-8: "ø" gives 'o', any other unit
  // its own letter.
  const std::string last = utf8FromCp865(valueCode.substr(valueCode.size() - 1));
  return last == "ø" ? 'o' : last[0];
}

// Printing order records and setting titles, indexed by stored setting 1..73.
void orderAndTitles(const TwoColouredIssue& issue, std::string& order, std::string& titles) {
  // Items of each shown setting and period in the order the printings were made.
  struct Item {
    // Place on a scale shared by all values, printing number over the value's printings plus one:
    // the 4 øre's printing 65 of 130 sits at about 0.496, the 2 skilling's 5 of 9 at 0.5.
    double at;
    std::size_t value;
    std::string text;
  };
  std::map<std::pair<int, int>, std::vector<Item>> items;
  std::map<int, std::set<char>> units;
  std::map<std::string, const FrameBlock*> byName;
  for (const auto& b : issue.blocks) byName[b.name] = &b;
  for (std::size_t v = 0; v < issue.values.size(); ++v) {
    const auto& value = issue.values[v];
    const auto& printings = value.oval.printings;
    for (std::size_t i = 0; i < printings.size(); ++i) {
      const FrameReference& f = value.frames[i];
      const FrameBlock& block = *byName.at(f.block);
      std::string text = printingName(value, i);
      if (printings[i].paneCount == 1) text += f.paneB ? "(B-rude)" : "(A-rude)";
      const double at = static_cast<double>(printings[i].number) / static_cast<double>(kValues[v].printings + 1);
      // Keyed by the block's shown number and period, so blocks "18" and "61" count under settings
      // 5 and 31.
      items[{block.shown, block.period}].push_back({at, v, text});
      units[block.shown].insert(unitOf(value.oval.valueCode));
    }
  }
  std::vector<std::string> records(kStoredSettings + 1), names(kStoredSettings + 1);
  for (int k = 1; k <= kSettings; ++k) {
    std::string text = std::to_string(k) + ",";
    // "29,1. periode:,<items>,2. periode:,<items>," for a setting with periods, or the number and
    // its items for one without, the items sorted by their place.
    for (const int period : hasPeriods(k) ? std::vector<int>{1, 2} : std::vector<int>{0}) {
      if (period != 0) text += std::to_string(period) + ". periode:,";
      auto list = items[{k, period}];
      std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
      for (const auto& item : list) text += item.text + ",";
    }
    if (text.size() > kOrderRecordSize) throw std::runtime_error("printing order of setting " + std::to_string(k) + " too long");
    records[static_cast<std::size_t>(k)] = text;
    std::string title = unitTitle(units[k]);
    int count = 0;
    for (const int period : {0, 1, 2}) count += static_cast<int>(items[{k, period}].size());
    // The title with the count of all its printings, e.g. "Øre, 12 tryk", when it fits 24 bytes in
    // code page 865; otherwise just the units.
    const std::string withCount = title + ", " + std::to_string(count) + " tryk";
    names[static_cast<std::size_t>(k)] = cp865(cp865(withCount).size() <= kTitleSize ? withCount : title);
  }
  for (const auto& b : issue.blocks) {
    // Stored numbers that differ from the shown one, such as 18, 58 or 73, reuse the shown
    // setting's record and title; a number with no block stays empty and is written as blanks.
    if (b.number != b.shown) {
      records[static_cast<std::size_t>(b.number)] = records[static_cast<std::size_t>(b.shown)];
      names[static_cast<std::size_t>(b.number)] = names[static_cast<std::size_t>(b.shown)];
    }
  }
  for (int k = 1; k <= kStoredSettings; ++k) {
    order += fixedRecord(records[static_cast<std::size_t>(k)], kOrderRecordSize);
    if (names[static_cast<std::size_t>(k)].size() > kTitleSize) throw std::runtime_error("setting title too long");
    titles += fixedRecord(names[static_cast<std::size_t>(k)], kTitleSize);
  }
}

// --- A container for the read-back ----------------------------------------------------

void putLong(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
  // Little-endian, two's complement for negative values.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

// Lays out a container in memory: a group directory with one spare entry at its end, then per
// group its section entries plus a closing entry whose offset is where the group's data end, then
// the section bytes group by group. Groups follow the order of their first section; offsets go
// through the container's encode functions, and bytes never written stay blank.
std::vector<std::uint8_t> packed(const std::vector<PlatingSection>& sections) {
  namespace ct = velmora::container;
  std::vector<std::string> groupOrder;
  std::map<std::string, std::vector<std::pair<std::string, const PlatingSection*>>> groups;
  for (const auto& s : sections) {
    const SectionKey k = normaliseSectionName(s.name);
    if (!groups.count(k.group)) groupOrder.push_back(k.group);
    groups[k.group].emplace_back(k.section, &s);
  }
  // With one group of three sections: two group entries and four section entries.
  std::size_t directory = (groupOrder.size() + 1) * ct::kGroupEntrySize;
  for (const auto& g : groupOrder) directory += (groups[g].size() + 1) * ct::kSectionEntrySize;
  std::size_t total = directory;
  for (const auto& s : sections) total += s.bytes.size();
  std::vector<std::uint8_t> out(total, ' ');
  std::size_t groupAt = 0, listAt = (groupOrder.size() + 1) * ct::kGroupEntrySize, dataAt = directory;
  for (const auto& g : groupOrder) {
    out[groupAt] = static_cast<std::uint8_t>(g[0]);
    out[groupAt + 1] = static_cast<std::uint8_t>(g[1]);
    putLong(out, groupAt + ct::kGroupKeyLength, ct::encodeGroupOffset(static_cast<std::int32_t>(listAt)));
    groupAt += ct::kGroupEntrySize;
    for (const auto& [key, section] : groups[g]) {
      for (int i = 0; i < ct::kSectionKeyLength; ++i) out[listAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(key[static_cast<std::size_t>(i)]);
      putLong(out, listAt + ct::kSectionKeyLength, ct::encodeSectionOffset(static_cast<std::int32_t>(dataAt)));
      std::copy(section->bytes.begin(), section->bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(dataAt));
      dataAt += section->bytes.size();
      listAt += ct::kSectionEntrySize;
    }
    putLong(out, listAt + ct::kSectionKeyLength, ct::encodeSectionOffset(static_cast<std::int32_t>(dataAt)));
    listAt += ct::kSectionEntrySize;
  }
  return out;
}

// Frame kinds as meanings: the loader's half turn writes "O" where the data
// write the code 25.
char kindMeaning(char c) { return c == 'O' || c == kUpsideDown ? 'O' : c == ' ' ? 'R' : c; }

// A frame type as the search's loader keeps it: "3`1" is type 3h, any other
// grave accent but a last one is dropped.
std::string loadedFrameType(std::string type) {
  // "3`1" becomes "3h"; another type loses a grave accent that is not its last character, so "4`2"
  // becomes "42" while "4`" stays.
  if (type == "3`1") return "3h";
  const auto accent = type.find('`');
  if (accent != std::string::npos && accent + 1 < type.size()) type.erase(accent, 1);
  return type;
}

// What the search's reader makes of a stored oval status mark.
std::string foldedOvalStatus(char mark) {
  // "?", "o", "O" and "!" fold to "?", "n" stays "n", and every other mark (blank, "*", "p", "q")
  // reads as empty.
  if (uncertainMark(mark)) return "?";
  return mark == 'n' ? "n" : "";
}

[[noreturn]] void mismatch(const TwoColouredValue& v, const PrintingPlating& p, const std::string& what) {
  throw std::runtime_error("two-coloured check T" + utf8FromCp865(v.oval.valueCode) + " printing " + p.code + ": " + what);
}

// The search's reader of the value data and its frame-setting loader: every
// printing as a search over the whole range reads it, and each printing on its
// own with the loader going on from wherever its last load left it.
void checkWithSearchReader(State& s, const TwoColouredIssue& issue) {
  // The frame loader is rewound once here and then goes on from wherever its last load left it,
  // through every printing of every value in both passes.
  const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
  if (!frames) throw std::runtime_error("two-coloured check: no frame settings");
  s.shell.frameDataStart = frames->start;
  s.frames.frameDataEnd = frames->end;
  rewindFrameSettings(s);
  for (const auto& value : issue.values) {
    s.cat.valueCode = value.oval.valueCode;
    ensureValueData(platingData(s));
    const auto compare = [&](std::size_t i) {
      const PrintingPlating& p = value.oval.printings[i];
      if (s.cat.paneCount != p.paneCount) mismatch(value, p, "pane layout in the search");
      for (int row = 1; row <= 100 * p.paneCount; ++row) {
        const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
        const PrintingRow& got = s.search.printingTable[static_cast<std::size_t>(row)];
        // A listed position reads its type, flaw and folded mark; an unlisted one reads "?" as
        // type and status with the empty flaw of its cleared entry; two states read "first/second"
        // after tidied.
        std::string type = e.type, flaw = e.flaw, status = foldedOvalStatus(e.mark);
        if (!e.listed) type = status = "?";
        if (e.twoStates) {
          type = tidied(e.type + "/" + e.secondType);
          flaw = tidied(e.flaw + "/" + e.secondFlaw);
        }
        if (got.type != type || got.flaw != flaw || got.status != status) {
          mismatch(value, p, "search row " + std::to_string(row) + " reads \"" + got.type + "\" \"" + got.flaw + "\" \"" +
                                 got.status + "\"");
        }
      }
      if (s.search.extraCount != static_cast<int>(p.extras.size())) mismatch(value, p, "extra positions in the search");
      for (std::size_t k = 0; k < p.extras.size(); ++k) {
        // Extra positions follow the sheet from row 201, with a leading grave accent dropped from
        // the label.
        const PrintingRow& got = s.search.printingTable[201 + k];
        std::string label = p.extras[k].label;
        if (!label.empty() && label[0] == '`') label.erase(0, 1);
        if (got.type != p.extras[k].type || got.flaw != p.extras[k].flaw || got.label != label) {
          mismatch(value, p, "extra position " + std::to_string(k + 1) + " in the search");
        }
      }
      const FrameState frames = framesOfPrinting(issue, value.frames[i]);
      for (int row = 1; row <= 200; ++row) {
        const FrameEntry& f = frames[static_cast<std::size_t>(row)];
        const FrameRow& got = s.frames.frameTable[static_cast<std::size_t>(row)];
        const std::string type =
            loadedFrameType(f.type) + (f.secondType.empty() ? "" : "/" + loadedFrameType(f.secondType));
        const char kind = got[kFrameKind].empty() ? ' ' : got[kFrameKind][0];
        // Kinds compare by meaning, since the loader writes "O" for code 25; the flaw is compared
        // padded to six, the type as the loader keeps it.
        if (kindMeaning(kind) != kindMeaning(kindCharacter(f.kind)[0]) || got[kFrameType] != type ||
            got[kFrameFlaw] != fixedRecord(f.flaw, 6) || got[kFrameMark] != std::string(1, f.status) ||
            got[kFrameExtra] != std::string(1, f.extra)) {
          mismatch(value, p, "frame table row " + std::to_string(row) + " reads \"" + got[kFrameType] + "\" \"" +
                                 got[kFrameFlaw] + "\", setting " + value.frames[i].text + " holds \"" + type + "\" \"" +
                                 f.flaw + "\"");
        }
      }
      if (s.frames.watermarkDirection != value.frames[i].watermark) mismatch(value, p, "watermark direction");
    };

    // First pass: from printing 1 with range 1..999 the reader must return every printing in file
    // order and then the data end.
    rewindValueData(platingData(s));
    s.cat.printingCode = "1";
    int first = 1, last = 999;
    startTwoColouredPrintingFor(s, first, last);
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      readTwoColouredPrinting(s);
      if (s.search.loadedPrintingText != value.oval.printings[i].code) mismatch(value, value.oval.printings[i], "out of order");
      compare(i);
    }
    if (readTwoColouredPrinting(s) != kDataEndPrinting) throw std::runtime_error("two-coloured check: data do not end");

    // Second pass: each printing alone with its own number as range; for a printing stored as
    // changes the reader may start earlier, so it reads on until the code appears or the data end.
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      const PrintingPlating& p = value.oval.printings[i];
      s.cat.printingCode = p.code;
      first = last = p.number;
      startTwoColouredPrintingFor(s, first, last);
      rewindValueData(platingData(s));
      while (readTwoColouredPrinting(s) != kDataEndPrinting && s.search.loadedPrintingText != p.code) {
      }
      if (s.search.loadedPrintingText != p.code) mismatch(value, p, "not found by the search's reader");
      compare(i);
    }
  }
}

}  // namespace

// Built on first call as a function-local static and shared by every caller. The steps depend on
// one another: assignSettings needs the printings, fillPrintingLists the blocks and references,
// collectFrameFlaws the blocks.
const TwoColouredIssue& demoTwoColoured() {
  static const TwoColouredIssue issue = [] {
    TwoColouredIssue out;
    // The frame references stay empty until assignSettings fills them.
    for (const auto& plan : kValues) out.values.push_back({OvalBuilder(plan).build(), {}});
    FrameBuilder(out).build();
    assignSettings(out);
    fillPrintingLists(out);
    collectFrameFlaws(out);
    return out;
  }();
  return issue;
}

// Linear search by block name; throws when none matches.
const FrameBlock& frameBlockNamed(const TwoColouredIssue& issue, const std::string& name) {
  for (const auto& b : issue.blocks) {
    if (b.name == name) return b;
  }
  throw std::runtime_error("no frame setting block " + name);
}

// For a pane-B reference, pane B's positions 101..200 are copied over 1..100, where the one-sheet
// printing reads them; 101..200 keep pane B.
FrameState framesOfPrinting(const TwoColouredIssue& issue, const FrameReference& reference) {
  FrameState out = frameBlockNamed(issue, reference.block).state;
  if (reference.paneB) {
    for (int row = 1; row <= 100; ++row) out[static_cast<std::size_t>(row)] = out[static_cast<std::size_t>(row + 100)];
  }
  return out;
}

std::string twoColouredValueData(const TwoColouredValue& value) {
  const ValuePlating& v = value.oval;
  std::string out = record("^ Demodata T" + v.valueCode);
  out += record("");
  const PrintingPlating* previous = nullptr;
  for (std::size_t i = 0; i < v.printings.size(); ++i) {
    const PrintingPlating& p = v.printings[i];
    out += record("T" + p.code);
    out += record("F" + std::to_string(p.paneCount));
    if (!p.changesOnly) out += record("X0");
    out += record("R" + value.frames[i].text);
    out += record("M" + std::to_string(value.frames[i].watermark));
    out += record("I" + std::string("Tryk ") + p.code);
    out += record("I" + std::string("Ovalserie ") + std::to_string(p.series));
    for (int pane = 0; pane < p.paneCount; ++pane) {
      // "I" plus the note, converted to code page 865 and cut to 18 bytes, so record() never
      // throws on a long note.
      out += record(cp865("I" + p.sheetNotes[static_cast<std::size_t>(pane)]).substr(0, kRecordSize));
    }
    for (int row = 1; row <= 100 * p.paneCount; ++row) {
      const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
      // Unlisted positions are never written; the checks expect them to read "?".
      if (!e.listed) continue;
      // A changes-only printing leaves out positions that read the same as in the printing before,
      // but only when both have the same pane count; otherwise every listed position is written.
      if (p.changesOnly && previous && p.paneCount == previous->paneCount &&
          sameEntry(e, previous->positions[static_cast<std::size_t>(row)])) {
        continue;
      }
      // "57" on a one-sheet printing, "B57" on a two-pane one.
      const std::string field = p.paneCount == 1 ? std::to_string(row)
                                                 : std::string(1, row <= 100 ? 'A' : 'B') + std::to_string((row - 1) % 100 + 1);
      if (e.twoStates) {
        out += ovalRecord(field, ' ', e.mark, e.secondType, e.secondFlaw);
        out += ovalRecord(field, '<', e.mark, e.type, e.flaw);
      } else {
        out += ovalRecord(field, ' ', e.mark, e.type, e.flaw);
      }
    }
    for (const auto& x : p.extras) {
      // "+" and the label, or ". " and the label.
      out += ovalRecord(x.lead == '+' ? "+" + x.label : ". " + x.label, ' ', ' ', x.type, x.flaw, x.attribute);
    }
    out += record(std::string(kRecordSize, '\xC4'));
    previous = &p;
  }
  out += record("^F");
  return out;
}

std::string frameSettingData(const TwoColouredIssue& issue) {
  // Per block: E name, F2, M watermark, Q printing list, then either X0 and all 200 positions, or
  // the transformations as X records and only the positions that differ from `before`. Phases
  // named by a plain number ("18", "73") and copies are built from earlier states but written
  // whole.
  std::string out = record("^ Demodata rammer");
  for (const auto& b : issue.blocks) {
    if (b.name.size() > kNameField) throw std::runtime_error("frame setting name too long: " + b.name);
    out += record("E" + b.name);
    out += record("F2");
    out += record("M" + std::to_string(b.watermark));
    for (const auto& entry : b.printingList) out += record("Q" + entry);
    if (b.selfContained) {
      out += record("X0");
      for (int row = 1; row <= 200; ++row) out += frameRecords(row, b.state[static_cast<std::size_t>(row)]);
    } else {
      for (const int t : b.transformations) out += record("X" + std::to_string(t));
      for (int row = 1; row <= 200; ++row) {
        const FrameEntry& e = b.state[static_cast<std::size_t>(row)];
        // Positions equal to the transformed previous state are left out.
        if (!(e == b.before[static_cast<std::size_t>(row)])) out += frameRecords(row, e);
      }
    }
  }
  out += record("^F");
  return out;
}

// Per value: DAT value data, "0" series sizes, one information section per printing and DAU sheet
// texts; then the issue-wide series catalogue, sheet table, frame settings, frame counts, printing
// order and titles. lookupName cuts names to eight, so a duplicate throws at the end.
std::vector<PlatingSection> twoColouredSections(const TwoColouredIssue& issue) {
  std::vector<PlatingSection> out;
  std::string catalogue, sheetTable;
  for (const auto& value : issue.values) {
    const ValuePlating& v = value.oval;
    const std::string stem = valueSectionStem(v);
    out.push_back({lookupName(stem + "DAT"), twoColouredValueData(value)});
    // The series count, then 20 sizes with zeros beyond it: the 2 skilling gives 3, its three
    // sizes and seventeen zeros, 21 shorts in all.
    std::vector<int> sizes = {v.seriesCount};
    for (int s = 1; s <= 20; ++s) {
      int size = s <= v.seriesCount ? v.seriesSizes[static_cast<std::size_t>(s)] : 0;
      // The flaw screens count the first series of the 12 øre one short.
      if (s == 1 && utf8FromCp865(v.valueCode) == "12ø") ++size;
      sizes.push_back(size);
    }
    out.push_back({lookupName(stem + "0"), shortsOf(sizes)});
    std::string sheetTexts;
    for (std::size_t i = 0; i < v.printings.size(); ++i) {
      const PrintingPlating& p = v.printings[i];
      sheetTexts += fixedRecord("T" + p.code, kSheetTextSize);
      sheetTexts += fixedRecord(cp865("ITryk ") + p.code + cp865(", tofarvet udgave"), kSheetTextSize);
      sheetTexts += fixedRecord(cp865("I" + settingWords(frameBlockNamed(issue, value.frames[i].block), value.frames[i], p.paneCount == 1)),
                        kSheetTextSize);
      for (const auto& note : p.sheetNotes) sheetTexts += fixedRecord("I" + cp865(note), kSheetTextSize);
      sheetTable += fixedRecord(v.valueCode + p.code, 8) + fixedRecord(sheetNoteShort(p.sheetNotes[0]), 28);
      // "TD", the stem without its issue letter and the printing code in capitals, cut to eight:
      // "TD4O101-102" becomes "TD4O101-".
      out.push_back({lookupName("TD" + stem.substr(1) + upperAscii(p.code)),
                     informationSection(informationLines(value, i, frameBlockNamed(issue, value.frames[i].block)))});
    }
    out.push_back({lookupName(stem + "DAU"), sheetTexts});
    for (const auto& r : v.seriesRanges) {
      // 16-byte records: value code in 4, then series, first and last printing number
      // right-aligned in 4 each.
      catalogue += fixedRecord(v.valueCode, 4) + rightAligned(std::to_string(r.series), 4) + rightAligned(std::to_string(r.first), 4) +
                   rightAligned(std::to_string(r.last), 4);
    }
  }
  // At most 65 records before the closing "*" record.
  if (catalogue.size() / 16 > kSeriesCatalogueLimit) throw std::runtime_error("series catalogue of issue T too long");
  out.push_back({"TCSERIER", catalogue + fixedRecord("*", 16)});
  out.push_back({"THELARK", sheetTable + fixedRecord("*", kSheetTableRecordSize)});
  out.push_back({"TRAMDAT", frameSettingData(issue)});
  // The number of stored settings, then the frame counts of stored numbers 1..73.
  std::vector<int> counts = {kStoredSettings};
  for (int k = 1; k <= kStoredSettings; ++k) counts.push_back(issue.frameCounts[static_cast<std::size_t>(k)]);
  out.push_back({"TRFANTAL", shortsOf(counts)});
  std::string order, titles;
  orderAndTitles(issue, order, titles);
  out.push_back({"TTRYK", order});
  out.push_back({"TSERIER", titles});
  std::set<std::string> names;
  for (const auto& s : out) {
    if (!names.insert(s.name).second) throw std::runtime_error("two sections of issue T named " + s.name);
  }
  return out;
}

// Packs the sections into a container, loads it as the program's data, checks every printing
// through the position-table loader, then hands the same state to the search reader's check.
void checkTwoColoured(const TwoColouredIssue& issue, const std::vector<PlatingSection>& sections) {
  auto s = std::make_unique<State>();
  useDataBytes(s->data, packed(sections));
  s->cat.issueLetter = "T";
  for (const auto& value : issue.values) {
    s->cat.valueCode = value.oval.valueCode;
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      const PrintingPlating& p = value.oval.printings[i];
      // A recognisable filler first, so any row the loader leaves untouched fails the comparison.
      for (auto& row : s->flaws.positionTable) row = {"JUNKJUNKJUNK", "JUNKJUNKJUNK"};
      s->cat.printingCode = p.code;
      s->cat.positionText = "A1";
      s->cat.positionNumber = 1;
      loadPositionTable(platingData(*s), s->flaws);
      // A one-sheet printing from pane B is expected to report 3 panes; every other printing its
      // pane count.
      const int expectedPanes = p.paneCount == 1 && value.frames[i].paneB ? 3 : p.paneCount;
      if (s->cat.paneCount != expectedPanes) mismatch(value, p, "pane layout " + std::to_string(s->cat.paneCount));
      // The frame setting code is the block name padded to eight.
      if (s->flaws.frameSettingCode != fixedRecord(value.frames[i].block, 8)) mismatch(value, p, "frame setting " + s->flaws.frameSettingCode);
      const FrameState frames = framesOfPrinting(issue, value.frames[i]);
      for (int row = 1; row <= 100 * p.paneCount; ++row) {
        const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
        // Blank, mark, type in 4 and flaw in 6; an unlisted position reads " ?" and ten blanks.
        const std::string oval = e.listed ? std::string(" ") + e.mark + fixedRecord(e.type, 4) + fixedRecord(e.flaw, 6) : " ?" + std::string(10, ' ');
        if (s->flaws.positionTable[static_cast<std::size_t>(row)][0] != oval) mismatch(value, p, "oval row " + std::to_string(row));
        const FrameEntry& f = frames[static_cast<std::size_t>(row)];
        std::string got = s->flaws.positionTable[static_cast<std::size_t>(row)][1];
        // Padded to 12 before comparing; the kind compares by meaning, the rest byte for byte.
        got.resize(12, ' ');
        const std::string want = kindCharacter(f.kind) + f.status + fixedRecord(f.type, 4) + fixedRecord(f.flaw, 6);
        if (kindMeaning(got[0]) != kindMeaning(want[0]) || got.substr(1) != want.substr(1)) {
          mismatch(value, p, "frame row " + std::to_string(row) + " reads \"" + got + "\", the setting holds \"" + want + "\"");
        }
      }
    }
  }
  checkWithSearchReader(*s, issue);
}

}  // namespace velmora::gen
