/*
 * Tests the two-coloured issue's data loaders: reading a printing's value records into the
 * search's printing table, and replaying the frame-setting section into the frame table. Each test
 * builds small value and frame sections through the fixture's load, then calls
 * readTwoColouredPrinting or loadFrameSetting and checks table rows. Frame settings are read
 * forward from a pending header, so call order matters: moving forward applies only the settings
 * that follow, moving back rebuilds from the first setting, and rewindFrameSettings starts a new
 * pass. One test checks that the frame table matches loadPositionTable's reading of the same
 * section.
 */
#include "search/screens/two_coloured_data.h"

#include <gtest/gtest.h>

#include "flaws/position_table.h"
#include "search/screens/two_coloured_search.h"
#include "tests/search/two_coloured_fixture.h"

namespace velmora {
namespace {

using testing::entry;
using testing::frame;
using testing::header;
using testing::record;
using testing::settingHeader;

// Drops trailing blanks only, so that a padded column of the flaw screens' position table can be
// compared with the unpadded frame type; an all-blank string becomes empty.
std::string rtrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each test gets a fresh State s from TwoColouredData, plus its frameRow accessor into the frame
// table.
class TwoColouredDataTest : public ::testing::Test, public testing::TwoColouredData {
 protected:
  // A setting that numbers every frame: position p gets the frame type p.
  static std::vector<std::string> numberedSetting(const std::string& name) {
    // "F2" gives the two-pane layout, so the B positions written below are taken as pane B.
    std::vector<std::string> r = {settingHeader(name), record("F2")};
    for (int p = 1; p <= 200; ++p) {
      // Positions 1-100 are pane A and 101-200 are pane B, for example p = 100 gives "A100" and p
      // = 150 gives "B50".
      const std::string position = (p <= 100 ? "A" : "B") + std::to_string((p - 1) % 100 + 1);
      // The frame type is the position's own number, so after a transformation typeAt tells which
      // position a frame came from.
      r.push_back(frame(position, p % 7 == 0 ? 'T' : 'R', std::to_string(p)));
    }
    return r;
  }
  // Reads the number at the start of the frame type, which for numberedSetting is the position the
  // frame was first written at.
  int typeAt(int p) { return leadingNumber(frameRow(p)[kFrameType]); }
};

TEST_F(TwoColouredDataTest, ValueDataFollowTheTwoColouredRules) {
  load({header("1"), record("F4"), entry("A1", "1", "1.2"), entry("B3", "2", ""), entry("C5", "9", "9"),
        entry(" 7", "3", ""), entry("A8", "", "", 'o'), entry("A9", "4", "", 'p'), entry("+Tk", "5", "", ' ', ' ', 'x'),
        header("2")},
       {settingHeader("1")});
  // Reading printing 1 returns 1 for this data.
  EXPECT_EQ(readTwoColouredPrinting(s), 1);
  EXPECT_EQ(s.cat.paneCount, 2);  // a layout above 2 counts as two panes
  EXPECT_EQ(s.search.printingTable[1].flaw, "1.2");
  // Pane B is offset by 100, so B3 lands at 103.
  EXPECT_EQ(s.search.printingTable[103].type, "2");
  EXPECT_EQ(s.search.printingTable[205].type, "");  // pane C is no position ...
  EXPECT_EQ(s.search.printingTable[7].type, "");    // ... nor is a blank pane with two panes
  EXPECT_EQ(s.search.printingTable[8].status, "?"); // "o" is uncertain here
  EXPECT_EQ(s.search.printingTable[8].type, "?");
  // A 'p' mark leaves the status blank, unlike 'o', which gives "?".
  EXPECT_EQ(s.search.printingTable[9].status, "");
  // The extra position follows the two panes; its attribute and label go with the frames.
  EXPECT_EQ(s.search.extraCount, 1);
  EXPECT_EQ(s.search.printingTable[201].type, "5");
  EXPECT_EQ(frameRow(201)[kFrameKind], "x");
  EXPECT_EQ(frameRow(201)[kFrameType], "Tk");
}

TEST_F(TwoColouredDataTest, FramePositionRecordsFillEveryColumn) {
  load({header("1"), record("R1"), header("2")},
       {settingHeader("1"), record("M2"), frame("A1", 'T', "R2a", "1.5", '!'), frame("A2", 'U', "3`1", "", '+'),
        frame("A3", '\x19', "1`a"), frame("A4", ' ', "2`"), frame("B100", 'O', "R4"), frame("B101", 'R', "R9"),
        frame("A4", ' ', "R5", "", ' ', '<'), frame("A4", ' ', "R6", "", ' ', '>'), record("F1"),
        frame("12", 'R', "R7")});
  readTwoColouredPrinting(s);
  // The flaw is padded to six characters, so "1.5" is stored as "1.5   ".
  EXPECT_EQ(frameRow(1), (FrameRow{"T", "R2a", "1.5   ", "!", "", "?", " "}));
  // Frame 2's type, written with a grave accent, is expected to read as "3h" with status "n",
  // while "1`a" below only loses its accent.
  EXPECT_EQ(frameRow(2)[kFrameType], "3h");
  EXPECT_EQ(frameRow(2)[kFrameStatus], "n");
  EXPECT_EQ(frameRow(3)[kFrameType], "1a");
  EXPECT_EQ(frameRow(3)[kFrameKind], "\x19");
  // The '<' and '>' records for A4 are joined before and after the plain "2`" with slashes.
  EXPECT_EQ(frameRow(4)[kFrameType], "R5/2`/R6");  // a last grave accent stays
  // B100 is the last position of pane B, so it lands at 200.
  EXPECT_EQ(frameRow(200)[kFrameType], "R4");
  EXPECT_EQ(frameRow(12)[kFrameType], "R7");       // one pane: a plain number is pane A
  // The "M2" record sets the watermark direction to 2.
  EXPECT_EQ(s.frames.watermarkDirection, 2);
  EXPECT_EQ(s.frames.loadedSetting, "1");
}

TEST_F(TwoColouredDataTest, PaneBSuffixCopiesPaneBOverPaneA) {
  // Printings 1 and 2 both give the reference "5B" (setting 5, pane B); printing 3 gives "5A".
  load({header("1"), record("R5B"), header("2"), record("R5B"), header("3"), record("R5A"), header("4")},
       {settingHeader("1"), record("X0"), frame("A1", 'R', "R1"), settingHeader("5"), frame("A1", 'R', "R3"),
        frame("B1", 'T', "R7", "5.1"), frame("B2", 'U', "R8")});
  readTwoColouredPrinting(s);
  EXPECT_EQ(s.frames.loadedSetting, "5");
  // The B suffix copies pane B over pane A, so B1's "R7" replaces the "R3" that setting 5 wrote at
  // A1.
  EXPECT_EQ(frameRow(1), frameRow(101));
  EXPECT_EQ(frameRow(1)[kFrameType], "R7");
  EXPECT_EQ(frameRow(2)[kFrameKind], "U");
  // The same pane of the same setting is not loaded again.
  frameRow(150)[kFrameType] = "kept";
  // Snapshot of the read position, to show that the next read does not touch the frame section.
  const auto readPos = s.frames.frameReadPos;
  // Printing 2 names the same "5B" again, so nothing is loaded and the marked rows survive.
  readTwoColouredPrinting(s);
  EXPECT_EQ(frameRow(150)[kFrameType], "kept");
  EXPECT_EQ(frameRow(50)[kFrameType], "kept");
  EXPECT_EQ(s.frames.frameReadPos, readPos);
  // Pane A of it brings back pane A's frames.
  readTwoColouredPrinting(s);
  EXPECT_EQ(s.frames.loadedSetting, "5");
  EXPECT_EQ(frameRow(1)[kFrameType], "R3");
  EXPECT_EQ(frameRow(2)[kFrameType], "");
  EXPECT_EQ(frameRow(101)[kFrameType], "R7");
}

TEST_F(TwoColouredDataTest, SettingsApplyInOrderFromThePendingHeader) {
  load({}, {settingHeader("1"), record("X0"), frame("A1", 'R', "R1"), frame("A2", 'R', "R2"), settingHeader("2"),
            frame("A2", 'O', "R5"), settingHeader("3"), frame("A1", 'T', "R9"), settingHeader("4"),
            frame("A3", 'R', "R4")});
  // Reading stops at the next setting's header and keeps it as pending, so the following call
  // starts from "E2".
  loadFrameSetting(s, "1");
  EXPECT_EQ(s.frames.pendingHeader.substr(0, 2), "E2");
  // Starts from the pending header, so only setting 2's records are applied on top of setting 1.
  loadFrameSetting(s, "2");
  EXPECT_EQ(frameRow(1)[kFrameType], "R1");
  EXPECT_EQ(frameRow(2)[kFrameType], "R5");
  // Setting 3 is applied on the way to 4.
  loadFrameSetting(s, "4");
  EXPECT_EQ(frameRow(1)[kFrameType], "R9");
  EXPECT_EQ(frameRow(3)[kFrameType], "R4");
  EXPECT_EQ(s.frames.loadedSetting, "4");
  // The last setting ends at "^F"; going back to setting 1 starts over.
  loadFrameSetting(s, "1");
  EXPECT_EQ(s.frames.loadedSetting, "1");
  EXPECT_EQ(frameRow(2)[kFrameType], "R2");
  EXPECT_EQ(frameRow(3)[kFrameType], "");
  // From setting 1, moving forward applies settings 2 and 3, which brings back R9 at row 1.
  loadFrameSetting(s, "3");
  EXPECT_EQ(frameRow(1)[kFrameType], "R9");
}

TEST_F(TwoColouredDataTest, ARewindGoesOnFromTheFirstSetting) {
  load({}, {settingHeader("1"), record("X0"), frame("A1", 'R', "R1"), settingHeader("2"), frame("A2", 'R', "R2"),
            settingHeader("3"), frame("A3", 'R', "R3")});
  loadFrameSetting(s, "2");
  // After the rewind, the next load reads from the first setting again; row 3 stays empty because
  // setting 3 is not reached.
  rewindFrameSettings(s);  // a new search
  loadFrameSetting(s, "2");
  EXPECT_EQ(frameRow(3)[kFrameType], "");
  loadFrameSetting(s, "3");
  EXPECT_EQ(frameRow(1)[kFrameType], "R1");
  EXPECT_EQ(frameRow(2)[kFrameType], "R2");
  EXPECT_EQ(frameRow(3)[kFrameType], "R3");
}

TEST_F(TwoColouredDataTest, AnEarlierSettingIsBuiltAgainFromTheFirst) {
  load({}, {settingHeader("1"), record("X0"), frame("A1", 'R', "R1"), settingHeader("2"), frame("A2", 'R', "R2"),
            settingHeader("3"), frame("A3", 'R', "R3")});
  loadFrameSetting(s, "3");
  loadFrameSetting(s, "2");
  EXPECT_EQ(s.frames.loadedSetting, "2");
  EXPECT_EQ(frameRow(1)[kFrameType], "R1");
  EXPECT_EQ(frameRow(2)[kFrameType], "R2");
  EXPECT_EQ(frameRow(3)[kFrameType], "");  // the first setting's "X0" emptied the table
  // Going forward again applies only what follows.
  frameRow(1)[kFrameType] = "kept";
  loadFrameSetting(s, "3");
  EXPECT_EQ(frameRow(1)[kFrameType], "kept");
  EXPECT_EQ(frameRow(3)[kFrameType], "R3");
}

TEST_F(TwoColouredDataTest, AMissingSettingEndsWithTheTableUnchanged) {
  // Names that never appear as a setting header; the section is reloaded for each one.
  for (const char* missing : {"7", "2`5", "99", "0"}) {
    load({}, {settingHeader("1"), frame("A1", 'R', "R1"), settingHeader("2"), frame("A2", 'R', "R2"),
              settingHeader("8"), frame("A3", 'R', "R3")});
    loadFrameSetting(s, "2");
    // Snapshot taken so that a failed search can be compared against the table, the loaded name
    // and the read position as they were before it.
    const auto table = s.frames.frameTable;
    const auto readPos = s.frames.frameReadPos;
    // The search runs to the end of the section without a match and must leave all three as they
    // were.
    loadFrameSetting(s, missing);
    EXPECT_EQ(s.frames.frameTable, table) << missing;
    EXPECT_EQ(s.frames.loadedSetting, "2") << missing;
    EXPECT_EQ(s.frames.frameReadPos, readPos) << missing;
  }
}

TEST_F(TwoColouredDataTest, ASectionCutShortStillEnds) {
  load({}, {});
  // Builds the frame section outside load, so that it can be cut short below.
  const std::string frames = testing::valueSection(
      {settingHeader("1"), frame("A1", 'R', "R1"), settingHeader("2"), frame("A2", 'T', "R2")}, false);
  // Cuts the last 7 bytes, which leaves setting 2's final record incomplete.
  useDataBytes(s.data, testing::buildContainer({{"TRAMDAT", frames.substr(0, frames.size() - 7)}}));
  const auto place = lookUpSection(s.data.bytes, "TRAMDAT");
  ASSERT_TRUE(place);
  // The bounds are set by hand because the cut section bypasses the fixture's load.
  s.shell.frameDataStart = place->start;
  s.frames.frameDataEnd = place->end;
  rewindFrameSettings(s);
  loadFrameSetting(s, "2");  // its last record is cut: the setting ends at the section's end
  EXPECT_EQ(s.frames.loadedSetting, "2");
  EXPECT_EQ(frameRow(1)[kFrameType], "R1");
  // Setting 3 does not exist in the cut section, so setting 2 stays loaded.
  loadFrameSetting(s, "3");
  EXPECT_EQ(s.frames.loadedSetting, "2");
  loadFrameSetting(s, "1");
  EXPECT_EQ(s.frames.loadedSetting, "1");
}

TEST_F(TwoColouredDataTest, SettingsPassedOnTheWayKeepTheOrderOfTheirRecords) {
  // Setting 2 writes, changes the layout, moves the rows and writes again;
  // setting 3 empties the rows and writes a two-state frame onto an emptied row.
  load({}, {settingHeader("1"), record("X0"), frame("A1", 'R', "R1"), frame("B1", 'T', "R9"),
            settingHeader("2"), frame("A5", 'R', "R5"), record("F1"), frame("7", 'U', "R7"), record("X5"),
            record("F2"), frame("B3", 'T', "R3"), settingHeader("3"), frame("A2", 'R', "old"), record("X0"),
            frame("A4", 'O', "R4", "", ' ', '>')});
  // Stale values in row 4 that setting 3's "X0" must clear before its '>' frame is written.
  frameRow(4) = FrameRow{"T", "stale", "1.1   ", "?", "left", "?", "x"};
  loadFrameSetting(s, "3");
  // The '>' frame written onto an emptied row gives the type "/R4", a blank-padded flaw and empty
  // trailing columns.
  EXPECT_EQ(frameRow(4), (FrameRow{"O", "/R4", "      ", " ", "", "", " "}));
  // Setting 3's "X0" emptied these rows after setting 2 had moved frames into them.
  for (const int p : {1, 2, 11, 15, 103, 111}) EXPECT_EQ(frameRow(p), FrameRow{}) << p;

  loadFrameSetting(s, "2");  // built again from the first setting
  const struct {
    int position;
    const char* type;
    const char* kind;
  } cases[] = {
      {11, "R1", "R"},  // setting 1's frames, moved a row down by setting 2
      {111, "R9", "T"},
      {15, "R5", "R"},
      {17, "R7", "U"},  // written under the one-pane layout, then moved
      {103, "R3", "T"}, // written after the move, under two panes again
      {1, "", ""},
      {4, "", ""},
  };
  // By the table, "X5" moves each frame ten positions on, for example 1 to 11 and 101 to 111, in
  // both panes.
  for (const auto& c : cases) {
    EXPECT_EQ(frameRow(c.position)[kFrameType], c.type) << c.position;
    EXPECT_EQ(frameRow(c.position)[kFrameKind], c.kind) << c.position;
  }
  // Setting 2's last "F2" leaves the two-pane layout in place.
  EXPECT_EQ(s.frames.frameLayout, 2);
}

TEST_F(TwoColouredDataTest, TransformationsMoveFramesAsThePositionTableDoes) {
  const struct {
    int transformation;
    // For example, under X2 position 1 holds the frame from 100 and 101 holds the frame from 200,
    // so each pane is reversed.
    std::vector<std::pair<int, int>> moves;  // (position, the position its frame came from)
  } cases[] = {
      {1, {{1, 1}, {91, 91}}},
      {2, {{1, 100}, {100, 1}, {101, 200}, {150, 151}}},
      {3, {{1, 91}, {95, 5}, {50, 50}, {110, 200}}},
      {4, {{11, 91}, {91, 11}, {1, 1}}},
      {5, {{1, 91}, {11, 1}, {100, 90}, {111, 101}}},
      {6, {{91, 1}, {1, 11}, {90, 100}, {200, 110}}},
      {7, {{20, 20}, {21, 31}, {90, 100}, {91, 21}, {191, 121}}},
      {8, {{30, 30}, {31, 41}, {91, 31}, {100, 40}, {121, 131}, {191, 121}}},
      {9, {{91, 100}, {100, 91}, {95, 96}, {90, 90}, {191, 200}}},
      {10, {{91, 91}, {1, 1}}},
      {11, {{1, 1}, {200, 200}}},
  };
  for (const auto& c : cases) {
    // Setting 1 numbers all 200 frames, and setting 2 only applies the transformation under test.
    auto frames = numberedSetting("1");
    frames.push_back(settingHeader("2"));
    frames.push_back(record("X" + std::to_string(c.transformation)));
    // Printing 1 uses the two-pane layout and the reference "R2", so both loaders reach setting 2.
    load({header("1"), record("F2"), record("R2"), header("2")}, frames);
    loadFrameSetting(s, "2");
    for (const auto& [p, from] : c.moves) EXPECT_EQ(typeAt(p), from) << "X" << c.transformation << " at " << p;

    // The flaw screens' loader reads the same section to the same places.
    s.cat.printingCode = "1";
    loadPositionTable(platingData(s), s.flaws);
    for (int p = 1; p <= 200; ++p) {
      // Characters 2-5 of the position table's first column hold the frame type, padded with
      // blanks; ASSERT stops at the first mismatch so that a broken transformation reports once.
      ASSERT_EQ(rtrim(s.flaws.positionTable[p][1].substr(2, 4)), frameRow(p)[kFrameType])
          << "X" << c.transformation << " at " << p;
    }
  }
}

TEST_F(TwoColouredDataTest, TurningsTurnTheFrameKinds) {
  const struct {
    int transformation;
    int position;
    const char* kind;  // after the transformation
  } cases[] = {
      {2, 100, "\x19"},  // the upright frame at 1 (stored "R") is inverted at 100
      {2, 99, "\x19"},   // a blank at 2 too
      {2, 98, "O"},      // "O" is left to the search's reading
      {2, 97, " "},      // the upside-down mark turns upright
      {2, 96, "U"},
      {10, 91, "\x19"},
      {10, 92, "\x19"},
      {10, 93, " "},     // the last row's turn also turns "O"
      {10, 94, " "},
      {10, 95, "U"},
      {10, 1, "R"},      // other rows stay
      {0, 1, ""},
  };
  for (const auto& c : cases) {
    // Rows 1-5 and 91-95 each hold the kinds R, blank, O, the upside-down mark and T, so every
    // turn meets every kind.
    load({}, {settingHeader("1"), frame("A1", 'R', "R1"), frame("A2", ' ', "R1"), frame("A3", 'O', "R1"),
              frame("A4", '\x19', "R1"), frame("A5", 'T', "R1"), frame("A91", 'R', "R1"), frame("A92", ' ', "R1"),
              frame("A93", 'O', "R1"), frame("A94", '\x19', "R1"), frame("A95", 'T', "R1"), settingHeader("2"),
              record("X" + std::to_string(c.transformation))});
    loadFrameSetting(s, "2");
    EXPECT_EQ(frameRow(c.position)[kFrameKind], c.kind) << "X" << c.transformation << " at " << c.position;
  }
  // The search reads the upside-down mark as "O", and a blank or empty kind as "R".
  EXPECT_EQ(searchedFrameKind("\x19"), "O");
  EXPECT_EQ(searchedFrameKind(" "), "R");
  EXPECT_EQ(searchedFrameKind(""), "R");
}

TEST_F(TwoColouredDataTest, JointPrintingsAreFoundUnderTheirJointName) {
  // A printing that belongs to a joint printing is named by the joint range, for example 97
  // becomes "96-97".
  EXPECT_EQ(jointPrintingName(cp865("4ø97")), cp865("4ø96-97"));
  EXPECT_EQ(jointPrintingName("4s2"), "4s2-3");
  EXPECT_EQ(jointPrintingName(cp865("8ø9b")), cp865("8ø9b-10"));
  // 98 belongs to no joint printing and keeps its name.
  EXPECT_EQ(jointPrintingName(cp865("4ø98")), cp865("4ø98"));

  // The "Q" records list the setting's printings; the marks after the printing numbers are not
  // kept in the list.
  load({header("96-97"), record("R1"), header("98")},
       {settingHeader("1 "), record("Q4ø95"), record("QA4ø96*"), record("QB4ø97°"), record("Q4ø98\""), frame("A1", 'R', "R1")},
       "4ø");
  s.cat.printingCode = "96-97";
  readTwoColouredPrinting(s);
  EXPECT_EQ(s.frames.settingPrintings,
            (std::vector<std::string>{cp865("4ø95"), cp865("4ø96"), cp865("4ø97"), cp865("4ø98")}));
  EXPECT_EQ(s.frames.currentPrintingIndex, 3);  // the last entry that names the joint printing
}

TEST_F(TwoColouredDataTest, TheFirstSettingEmptiesThePrintingList) {
  // Each setting's "Q" records add to settingPrintings as the settings are passed.
  load({}, {settingHeader("1 "), record("Q2s1"), settingHeader("2"), record("Q2s2"), settingHeader("3")});
  loadFrameSetting(s, "2");
  EXPECT_EQ(s.frames.settingPrintings, (std::vector<std::string>{"2s1", "2s2"}));
  // Going back rebuilds from setting 1, which starts the list over with only its own printing.
  loadFrameSetting(s, "1");
  EXPECT_EQ(s.frames.settingPrintings, (std::vector<std::string>{"2s1"}));
}

TEST_F(TwoColouredDataTest, TwoSkillingPrinting3aReloadsItsSetting) {
  load({header("3a"), record("R1"), header("3b"), record("R1"), header("4")},
       {settingHeader("1"), frame("A1", 'R', "R1"), settingHeader("2")});
  // The first read, of printing 3a, leaves loadedSetting empty.
  readTwoColouredPrinting(s);
  EXPECT_EQ(s.frames.loadedSetting, "");
  frameRow(1)[kFrameType] = "changed";
  // Reading 3b loads setting 1 again and overwrites the changed row.
  readTwoColouredPrinting(s);
  EXPECT_EQ(s.frames.loadedSetting, "1");
  EXPECT_EQ(frameRow(1)[kFrameType], "R1");
}

TEST_F(TwoColouredDataTest, OnTheSettingScreenTheReferenceIsKeptAndEndsThePrinting) {
  load({header("1"), entry("A1", "1", ""), header("2"), record("R5B"), entry("A2", "2", ""), header("3")},
       {settingHeader("5"), frame("A1", 'T', "R1")});
  // Screen 7 is the setting screen named in the test.
  s.shell.currentScreen = 7;
  readTwoColouredPrinting(s);  // ends at the first position record, which is not applied
  EXPECT_EQ(s.search.printingTable[1].type, "");
  // The next read returns 1.
  EXPECT_EQ(readTwoColouredPrinting(s), 1);
  readTwoColouredPrinting(s);  // ends at the reference of printing 2
  EXPECT_EQ(s.frames.settingReference, "5B");
  EXPECT_EQ(s.search.nextPrintingText, "2");
  // The reference is only stored in settingReference: no setting is loaded and the frame table
  // stays empty.
  EXPECT_EQ(s.frames.loadedSetting, "");
  EXPECT_EQ(frameRow(1)[kFrameType], "");
}

TEST_F(TwoColouredDataTest, StartRulesReachBackOrRenameThePrinting) {
  const struct {
    const char* value;
    const char* printing;
    int from;
    int last;
    const char* printingAfter;
  } cases[] = {
      {"2s", "4", 3, 4, "4"},      {"4s", "9", 6, 9, "9"},      {"4s", "13", 11, 13, "13"},
      {"4ø", "130", 128, 130, "130"}, {"8ø", "10", 9, 9, "9b-10"}, {"16ø", "33A", 32, 33, "33A"},
      {"2s", "5", 5, 5, "5"},
  };
  for (const auto& c : cases) {
    s.cat.valueCode = cp865(c.value);
    s.cat.printingCode = c.printing;
    // Both bounds start at the printing's number; the call can lower loadFromPrinting, raise last
    // or rename the printing. For example, "8ø" printing 10 loads from 9, ends at 9 and becomes
    // "9b-10", while "2s" 5 stays as it is.
    int first = leadingNumber(c.printing);
    int last = first;
    startTwoColouredPrintingFor(s, first, last);
    EXPECT_EQ(s.search.loadFromPrinting, c.from) << c.value << c.printing;
    EXPECT_EQ(last, c.last) << c.value << c.printing;
    EXPECT_EQ(s.cat.printingCode, c.printingAfter) << c.value << c.printing;
  }
}

}  // namespace
}  // namespace velmora
