#include "search/screens/search_screen.h"
#include "search/screens/search_variant.h"
#include "search/screens/result_list.h"
#include "search/two_coloured_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"
#include "tools/replay/state_json.h"

namespace velmora {
namespace {

const std::string kAny = cp865("·");
const std::string kNone = cp865("÷");

// The search fields of one settings record, everything else as a fresh issue has it.
struct Form {
  std::string value = "4s";
  std::string from = "1";
  std::string to = "12";
  int mode = 2;
  std::array<std::string, 3> pos{"·", "·", "·"};
  std::array<std::string, 3> type{"·", "·", "·"};
  std::array<std::string, 3> flaw{"·", "·", "·"};
  int includeUnknown = 0;
};

std::string quoted(const std::string& utf8) { return "\"" + cp865(utf8) + "\","; }

std::string settingsFor(const Form& f) {
  std::string record = quoted(f.value) + quoted(f.from) + quoted(f.to) + quoted("1") + quoted("1") +
                       std::to_string(f.mode) + ",";
  for (const auto* criteria : {&f.pos, &f.type, &f.flaw}) {
    for (const auto& c : *criteria) record += quoted(c);
  }
  record += quoted("A") + quoted("B") + quoted("·") + quoted("·") + quoted("·") + quoted("·");
  record += "0," + quoted("") + quoted("") + "0,1,1," + std::to_string(f.includeUnknown);
  return "2\r\n\"A\"\r\n" + record + "\r\n";
}

// Runs the program from the front page of issue A with the form given, opens
// the search with F3 and types `keys` there.
testing::ReplayResult searchWith(const std::string& keys, const Form& form = {}) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor(form);
  return testing::replay("F3 " + keys, options);
}

// ---------------------------------------------------------------------------
// The whole screen, run by the program.

TEST(SearchScreen, OpensOnF3WithTheCursorOnTheValueField) {
  const auto r = testing::replay("F3", {.settingsFile = settingsFor({})});
  const State& s = *r.state;
  EXPECT_EQ(s.shell.currentScreen, 1);
  EXPECT_EQ(s.search.cursorColumn, 2);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.markerCell, (ScreenCell{13, 2}));
  // The front page chose the range; entering from it keeps the range.
  EXPECT_EQ(s.cat.printingToCode, "12");
  EXPECT_EQ(s.search.listLineCount, -1);
}

TEST(SearchScreen, TypedValueIsLookedUpAtEveryKey) {
  struct Case {
    const char* keys;
    const char* value;
    int known;
    const char* from;
    const char* to;
    const char* count;
  };
  const Case cases[] = {
      {"1", "1", 0, "0", "0", "0"},
      {"1 6", "16", 0, "0", "0", "0"},
      {"1 6 s", "16s", 1, "1", "4", "4"},
      {"8 S", "8s", 1, "1", "3", "3"},  // typed in capitals, stored in lower case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = searchWith(c.keys);
    EXPECT_EQ(r.state->cat.valueCode, c.value);
    EXPECT_EQ(r.state->cat.valueKnown, c.known);
    EXPECT_EQ(r.state->cat.printingCode, c.from);
    EXPECT_EQ(r.state->cat.printingToCode, c.to);
    EXPECT_EQ(r.state->cat.printingCount, c.count);
  }
}

TEST(SearchScreen, EnterWithAnUnknownValueBeepsAndReturnsToTheValueField) {
  const auto r = searchWith("1 Down Enter");
  EXPECT_EQ(r.state->kit.beeps, 1);
  EXPECT_EQ(r.state->search.cursorRow, 1);
  EXPECT_EQ(r.state->search.cursorColumn, 2);
  EXPECT_EQ(r.state->search.listLineCount, -1);
}

TEST(SearchScreen, PrintingRangeStaysWithinThePrintingsOfTheValue) {
  struct Case {
    const char* keys;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"Down 3", "3", "3"},               // a first printing sets both ends
      {"Down 3 0", "12", "12"},           // beyond the last printing: the last
      {"Down Right 5", "1", "5"},
      {"Down 8 Right 5", "8", "8"},       // the end never comes before the start
      {"Down 1 a", "1", "1"},             // a trailing letter is dropped
      {"Down 4 Backspace", "1", "1"},     // one digit cleared gives printing 1
      {"Down 1 1 Backspace", "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = searchWith(c.keys);
    EXPECT_EQ(r.state->cat.printingCode, c.from);
    EXPECT_EQ(r.state->cat.printingToCode, c.to);
  }
}

