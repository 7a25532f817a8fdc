#pragma once
// The demo catalogue's plating model: for every value of the issues C, P, L,
// A, V, M, I and J, which cliché (type number, flaw number) sits on every
// sheet position of every printing, with status marks, two-state positions,
// uncertain panes and extra positions; and the data-file sections written
// from it (value data, series catalogue, series sizes, sheet texts, printing
// information, sheet table). The flaw-record generator reads the occurrence
// lists from the same model, so flaw records and plating always agree.
//
// Everything is deterministic: a fixed seed per value, no dependence on the
// order in which values are built.
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/gen/common/records.h"

namespace velmora::gen {

// One sheet position of one printing. Texts are code page 865.
struct PlatingEntry {
  std::string type;        // type number ("1", "2A", "3b"); never empty on a listed position
  std::string flaw;        // flaw number as stored ("15", "2.15", "212", "2.112"); "" = none
  char mark = ' ';         // status mark as stored (" ", "?", "o", "n", "*", ...)
  bool listed = true;      // false: not listed in a pane whose attribution is uncertain
  bool twoStates = false;  // the cliché was replaced while the printing ran
  std::string secondType;  // the replacing cliché (two states only)
  std::string secondFlaw;
};

// A stamp that cannot be placed on the sheet ("+" or "." record).
struct ExtraPlating {
  char lead = '+';  // "+" or "."
  std::string label;
  char attribute = ' ';
  std::string type;
  std::string flaw;
};

struct PrintingPlating {
  std::string code;         // "1", "4a", "2-3"
  int number = 0;           // leading number of the code
  int paneCount = 2;        // 1, 2 or 4
  int series = 1;
  bool changesOnly = false; // stored as changes to the printing before it
  bool singlePlate = false; // both halves printed from the series' first plate
  std::array<bool, 4> uncertainPane{};
  std::vector<PlatingEntry> positions = std::vector<PlatingEntry>(401);  // 1..400
  std::vector<ExtraPlating> extras;
  std::array<std::string, 2> generalTexts;  // the two general sheet texts
  std::vector<std::string> sheetNotes;      // one per pane ("?" first when uncertain)
  std::vector<std::string> informationLines;  // printing information, 3 to 7 lines
};

struct FlawOccurrence {
  std::string printingCode;
  int pane = 0;        // 0 = A (or the only sheet), 1 = B, 2 = C, 3 = D
  int position = 0;    // 1..100 within the pane
  bool secondState = false;
};

struct PlatedFlaw {
  int series = 1;
  int number = 0;      // running number, or the plate-position code
  std::string text;    // as stored in the value data
  std::string type;    // type number of the cliché that carries it
  std::vector<FlawOccurrence> occurrences;  // in printing order
};

// One record of the series catalogue. A value with one series has a single
// record with series 0 (its flaw numbers carry no series part).
struct SeriesRange {
  int series = 1;
  int first = 0;
  int last = 0;
};

struct ValuePlating {
  std::string issue;      // one letter
  std::string valueCode;  // code page 865 ("4s", "5\x9b")
  bool plateValue = false;
  int seriesCount = 1;
  std::vector<PrintingPlating> printings;  // file order
  std::vector<SeriesRange> seriesRanges;   // series catalogue records, in order
  std::vector<int> seriesSizes;            // index 1..seriesCount: highest flaw number
  std::vector<PlatedFlaw> flaws;
};

// Every plated value, issue by issue in catalogue order.
const std::vector<ValuePlating>& demoPlating();

// Section name stem of a value: issue + value in capitals with "ø" as "O" ("V5O").
std::string valueSectionStem(const ValuePlating& value);

struct PlatingSection {
  std::string name;   // as normalised by the section lookup (plain ASCII)
  std::string bytes;
};

// Every section written from the model.
std::vector<PlatingSection> platingSections(const std::vector<ValuePlating>& values);

// Section contents (exposed for the checks).
std::string valueDataSection(const ValuePlating& value);
std::string seriesSizeSection(const ValuePlating& value);
std::string sheetTextSection(const ValuePlating& value);
std::string printingInformationSection(const PrintingPlating& printing);

// Reads the value data back with the program's own readers (the search's
// printing reader and the position-table loader) and throws std::runtime_error
// when any printing does not come out as the model says.
void checkValueData(const ValuePlating& value, const std::string& section);

// --- Pieces the two-coloured issue's model builds with too -------------------

// The numbers a plan text names: "1-3 5" is 1, 2, 3 and 5.
std::set<int> numberSet(const std::string& text);
// Series by printing number from a plan text of "from-to:series" words.
std::map<int, int> seriesByPrinting(const std::string& text);

// Sheet notes (UTF-8) the printings draw from, and the labels of extra positions.
inline const std::vector<std::string> kWholeSheetNotes = {"Helark: et komplet ark er registreret",
                                                          "Helark: rekonstrueret fra et helt ark"};
inline const std::vector<std::string> kSingleNotes = {"Rekonstrueret af enkeltmærker", "Kun enkeltmærker og par kendes"};
inline const std::vector<std::string> kExtraLabels = {"R1", "R2", "H1", "`S1", "V3", "N4"};

// A status mark and how often it is drawn, in ten-thousandths of the positions.
struct MarkRate {
  char mark;
  int rate;
};
// One mark drawn by its rate; a blank for the rest of the positions.
char rolledMark(SeededRandom& random, std::span<const MarkRate> rates);

// Complete printings not followed by a printing stored as changes may carry
// the special cases (uncertain panes, two states, extra positions): their
// effects end with the next printing's reset.
bool mayCarrySpecials(const std::vector<PrintingPlating>& printings, std::size_t i);

// An extra position that repeats the cliché of `source` under a drawn label.
ExtraPlating randomExtra(SeededRandom& random, const PlatingEntry& source);

// The flaw of `text` ("15" or "2.15") in `flaws`, made with its series and
// number on first sight.
PlatedFlaw& platedFlawNamed(std::map<std::string, PlatedFlaw>& flaws, const std::string& text, const std::string& type);
// Moves the flaws into the value in series and number order and sets the
// series sizes from them.
void takeFlaws(ValuePlating& value, std::map<std::string, PlatedFlaw>& flaws);

// Whether a printing stored as changes can leave out a position: it reads the
// same as in the printing before.
bool sameEntry(const PlatingEntry& a, const PlatingEntry& b);
// The sheet table's short note for a sheet note.
std::string sheetNoteShort(const std::string& note);
// What a position's entry in a printing looks like to a reader that keeps
// "/" texts as they are after the end-of-printing tidying.
std::string tidied(std::string text);

}  // namespace velmora::gen
