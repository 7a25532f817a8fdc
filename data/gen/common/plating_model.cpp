/*
 * Builds a seeded, repeatable set of demonstration plating data for a fixed list of stamp values,
 * writes it out as the program's data sections and reads it back through the program's own readers
 * to check it. ValueBuilder turns each kValues plan into a ValuePlating in four steps: printings,
 * cliché types, plating and flaw collection, then describing texts. demoPlating runs it once per
 * plan and keeps the result. platingSections then turns the values into named sections, and
 * checkValueData compares a value-data section with the model. Within a value, every random draw
 * comes from one stream in a fixed order, so changing any draw or its order changes all later data
 * for that value.
 */
#include "data/gen/common/plating_model.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "search/value_data.h"
#include "views/printing_view.h"

namespace velmora::gen {
namespace {

// Mixed with the hash of each value's key, so every value draws its own reproducible stream and
// does not depend on the values before it. Changing it changes all generated data.
constexpr std::uint64_t kSeed = 0x56454C4D4F524131ULL;
// Width of every record in a value-data section, headers and end marks included. Position records
// fill it exactly; see positionRecord.
constexpr int kRecordSize = 18;
constexpr int kSheetTextSize = 160;
// Information lines are checked after conversion to code page 865 and must stay shorter than this,
// so the limit applies to single-byte characters.
constexpr int kInformationLineSize = 120;
// A sheet-table record is 8 bytes of value code and printing code plus 28 bytes of short sheet
// note, as written in platingSections.
constexpr int kSheetTableRecordSize = 36;

// --- The catalogue of plated values --------------------------------------------

// Panes: the usual layout; fourPanes: printings with four panes; series:
// "from-to:series" groups by printing number (empty: one series).
struct ValuePlan {
  const char* issue;
  const char* value;  // UTF-8
  // Printing numbers run from 1 to this count. Each number becomes one printing, or several when
  // kSplitPrintings gives it codes.
  int printings;
  int panes;
  // Read by numberSet: "4 6" means printings 4 and 6, "55-61" means 55 to 61. Printings not named
  // here use `panes`.
  const char* fourPanes;
  // Read by seriesByPrinting. A printing not named in it belongs to series 1, and the largest
  // series named sets the value's series count.
  const char* series;
  // Plated values number their flaws by slot through plateCode, and they never get replaced
  // clichés or clichés replaced during a printing.
  bool plates;  // flaw numbers are plate-position codes
};

// The order here fixes the order of demoPlating and of the written sections. Example: "V" "5ø" has
// printings 1 to 61, four panes from 55 on and six series.
constexpr ValuePlan kValues[] = {
    {"C", "3c", 3, 2, "", "", true},
    {"C", "4c", 1, 1, "", "", false},
    {"P", "2s", 2, 2, "", "", true},
    {"P", "4s", 6, 2, "", "1-3:1 4:2 5:3 6:2", true},
    {"P", "8s", 1, 1, "", "", false},
    {"P", "16s", 3, 1, "", "", false},
    {"L", "4s", 8, 2, "", "1-2:1 3-4:2 5-6:3 7:4 8:2", true},
    {"L", "8s", 2, 2, "", "", true},
    {"A", "2s", 7, 2, "", "1-3:1 4-7:2", false},
    {"A", "3s", 4, 2, "", "", false},
    {"A", "4s", 12, 2, "4 6", "1-4:1 5-6:2 7:3 8:2 9-12:4", false},
    {"A", "8s", 3, 2, "", "", false},
    {"A", "16s", 4, 2, "", "", false},
    {"V", "1ø", 6, 1, "", "1-3:1 4-6:2", false},
    {"V", "5ø", 61, 2, "55-61", "1-10:1 11-22:2 23-35:3 36-46:4 47-54:5 55-61:6", false},
    {"V", "10ø", 57, 2, "52-57", "1-12:1 13-25:2 26-38:3 39-51:4 52-57:5", false},
    {"V", "15ø", 9, 2, "", "1-4:1 5-9:2", false},
    {"V", "20ø", 39, 2, "", "1-10:1 11-20:2 21-30:3 31-39:4", false},
    {"V", "24ø", 1, 1, "", "", false},
    {"V", "1c", 3, 1, "", "", false},
    {"V", "2c", 1, 1, "", "", false},
    {"V", "5c", 2, 1, "", "", false},
    {"V", "8c", 1, 1, "", "", false},
    {"M", "2s", 3, 1, "", "", false},
    {"M", "4s", 5, 1, "", "", false},
    {"M", "16s", 1, 1, "", "", false},
    {"M", "1ø", 6, 1, "", "1-2:1 3-6:2", false},
    {"M", "3ø", 6, 1, "", "1-4:1 5-6:2", false},
    {"M", "4ø", 21, 1, "", "1-10:1 11-21:2", false},
    {"M", "5ø", 16, 1, "", "1-3:1 4-16:2", false},
    {"M", "8ø", 14, 1, "", "1-7:1 8-14:2", false},
    {"M", "10ø", 13, 1, "", "1-3:1 4-13:2", false},
    {"M", "15ø", 2, 1, "", "", false},
    {"M", "20ø", 5, 1, "", "1-2:1 3-5:2", false},
    {"M", "32ø", 4, 1, "", "", false},
    {"I", "2s", 1, 1, "", "", false},
    {"I", "3s", 1, 1, "", "", false},
    {"I", "4s", 1, 1, "", "", false},
    {"I", "8s", 1, 1, "", "", false},
    {"I", "16s", 1, 1, "", "", false},
    {"I", "3a", 7, 1, "", "", false},
    {"I", "4a", 1, 1, "", "", false},
    {"I", "5a", 8, 1, "", "", false},
    {"I", "6a", 7, 1, "", "", false},
    {"I", "10a", 9, 1, "", "1-4:1 5-9:2", false},
    {"I", "16a", 5, 1, "", "", false},
    {"I", "20a", 5, 1, "", "", false},
    {"I", "25a", 1, 1, "", "", false},
    {"I", "50a", 2, 1, "", "", false},
    {"I", "100a", 1, 1, "", "", false},
    {"J", "4s", 1, 1, "", "", false},
    {"J", "8s", 1, 1, "", "", false},
    {"J", "3a", 4, 1, "", "", false},
    {"J", "4a", 1, 1, "", "", false},
    {"J", "5a", 5, 1, "", "", false},
    {"J", "10a", 4, 1, "", "", false},
    {"J", "16a", 2, 1, "", "", false},
    {"J", "20a", 4, 1, "", "", false},
    {"J", "50a", 1, 1, "", "", false},
};

// Printing numbers written as sub-printings or joint printings.
struct SplitPrinting {
  // Matched against the builder's key, which is the issue letter followed by the value as written
  // in kValues.
  const char* value;  // issue + value, UTF-8
  int number;
  // {"A2s", 4, "4a 4b"} turns printing 4 into two printings coded 4a and 4b. Both keep number 4,
  // its series and its panes.
  const char* codes;  // blank-separated; empty: the number has no header of its own
};
// For A4s, printing 2 is written as "2-3" and printing 3 has no codes, so no separate printing 3
// is produced.
constexpr SplitPrinting kSplitPrintings[] = {
    {"A2s", 4, "4a 4b"}, {"A3s", 3, "3a 3b"},     {"A4s", 2, "2-3"},       {"A4s", 3, ""},
    {"A4s", 8, "8a 8b"}, {"A4s", 10, "10a 10b"}, {"V20ø", 14, "14a 14b"},
};

// Reprints made from one plate: both halves carry the series' first plate.
struct SinglePlatePrinting {
  // Matched against the builder's key in the same way as kSplitPrintings.
  const char* value;
  int number;
};
// For these printings slotOf ignores the pane, so panes A and B both read slots 0 to 99 and show
// the same clichés.
constexpr SinglePlatePrinting kSinglePlatePrintings[] = {{"P2s", 2}, {"L8s", 2}, {"L4s", 8}};

// Status marks of clichés that were not replaced, in ten-thousandths of the
// positions. None of them draws the star of a new cliché.
constexpr MarkRate kMarkRates[] = {{'?', 120}, {'p', 20}, {'z', 20}, {'!', 15}, {'Z', 10}, {'P', 10},
                                   {'Q', 10},  {'O', 15}, {'o', 80}, {'q', 20}, {'*', 40}};

// Marks of a replaced cliché, in sixteenths: mostly the plain star, now and
// then with a frame, shading or edge marks as well. "X" is left out: the
// screen draws it as a star alone and the chart shades it too, so no count of
// uncertain positions could agree with both.
struct NewClicheMark {
  // Drawn through newClicheMark from a hash roll in 0..15, counted against the weights in table
  // order.
  char mark;
  int weight;
};
// The weights add up to 16. A roll of 0 to 10 gives 'n', 11 gives 'N' and 15 gives 'W'.
constexpr NewClicheMark kNewClicheMarks[] = {{'n', 11}, {'N', 1}, {'F', 1}, {'U', 1}, {'V', 1}, {'W', 1}};
// Must equal the sum of the weights above; a roll left over after the table falls back to 'n'.
constexpr int kNewClicheWeights = 16;

// What the sheets show for a position: a star for a new cliché, grey for an
// uncertain attribution. The information lines count what the sheets show.
bool starred(const PlatingEntry& e) { return screenCellMarks(std::string(1, e.mark)).star; }
// An unlisted position counts as grey whatever its mark; a listed one only when its mark shades
// the screen cell.
bool greyed(const PlatingEntry& e) { return !e.listed || screenCellMarks(std::string(1, e.mark)).shading; }

// Issue letter to its words for the first information line; an issue missing here gives empty
// words.
struct IssueWords {
  const char* issue;
  const char* words;
};
constexpr IssueWords kIssueWords[] = {{"C", "kvadratisk udgave"}, {"P", "1854-udgaven"},   {"L", "1858-udgaven"},
                                      {"A", "1864-udgaven"},      {"V", "våbentypen"},     {"M", "tjenestemærke"},
                                      {"I", "Island, ovalt mærke"}, {"J", "Island, tjenestemærke"}};

// Matched in valueWords as a suffix of the value: "1ø" gives "1 øre", "5c" gives "5 cents" and
// "100a" gives "100 aurar".
struct UnitWords {
  const char* unit;
  const char* one;
  const char* many;
};
constexpr UnitWords kUnitWords[] = {{"s", "skilling", "skilling"}, {"ø", "øre", "øre"}, {"c", "cent", "cents"},
                                    {"a", "eyrir", "aurar"}};

// Each of these texts contains "Blok" or "blok", so sheetNoteShort shortens all three to "Blokke
// kendes".
const std::vector<std::string> kBlockNotes = {"Blokke: største kendte blok er 5x4",
                                              "Rekonstrueret fra blokke og par", "Blokke og strimler kendes"};
const std::vector<std::string> kRomanPlates = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// The section lookup's form of a name: capitals, the first "ø" as "O".
std::string lookupName(std::string name) {
  // Names arrive with the value in code page 865, because the value codes went through cp865. The
  // ø is therefore looked for in that encoding, and only the first one is replaced.
  const auto at = name.find('\x9B');
  if (at != std::string::npos) name[at] = 'O';
  name = upperAscii(name);
  // The longest name the catalogue produces is exactly eight: "I" + "100A" + "DAT" gives
  // "I100ADAT".
  if (name.size() > 8) throw std::runtime_error("section name longer than eight characters: " + name);
  return name;
}

// With one pane only the number is written ("57"); otherwise a pane letter comes first, so pane 1,
// position 57 gives "B57".
std::string positionName(int paneCount, int pane, int position) {
  return (paneCount == 1 ? "" : std::string(1, static_cast<char>('A' + pane))) + std::to_string(position);
}

// --- Building one value ---------------------------------------------------

struct Cliche {
  // Either drawn from the type pool or taken from the block of five slots the cliché stands in.
  std::string type;
  bool hasFlaw = false;
  // Plated values set this from the slot when the cliché is made. All others get a per-series
  // running number from flawOf at the first listed occurrence.
  int number = 0;  // 0 = not numbered yet (running numbers are given at first sight)
};
using ClicheRef = std::shared_ptr<Cliche>;

// Builds one value's plating from its plan. Clichés are shared by pointer between the printings of
// a series, so a flaw set or a cliché replaced in one printing carries into every later printing
// of that series.
class ValueBuilder {
 public:
  // spec_ is kept as a reference to the plan.
  explicit ValueBuilder(const ValuePlan& plan)
      : spec_(plan), key_(std::string(plan.issue) + plan.value), random_(kSeed ^ textHash64(key_)) {}