TEST(SearchScreen, PositionColumnFitsTheModeAndTheStampUnderTheCursor) {
  struct Case {
    int mode;
    const char* keys;
    std::array<const char*, 3> pos;  // nullptr: refused with a beep, criteria unchanged
  };
  const Case cases[] = {
      {2, "End 0", {nullptr}},
      {2, "End 9", {"9", "0", "11"}},
      {2, "End Right 0", {"9", "0", "11"}},
      {1, "End 0", {"0", "11", "12"}},
      {3, "End 9", {nullptr}},
      {3, "End 8", {"8", "9", "0"}},
      {3, "End Right Right 3", {"1", "2", "3"}},
      {3, "End Right Right 2", {nullptr}},
      {2, "End o", {"ø", "ø", "ø"}},
      {2, "End ø", {"ø", "ø", "ø"}},
      {2, "End N", {"n", "n", "n"}},
      {2, "End x", {nullptr}},
      {2, "End 3 5", {"3", "4", "5"}},            // only the first character counts
      {2, "End 3 Down Up 5", {"5", "6", "7"}},    // until the cursor moves
      {2, "End 3 Backspace", {"·", "·", "·"}},
      {2, "End 3 .", {"·", "·", "·"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Form form;
    form.mode = c.mode;
    form.pos = {"4", "5", "6"};
    const auto r = searchWith(c.keys, form);
    const auto& pos = r.state->search.posCriteria;
    if (c.pos[0] == nullptr) {
      EXPECT_EQ(r.state->kit.beeps, 1);
      EXPECT_EQ(pos, (std::array<std::string, 3>{"4", "5", "6"}));
    } else {
      EXPECT_EQ(r.state->kit.beeps, 0);
      EXPECT_EQ(pos, (std::array<std::string, 3>{cp865(c.pos[0]), cp865(c.pos[1]), cp865(c.pos[2])}));
    }
  }
}

TEST(SearchScreen, ModeKeysClearColumnsThatLeaveNoRoomForTheOtherStamps) {
  struct Case {
    int mode;
    const char* first;
    const char* keys;
    int modeAfter;
    bool cleared;
  };
  const Case cases[] = {
      {2, "9", "F3", 3, true},  {2, "8", "F3", 3, false}, {1, "0", "F3", 3, true},
      {1, "0", "F2", 2, true},  {1, "9", "F2", 2, false}, {3, "8", "F1", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.keys);
    Form form;
    form.mode = c.mode;
    form.pos = {c.first, "x", "y"};
    const auto r = searchWith(c.keys, form);
    EXPECT_EQ(r.state->search.searchMode, c.modeAfter);
    EXPECT_EQ(r.state->search.posCriteria[0], c.cleared ? kAny : std::string(c.first));
    EXPECT_EQ(r.state->search.posCriteria[2], c.cleared ? kAny : std::string("y"));
  }
}

TEST(SearchScreen, TypeAndFlawEntriesFollowTheirRowRules) {
  struct Case {
    const char* keys;
    const char* type;
    const char* flaw;
  };
  const Case cases[] = {
      {"End Down Down 1 2 .", "3", "12."},
      {"End Down Down 1 2 . 5", "3", "12.5"},
      {"End Down Down .", "3", "·"},               // "." first clears the field
      {"End Down .", "·", "7"},                    // in the type row "." clears
      {"End Down Down 1 2 A", "3", "1"},           // a flaw does not end in a letter
      {"End Down Down 1 2 3 4 5 6 7", "3", "12345"},
      {"End Down Down -", "3", "÷"},
      {"End Down Down ( 4", "3", "*"},             // "(" means "*", which holds until the cursor moves
      {"End Down 1 b c", "1B", "7"},
      {"End Down 3 Space", "3 ", "7"},
      {"End Down Backspace", "·", "7"},            // one character becomes "·"
      {"End Down Down Backspace", "3", "·"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Form form;
    form.type = {"3", "·", "·"};
    form.flaw = {"7", "·", "·"};
    const auto r = searchWith(c.keys, form);
    EXPECT_EQ(r.state->search.typeCriteria[0], cp865(c.type));
    EXPECT_EQ(r.state->search.flawCriteria[0], cp865(c.flaw));
  }
}

TEST(SearchScreen, BackspaceShortensALongerCriterion) {
  Form form;
  form.mode = 3;
  form.flaw = {"·", "·", "2.15"};
  const auto r = searchWith("End Right Right Down Down Backspace", form);
  EXPECT_EQ(r.state->search.flawCriteria[2], "2.1");
}

TEST(SearchScreen, ResetClearsTheStampCriteriaOnly) {
  Form form;
  form.mode = 3;
  form.from = "2";
  form.to = "5";
  form.includeUnknown = 1;
  form.pos = {"3", "4", "5"};
  form.type = {"1", "2A", "3 "};
  form.flaw = {"12", "·", "÷"};
  for (const char* key : {"#", "Tab"}) {
    SCOPED_TRACE(key);
    const auto r = searchWith(key, form);
    const State& s = *r.state;
    for (const auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria,
                                 &s.search.frameMarkCriteria, &s.search.frameKindCriteria}) {
      EXPECT_EQ(*criteria, (std::array<std::string, 3>{kAny, kAny, kAny}));
    }
    EXPECT_EQ(s.cat.valueCode, "4s");
    EXPECT_EQ(s.cat.printingCode, "2");
    EXPECT_EQ(s.cat.printingToCode, "5");
    EXPECT_EQ(s.search.searchMode, 3);
    EXPECT_EQ(s.search.includeUnknown, 1);
    EXPECT_EQ(s.search.cursorRow, 6);
    EXPECT_EQ(s.search.cursorColumn, 1);
  }
}

TEST(SearchScreen, CursorMovesBetweenTheFieldsOfTheMode) {
  struct Case {
    int mode;
    const char* keys;
    int column;
    int row;
  };
  const Case cases[] = {
      {2, "Down", 2, 2},
      {2, "Down Down", 2, 5},                 // rows 3 and 4 are skipped
      {2, "Down Down Up", 2, 2},
      {3, "Down Right Down", 3, 5},
      {2, "Down Right Down", 2, 5},           // the third stamp is not in use
      {1, "Down Right Down", 1, 5},
      {2, "Down Down Down Down Down Down", 2, 7},
      {2, "End", 1, 5},
      {2, "End Home", 2, 1},
      {2, "End Left", 1, 5},
      {2, "Down Left", 2, 2},
      {2, "Right", 4, 1},                     // from the value straight into the list
      {2, "Right Left", 2, 1},
      {2, "End Right Right Left", 2, 5},      // back to the field the list was entered from
      {1, "End Right Left", 1, 5},
      {3, "End Right Right Right Left", 3, 5},
      {2, "Right F1", 1, 4},                  // a mode key in the list parks the cursor
      {2, "End Down T", 1, 6},                // "T" is typed in the stamp rows
      {2, "Down Right T", 2, 2},              // ... and jumps to the first printing above
      {2, "Right V", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Form form;
    form.mode = c.mode;
    const auto r = searchWith(c.keys, form);
    EXPECT_EQ(r.state->search.cursorColumn, c.column);
    EXPECT_EQ(r.state->search.cursorRow, c.row);
  }
}

TEST(SearchScreen, HotLettersAreTypedInTheStampRows) {
  const auto r = searchWith("End Down v");
  EXPECT_EQ(r.state->search.typeCriteria[0], "V");
}

TEST(SearchScreen, AmpersandTogglesUnknownTypes) {
  EXPECT_EQ(searchWith("&").state->search.includeUnknown, 1);
  EXPECT_EQ(searchWith("& &").state->search.includeUnknown, 0);
}

TEST(SearchScreen, LeavingKeysNameTheNextScreen) {
  struct Case {
    const char* key;
    int screen;
  };
  for (const Case& c : {Case{"F5", 5}, Case{"F6", 6}, Case{"F7", 7}, Case{"F8", 8}}) {
    SCOPED_TRACE(c.key);
    const auto r = searchWith(c.key);
    // The next screen is waiting for its key.
    EXPECT_EQ(r.state->shell.currentScreen, c.screen);
    EXPECT_EQ(r.state->search.lastSearchValue, "4s");
    EXPECT_EQ(r.state->search.lastSearchPrinting, "1");
  }
  EXPECT_EQ(searchWith("F8").state->shell.watermarkEntry, 3);
  const auto esc = searchWith("Esc");
  EXPECT_EQ(esc.state->shell.screenResult, 0);
  EXPECT_FALSE(esc.state->shell.ended);
}

// F5 and F6 on a found line open its printing and sheet at its stamp 1, F5
// with the position framed; a line that knows only the column of its
// position, or not its sheet, opens the printing alone. From the criteria
// F5 leaves as the menu says.
TEST(SearchScreen, FunctionKeysOnAFoundLineOpenItsPrintingAndPosition) {
  Form single;
  single.value = "2s";
  single.from = "2";
  single.to = "2";
  single.mode = 1;
  single.flaw = {"1.42", "·", "·"};  // one line: "2s2>   B79", a second state
  Form pair = single;
  pair.mode = 2;
  pair.flaw = {"·", "1.26", "·"};  // "2s2    B31-32"
  Form vague = single;
  vague.flaw = {"1.25", "·", "·"};  // "2s2     .6", an uncertain position
  Form supplement;  // printing 4 of the 4 skilling: sheets A and B, then two supplement sheets
  supplement.from = "4";
  supplement.to = "4";
  supplement.mode = 1;
  struct Case {
    const char* keys;
    const Form* form;
    int screen;
    const char* printing;
    const char* position;  // nullptr: not the line's
    int framed;
    int sheetPair;
  };
  const Case cases[] = {
      {"Enter F5", &single, 5, "2", "B79", 179, 0},
      {"Enter F6", &single, 6, "2", "B79", 0, 0},
      {"Enter F5", &pair, 5, "2", "B31", 131, 0},
      {"Enter F6", &pair, 6, "2", "B31", 0, 0},
      {"Enter F5", &vague, 5, "2", nullptr, 0, 0},
      {"Enter F5", &supplement, 5, "4", "A1", 1, 0},
      {"Enter PgDn PgDn PgDn PgDn PgDn F5", &supplement, 5, "4", "B1", 101, 0},
      {"Enter End F5", &supplement, 5, "4", nullptr, 0, 1},  // " 100": which supplement sheet?
      {"Enter Left F5", &pair, 5, "2", nullptr, 0, 0},
      {"Enter F5 Esc", &single, 0, "2", "B79", 0, 0},  // the frame ends with the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " after a search of " + c.form->value);
    const auto r = searchWith(c.keys, *c.form);
    const State& s = *r.state;
    if (c.screen != 0) EXPECT_EQ(s.shell.currentScreen, c.screen);
    EXPECT_EQ(s.cat.printingCode, c.printing);
    if (c.position != nullptr) {
      EXPECT_EQ(s.cat.positionText, c.position);
      EXPECT_EQ(s.cat.positionNumber, positionNumberOf(c.position));
    } else {
      EXPECT_NE(s.cat.positionText.substr(1), "100");
      EXPECT_NE(s.cat.positionText, "B31");
    }
    EXPECT_EQ(s.views.framedPosition, c.framed);
    EXPECT_EQ(s.views.sheetPair, c.sheetPair);
  }

  // F3 from the view comes back to the same list.
  const auto back = searchWith("Enter F5 F3", pair);
  EXPECT_EQ(back.state->shell.currentScreen, 1);
  EXPECT_GT(back.state->search.foundCount, 0);
}

// The two-coloured issue shows one sheet at a time: a found line opens its
// own. The first start searches pairs of the 2 skilling, printings 1 to 3.
TEST(SearchScreen, TwoColouredFoundLinesOpenTheirSheet) {
  struct Case {
    const char* keys;
    int screen;
    const char* printing;
    const char* position;
    int sheetHalf;
    int framed;
  };
  const Case cases[] = {
      {"F3 Enter F5", 5, "1", "A1", 1, 1},            // "2s1    A1-2"
      {"F3 Enter End F5", 5, "3b", "B99", 2, 199},    // "2s3b   B99-100"
      {"F3 Enter End F6", 6, "3b", "B99", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = testing::replay(c.keys);
    const State& s = *r.state;
    EXPECT_EQ(s.shell.currentScreen, c.screen);
    EXPECT_EQ(s.cat.printingCode, c.printing);
    EXPECT_EQ(s.cat.positionText, c.position);
    EXPECT_EQ(s.cat.sheetHalf, c.sheetHalf);
    EXPECT_EQ(s.views.framedPosition, c.framed);
    if (c.screen != 5) continue;
    // The position is framed in both grids, the oval's and the frame's.
    const Framebuffer& w = s.kit.window;
    int blue[2] = {0, 0};
    for (int y = 0; y < scaled(s.kit, 340); ++y) {
      for (int x = 0; x < w.width; ++x) {
        if (w.at(x, y) == colourRgb(s.kit, 9)) ++blue[x < w.width / 2 ? 0 : 1];
      }
    }
    EXPECT_GT(blue[0], 0);
    EXPECT_EQ(blue[0], blue[1]);
  }
}

TEST(SearchScreen, FoundLinesNameTheirPrintingAndStampOne) {
  struct Case {
    const char* line;
    const char* value;
    std::optional<std::string> printing;
    const char* position;
    int sheetPair;
  };
  const Case cases[] = {
      {"2s1    A12       1          1.4", "2s", "1", "A12", 0},
      {"2s2>   B79       1         1.42", "2s", "2", "B79", 0},
      {"4s12   C7-8      1-1", "4s", "12", "C7", 1},
      {"16s4   D100      2", "16s", "4", "D100", 1},
      {"4s2-3  A5-7      1-1-1", "4s", "2-3", "A5", 0},
      {"8s1     57       1", "8s", "1", "57", 0},
      {"2s2     .7       ?", "2s", "2", "", 0},       // only the column is known
      {"2s1     .1-.2    2-2", "2s", "1", "", 0},
      {"2s1    +         2", "2s", "1", "", 0},       // an extra position
      {"***", "2s", std::nullopt, "", 0},
      {"", "2s", std::nullopt, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto hit = hitOfLine(c.line, c.value);
    ASSERT_EQ(hit.has_value(), c.printing.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->printing, *c.printing);
    EXPECT_EQ(hit->position, c.position);
    EXPECT_EQ(hit->sheetPair, c.sheetPair);
  }
}

// The one printing shortened to fit its line is read back whole.
TEST(SearchScreen, TwoColouredLinesGiveBackTheirPrinting) {
  const struct {
    const char* value;
    const char* listed;
    const char* printing;
  } cases[] = {{"50ø", "1213", "12-13"}, {"50ø", "12", "12"}, {"4ø", "1213", "1213"}, {"50ø", "14", "14"}};
  for (const auto& c : cases) {
    EXPECT_EQ(listedPrinting(cp865(c.value), c.listed), c.printing) << c.value << c.listed;
  }
}

TEST(SearchScreen, SearchOfThe1864FourSkillingFromPrintingThreeStartsAtTwo) {
  Form form;
  form.from = "3";
  form.to = "3";
  const auto searched = searchWith("Enter", form);
  EXPECT_EQ(searched.state->cat.printingCode, "2");
  EXPECT_EQ(searched.state->search.cursorColumn, 4);
  EXPECT_EQ(searched.state->search.cursorRow, 1);
  ASSERT_GE(searched.state->search.listLineCount, 1);
  EXPECT_EQ(searched.state->search.foundCount, searched.state->search.listLineCount - 1);
  EXPECT_EQ(searched.state->search.resultLines[searched.state->search.listLineCount].substr(0, 3), "***");
  // Leaving from the criteria applies the rule once more; a found line opens
  // the joint printing as the data name it.
  const auto left = searchWith("Enter Left F5", form);
  EXPECT_EQ(left.state->search.lastSearchPrinting, "3");
  const auto hit = searchWith("Enter F5", form);
  EXPECT_EQ(hit.state->shell.currentScreen, 5);
  EXPECT_EQ(hit.state->cat.printingCode, "2-3");
}

// The printing view's printing survives a visit to the search unless the
// first printing is typed anew; the search itself reads the whole number.
TEST(SearchScreen, TheViewedPrintingSurvivesAVisitUnlessItIsEdited) {
  const struct {
    const char* keys;
    const char* printing;
    const char* to;
  } cases[] = {
      {"A Enter T 4 B Enter F3 F5", "4b", "4b"},
      {"A Enter T 4 B Enter F3 Enter Left F5", "4b", "4b"},
      {"A Enter T 4 B Enter F3 Down Right 6 F5", "4b", "6"},
      {"A Enter T 4 B Enter F3 Down 5 F5", "5", "5"},
      {"A Enter T 4 B Enter F3 Down 4 F5", "4a", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = testing::replay(c.keys);
    const State& s = *run.state;
    ASSERT_EQ(s.shell.currentScreen, kScreenPrintingView);
    EXPECT_EQ(s.cat.printingCode, c.printing);
    EXPECT_EQ(s.cat.printingToCode, c.to);
    EXPECT_EQ(s.search.loadedPrintingText, c.printing);
  }
  // The search of printing 4b covers both sub-printings of 4.
  const auto searched = testing::replay("A Enter T 4 B Enter F3 F1 Enter");
  const State& s = *searched.state;
  ASSERT_GT(s.search.foundCount, 0);
  EXPECT_EQ(s.search.resultLines[1].substr(0, 4), "2s4a");
  EXPECT_EQ(s.search.resultLines[s.search.foundCount].substr(0, 4), "2s4b");
  EXPECT_EQ(s.cat.printingCode, "4b");
}

// The 1864 4 skilling's printings 2 and 3 are one joint printing "2-3".
TEST(SearchScreen, TheJointPrintingIsFoundFromItsOwnPrintingView) {
  for (const char* keys : {"A Down Down Enter PgDn F3 F1 Enter", "A Down Down Enter PgDn F3 F1 Enter Enter",
                           "A Down Down F3 Down 2 F1 Enter", "A Down Down F3 Down 3 F1 Enter"}) {
    SCOPED_TRACE(keys);
    const auto run = testing::replay(keys);
    const State& s = *run.state;
    ASSERT_GT(s.search.foundCount, 0);
    for (int i = 1; i <= s.search.foundCount; ++i) {
      ASSERT_EQ(s.search.resultLines[i].substr(0, 6), "4s2-3 ") << i;
    }
    // The range shown never ends before it starts.
    EXPECT_GE(std::stoi(s.cat.printingToCode), std::stoi(s.cat.printingCode));
  }
}

TEST(SearchScreen, ASettingsRangeBeyondTheValueSearchesItsPrintings) {
  const auto run = testing::replay("F3 F1 Enter", {.settingsFile = std::string("2\r\n\"A\"\r\n\"2s\",10000\r\n")});
  const State& s = *run.state;
  EXPECT_EQ(s.cat.printingCode, "1");
  EXPECT_EQ(s.search.searching, 0);
  ASSERT_GT(s.search.foundCount, 0);
  EXPECT_EQ(s.search.resultLines[s.search.listLineCount].substr(0, 3), "***");
}

TEST(SearchScreen, StateJsonCarriesTheResultList) {
  Form form;
  form.mode = 1;
  form.to = "2";
  form.type = {"2", "·", "·"};
  const auto r = searchWith("Enter", form);
  const State& s = *r.state;
  ASSERT_GT(s.search.foundCount, 0);
  const std::string json = stateToJson(s);
  EXPECT_NE(json.find("\"searchResultCount\": " + std::to_string(s.search.foundCount) + ","), std::string::npos);
  EXPECT_NE(json.find("\"searchLineCount\": " + std::to_string(s.search.listLineCount) + ","), std::string::npos);
  // Every list line in use, trimmed, in order, up to the closing line.
  std::string lines;
  for (int i = 1; i <= s.search.listLineCount; ++i) {
    std::string l(s.search.resultLines[i]);
    l.erase(l.find_last_not_of(' ') + 1);
    lines += (i > 1 ? ", \"" : "\"") + l + "\"";
  }
  EXPECT_NE(json.find("\"resultLines\": [" + lines + "]"), std::string::npos);
  EXPECT_NE(lines.find("\"***\""), std::string::npos);
}

TEST(SearchScreen, ResultListSurvivesAReturnWithTheSameValueAndPrinting) {
  const auto searched = searchWith("Enter");
  const auto same = searchWith("Enter Esc F3");
  ASSERT_GE(searched.state->search.listLineCount, 1);
  for (int i = 1; i <= searched.state->search.listLineCount; ++i) {
    EXPECT_EQ(same.state->search.resultLines[i], searched.state->search.resultLines[i]);
  }
  // Another value on the front page empties it.
  const auto other = searchWith("Enter Esc Down F3");
  EXPECT_EQ(other.state->search.resultLines[1], std::string(55, ' '));
  EXPECT_EQ(other.state->search.listLineCount, -1);
}

TEST(SearchScreen, EntryFromAnotherScreenNarrowsTheRangeToItsPrinting) {
  State s;
  ScriptedPlatform platform(testing::makeTempFolder(), {});
  initialiseState(s, &platform);
  s.kit.windowScale = 2;
  s.kit.window.resize(640, 480, 0);
  setColourTable(s.kit);
  s.cat.issueLetter = "A";
  s.cat.valueCode = "4s";
  s.cat.printingCode = "5";
  s.cat.printingToCode = "9";
  s.cat.printingCount = "12";
  s.cat.valueKnown = 1;
  s.search.searchMode = 1;
  s.search.lastSearchValue = "4s";
  s.search.lastSearchPrinting = "2";
  s.search.resultLines[1] = "kept";
  s.shell.frontPageKeySeen = 0;
  EXPECT_THROW(enterSearch(s), ProgramStop);  // no keys: stops at the first key wait
  EXPECT_EQ(s.cat.printingToCode, "5");
  EXPECT_EQ(s.search.resultLines[1], std::string(55, ' '));
  EXPECT_EQ(s.search.foundCount, -1);
}

// The credit line ends a clear gap before the divider of the left panel at
// every window size.
TEST(SearchScreen, CreditLineKeepsClearOfTheDivider) {
  for (const char* scale : {"1", "2", "3"}) {
    SCOPED_TRACE(scale);
    const auto run = testing::replay(std::string(scale) + " A F3");
    const State& s = *run.state;
    const Framebuffer& w = s.kit.window;
    const Rgb paper = colourRgb(s.kit, 15);
    const int divider = scaled(s.kit, 192);
    for (int y = scaled(s.kit, 384); y < scaled(s.kit, 400); ++y) {
      for (int x = divider - scaled(s.kit, 4); x < divider; ++x) ASSERT_EQ(w.at(x, y), paper) << x << "," << y;
    }
    // The credit is there all the same.
    int ink = 0;
    for (int y = scaled(s.kit, 384); y < scaled(s.kit, 400); ++y) {
      for (int x = scaled(s.kit, 16); x < scaled(s.kit, 184); ++x) ink += w.at(x, y) != paper ? 1 : 0;
    }
    EXPECT_GT(ink, 100);
  }
}

// ---------------------------------------------------------------------------
// Drawing only what changed.

// A headless run whose clock moves on by a frame at every reading, so that a
// search shows its progress at every printing, as a slow one does.
class FrameByFramePlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;
  std::optional<std::int64_t> steadyMilliseconds() override { return now_ += kFrameMilliseconds; }

 private:
  std::int64_t now_ = 0;
};

// The window the program left at its last key wait, and the same screen
// drawn afresh over a cleared window from the state it left, pixel for pixel.
TEST(SearchScreen, DrawingOnlyWhatChangedLeavesTheWindowAsAFreshDrawing) {
  const struct {
    const char* keys;  // from the front page of issue A, whose form searches 4s 1-12 pairs
  } cases[] = {
      {"F3 Enter"},
      {"F3 Enter Enter"},
      {"F3 Enter F1 Enter"},
      {"F3 Enter F3 Enter F2 Enter"},
      {"F3 Enter V 2 s Enter"},
      {"F3 Enter PgDn"},
      {"F3 Enter PgDn PgDn PgUp"},
      {"F3 Enter End Home"},
      {"F3 Enter Down Down Del Del Up Ins"},
      {"F3 Enter PgDn Down Del Left Enter"},
      {"F3 Enter & Enter"},
      {"F3 Enter # Enter"},
      {"F3 Enter F8 Esc"},
      {"F3 Enter Esc F3"},
      {"F3 Enter Esc F3 F1 Enter"},
      {"F3 Enter Esc 3 F3"},
      {"F3 Enter Esc 3 F3 PgDn Del Enter"},
      {"3 F3 Enter Esc 2 F3 Enter"},
      {"T F3 Enter"},
      {"T F3 Enter F3 Enter"},
      {"T F3 Enter F2 Enter PgDn Down Del"},
      {"T F3 Enter Esc 3 T F3 Enter F1 Enter"},
  };
  Form form;
  form.mode = 2;
  for (const bool frameByFrame : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.keys) + (frameByFrame ? ", progress at every printing" : ""));
      testing::TempFolder folder;
      std::filesystem::create_symlink(VELMORA_DEMO_DATA, folder.path() / "VEL501.DAT");
      std::ofstream(folder.path() / "VEL501.cfg", std::ios::binary) << settingsFor(form);
      State s;
      std::unique_ptr<ScriptedPlatform> platform =
          frameByFrame ? std::make_unique<FrameByFramePlatform>(folder.path(), parseKeyScript(c.keys))
                       : std::make_unique<ScriptedPlatform>(folder.path(), parseKeyScript(c.keys));
      runProgram(s, *platform);
      ASSERT_EQ(s.shell.currentScreen, 1);
      const Framebuffer kept = s.kit.window;

      ScriptedPlatform painter(folder.path(), {});
      s.kit.platform = &painter;
      drawSearchFrame(s);
      drawSearchScreen(s);
      const Framebuffer& fresh = s.kit.window;
      ASSERT_EQ(kept.width, fresh.width);
      ASSERT_EQ(kept.height, fresh.height);
      long differing = 0;
      std::optional<std::pair<int, int>> first;
      for (int y = 0; y < fresh.height; ++y) {
        for (int x = 0; x < fresh.width; ++x) {
          if (kept.at(x, y) == fresh.at(x, y)) continue;
          ++differing;
          if (!first) first = {x, y};
        }
      }
      EXPECT_EQ(differing, 0) << "first at " << first->first << "," << first->second;
    }
  }
}

// ---------------------------------------------------------------------------
// What the form shows.

// A headless platform that also remembers every text put on the window.
class RecordingPlatform : public ScriptedPlatform {
 public:
  struct Text {
    int x, y;
    std::string text;
    Rgb colour;
  };
  explicit RecordingPlatform(std::vector<std::string> keys)
      : ScriptedPlatform(testing::makeTempFolder(), std::move(keys)) {}
  void drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont font, int points,
                      Rgb colour) override {
    texts.push_back({x, y, std::string(text), colour});
    ScriptedPlatform::drawSystemText(target, x, y, text, font, points, colour);
  }
  // The text drawn last at pixel (x, y); empty when none.
  std::optional<Text> lastAt(int x, int y) const {
    std::optional<Text> found;
    for (const auto& t : texts) {
      if (t.x == x && t.y == y) found = t;
    }
    return found;
  }
  std::vector<Text> texts;
};

class SearchDisplayTest : public ::testing::Test {
 protected:
  // Opens the screen at scale 2 (pixels = base units) and types `keys`.
  void open(const std::string& keys = "") {
    platform = std::make_unique<RecordingPlatform>(parseKeyScript(keys));
    initialiseState(s, platform.get());
    s.kit.windowScale = 2;
    s.kit.window.resize(640, 480, 0);
    setColourTable(s.kit);
    s.cat.issueLetter = issue;
    s.cat.issueTitle = issue == "M" ? " Tjeneste" : " 1864 Udgaven";
    s.cat.valueCode = "4s";
    s.cat.printingCode = from;
    s.cat.printingToCode = "9";
    s.cat.printingCount = "12";
    s.cat.valueKnown = 1;
    s.search.searchMode = mode;
    s.search.posCriteria = {"3", "4", "5"};
    s.search.typeCriteria = {"3 ", "2A", cp865("·")};
    s.search.flawCriteria = {"1.2345", "123456", "12"};
    s.shell.frontPageKeySeen = 1;  // as when opened from the front page
    EXPECT_THROW(enterSearch(s), ProgramStop);  // stops at the key wait after the last key
  }
  std::string shown(int x, int y) const {
    const auto t = platform->lastAt(x, y);
    return t ? t->text : std::string("(nothing)");
  }
  bool visible(int x, int y) const {
    const auto t = platform->lastAt(x, y);
    return t && t->colour != colourRgb(s.kit, 15);
  }

  std::string issue = "A";
  std::string from = "1";
  int mode = 3;
  State s;
  std::unique_ptr<RecordingPlatform> platform;
};

TEST_F(SearchDisplayTest, CriteriaAreShownInTheirShortForms) {
  from = "4a";
  open();
  EXPECT_EQ(shown(104, 16), "4s  ");
  EXPECT_EQ(shown(104, 32), "4  -");  // a printing is shown as a whole number
  EXPECT_EQ(s.cat.printingCode, "4a");  // but kept until the field is edited
  EXPECT_EQ(shown(144, 32), "9  ");
  EXPECT_EQ(shown(64, 80), ".3");
  EXPECT_EQ(shown(64, 96), "3" + cp865("▒") + " ");  // exactly type 3
  EXPECT_EQ(shown(104, 96), "2A ");
  EXPECT_EQ(shown(64, 112), ".2345");  // a long flaw number from its "."
  EXPECT_EQ(shown(104, 112), "     ");
  EXPECT_EQ(shown(144, 112), "12   ");
  EXPECT_EQ(shown(32, 0), " 1864 Udgaven");
  EXPECT_EQ(shown(32, 192), "Excl.");
}

TEST_F(SearchDisplayTest, ColumnsOutsideTheModeAreHidden) {
  struct Case {
    int mode;
    bool second;
    bool third;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    SCOPED_TRACE(c.mode);
    mode = c.mode;
    open();
    for (const int y : {80, 96, 112}) {
      EXPECT_TRUE(visible(64, y));
      EXPECT_EQ(visible(104, y), c.second);
      EXPECT_EQ(visible(144, y), c.third);
    }
    // The key of the current mode is red, the others green.
    for (const int x : {16, 64, 120}) {
      const bool current = x == std::array<int, 3>{16, 64, 120}[c.mode - 1];
      EXPECT_EQ(platform->lastAt(x, 160)->colour, colourRgb(s.kit, current ? 12 : 2));
    }
  }
}

TEST_F(SearchDisplayTest, MarkerFollowsTheCursorAndTheOldCellIsBlanked) {
  open("End Down");
  // Now at stamp 1's type: marker cell (8, 7).
  const auto marker = platform->lastAt(56, 16 * 7 - 13);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->colour, colourRgb(s.kit, 12));
  EXPECT_EQ(shown(56, 16 * 6 - 16), " ");  // the cell of the Pos field it came from
  EXPECT_EQ(s.search.previousMarkerCell, (ScreenCell{8, 7}));
}

