/*
 * Tests the two-coloured search and its screen. TwoColouredSearchTest loads value and frame
 * sections through the fixture, sets every criterion to the any-value marker, runs
 * runTwoColouredSearch through search(), and checks either the result lines or the texts that
 * drawTwoColouredResultList draws on a RecordingPlatform. TwoColouredScreenTest sends keys through
 * applySearchKey to check field editing and cursor rows. The last two tests drive the whole
 * program from a fresh start with a key script and remove the replay folder afterwards.
 */
#include "search/screens/two_coloured_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "screen/kit.h"
#include "search/screens/search_screen.h"
#include "tests/search/recording_platform.h"
#include "tests/search/two_coloured_fixture.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::entry;
using testing::frame;
using testing::header;
using testing::record;
using testing::settingHeader;

// The criterion that matches anything; filling every criteria array with it means only the fields
// a test sets restrict the search.
const std::string kAny = cp865("·");

class TwoColouredSearchTest : public ::testing::Test, public testing::TwoColouredData {
 protected:
  TwoColouredSearchTest() {
    // All drawing goes to the recording platform, so colourAt can look up what was drawn.
    s.kit.platform = &platform;
    s.search.searchMode = 1;
    for (auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria,
                           &s.search.frameKindCriteria, &s.search.frameMarkCriteria}) {
      criteria->fill(kAny);
    }
  }
  // The mode is the number of adjacent stamps each match covers, as the single-stamp test shows:
  // with U, U, T criteria, mode 1 finds A1 and A2, while modes 2 and 3 each find one line starting
  // at A1.
  void search(int mode, const std::string& from = "1", const std::string& to = "1") {
    s.search.searchMode = mode;
    s.cat.printingCode = from;
    s.cat.printingToCode = to;
    runTwoColouredSearch(s);
  }
  // Printing and position (columns 1-15, trimmed) of the found lines.
  std::set<std::string> found() const {
    std::set<std::string> lines;
    for (int i = 1; i <= s.search.foundCount; ++i) {
      std::string head(s.search.resultLines[static_cast<std::size_t>(i)].substr(0, 15));
      // Trailing blanks are dropped, so a line reads for example "2s1    A1".
      head.erase(head.find_last_not_of(' ') + 1);
      lines.insert(head);
    }
    return lines;
  }
  // The colour of the text drawn at a list line's column (visible line 1).
  std::optional<Rgb> colourAt(int column, const std::string& text) const {
    for (const auto& t : platform.at(200 + 8 * column, 16)) {
      if (t.text == text) return t.colour;
    }
    return std::nullopt;
  }
  testing::RecordingPlatform platform;
};

// One printing of setting 1: the frames and the ovals given.
std::vector<std::string> onePrinting(const std::vector<std::string>& ovals) {
  // "F2" selects two panes and "R1" makes the printing use setting 1; header "2" ends the
  // printing.
  std::vector<std::string> r = {header("1"), record("F2"), record("R1")};
  r.insert(r.end(), ovals.begin(), ovals.end());
  r.push_back(header("2"));
  return r;
}

TEST_F(TwoColouredSearchTest, ResultLineHasFiftyFiveColumns) {
  load(onePrinting({entry("A1", "1A", "1.234"), entry("A2", "12", "7")}),
       {settingHeader("1"), frame("A1", 'U', "R2a", "5.12"), frame("A2", 'R', "R4", "", '?'),
        frame("A3", '\x19', "")});
  s.search.frameKindCriteria[0] = "U";
  search(2);
  ASSERT_EQ(s.search.foundCount, 1);
  // The line holds three stamps' data even for a pair search; A3's upside-down mark appears as "O"
  // in the kinds "URO".
  EXPECT_EQ(s.search.resultLines[1], "2s1    A1-2?   URO R2a-R4 -    1A-12-   .234-7   -     ");
  // The line after the last match is "***" padded to the full 55 columns.
  EXPECT_EQ(s.search.resultLines[2], "***" + std::string(52, ' '));
  EXPECT_EQ(s.search.resultLines[1].size(), 55u);
}