  // Each step needs the one before: plating reads the printings and type pool, and
  // describePrinting reads the series sizes that collectFlaws sets through takeFlaws. Reordering
  // the steps also reorders the random draws.
  ValuePlating build() {
    value_.issue = spec_.issue;
    value_.valueCode = cp865(spec_.value);
    value_.plateValue = spec_.plates;
    makePrintings();
    makeTypePool();
    for (std::size_t i = 0; i < value_.printings.size(); ++i) platePrinting(i);
    collectFlaws();
    for (std::size_t i = 0; i < value_.printings.size(); ++i) describePrinting(value_.printings[i]);
    return std::move(value_);
  }

 private:
  // Builds the printing list, with codes, pane counts and series, and decides which printings the
  // data file stores only as changes.
  void makePrintings() {
    const std::set<int> fourPanes = numberSet(spec_.fourPanes);
    const std::map<int, int> series = seriesByPrinting(spec_.series);
    // Which printings the program reads as changes to an earlier one.
    auto probe = std::make_unique<State>();
    probe->cat.issueLetter = spec_.issue;
    probe->cat.valueCode = cp865(spec_.value);
    for (int n = 1; n <= spec_.printings; ++n) {
      std::vector<std::string> codes = {std::to_string(n)};
      for (const auto& split : kSplitPrintings) {
        // A matching split entry replaces the default code, which is the number itself.
        if (key_ == split.value && split.number == n) codes = splitWords(split.codes);
      }
      startPrintingFor(platingData(*probe), n);
      for (const auto& code : codes) {
        PrintingPlating p;
        p.code = code;
        p.number = n;
        p.paneCount = fourPanes.count(n) ? 4 : spec_.panes;
        p.series = series.count(n) ? series.at(n) : 1;
        // For example, if the reader starts printing 5 from printing 4, then loadFromPrinting is
        // 4, which is less than 5, so printing 5 is written only as its differences from printing
        // 4.
        p.changesOnly = probe->search.loadFromPrinting < n;
        for (const auto& single : kSinglePlatePrintings) {
          if (key_ == single.value && single.number == n) p.singlePlate = true;
        }
        // The series count is the largest series any printing uses, not the number of distinct
        // series.
        value_.seriesCount = std::max(value_.seriesCount, p.series);
        value_.printings.push_back(std::move(p));
      }
    }
    for (std::size_t i = 0; i < value_.printings.size(); ++i) {
      auto& p = value_.printings[i];
      // A changes-only record needs an earlier printing to apply to, so the first printing must be
      // stored whole.
      if (p.changesOnly && i == 0) throw std::runtime_error(key_ + ": the first printing cannot be stored as changes");
    }
  }

