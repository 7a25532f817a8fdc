#pragma once
// The demo catalogue's two-coloured issue (T): the oval side of every value
// (oval type and oval flaw on every sheet position of every printing, numbered
// by series like the plating of the other issues) and the frame side (frame
// settings 1-51 with their period variants: which frame cliché, frame kind,
// frame type and frame flaw sits on every position of every setting, and how
// one setting turns into the next). Every printing names the setting its
// frames were printed from, and every section of the issue is written from
// this one model, so the search, the printing view, the setting screens and
// the flaw lists read the same facts.
//
// Deterministic: fixed seeds, no dependence on the order values are built in.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/gen/common/plating_model.h"

namespace velmora::gen {

enum class FrameKind { Upright, Inverted, ThickUpright, ThickInverted };

// One position of a frame setting.
struct FrameEntry {
  int cliche = 0;                      // frame cliché id (1..); persists when the cliché moves
  FrameKind kind = FrameKind::Upright;
  std::string type;                    // frame type ("R2", "R3a", "3`1")
  std::string secondType;              // the frame type of a second state, "" = one state
  std::string flaw;                    // frame flaw: stored setting "." number ("58.7"), "" = none
  char status = ' ';                   // ' ', '?', 'o', 'O', '!', '*', 'p', 'q', '+' (new cliché)
  char extra = ' ';                    // ' ' or 'z' (a cliché that stood elsewhere before)

  bool operator==(const FrameEntry&) const = default;
};
using FrameState = std::array<FrameEntry, 201>;  // rows 1..200: pane A 1-100, pane B 101-200

// One block of the frame-setting section: a header and its records.
struct FrameBlock {
  std::string name;        // header name: "28", "28`1" (a later state of 28), "58"
  int number = 0;          // leading number of the name
  int shown = 0;           // the setting as the screens show it (58 -> 28, 18 -> 5, 61 -> 31)
  int stored = 0;          // the number its frame flaws carry (28`1 -> 58)
  int period = 0;          // 0 none, 1 or 2
  bool selfContained = true;  // starts afresh; otherwise changes the block before it
  std::vector<int> transformations;  // applied to the previous block's state before the changes
  int watermark = 0;       // 0, 1 or 2
  std::vector<std::string> printingList;  // "Q" entries, code page 865
  FrameState before;       // changing blocks: the previous state after the transformations
  FrameState state;        // the setting after this block
};

// The frame setting a printing was printed from.
struct FrameReference {
  std::string text;   // the "R" record: block name and an optional pane letter ("5B", "28`1")
  std::string block;  // block name
  bool paneB = false; // pane B of the setting serves the printing's only sheet
  int watermark = 0;
};

struct TwoColouredValue {
  ValuePlating oval;                   // printings, oval entries, series and oval flaws
  std::vector<FrameReference> frames;  // one per printing, parallel to oval.printings
};

// A catalogued frame flaw and every setting position that carries it.
struct FrameFlaw {
  int stored = 0;
  int number = 0;
  std::string type;
  FrameKind kind = FrameKind::Upright;
  int cliche = 0;
  std::vector<std::pair<std::string, int>> places;  // block name, row 1..200
};

struct TwoColouredIssue {
  std::vector<TwoColouredValue> values;  // catalogue order
  std::vector<FrameBlock> blocks;        // section order
  std::array<int, 74> frameCounts{};     // per stored setting 1..73: highest frame flaw number
  std::vector<FrameFlaw> frameFlaws;     // by stored setting and number
};

const TwoColouredIssue& demoTwoColoured();

const FrameBlock& frameBlockNamed(const TwoColouredIssue& issue, const std::string& name);

// The frame data a printing reads for its positions 1..200 (pane B copied over
// pane A for a reference to pane B).
FrameState framesOfPrinting(const TwoColouredIssue& issue, const FrameReference& reference);

// Every section of the issue, with names as the section lookup sees them.
std::vector<PlatingSection> twoColouredSections(const TwoColouredIssue& issue);

// Section contents (exposed for the checks).
std::string twoColouredValueData(const TwoColouredValue& value);
std::string frameSettingData(const TwoColouredIssue& issue);

// Reads every printing of every value back with the program's own position
// table loader (oval column and frame column) from a container packed from
// `sections`; throws std::runtime_error on the first disagreement with the
// model.
void checkTwoColoured(const TwoColouredIssue& issue, const std::vector<PlatingSection>& sections);

}  // namespace velmora::gen