TEST_F(SearchDisplayTest, IncludeWordChangesAtOnce) {
  open("&");
  const auto word = platform->lastAt(32, 192);
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text, "Incl.");
  EXPECT_EQ(word->colour, colourRgb(s.kit, 8));
}

TEST_F(SearchDisplayTest, ServiceIssueTitleNamesTheStamps) {
  issue = "M";
  open();
  EXPECT_EQ(shown(32, 0), cp865(" Tjenestemærker"));
}

// ---------------------------------------------------------------------------
// The key loop on a state of its own: the result list and the search.

std::vector<std::string> keysOf(const std::string& script) { return parseKeyScript(script); }

class SearchFormTest : public ::testing::Test {
 protected:
  SearchFormTest() {
    s.kit.windowScale = 2;
    setColourTable(s.kit);
    s.cat.issueLetter = "A";
    s.cat.valueCode = "4s";
    s.cat.printingCode = "1";
    s.cat.printingToCode = "12";
    s.cat.printingCount = "12";
    s.cat.valueKnown = 1;
    s.search.searchMode = 1;
    for (auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria}) {
      criteria->fill(kAny);
    }
    press("Home");
  }

  // Leaves true when a key left the screen.
  bool press(const std::string& script) {
    for (const auto& key : keysOf(script)) {
      if (applySearchKey(s, key)) return true;
    }
    return false;
  }

  // A list of `found` lines and its closing line.
  void fillList(int found) {
    for (int i = 1; i <= found; ++i) s.search.resultLines[i] = "line " + std::to_string(i);
    s.search.resultLines[found + 1] = "***";
    s.search.foundCount = found;
    s.search.listLineCount = found + 1;
  }

  int selectedLine() const { return s.search.listTop + s.search.cursorRow; }

  State s;
};