  // Builds 2 to 5 base types "1", "2" and so on. Type 1 gets a variant with chance(6000) and the
  // others with chance(3000), ending in "A" or "b" with equal odds. A pool could be {"1", "1b",
  // "2", "3", "3A"}.
  void makeTypePool() {
    const int base = 2 + random_.below(4);
    for (int t = 1; t <= base; ++t) {
      typePool_.push_back(std::to_string(t));
      if (random_.chance(t == 1 ? 6000 : 3000)) typePool_.push_back(std::to_string(t) + (random_.chance(5000) ? "A" : "b"));
    }
    // One type for each block of five slots: 400 slots / 5 = 80 blocks, so slot / 5 always stays
    // inside this list.
    for (int block = 0; block < 80; ++block) blockTypes_.push_back(random_.pick(typePool_));
  }

  // Flaws on a position at the start of a series; values with many printings
  // get fewer, so that their flaw catalogues stay small.
  int startFlawRate() const { return spec_.plates ? 2000 : std::clamp(2200 - 40 * spec_.printings, 600, 2000); }
  // below(n + 1) gives 0 to n, so a value with more than 20 printings gets at most one new flaw
  // and one replacement per printing, and the others get at most two of each.
  int changesPerPrinting() const { return spec_.printings > 20 ? 1 : 2; }

  // Cliché for a slot. Block clichés take their block's type with chance(8500), so neighbouring
  // positions mostly share a type. Replacements always draw a type from the pool.
  ClicheRef newCliche(int slot, bool fromBlock) {
    auto c = std::make_shared<Cliche>();
    c->type = fromBlock && random_.chance(8500) ? blockTypes_[static_cast<std::size_t>(slot / 5)] : random_.pick(typePool_);
    // The rate falls with the printing count: 12 printings give 2200 - 480 = 1720, while 61
    // printings give -240, which is raised to the floor of 600. Plated values always use 2000.
    c->hasFlaw = random_.chance(startFlawRate());
    // plateCode gives slot 0 → 101, slot 99 → 200, slot 100 → 201 and slot 150 → 251, so these
    // numbers never go through running numbering.
    if (spec_.plates) c->number = plateCode(slot);
    return c;
  }

  // Plate-position code: plate (1 or 2 within the series) x 100 + position;
  // position 100 of plate p is (p + 1) x 100.
  static int plateCode(int slot) { return (slot / 100 + 1) * 100 + slot % 100 + 1; }

  // Panes take slots in blocks of 100: A1 is slot 0, B1 is slot 100 and D100 is slot 399, which is
  // why a series holds 400 slots.
  static int slotOf(const PrintingPlating& p, int pane, int position) {
    return p.singlePlate ? position - 1 : pane * 100 + position - 1;
  }

  // Series 2, number 7 gives "2.7" when the value has more than one series. M4ø leaves series 1
  // without a prefix, so it gives "7". platedFlawNamed reads text without a dot as series 1, which
  // matches this.
  std::string flawText(int series, int number) const {
    const bool seriesPart = value_.seriesCount > 1 && !(key_ == "M4ø" && series == 1);
    return (seriesPart ? std::to_string(series) + "." : "") + std::to_string(number);
  }

  // Running numbers follow the order of first listing: printing, then pane, then position. A
  // flawed cliché that is never listed takes no number.
  std::string flawOf(Cliche& c, int series) {
    if (!c.hasFlaw) return "";
    if (c.number == 0) c.number = ++nextNumber_[series];
    return flawText(series, c.number);
  }

  // The rates in kMarkRates add up to 360 out of 10000, so about 3.6% of positions get a status
  // mark and the rest get a blank.
  char randomMark() { return rolledMark(random_, kMarkRates); }