TEST_F(TwoColouredSearchTest, FrameKindCriterionListsOnlyThatKindInItsColour) {
  load(onePrinting({}), {settingHeader("1"), frame("A1", 'U', "R1"), frame("A2", 'T', "R1"), frame("A3", 'O', "R1"),
                         frame("A4", '\x19', "R1"), frame("B5", 'U', "R1")});
  const struct {
    const char* kind;
    std::set<std::string> lines;
  } cases[] = {
      {"U", {"2s1    A1", "2s1    B5"}},
      {"T", {"2s1    A2"}},
      {"O", {"2s1    A3", "2s1    A4"}},  // "O" and the upside-down mark alike
  };
  for (const auto& c : cases) {
    s.search.frameKindCriteria[0] = c.kind;
    search(1);
    EXPECT_EQ(found(), c.lines) << c.kind;
  }
  // 195 is 200 minus the five frames with other kinds, so frames written blank and unwritten
  // frames count as upright.
  s.search.frameKindCriteria[0] = "R";
  search(1);
  EXPECT_EQ(s.search.foundCount, 195);  // blank frames are upright

  s.search.frameKindCriteria[0] = "U";
  search(1);
  platform.texts.clear();
  drawTwoColouredResultList(s);
  // Kind "U" is drawn in colour 12 of the kit's table, and "T" in colour 5.
  EXPECT_EQ(colourAt(16, "U"), colourRgb(s.kit, 12));
  s.search.frameKindCriteria[0] = "T";
  search(1);
  platform.texts.clear();
  drawTwoColouredResultList(s);
  EXPECT_EQ(colourAt(16, "T"), colourRgb(s.kit, 5));
}

TEST_F(TwoColouredSearchTest, FrameTypeCriterionMatchesNumberOrPrefix) {
  load(onePrinting({}), {settingHeader("1"), frame("A1", 'R', "R2"), frame("A2", 'R', "R2a"), frame("A3", 'R', "R4"),
                         frame("A4", 'R', "3h"), frame("A5", 'R', "")});
  const struct {
    const char* criterion;
    std::set<std::string> lines;
  } cases[] = {
      {"2", {"2s1    A1", "2s1    A2"}},
      {"R2", {"2s1    A1", "2s1    A2"}},
      {"R4", {"2s1    A3"}},
      {"3h", {"2s1    A4"}},
  };
  for (const auto& c : cases) {
    s.search.posCriteria.fill(kAny);
    s.search.frameMarkCriteria[0] = c.criterion;
    search(1);
    EXPECT_EQ(found(), c.lines) << c.criterion;
  }
  // "*" matches any frame that has a type, which is 4 of A1-A5, since A5's type is empty.
  s.search.frameMarkCriteria[0] = "*";
  search(1);
  EXPECT_EQ(s.search.foundCount, 4);
  // This marker matches only frames without a type: 200 minus the 4 typed frames gives 196.
  s.search.frameMarkCriteria[0] = cp865("÷");
  search(1);
  EXPECT_EQ(s.search.foundCount, 196);
}

TEST_F(TwoColouredSearchTest, OvalTypeComparesOnlyTheFirstCharacterAfterTheNumber) {
  load(onePrinting({entry("A1", "1", ""), entry("A2", "1B", ""), entry("A3", "12", ""), entry("A4", "2A", ""),
                    entry("A5", "", "", '?')}),
       {settingHeader("1")});
  // "1A" matches "1" and "1B", but not "12" or "2A".
  s.search.typeCriteria[0] = "1A";
  search(1);
  EXPECT_EQ(found(), (std::set<std::string>{"2s1    A1", "2s1    A2"}));
  // includeUnknown adds A5, whose oval has the '?' status and no type.
  s.search.includeUnknown = 1;
  search(1);
  EXPECT_EQ(found(), (std::set<std::string>{"2s1    A1", "2s1    A2", "2s1    A5"}));
}

TEST_F(TwoColouredSearchTest, SingleStampSearchHidesTheOtherStamps) {
  load(onePrinting({entry("A1", "3", "1.5"), entry("A2", "4", "1.6"), entry("A3", "5", "1.7")}),
       {settingHeader("1"), frame("A1", 'U', "R1"), frame("A2", 'U', "R2"), frame("A3", 'T', "R3")});
  s.search.frameKindCriteria[0] = "U";
  s.search.frameKindCriteria[1] = "U";
  s.search.frameKindCriteria[2] = "T";
  for (int mode = 1; mode <= 3; ++mode) {
    search(mode);
    // Mode 1 matches A1 and A2 on their own, the pair needs U,U at A1-2, and the triple needs
    // U,U,T at A1-3.
    ASSERT_EQ(s.search.foundCount, mode == 1 ? 2 : 1) << mode;
    platform.texts.clear();
    drawTwoColouredResultList(s);
    // Every stamp's data stand in the line; only the stamps searched are drawn.
    EXPECT_EQ(colourAt(16, "U").has_value(), true) << mode;
    EXPECT_EQ(colourAt(17, "U").has_value(), mode >= 2) << mode;
    EXPECT_EQ(colourAt(18, "T").has_value(), mode >= 3) << mode;
    EXPECT_EQ(colourAt(20, " R1").has_value(), true) << mode;
    EXPECT_EQ(colourAt(23, "-R2 ").has_value(), mode >= 2) << mode;
    EXPECT_EQ(colourAt(27, "-R3  ").has_value(), mode >= 3) << mode;
    EXPECT_EQ(colourAt(35, "4 ").has_value(), mode >= 2) << mode;
    EXPECT_EQ(colourAt(45, "-1.6 ").has_value(), mode >= 2) << mode;
    EXPECT_EQ(colourAt(50, "-1.7 ").has_value(), mode >= 3) << mode;
  }
}