TEST_F(SearchFormTest, DelTonesALineDownAndInsRestoresIt) {
  fillList(5);
  press("Right Del Del");
  EXPECT_EQ(s.search.lineTone[1], 0);
  EXPECT_EQ(s.search.lineTone[2], 0);
  EXPECT_EQ(s.search.lineTone[3], 1);
  EXPECT_EQ(s.search.cursorRow, 3);
  press("Up Ins");
  EXPECT_EQ(s.search.lineTone[2], 1);
  EXPECT_EQ(s.search.lineTone[1], 0);
  EXPECT_EQ(s.search.cursorRow, 3);
}

TEST_F(SearchFormTest, DelOnTheLastFoundLineStaysOffTheClosingLine) {
  fillList(3);
  press("Right End Del Del");
  EXPECT_EQ(s.search.lineTone[3], 0);
  EXPECT_EQ(s.search.lineTone[4], 1);
  EXPECT_EQ(selectedLine(), 3);
}

TEST_F(SearchFormTest, InsAndDelOutsideTheListChangeNothing) {
  fillList(5);
  press("Del Ins");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.search.lineTone[i], 1);
  EXPECT_EQ(s.search.cursorColumn, 2);
  EXPECT_EQ(s.search.cursorRow, 1);
}

TEST_F(SearchFormTest, ListScrollsAtItsEdgesAndByPages) {
  fillList(60);  // lines 1-60, closing line 61: the last page starts at 39
  struct Case {
    const char* keys;
    int top;
    int line;
  };
  const Case cases[] = {
      {"Right End", 38, 60},
      {"Right End Down", 38, 60},
      {"Right PgDn", 20, 21},
      {"Right PgDn PgDn PgDn", 38, 39},
      {"Right PgDn PgUp PgUp", 0, 1},
      {"Right Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down "
       "Down Down Down Down",
       1, 24},
      {"Right PgDn Up", 19, 20},
      {"Right PgDn Down Up", 20, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    s.search.listTop = 0;
    press("Home");
    press(c.keys);
    EXPECT_EQ(s.search.listTop, c.top);
    EXPECT_EQ(selectedLine(), c.line);
  }
}

TEST_F(SearchFormTest, EndGoesToTheLastLineOfTheLastPage) {
  const struct {
    int found;
    int top;
  } cases[] = {  // the closing line counts in the last page
      {5, 0}, {22, 0}, {23, 1}, {60, 38}, {1604, 1582}, {kResultLineCapacity - 1, kResultLineCapacity - 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found);
    fillList(c.found);
    s.search.listTop = 0;
    press("Home Right End");
    EXPECT_EQ(s.search.listTop, c.top);
    EXPECT_EQ(selectedLine(), c.found);
    press("Home Right PgDn End");
    EXPECT_EQ(selectedLine(), c.found);
  }
}

TEST_F(SearchFormTest, PlateFlawCriteriaAreTypedAsTheFlawListTakesThem) {
  s.cat.issueLetter = "P";
  s.cat.valueCode = "4s";
  s.cat.printingCount = "6";
  const struct {
    const char* keys;
    const char* criterion;
  } cases[] = {
      {"I I I - 1 1", "III-11"},
      {"i i - 1 2", "II-12"},
      {"V I I I - 1 0 0", "VIII-100"},
      {"I V _ 5", "IV-5"},
      {"3 1 1", "311"},
      {"2 . 1 1 1", "2.111"},
      {"I I X", "I"},        // no numeral
      {"I I 1", "II1"},      // a numeral without its "-" finds nothing
      {"-", "÷"},            // "-" first still means "no flaw"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    s.search.flawCriteria[0] = kAny;
    press("End Down Down");
    press(c.keys);
    EXPECT_EQ(s.search.flawCriteria[0], cp865(c.criterion));
  }
  // Other values take no plate numerals: the letters and the "-" fall away.
  s.cat.issueLetter = "A";
  s.cat.printingCount = "12";
  s.search.flawCriteria[0] = kAny;
  press("End Down Down I I - 1 2");
  EXPECT_EQ(s.search.flawCriteria[0], "I12");
}

TEST_F(SearchFormTest, TypingInTheListChangesNoCriterion) {
  fillList(5);
  s.search.searchMode = 2;
  press("End 4 Right Right 7 . Backspace 3");
  EXPECT_EQ(s.search.posCriteria, (std::array<std::string, 3>{"4", "5", "6"}));
  press("Right Backspace . 1");
  EXPECT_EQ(s.search.posCriteria, (std::array<std::string, 3>{"4", "5", "6"}));
  EXPECT_EQ(s.cat.valueCode, "4s");
  EXPECT_EQ(s.search.editText, "");
}

TEST_F(SearchFormTest, EnterSearchesTheRangeAndPutsTheCursorOnTheFirstLine) {
  using testing::entry;
  using testing::header;
  using testing::record;
  useDataBytes(s.data, testing::buildContainer({{"A4SDAT", testing::valueSection({header("1"), header("2"), record("F2"),
                                                                             entry("A5", "1", "5"), header("3"),
                                                                             header("4")})}}));
  s.cat.printingCode = "3";
  s.cat.printingToCode = "3";
  s.search.flawCriteria[0] = "5";
  press("End Down Down Enter");
  // The 1864 4 skilling's printing 3 is searched from printing 2.
  EXPECT_EQ(s.cat.printingCode, "2");
  ASSERT_EQ(s.search.foundCount, 2);
  EXPECT_EQ(s.search.listLineCount, 3);
  EXPECT_EQ(s.search.resultLines[1].substr(0, 10), "4s2    A5 ");
  EXPECT_EQ(s.search.resultLines[2].substr(0, 10), "4s3    A5 ");
  EXPECT_EQ(s.search.cursorColumn, 4);
  EXPECT_EQ(s.search.cursorRow, 1);
  press("Left");
  EXPECT_EQ(s.search.cursorColumn, 1);
  EXPECT_EQ(s.search.cursorRow, 7);
}

}  // namespace
}  // namespace velmora