  // Chosen from the printing and the position, not drawn from the random
  // numbers, so that the rest of the plating does not depend on it.
  char newClicheMark(const PrintingPlating& p, int slot) const {
    int roll = static_cast<int>(textHash64(key_ + "/" + p.code + "/" + std::to_string(slot)) % kNewClicheWeights);
    for (const auto& m : kNewClicheMarks) {
      if (roll < m.weight) return m.mark;
      roll -= m.weight;
    }
    return 'n';
  }

  // Plates one printing. It builds or updates the series' cliché slots, fills the printing's
  // position entries from them, and adds the rare extras: an uncertain pane, clichés replaced
  // during the printing, extra positions and one sheet note per pane.
  void platePrinting(std::size_t index) {
    PrintingPlating& p = value_.printings[index];
    // The first printing of a series creates the slots. Later printings of the same series reuse
    // and change them.
    auto& slots = seriesSlots_[p.series];
    std::set<int> replaced;
    std::vector<int> used;
    for (int pane = 0; pane < p.paneCount; ++pane) {
      // Only slots that this printing's layout reaches can receive new flaws or replacements.
      for (int n = 1; n <= 100; ++n) used.push_back(slotOf(p, pane, n));
    }
    // All 400 slots are filled even for one-pane printings, so a later four-pane printing of the
    // series finds clichés in every slot.
    if (slots.empty()) {
      slots.resize(400);
      for (int slot = 0; slot < 400; ++slot) slots[static_cast<std::size_t>(slot)] = newCliche(slot, true);
    } else {
      // Flaws that appear from this printing on, and clichés replaced.
      const int fresh = random_.below(changesPerPrinting() + 1);
      for (int k = 0; k < fresh; ++k) {
        auto& c = *slots[static_cast<std::size_t>(random_.pick(used))];
        c.hasFlaw = true;
      }
      // Plated values keep their clichés, because their flaw numbers are tied to plate positions.
      if (!spec_.plates) {
        const int replacements = random_.below(changesPerPrinting() + 1);
        for (int k = 0; k < replacements; ++k) {
          const int slot = random_.pick(used);
          auto c = newCliche(slot, false);
          // Replacements use their own flaw chance instead of startFlawRate.
          c->hasFlaw = random_.chance(3500);
          slots[static_cast<std::size_t>(slot)] = c;
          replaced.insert(slot);
        }
      }
    }

    // Uncertain panes, clichés replaced during the printing and extra positions are placed only on
    // printings that mayCarrySpecials allows.
    const bool specials = mayCarrySpecials(value_.printings, index);
    int uncertainPane = -1;
    if (specials && random_.chance(900)) uncertainPane = random_.below(p.paneCount);

    for (int pane = 0; pane < p.paneCount; ++pane) {
      for (int n = 1; n <= 100; ++n) {
        const int slot = slotOf(p, pane, n);
        Cliche& c = *slots[static_cast<std::size_t>(slot)];
        // Entries are indexed pane x 100 + position: A1 is 1, B1 is 101 and D100 is 400. Index 0
        // is never used.
        PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
        e.type = c.type;
        e.flaw = flawOf(c, p.series);
        // Replaced clichés get a new-cliché mark, which comes from a hash and so consumes no
        // random draw. All other positions draw a status mark.
        e.mark = replaced.count(slot) ? newClicheMark(p, slot) : randomMark();
        // On the uncertain pane only positions without a flaw are blanked. A flawed position keeps
        // its data, and the cliché itself stays unchanged.
        if (pane == uncertainPane && e.flaw.empty()) {
          e = PlatingEntry{};
          e.listed = false;
          e.mark = '?';
        }
      }
    }
    if (uncertainPane >= 0) p.uncertainPane[static_cast<std::size_t>(uncertainPane)] = true;

    // Positions whose cliché was replaced while the printing ran (the 1864
    // 4 skilling writes such flaws differently and gets none).
    if (specials && !spec_.plates && key_ != "A4s" && random_.chance(3500)) {
      const int count = 1 + random_.below(2);
      for (int k = 0; k < count; ++k) {
        // The choice is limited to panes A and B, even on four-pane printings.
        const int pane = random_.below(std::min(p.paneCount, 2));
        const int n = 1 + random_.below(100);
        const int slot = slotOf(p, pane, n);
        PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
        // A skipped draw is not retried, so fewer positions than `count` may end up with two
        // states.
        if (pane == uncertainPane || e.twoStates || replaced.count(slot)) continue;
        auto second = newCliche(slot, false);
        second->hasFlaw = random_.chance(4000);
        e.twoStates = true;
        // Two-state entries carry a blank mark.
        e.mark = ' ';
        e.secondType = second->type;
        e.secondFlaw = flawOf(*second, p.series);
        // The second cliché takes over the slot, so later printings of the series show only the
        // second state.
        slots[static_cast<std::size_t>(slot)] = second;
      }
    }

    // Extras copy the type and flaw of a random listed single-state position. Unlisted or
    // two-state draws are skipped without a retry.
    if (specials && random_.chance(900)) {
      const int count = 1 + random_.below(3);
      for (int k = 0; k < count; ++k) {
        const int pane = random_.below(p.paneCount);
        const PlatingEntry& source = p.positions[static_cast<std::size_t>(pane * 100 + 1 + random_.below(100))];
        if (!source.listed || source.twoStates) continue;
        p.extras.push_back(randomExtra(random_, source));
      }
    }

    // The draw picks whole-sheet notes with chance(4000), then block notes with chance(6000), then
    // single notes. A pane marked uncertain gets a "?" in front of its note.
    for (int pane = 0; pane < p.paneCount; ++pane) {
      const std::vector<std::string>& pool =
          random_.chance(4000) ? kWholeSheetNotes : random_.chance(6000) ? kBlockNotes : kSingleNotes;
      p.sheetNotes.push_back((p.uncertainPane[static_cast<std::size_t>(pane)] ? "?" : "") + random_.pick(pool));
    }
  }