// While a search runs, the lines it has found are shown with the stamps of
// that search, whatever the search before it used: the first search of all,
// for pairs, shows its second stamp's frame as it fills the list.
TEST_F(TwoColouredSearchTest, LinesShownWhileSearchingHaveTheStampsOfThatSearch) {
  load(onePrinting({entry("A1", "3", "1.5"), entry("A2", "4", "1.6"), entry("A3", "5", "1.7")}),
       {settingHeader("1"), frame("A1", 'U', "R1"), frame("A2", 'U', "R2"), frame("A3", 'T', "R3")});
  // Modes run in the order 2, 1, 3, so each search follows one that used a different number of
  // stamps.
  for (const int mode : {2, 1, 3}) {
    SCOPED_TRACE(mode);
    search(mode);  // no list is drawn after the search: what it shows, its progress drew
    std::string shown;  // the first visible line as the window shows it, from line column 1
    // The characters of the first shown line, taken from the cells that the search's progress
    // drew.
    for (const auto& cell : s.search.shown.lines[0].cells) shown += cell.character;
    EXPECT_EQ(shown.substr(20, 2), "R1");
    EXPECT_EQ(shown.substr(22, 3) == "-R2", mode >= 2);
    EXPECT_EQ(shown.substr(26, 3) == "-R3", mode >= 3);
  }
}

TEST_F(TwoColouredSearchTest, UnknownOvalTypesAndTonedLinesChangeColour) {
  // A1's oval is unknown ('?') with no type, and A2's has type 4.
  load(onePrinting({entry("A1", "", "", '?'), entry("A2", "4", "")}), {settingHeader("1"), frame("A1", 'U', "R1")});
  s.search.typeCriteria[0] = "*";
  s.search.includeUnknown = 1;
  search(1);
  ASSERT_EQ(s.search.foundCount, 2);
  platform.texts.clear();
  drawTwoColouredResultList(s);
  EXPECT_EQ(colourAt(32, " ?"), colourRgb(s.kit, 2));
  s.search.lineTone[1] = 0;
  platform.texts.clear();
  drawTwoColouredResultList(s);
  EXPECT_EQ(colourAt(32, " ?"), colourRgb(s.kit, 3));
  EXPECT_EQ(colourAt(16, "U"), colourRgb(s.kit, 3));
}

TEST_F(TwoColouredSearchTest, JointPrintingsWidenTheRange) {
  std::vector<std::string> data;
  for (const char* p : {"95", "96", "97", "98"}) {
    data.push_back(header(p));
    data.push_back(record("F2"));
    data.push_back(record("R1"));
    data.push_back(entry("A1", p, ""));
  }
  data.push_back(header("99"));
  load(data, {settingHeader("1")}, "4ø");
  // These make the Enter key path accept the range up to printing 99.
  s.cat.valueKnown = 1;
  s.cat.printingCount = "99";
  s.search.typeCriteria[0] = "*";
  const struct {
    const char* from;
    const char* to;
    std::set<std::string> lines;
  } cases[] = {
      {"97", "97", {cp865("4ø96   A1"), cp865("4ø97   A1")}},
      {"96", "96", {cp865("4ø96   A1"), cp865("4ø97   A1")}},
      {"98", "98", {cp865("4ø98   A1")}},
  };
  for (const auto& c : cases) {
    s.search.searchMode = 1;
    s.cat.printingCode = c.from;
    s.cat.printingToCode = c.to;
    // Enter is pressed at column 2, row 1, so the search starts through the screen's key handling,
    // which widens a printing to its joint printing.
    s.search.cursorColumn = 2;
    s.search.cursorRow = 1;
    applySearchKey(s, keys::kEnter);
    EXPECT_EQ(found(), c.lines) << c.from;
  }
}

