#include "search/screens/two_coloured_search.h"

#include <algorithm>
#include <array>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"
#include "search/search_engine.h"
#include "search/screens/result_list.h"
#include "search/search_parts.h"
#include "search/screens/two_coloured_data.h"
#include "search/value_data.h"

namespace velmora {
namespace {

constexpr int kListColumn = 26;       // line column c is drawn at text column 26 + c

// ---------------------------------------------------------------------------
// The joint printings.

struct JointRange {
  const char* key;  // value + printing, UTF-8
  bool setsFirst;   // true: the first printing changes; false: the last
  const char* printing;
};
constexpr JointRange kJointRanges[] = {
    {"4s3", true, "2"},       {"4s2", false, "3"},      {"4ø5", true, "4"},       {"4ø4", false, "5"},
    {"4ø97", true, "96"},     {"4ø96", false, "97"},    {"4ø102", true, "101"},   {"4ø101", false, "102"},
    {"4ø113", true, "112"},   {"4ø112", false, "113"},  {"8ø10", true, "9"},      {"8ø9", false, "10"},
    {"8ø104", true, "103"},   {"8ø103", false, "104"},  {"50ø13", true, "12"},    {"50ø12", false, "13"},
};

// ---------------------------------------------------------------------------
// The list display.

// A piece of a list line: its columns, the stamp whose data it shows (a piece
// of a stamp the search did not use is hidden), and the column whose "?" (an
// unknown oval type) draws it in colour 2.
struct LinePiece {
  int first;
  int length;
  int stamp;
  int unknownColumn;
};
constexpr LinePiece kLinePieces[] = {
    {1, 15, 1, 0},  {20, 3, 1, 0},  {23, 4, 2, 0},  {27, 5, 3, 0},  {32, 2, 1, 33},
    {34, 1, 2, 0},  {35, 2, 2, 35}, {37, 1, 3, 0},  {38, 3, 3, 38}, {41, 4, 1, 0},
    {45, 5, 2, 0},  {50, 5, 3, 0},
};
constexpr int kFrameKindColumn = 16;  // columns 16-18: frame kinds of stamps 1-3

struct KindColour {
  char kind;
  int colour;
};
constexpr KindColour kKindColours[] = {{'R', 8}, {'O', 12}, {'T', 5}, {'U', 12}};

}  // namespace

void widenToJointPrinting(State& s) {
  const std::string key = s.cat.valueCode + s.cat.printingCode;
  for (const auto& j : kJointRanges) {
    if (key != cp865(j.key)) continue;
    (j.setsFirst ? s.cat.printingCode : s.cat.printingToCode) = j.printing;
    return;
  }
}

namespace {

void lookOfLine(const State& s, int index, RowLook& look) {
  const SearchState& r = s.search;
  const std::string line = fitLeft(std::string(r.resultLines[static_cast<std::size_t>(index)]), kResultLineWidth);
  const bool toned = r.lineTone[static_cast<std::size_t>(index)] == 0;
  // The lines of a search that still runs have the stamps of that search.
  const int mode = r.searching == 1 ? r.searchMode : r.lastSearchMode;
  for (const auto& piece : kLinePieces) {
    if (mode < piece.stamp) continue;
    const std::string_view text =
        std::string_view(line).substr(static_cast<std::size_t>(piece.first - 1), static_cast<std::size_t>(piece.length));
    if (text.find_first_not_of(' ') == std::string_view::npos) continue;
    int colour = toned ? 3 : 8;
    if (!toned && piece.unknownColumn != 0 && line[static_cast<std::size_t>(piece.unknownColumn - 1)] == '?') colour = 2;
    look.add(kListColumn + piece.first, text, colour);
  }
  for (int k = 0; k < 3 && k < std::max(mode, 1); ++k) {
    const char kind = line[static_cast<std::size_t>(kFrameKindColumn - 1 + k)];
    for (const auto& kc : kKindColours) {
      if (kc.kind != kind) continue;
      look.add(kListColumn + kFrameKindColumn + k, std::string_view(&kind, 1), toned ? 3 : kc.colour);
    }
  }
}

constexpr ListLayout kTwoColouredList = {kResultLineWidth - 1, lookOfLine};

}  // namespace

void runTwoColouredSearch(State& s) {
  searchTwoColouredPlating(twoColouredData(s), [&s] { showSearchProgress(s, refreshTwoColouredResultList); });
  drawSearchLegend(s);
}

void drawTwoColouredResultList(State& s) { drawListWith(s, kTwoColouredList, false); }
void refreshTwoColouredResultList(State& s) { drawListWith(s, kTwoColouredList, true); }

}  // namespace velmora