  // Gathers every listed flaw, main and second states, into one catalogue entry per flaw text,
  // recording each printing, pane and position where it occurs.
  void collectFlaws() {
    std::map<std::string, PlatedFlaw> flaws;
    const auto note = [&](const std::string& text, const std::string& type, const PrintingPlating& p, int pane,
                          int n, bool second) {
      if (text.empty()) return;
      // The same text across printings and positions merges into one flaw. Its type is taken from
      // the first occurrence only.
      platedFlawNamed(flaws, text, type).occurrences.push_back({p.code, pane, n, second});
    };
    for (const auto& p : value_.printings) {
      for (int pane = 0; pane < p.paneCount; ++pane) {
        for (int n = 1; n <= 100; ++n) {
          const PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
          if (!e.listed) continue;
          note(e.flaw, e.type, p, pane, n, false);
          if (e.twoStates) note(e.secondFlaw, e.secondType, p, pane, n, true);
        }
      }
    }
    // Sorts the flaws and sets the series sizes that describePrinting needs.
    takeFlaws(value_, flaws);
    // The series catalogue numbers the one series of a value without series
    // as 0: the flaw screens show "Kun én serie" for it and read its size as
    // that of series 1.
    for (const auto& p : value_.printings) {
      // Consecutive printings with the same series share one range, and a series that comes back
      // later starts a new range. For A4s the ranges are 1 (1-4), 2 (5-6), 3 (7-7), 2 (8-8) and 4
      // (9-12); split printings only extend `last`.
      const int catalogued = value_.seriesCount == 1 ? 0 : p.series;
      if (value_.seriesRanges.empty() || value_.seriesRanges.back().series != catalogued) {
        value_.seriesRanges.push_back({catalogued, p.number, p.number});
      }
      value_.seriesRanges.back().last = p.number;
    }
  }

  // Matches each unit as a suffix; the value must be longer than the unit. Only "1" takes the
  // singular, and a value with no known unit is returned unchanged.
  std::string valueWords() const {
    const std::string value = spec_.value;
    for (const auto& u : kUnitWords) {
      const std::string unit = u.unit;
      if (value.size() > unit.size() && value.compare(value.size() - unit.size(), unit.size(), unit) == 0) {
        const std::string number = value.substr(0, value.size() - unit.size());
        return number + " " + (number == "1" ? u.one : u.many);
      }
    }
    return value;
  }

  // Compares the issue letter with the table entries; an issue not listed gives empty words.
  std::string issueWords() const {
    for (const auto& w : kIssueWords) {
      if (spec_.issue == std::string_view(w.issue)) return w.words;
    }
    return "";
  }

  // For plated values, series 2 gives first = 3 and the text "to ruder, plade III og IV". A
  // single-plate printing in series 1 gives "begge fra plade I".
  std::string layoutWords(const PrintingPlating& p) const {
    if (p.paneCount == 1) return "ét ark à 100 mærker";
    if (p.paneCount == 4) return key_ == "A4s" ? "A- og B-ark samt to supplementsark" : "fire ruder, A til D";
    if (spec_.plates) {
      const int first = 2 * p.series - 1;
      if (p.singlePlate) return "to ruder, begge fra plade " + kRomanPlates[static_cast<std::size_t>(first)];
      return "to ruder, plade " + kRomanPlates[static_cast<std::size_t>(first)] + " og " +
             kRomanPlates[static_cast<std::size_t>(first + 1)];
    }
    return "to ruder, A og B";
  }

  // Takes the codes of the first and last printing of the series in list order, including
  // printings that come after another series. A4s series 2 gives "tryk 5 til 8b".
  std::string seriesRangeWords(int series) const {
    std::string first, last;
    for (const auto& p : value_.printings) {
      if (p.series != series) continue;
      if (first.empty()) first = p.code;
      last = p.code;
    }
    return first == last ? "tryk " + first : "tryk " + first + " til " + last;
  }

  // The general sheet texts, the information lines; all in UTF-8 here and
  // converted to code page 865 at the end.
  void describePrinting(PrintingPlating& p) const {
    p.generalTexts[0] = "Tryk " + p.code + ": " + layoutWords(p);
    p.generalTexts[1] = value_.seriesCount == 1
                            ? "Én klichéserie"
                            : "Klichéserie " + std::to_string(p.series) + " af " + std::to_string(value_.seriesCount);

    std::vector<std::string> fresh, twoStates, uncertainPanes;
    int uncertain = 0;
    for (int pane = 0; pane < p.paneCount; ++pane) {
      if (p.uncertainPane[static_cast<std::size_t>(pane)]) uncertainPanes.push_back(std::string(1, static_cast<char>('A' + pane)));
      for (int n = 1; n <= 100; ++n) {
        const PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
        // The uncertain count includes unlisted positions and positions whose mark shades the
        // cell, as greyed defines them.
        if (greyed(e)) ++uncertain;
        if (starred(e)) fresh.push_back(positionName(p.paneCount, pane, n));
        if (e.twoStates) twoStates.push_back(positionName(p.paneCount, pane, n));
      }
    }
    // At most eight names are listed; any more are shown only as " m.fl.".
    const auto list = [](const std::vector<std::string>& names) {
      std::string out;
      for (std::size_t i = 0; i < names.size() && i < 8; ++i) out += (i ? ", " : "") + names[i];
      if (names.size() > 8) out += " m.fl.";
      return out;
    };
    // A4s printings 4 and 6, its four-pane printings, always show the uncertain-position and
    // two-state lines, even when the counts are zero.
    const bool allLines = key_ == "A4s" && (p.code == "4" || p.code == "6");
    std::vector<std::string> lines;
    std::string words = valueWords() + ", " + issueWords() + ", tryk " + p.code + ".";
    lines.push_back(words);
    lines.push_back("Arkopbygning: " + layoutWords(p) + ".");
    // The size is the highest flaw number in the series (see takeFlaws). A value with one series
    // reads index 1.
    const int size = value_.seriesSizes[static_cast<std::size_t>(p.series)];
    lines.push_back(value_.seriesCount == 1
                        ? "Værdien har én klichéserie med " + std::to_string(size) + " registrerede klichéfejl."
                        : "Klichéserie " + std::to_string(p.series) + " (" + seriesRangeWords(p.series) + ") har " +
                              std::to_string(size) + " registrerede klichéfejl.");
    lines.push_back(fresh.empty() ? "Ingen nye klichéer i dette tryk." : "Nye klichéer i dette tryk: " + list(fresh) + ".");
    if (uncertain > 0 || allLines) {
      lines.push_back(uncertainPanes.empty()
                          ? "Usikre positioner i dette tryk: " + std::to_string(uncertain) + "."
                          : "Rude " + list(uncertainPanes) + " er usikkert bestemt; usikre positioner i alt: " +
                                std::to_string(uncertain) + ".");
    }
    if (!twoStates.empty() || allLines) {
      lines.push_back(twoStates.empty() ? "Ingen positioner med to tilstande i dette tryk."
                                        : "Positioner med to tilstande: " + list(twoStates) + ".");
    }
    lines.push_back("Demodata til illustration, ikke filatelistiske fakta.");
    for (auto& line : lines) {
      line = cp865(line);
      // Lines run between 5 and 7; the limit is checked on the converted bytes, where each ø or é
      // is one byte.
      if (line.size() >= static_cast<std::size_t>(kInformationLineSize)) throw std::runtime_error("information line too long");
    }
    p.informationLines = std::move(lines);
    // The general texts and notes are stored converted too, so every section writer receives code
    // page 865 text.
    for (auto& t : p.generalTexts) t = cp865(t);
    for (auto& n : p.sheetNotes) n = cp865(n);
  }