TEST_F(TwoColouredSearchTest, FourSkillingTo12RunsToTheEndWithout13) {
  std::vector<std::string> data;
  for (const char* p : {"10", "11", "12", "13", "14"}) {
    data.push_back(header(p));
    data.push_back(record("F2"));
    data.push_back(record("R1"));
  }
  data.push_back(header("15"));
  load(data, {settingHeader("1"), frame("A1", 'T', "R1")}, "4s");
  s.search.frameKindCriteria[0] = "T";
  // The range 11-12 is expected to find 11, 12, 14 and 15, but not 13.
  search(1, "11", "12");
  EXPECT_EQ(found(), (std::set<std::string>{"4s11   A1", "4s12   A1", "4s14   A1", "4s15   A1"}));
  search(1, "11", "11");
  EXPECT_EQ(found(), (std::set<std::string>{"4s11   A1"}));
}

TEST_F(TwoColouredSearchTest, SixteenOerePrintingBefore8CarriesFlaw187) {
  load({header("7"), record("F2"), record("R1"), entry("A94", "1", ""), header("8"), entry("A95", "1", ""),
        header("9")},
       {settingHeader("1")}, "16ø");
  // A94 is found with this flaw in printing 8 as well as 7, although no value record gives it.
  s.search.flawCriteria[0] = "1.87";
  search(1, "7", "8");
  EXPECT_EQ(found(), (std::set<std::string>{cp865("16ø7   A94"), cp865("16ø8   A94")}));
}

TEST_F(TwoColouredSearchTest, PairSearchFollowsTheSettingOfEachPrinting) {
  // Printing 1 uses setting 1, and printings 2 and 3 use setting 2, whose "X9" turns row 10.
  load({header("1"), record("F2"), record("R1"), header("2"), record("R2"), header("3"), record("R2"), header("4")},
       {settingHeader("1"), record("X0"), frame("A91", 'R', "R1"), frame("A92", 'R', "R2"), frame("A94", 'R', "R2"),
        frame("A95", 'R', "R1"),
        settingHeader("2"), record("X9"), frame("B1", 'O', "R1"), frame("B2", 'O', "R2")});
  // Pair criteria: the first stamp's type is R1 and the second's is R2.
  s.search.frameMarkCriteria = {"R1", "R2", kAny};
  search(2, "1", "3");
  EXPECT_EQ(found(), (std::set<std::string>{"2s1    A91-92", "2s2    A96-97", "2s2    B1-2", "2s3    A96-97",
                                            "2s3    B1-2"}));
  // Setting 2 turned row 10 round: the pair 91-92 went to 100-99, 94-95 to 97-96.
  EXPECT_EQ(frameRow(100)[kFrameType], "R1");
  EXPECT_EQ(frameRow(99)[kFrameType], "R2");
}

TEST_F(TwoColouredSearchTest, SecondStatesAreSearchedOnTheirOwnPass) {
  // A1 has two states, the second marked '>'; B100 has type 5, so it does not match 7.
  load(onePrinting({entry("A1", "5", "12"), entry("A1", "7", "", ' ', '>'), entry("B100", "5", "")}),
       {settingHeader("1")});
  s.search.typeCriteria[0] = "7";
  search(1);
  // A match in a second state is shown with '>' after the printing.
  EXPECT_EQ(s.search.resultLines[1].substr(0, 15), "2s1>   A1      ");
  EXPECT_EQ(s.search.foundCount, 1);
}

TEST_F(TwoColouredSearchTest, OnePaneGoesOnAtTheExtraPositions) {
  // "F1" selects one pane, so the plain "5" is a pane-A position, and "+Rd" is an extra position.
  load(onePrinting({record("F1"), entry("5", "3", ""), entry("+Rd", "3", "")}), {settingHeader("1")});
  s.search.typeCriteria[0] = "3";
  search(1);
  // The extra position is shown as "+" alone.
  EXPECT_EQ(found(), (std::set<std::string>{"2s1     5", "2s1    +"}));
}

// ---------------------------------------------------------------------------
// The screen's own rules.

class TwoColouredScreenTest : public TwoColouredSearchTest {
 protected:
  void typeInto(int column, int row, const std::string& keys) {
    s.search.cursorColumn = column;
    s.search.cursorRow = row;
    // The edit text is cleared so that each case starts on an empty field.
    s.search.editText.clear();
    for (char k : keys) applySearchKey(s, std::string(1, k));
  }
};

TEST_F(TwoColouredScreenTest, FieldRulesOfTheFrameAndOvalRows) {
  // Mode 3, so all three stamp columns are open for entry.
  s.search.searchMode = 3;
  const struct {
    int row;
    const char* keys;
    std::string (*criterion)(const State&);
    const char* expected;
    int beeps;
  } cases[] = {
      {5, "u", [](const State& st) { return st.search.frameKindCriteria[0]; }, "U", 0},
      {5, "ro", [](const State& st) { return st.search.frameKindCriteria[0]; }, "O", 0},
      {5, "x", [](const State& st) { return st.search.frameKindCriteria[0]; }, "\xFA", 1},
      {5, "r.", [](const State& st) { return st.search.frameKindCriteria[0]; }, "\xFA", 0},
      {6, "3h", [](const State& st) { return st.search.frameMarkCriteria[0]; }, "3h", 0},
      {6, "r2a", [](const State& st) { return st.search.frameMarkCriteria[0]; }, "R2", 0},
      {7, "1a", [](const State& st) { return st.search.typeCriteria[0]; }, "1", 0},  // a letter after the number is dropped
      {7, "12", [](const State& st) { return st.search.typeCriteria[0]; }, "12", 0},
      {7, "ab", [](const State& st) { return st.search.typeCriteria[0]; }, "A", 0},
      {7, "3 ", [](const State& st) { return st.search.typeCriteria[0]; }, "3", 0},  // the blank is no part of it
      {8, "12.5", [](const State& st) { return st.search.flawCriteria[0]; }, "12.5", 0},
  };
  // Rows 5-8 are frame kind, frame type, oval type and flaw; the beep count shows which keys were
  // refused, for example "x" in the kind row.
  for (const auto& c : cases) {
    const int beepsBefore = s.kit.beeps;
    typeInto(1, c.row, c.keys);
    EXPECT_EQ(c.criterion(s), c.expected) << c.row << " " << c.keys;
    EXPECT_EQ(s.kit.beeps - beepsBefore, c.beeps) << c.row << " " << c.keys;
  }
  // In the Pos row every key is a new entry.
  typeInto(2, 4, "35");
  // The whole Pos array is checked, since one typed key fills more than one entry.
  EXPECT_EQ(s.search.posCriteria, (std::array<std::string, 3>{"4", "5", "6"}));
}

TEST_F(TwoColouredScreenTest, CursorKeysKnowTheEightRows) {
  s.search.searchMode = 1;
  const struct {
    int row;
    std::string key;
    int rowAfter;
  } cases[] = {
      {2, keys::kDown, 4},  // from the printings to Pos
      {4, keys::kUp, 2},    // and back
      {8, keys::kDown, 8},  // the last row
      {1, keys::kEnd, 4},
      {8, keys::kTab, 6},   // Nulstil
  };
  for (const auto& c : cases) {
    s.search.cursorColumn = 1;
    s.search.cursorRow = c.row;
    applySearchKey(s, c.key);
    EXPECT_EQ(s.search.cursorRow, c.rowAfter) << c.row;
  }
}

TEST(TwoColouredSearchScreen, FreshStartReachesItWithF3AndSearchesTheDemoData) {
  // "F3" reaches the two-coloured search screen from a fresh start; the remaining keys set the
  // first frame-kind criterion and start a search.
  const auto r = testing::replay("F3 # Up t Enter");
  const State& s = *r.state;
  EXPECT_EQ(s.cat.issueLetter, "T");
  EXPECT_EQ(s.shell.currentScreen, 1);
  EXPECT_EQ(s.cat.valueCode, "2s");
  EXPECT_EQ(s.search.frameKindCriteria[0], "T");
  ASSERT_GT(s.search.foundCount, 0);
  for (int i = 1; i <= s.search.foundCount; ++i) {
    const std::string_view line = s.search.resultLines[static_cast<std::size_t>(i)];
    EXPECT_EQ(line.substr(0, 2), "2s") << line;
    // Index 15 is stamp 1's frame-kind column, column 16 of the line.
    EXPECT_EQ(line[15], 'T') << line;  // stamp 1's frame is thick upright
  }
  // The replay's folder is removed, and any error is ignored so the cleanup cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(r.folder, ignored);
}

TEST(TwoColouredSearchScreen, LeavingWithAnUnknownValueFallsBackOnTheTwoSkilling) {
  // An unknown value typed and then left with Esc falls back to "2s", printing "1".
  const auto r = testing::replay("F3 x Esc");
  EXPECT_EQ(r.state->cat.valueCode, "2s");
  EXPECT_EQ(r.state->cat.printingCode, "1");
  std::error_code ignored;
  std::filesystem::remove_all(r.folder, ignored);
}

}  // namespace
}  // namespace velmora