  // Refers to an entry of kValues.
  const ValuePlan& spec_;
  std::string key_;
  SeededRandom random_;
  ValuePlating value_;
  std::vector<std::string> typePool_;
  std::vector<std::string> blockTypes_;
  // Keyed by series. Each series holds 400 clichés once its first printing is plated.
  std::map<int, std::vector<ClicheRef>> seriesSlots_;
  // Per-series counter of running flaw numbers; the first flaw of a series gets 1.
  std::map<int, int> nextNumber_;
};

// --- Section writing ----------------------------------------------------------

std::string inverted(const std::string& text, int width) { return encodeInverted(fixedRecord(text, static_cast<std::size_t>(width))); }

// Layout: position field (5), order (1), attribute (1), mark (1), type (4) and flaw (6), which
// adds up to 5 + 1 + 1 + 1 + 4 + 6 = 18 = kRecordSize.
std::string positionRecord(const std::string& field, char order, char mark, const std::string& type,
                           const std::string& flaw, char attribute = ' ') {
  // Longer values would not fit their fields, so they raise an error instead of being cut.
  if (type.size() > 4 || flaw.size() > 6) throw std::runtime_error("type or flaw number too long: " + type + " " + flaw);
  std::string text = fixedRecord(field, 5);
  text += order;
  text += attribute;
  text += mark;
  return inverted(text + fixedRecord(type, 4) + fixedRecord(flaw, 6), kRecordSize);
}

// Same form as positionName: "57" on one-pane printings and "B57" otherwise.
std::string positionField(const PrintingPlating& p, int pane, int n) {
  return p.paneCount == 1 ? std::to_string(n) : std::string(1, static_cast<char>('A' + pane)) + std::to_string(n);
}

// Names the value, with its code converted back to UTF-8, and the printing, then raises the error.
[[noreturn]] void mismatch(const ValuePlating& v, const PrintingPlating& p, const std::string& what) {
  throw std::runtime_error("plating check " + v.issue + utf8FromCp865(v.valueCode) + " printing " + p.code + ": " +
                           what);
}

}  // namespace

// "4 6" gives {4, 6}, and "55-61" gives 55 to 61. A word without a dash is one number. A reversed
// range such as "6-4" adds nothing, and a non-number makes stoi throw.
std::set<int> numberSet(const std::string& text) {
  std::set<int> out;
  for (const auto& word : splitWords(text)) {
    const auto dash = word.find('-');
    const int from = std::stoi(word.substr(0, dash));
    const int to = dash == std::string::npos ? from : std::stoi(word.substr(dash + 1));
    for (int n = from; n <= to; ++n) out.insert(n);
  }
  return out;
}

// "1-3:1 4:2" maps printings 1, 2 and 3 to series 1 and printing 4 to series 2. A printing named
// again later takes the later series.
std::map<int, int> seriesByPrinting(const std::string& text) {
  std::map<int, int> out;
  for (const auto& word : splitWords(text)) {
    const auto colon = word.find(':');
    const int series = std::stoi(word.substr(colon + 1));
    for (const int n : numberSet(word.substr(0, colon))) out[n] = series;
  }
  return out;
}

// Cumulative rolls in ten-thousandths. With kMarkRates a roll of 130 passes '?' (sum 120) and
// stops at 'p' (sum 140). Any roll from the total up to 9999 gives ' '.
char rolledMark(SeededRandom& random, std::span<const MarkRate> rates) {
  const int roll = random.below(10000);
  int sum = 0;
  for (const auto& r : rates) {
    sum += r.rate;
    if (roll < sum) return r.mark;
  }
  return ' ';
}

// A printing qualifies only if it is stored whole and is either the last printing or followed by
// another whole printing. For whole, whole, changes, index 1 fails because the next printing is
// changes-only, and index 2 fails because it is changes-only itself.
bool mayCarrySpecials(const std::vector<PrintingPlating>& printings, std::size_t i) {
  return !printings[i].changesOnly && (i + 1 == printings.size() || !printings[i + 1].changesOnly);
}

ExtraPlating randomExtra(SeededRandom& random, const PlatingEntry& source) {
  ExtraPlating x;
  // A '+' lead with chance(7500) and '.' otherwise. A '.' lead drops a leading backquote from the
  // label, and checkValueData drops one before comparing.
  x.lead = random.chance(7500) ? '+' : '.';
  x.label = random.pick(kExtraLabels);
  if (x.lead == '.' && x.label.front() == '`') x.label.erase(0, 1);
  x.attribute = random.chance(5000) ? 'h' : ' ';
  x.type = source.type;
  x.flaw = source.flaw;
  return x;
}

// The map creates an empty flaw on the first lookup, which is filled from the text. "2.14" gives
// series 2, number 14, and "37" gives series 1, number 37. Later lookups keep the first type.
PlatedFlaw& platedFlawNamed(std::map<std::string, PlatedFlaw>& flaws, const std::string& text, const std::string& type) {
  PlatedFlaw& f = flaws[text];
  if (f.text.empty()) {
    f.text = text;
    f.type = type;
    const auto dot = text.find('.');
    f.series = dot == std::string::npos ? 1 : std::stoi(text.substr(0, dot));
    f.number = std::stoi(dot == std::string::npos ? text : text.substr(dot + 1));
  }
  return f;
}

// Sizes are indexed by series number, with index 0 unused. Each size is the highest number seen,
// not a count, so flaws 1, 2 and 5 give size 5.
void takeFlaws(ValuePlating& value, std::map<std::string, PlatedFlaw>& flaws) {
  value.seriesSizes.assign(static_cast<std::size_t>(value.seriesCount) + 1, 0);
  for (auto& [text, f] : flaws) {
    auto& size = value.seriesSizes[static_cast<std::size_t>(f.series)];
    size = std::max(size, f.number);
    value.flaws.push_back(std::move(f));
  }
  // The map was ordered by text, where "10" sorts before "2". This reorders the flaws by series,
  // then by number.
  std::sort(value.flaws.begin(), value.flaws.end(), [](const PlatedFlaw& a, const PlatedFlaw& b) {
    return a.series != b.series ? a.series < b.series : a.number < b.number;
  });
}

// Compares every field that a position record writes. valueDataSection uses it to leave out
// unchanged positions of changes-only printings.
bool sameEntry(const PlatingEntry& a, const PlatingEntry& b) {
  return a.listed == b.listed && a.type == b.type && a.flaw == b.flaw && a.mark == b.mark &&
         a.twoStates == b.twoStates && a.secondType == b.secondType && a.secondFlaw == b.secondFlaw;
}

// A leading "?" for an uncertain pane is ignored. Notes starting with "Helark:" and notes
// mentioning blocks get their own short texts, and everything else gets the last one.
std::string sheetNoteShort(const std::string& note) {
  std::string source = note;
  if (!source.empty() && source[0] == '?') source.erase(0, 1);
  if (source.rfind("Helark:", 0) == 0) return "Helark kendes";
  if (source.find("Blok") != std::string::npos || source.find("blok") != std::string::npos) return "Blokke kendes";
  return "(Helark kendes ikke)";
}

// Two-state rows are shown by the reader as "first/second". When both halves are empty the lone
// "/" becomes empty, and the first "//" shrinks to "/".
std::string tidied(std::string text) {
  const auto at = text.find("//");
  if (at != std::string::npos) text.erase(at, 1);
  return text == "/" ? "" : text;
}

// Built once, on the first call, in kValues order. Later calls return the same values.
const std::vector<ValuePlating>& demoPlating() {
  static const std::vector<ValuePlating> values = [] {
    std::vector<ValuePlating> out;
    for (const auto& plan : kValues) out.push_back(ValueBuilder(plan).build());
    return out;
  }();
  return values;
}

// Issue plus value code in code page 865, first ø as "O", capitalised: "V" + "10ø" gives "V10O".
std::string valueSectionStem(const ValuePlating& value) {
  std::string stem = value.issue + value.valueCode;
  const auto at = stem.find('\x9B');
  if (at != std::string::npos) stem[at] = 'O';
  return upperAscii(stem);
}

std::string valueDataSection(const ValuePlating& value) {
  std::string out = inverted("^ Demodata " + value.issue + value.valueCode, kRecordSize);
  out += inverted("", kRecordSize);
  const PrintingPlating* previous = nullptr;
  for (const auto& p : value.printings) {
    out += inverted("T" + p.code, kRecordSize);
    out += inverted("F" + std::to_string(p.paneCount), kRecordSize);
    if (!p.changesOnly) out += inverted("X0", kRecordSize);
    out += inverted("I" + p.generalTexts[0], kRecordSize);
    out += inverted("I" + p.generalTexts[1], kRecordSize);
    for (const auto& note : p.sheetNotes) out += inverted("I" + note, kRecordSize);
    for (int pane = 0; pane < p.paneCount; ++pane) {
      for (int n = 1; n <= 100; ++n) {
        const PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
        // Unlisted positions are never written. The reader then shows them as "?", which
        // checkValueData expects.
        if (!e.listed) continue;
        // In a changes-only printing a position equal to the previous printing's is left out.
        // Positions in panes the previous printing did not have are always written.
        if (p.changesOnly && previous && pane < previous->paneCount &&
            sameEntry(e, previous->positions[static_cast<std::size_t>(pane * 100 + n)])) {
          continue;
        }
        const std::string field = positionField(p, pane, n);
        if (e.twoStates) {
          // The replacing cliché first, then the earlier one in front of it.
          out += positionRecord(field, ' ', e.mark, e.secondType, e.secondFlaw);
          out += positionRecord(field, '<', e.mark, e.type, e.flaw);
        } else {
          out += positionRecord(field, ' ', e.mark, e.type, e.flaw);
        }
      }
    }
    for (const auto& x : p.extras) {
      // The field is "+label" for a '+' lead and ". label" for a '.' lead.
      const std::string field = x.lead == '+' ? "+" + x.label : ". " + x.label;
      out += positionRecord(field, ' ', ' ', x.type, x.flaw, x.attribute);
    }
    out += inverted(std::string(kRecordSize, '\xC4'), kRecordSize);
    // "Previous" is the previous entry in the list, so split printings such as 4a and 4b compare
    // with each other.
    previous = &p;
  }
  out += inverted("^F", kRecordSize);
  return out;
}

// 21 shorts: the series count, then the sizes of series 1 to 20, with zeros past the count. Four
// series give [4, s1, s2, s3, s4, 0 x 16].
std::string seriesSizeSection(const ValuePlating& value) {
  std::vector<int> shorts = {value.seriesCount};
  for (int s = 1; s <= 20; ++s) {
    shorts.push_back(s <= value.seriesCount ? value.seriesSizes[static_cast<std::size_t>(s)] : 0);
  }
  return shortsOf(shorts);
}

// Plain 160-byte records, not inverted: the printing code, the two general texts and one note per
// pane.
std::string sheetTextSection(const ValuePlating& value) {
  std::string out;
  for (const auto& p : value.printings) {
    out += fixedRecord("T" + p.code, kSheetTextSize);
    for (const auto& t : p.generalTexts) out += fixedRecord("I" + t, kSheetTextSize);
    for (const auto& note : p.sheetNotes) out += fixedRecord("I" + note, kSheetTextSize);
  }
  return out;
}

std::string printingInformationSection(const PrintingPlating& printing) {
  std::string out;
  for (const auto& line : printing.informationLines) out += inverted(line, kInformationLineSize);
  // A printing has 5 to 7 lines. With fewer than 7, an all-0xFF record marks the end; with 7, the
  // section simply ends there.
  if (printing.informationLines.size() < 7) out += std::string(kInformationLineSize, '\xFF');  // end of the lines
  return out;
}

// For each value it writes the value-data, series-size and sheet-text sections plus one
// information section per printing. For each issue, in first-seen order, it writes a series
// catalogue and a sheet table, each ended by a "*" record.
std::vector<PlatingSection> platingSections(const std::vector<ValuePlating>& values) {
  std::vector<PlatingSection> out;
  std::map<std::string, std::string> catalogues, sheetTables;
  std::vector<std::string> issues;
  for (const auto& v : values) {
    if (std::find(issues.begin(), issues.end(), v.issue) == issues.end()) issues.push_back(v.issue);
    const std::string stem = valueSectionStem(v);
    out.push_back({lookupName(stem + "DAT"), valueDataSection(v)});
    out.push_back({lookupName(stem + "0"), seriesSizeSection(v)});
    out.push_back({lookupName(stem + "DAU"), sheetTextSection(v)});
    for (const auto& p : v.printings) {
      // Issue, "D", value part of the stem and the printing code: V 10ø printing 52 gives
      // "VD10O52".
      out.push_back({lookupName(v.issue + "D" + stem.substr(1) + upperAscii(p.code)), printingInformationSection(p)});
      // Only the first pane's note reaches the sheet table.
      sheetTables[v.issue] += fixedRecord(v.valueCode + p.code, 8) + fixedRecord(sheetNoteShort(p.sheetNotes[0]), 28);
    }
    for (const auto& r : v.seriesRanges) {
      // 16-byte catalogue records: value code, then series, first and last printing number, each
      // right-aligned in 4.
      catalogues[v.issue] += fixedRecord(v.valueCode, 4) + rightAligned(std::to_string(r.series), 4) +
                             rightAligned(std::to_string(r.first), 4) + rightAligned(std::to_string(r.last), 4);
    }
  }
  for (const auto& issue : issues) {
    out.push_back({lookupName(issue + "CSERIER"), catalogues[issue] + fixedRecord("*", 16)});
    out.push_back({lookupName(issue + "HELARK"), sheetTables[issue] + fixedRecord("*", kSheetTableRecordSize)});
  }
  std::set<std::string> names;
  for (const auto& s : out) {
    // Every section name must be unique; a repeated name raises an error.
    if (!names.insert(s.name).second) throw std::runtime_error("two plating sections named " + s.name);
  }
  return out;
}

// Loads the section into a fresh State as the only data and reads it back with the program's
// readers. Each printing is read on its own, then all of them in order, and every search-table row
// and position-table row is compared with the model.
void checkValueData(const ValuePlating& value, const std::string& section) {
  auto s = std::make_unique<State>();
  useDataBytes(s->data, std::vector<std::uint8_t>(section.begin(), section.end()));
  s->search.valueDataStart = 0;
  s->search.valueDataEnd = static_cast<std::int32_t>(section.size());
  s->cat.issueLetter = value.issue;
  s->cat.valueCode = value.valueCode;
  s->search.valueDataName = value.issue + upperAscii(value.valueCode) + "DAT";

  // Expected rows: unlisted positions read type "?", and two-state positions read both halves
  // joined with "/" and passed through tidied. Extras sit in the table from row 401 on, after the
  // largest pane layout.
  const auto compareSearchTable = [&](const PrintingPlating& p) {
    if (s->cat.paneCount != p.paneCount) mismatch(value, p, "pane layout");
    for (int row = 1; row <= 100 * p.paneCount; ++row) {
      const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
      const PrintingRow& got = s->search.printingTable[static_cast<std::size_t>(row)];
      std::string type = e.type, flaw = e.flaw, mark(1, e.mark);
      if (!e.listed) type = "?";
      if (e.twoStates) {
        type = tidied(e.type + "/" + e.secondType);
        flaw = tidied(e.flaw + "/" + e.secondFlaw);
      }
      if (got.type != type || got.flaw != flaw || got.mark != mark) {
        mismatch(value, p, "search table row " + std::to_string(row) + " reads \"" + got.type + "\" \"" + got.flaw + "\"");
      }
    }
    if (s->search.extraCount != static_cast<int>(p.extras.size())) mismatch(value, p, "extra positions");
    for (std::size_t k = 0; k < p.extras.size(); ++k) {
      const PrintingRow& got = s->search.printingTable[401 + k];
      std::string label = p.extras[k].label;
      if (!label.empty() && label[0] == '`') label.erase(0, 1);
      if (got.type != p.extras[k].type || got.flaw != p.extras[k].flaw || got.label != label) {
        mismatch(value, p, "extra position " + std::to_string(k + 1));
      }
    }
  };

  // Each printing on its own, from a table full of another value's leftovers.
  for (const auto& p : value.printings) {
    // Every row is overwritten with text no position has, and the extra count is made nonzero, so
    // rows or counts the reader fails to set show up as a mismatch.
    for (auto& row : s->search.printingTable) row.type = row.flaw = "junk";
    s->search.extraCount = 7;
    readUpToPrinting(platingData(*s), p.code);
    if (s->search.loadedPrintingText != p.code) mismatch(value, p, "not found by the reader");
    compareSearchTable(p);

    // 12 characters, the same width as a real row: blank, mark, type (4) and flaw (6). An unlisted
    // row expects " ?" and ten blanks.
    for (auto& row : s->flaws.positionTable) row[0] = "JUNKJUNKJUNK";
    s->cat.printingCode = p.code;
    loadPositionTable(platingData(*s), s->flaws);
    if (s->cat.paneCount != p.paneCount) mismatch(value, p, "pane layout in the position table");
    // Only panes A and B are compared in the position table, even on four-pane printings.
    for (int row = 1; row <= 100 * std::min(p.paneCount, 2); ++row) {
      const PlatingEntry& e = p.positions[static_cast<std::size_t>(row)];
      const std::string expected =
          e.listed ? std::string(" ") + e.mark + fixedRecord(e.type, 4) + fixedRecord(e.flaw, 6) : " ?" + std::string(10, ' ');
      if (s->flaws.positionTable[static_cast<std::size_t>(row)][0] != expected) {
        mismatch(value, p, "position table row " + std::to_string(row));
      }
    }
  }

  // All printings in one pass, as a search over the whole range reads them.
  rewindValueData(platingData(*s));
  startPrintingFor(platingData(*s), 1);
  for (const auto& p : value.printings) {
    readPrinting(platingData(*s));
    if (s->search.loadedPrintingText != p.code) mismatch(value, p, "out of order");
    compareSearchTable(p);
  }
  // After the last printing the reader must report the end of the data.
  if (readPrinting(platingData(*s)) != kDataEndPrinting) throw std::runtime_error("plating check: data do not end");
}

}  // namespace velmora::gen
