#include "flaws/position_table.h"

#include <gtest/gtest.h>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::entry;
using testing::fit;
using testing::header;
using testing::record;
using testing::valueSection;

std::string shorts(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
  return out;
}

class PositionTableTest : public ::testing::Test {
 protected:
  void load(std::vector<testing::TestSection> sections, const std::string& issue = "A",
            const std::string& value = "2s") {
    useDataBytes(s.data, testing::buildContainer(sections));
    s.cat.issueLetter = issue;
    s.cat.valueCode = cp865(value);
  }
  void loadPrinting(const std::string& printing) {
    s.cat.printingCode = printing;
    loadPositionTable(platingData(s), s.flaws);
  }
  const std::string& cell(int row, int column = 0) const { return s.flaws.positionTable[row][column]; }
  // The entry of a position as the loader stores it: attribute, status, type, flaw.
  static std::string stored(char status, const std::string& type, const std::string& flaw) {
    return std::string(" ") + status + fit(type, 4) + fit(flaw, 6);
  }
  void readAt(int positionNumber) {
    s.cat.positionNumber = positionNumber;
    readPositionEntry(s.cat, s.flaws);
  }
  State s;
};

TEST_F(PositionTableTest, PrintingBlocksApplyCumulatively) {
  load({{"A2SDAT", valueSection({header("1"), record("F2"), entry("A1", "1", "1.1"), entry("A7", "2", ""),
                                 entry("B7", "3", "1.2"), header("2"), entry("B7", "3A", "1.5", '?'), header("3"),
                                 record("F2"), record("X0"), entry("A2", "4", "2.1"), header("4"),
                                 entry("A3", "5", "")})}});
  loadPrinting("2");
  EXPECT_EQ(cell(1), stored(' ', "1", "1.1"));
  EXPECT_EQ(cell(7), stored(' ', "2", ""));
  EXPECT_EQ(cell(107), stored('?', "3A", "1.5"));
  EXPECT_EQ(s.cat.paneCount, 2);

  loadPrinting("3");  // the reset inside block 3 clears everything before its own entries
  EXPECT_EQ(cell(1), std::string(12, ' '));
  EXPECT_EQ(cell(107), std::string(12, ' '));
  EXPECT_EQ(cell(2), stored(' ', "4", "2.1"));
  EXPECT_EQ(cell(3), std::string(12, ' '));  // block 4 is not reached

  loadPrinting("2");  // block 3 lies after printing 2: the reset does not touch it
  EXPECT_EQ(cell(1), stored(' ', "1", "1.1"));

  loadPrinting("9");  // not in the section: every record is applied
  EXPECT_EQ(cell(3), stored(' ', "5", ""));
}

TEST_F(PositionTableTest, UncertainPaneRecordsMarkAHalfUntilAPositionIsRewritten) {
  load({{"A2SDAT", valueSection({header("1"), record("F2"), entry("A5", "1", "7"), entry("A6", "2", "8"),
                                 entry("B6", "2", "8"), header("2"), record("IOne"), record("ITwo"),
                                 record("I?pane A"), record("I?pane B"), entry("A5", "3", "9")})}});
  loadPrinting("2");
  readAt(6);
  EXPECT_EQ(s.flaws.positionStatus, "?");
  EXPECT_EQ(s.flaws.flawNumber, "8");
  readAt(106);
  EXPECT_EQ(s.flaws.positionStatus, "?");
  readAt(5);  // rewritten after the information lines: status included
  EXPECT_EQ(s.flaws.positionStatus, " ");
  EXPECT_EQ(s.flaws.typeNumber, "3");
  EXPECT_EQ(s.flaws.flawNumber, "9");
  readAt(50);  // an empty position marked uncertain
  EXPECT_EQ(s.flaws.positionStatus, "?");
  EXPECT_EQ(s.flaws.typeNumber, "");

  loadPrinting("1");  // block 2 is not read for printing 1, but rows are never cleared between loads...
  readAt(6);
  EXPECT_EQ(s.flaws.positionStatus, " ");
  readAt(50);
  EXPECT_EQ(s.flaws.positionStatus, "?");
  load({{"A2SDAT", valueSection({header("1"), record("F2"), record("X"), entry("A6", "2", "8"), header("2"),
                                 record("IOne"), record("ITwo"), record("I?pane A")})}});
  loadPrinting("1");
  readAt(50);
  EXPECT_EQ(s.flaws.positionStatus, " ");  // ...only a reset record starts afresh
}

TEST_F(PositionTableTest, RecordRowsAndLimits) {
  load({{"A2SDAT", valueSection({header("1"), record("F1"), entry("12", "1", "12"), entry("100", "1", "100"),
                                 entry("150", "1", "x"), entry("A150", "1", "y"), entry("B150", "1", "z"),
                                 entry("B", "1", "w"), entry("C5", "1", "c"), entry("D100", "1", "d"),
                                 entry("D101", "1", "e"), entry("C", "1", "f"), entry("A-3", "1", "v")})}});
  loadPrinting("1");
  EXPECT_EQ(s.cat.paneCount, 1);
  EXPECT_EQ(cell(12), stored(' ', "1", "12"));
  EXPECT_EQ(cell(100), stored(' ', "1", "100"));  // a "B" record without a number does not overwrite it
  EXPECT_EQ(cell(200), "");                        // nor does a "C" record without one
  EXPECT_EQ(cell(205), stored(' ', "1", "c"));     // sheets C and D are rows 201-400
  EXPECT_EQ(cell(400), stored(' ', "1", "d"));
  EXPECT_EQ(cell(0), stored(' ', "1", "v"));      // every record out of range lands in row 0
}

// Printings 4 and 6 of the 1864 4 skilling have four sheets: the flaw list
// reads C and D positions like those of A and B, including the uncertain
// sheets of information records 5 and 6 and the reset of a later printing.
TEST_F(PositionTableTest, SheetsCAndDOfAFourPanePrinting) {
  load({{"A4SDAT", valueSection({header("4"), record("F4"), record("X0"), record("IOne"), record("ITwo"),
                                 record("IA"), record("IB"), record("IC"), record("I?D"), entry("C1", "3b", "2.39"),
                                 entry("D7", "1", "2.4"), header("5"), record("F2"), record("X0"),
                                 entry("A1", "1", "")})}}, "A", "4s");
  loadPrinting("4");
  EXPECT_EQ(s.cat.paneCount, 4);
  readAt(201);
  EXPECT_EQ(s.flaws.typeNumber, "3b");
  EXPECT_EQ(s.flaws.flawNumber, "2.39");
  EXPECT_EQ(s.flaws.positionStatus, " ");
  readAt(307);
  EXPECT_EQ(s.flaws.flawNumber, "2.4");
  readAt(308);
  EXPECT_EQ(s.flaws.positionStatus, "?");  // the sixth information record marks sheet D
  readAt(208);
  EXPECT_EQ(s.flaws.positionStatus, " ");

  loadPrinting("5");
  EXPECT_EQ(cell(201), std::string(12, ' '));  // the reset clears sheets C and D too
  EXPECT_EQ(cell(307), std::string(12, ' '));
}

// A cliché replaced while the printing ran: the data write the replacing
// cliché, then the earlier one marked "<". Both states are read, and the
// position carries the flaw of the first state, or of the second when the
// first has none.
TEST_F(PositionTableTest, PositionsWithTwoStates) {
  load({{"M4ODAT", valueSection({header("3"), record("F1"), record("X0"), entry("67", "4", "17"),
                                 entry("67", "1A", "", ' ', '<'), entry("68", "4", "17"),
                                 entry("68", "2", "5", ' ', '<'), entry("69", "3", "8"), entry("70", "3", "8"),
                                 entry("70", "1", "9", ' ', '>'), header("4"), entry("67", "4", "17")})}},
       "M", "4ø");
  loadPrinting("3");
  const struct {
    int position;
    const char* type;
    const char* flaw;
    const char* states;
  } cases[] = {
      {67, "1A/4", "17", "/17"},  // the first state has no flaw
      {68, "2/4", "5", "5/17"},   // both carry one: the first state's
      {69, "3", "8", ""},         // one state
      {70, "3/1", "8", "8/9"},    // ">" adds the second state after the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    readAt(c.position);
    EXPECT_EQ(s.flaws.typeNumber, c.type);
    EXPECT_EQ(s.flaws.flawNumber, c.flaw);
    EXPECT_EQ(s.flaws.flawStates, c.states);
  }
  EXPECT_EQ(cell(67), stored(' ', "1A", ""));  // column 0 holds the first state

  loadPrinting("4");  // the next printing has one state again
  readAt(67);
  EXPECT_EQ(s.flaws.typeNumber, "4");
  EXPECT_EQ(s.flaws.flawStates, "");
}

TEST_F(PositionTableTest, LowerCaseEndRecordStopsTheLoader) {
  load({{"A2SDAT", valueSection({header("1"), record("F2"), entry("A1", "1", "1"), record("^f"), entry("A1", "9", "9"),
                                 header("2")},
                                false)}});
  loadPrinting("2");
  EXPECT_EQ(cell(1), stored(' ', "1", "1"));
}

TEST_F(PositionTableTest, MissingValueDataLeavesTheTableAlone) {
  load({{"A3SDAT", valueSection({header("1"), entry("A1", "1", "1")})}});
  s.flaws.positionTable[1][0] = stored(' ', "7", "77");
  loadPrinting("1");
  EXPECT_EQ(cell(1), stored(' ', "7", "77"));
}

TEST_F(PositionTableTest, StatusIsFoldedWhenAPositionIsRead) {
  const struct {
    char mark;
    const char* status;
  } cases[] = {{'?', "?"}, {'o', "?"}, {'p', "?"}, {'q', "?"}, {'O', "?"}, {'!', "?"},
               {'n', "n"}, {'z', "z"}, {'Q', "Q"}, {' ', " "}};
  for (const auto& c : cases) {
    s.flaws.positionTable[3][0] = stored(c.mark, "2A", "3.14");
    readAt(3);
    EXPECT_EQ(s.flaws.positionStatus, c.status) << c.mark;
    EXPECT_EQ(s.flaws.typeNumber, "2A");
    EXPECT_EQ(s.flaws.flawNumber, "3.14");
  }
  readAt(999);  // outside the table: an empty entry
  EXPECT_EQ(s.flaws.flawNumber, "");
}

TEST_F(PositionTableTest, SeriesSizesAndSeriesCatalogue) {
  std::string catalogue;
  for (const char* r : {"2s     1   1   3", "4s     1   1   3", "4s     2   4   4", "4s     3   5   7",
                        "4s     2   8   8", "*"}) {
    catalogue += fit(r, 16);
  }
  catalogue += fit("4s     9   1  99", 16);  // after the end record: never read
  load({{"ACSERIER", catalogue}, {"A4S0", shorts({3, 120, 45, 300})}}, "A", "4s");

  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  EXPECT_EQ(s.flaws.seriesCount, 3);
  EXPECT_EQ(s.flaws.seriesSizes[1], 120);
  EXPECT_EQ(s.flaws.seriesSizes[3], 300);
  EXPECT_EQ(s.flaws.seriesSizes[4], 0);  // the short section ends early

  const struct {
    const char* printing;
    bool atLeastOne;
    int series, first, last;
  } cases[] = {{"4a", false, 2, 4, 4}, {"2-3", false, 1, 1, 3}, {"8b", false, 2, 8, 8}, {"6", false, 3, 5, 7},
               {"0", false, 2, 8, 8},  // no range holds it: the last record of the value
               {"0", true, 1, 1, 3}};
  for (const auto& c : cases) {
    s.cat.printingCode = c.printing;
    findSeries(s.data.bytes, s.cat, s.flaws, c.atLeastOne);
    EXPECT_EQ(s.flaws.seriesNumber, c.series) << c.printing;
    EXPECT_EQ(s.flaws.seriesFirstPrinting, c.first) << c.printing;
    EXPECT_EQ(s.flaws.seriesLastPrinting, c.last) << c.printing;
  }

  s.cat.valueCode = "16s";  // no records and no series sizes
  findSeries(s.data.bytes, s.cat, s.flaws);
  EXPECT_EQ(s.flaws.seriesNumber, 1);
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  EXPECT_EQ(s.flaws.seriesCount, 0);
  EXPECT_EQ(s.flaws.seriesSizes[1], 0);
}

TEST_F(PositionTableTest, TwoColouredTwelveOreLosesOneFlawInItsFirstSeries) {
  load({{"T12O0", shorts({2, 30, 40})}}, "T", "12ø");
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  EXPECT_EQ(s.flaws.seriesSizes[1], 29);
  EXPECT_EQ(s.flaws.seriesSizes[2], 40);
}

TEST_F(PositionTableTest, PrintingInformationLines) {
  std::string lines;
  for (int k = 1; k <= 8; ++k) lines += encodeInverted(fit(cp865("Linje nr. " + std::to_string(k) + " æøå"), 120));
  std::string short3;
  for (int k = 1; k <= 3; ++k) short3 += encodeInverted(fit("Line " + std::to_string(k), 120));
  short3 += std::string(120, '\xFF');  // the end of the lines
  short3 += encodeInverted(fit("never", 120));
  load({{"AD4S4", lines}, {"AD4S5", short3}, {"MD4O19", lines.substr(0, 200)}}, "A", "4s");

  const struct {
    const char* issue;
    const char* value;
    const char* printing;
    int screen;
    std::size_t count;
  } cases[] = {{"A", "4s", "4", 5, 7}, {"A", "4s", "4", 6, 6}, {"A", "4s", "5", 6, 3},
               {"A", "4s", "7", 6, 0}, {"M", "4ø", "19", 5, 1}};
  for (const auto& c : cases) {
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = cp865(c.value);
    s.cat.printingCode = c.printing;
    s.shell.currentScreen = c.screen;
    const auto got = printingInformationLines(s.data.bytes, s.cat, s.shell.currentScreen == kScreenFlawList);
    EXPECT_EQ(got.size(), c.count) << c.value << c.printing << " screen " << c.screen;
    if (!got.empty()) {
      EXPECT_EQ(got[0], c.count == 3 ? "Line 1" : cp865("Linje nr. 1 æøå"));
    }
  }
}

// --- The two-coloured issue: frame column --------------------------------

class FrameColumnTest : public PositionTableTest {
 protected:
  // A frame entry for row r: orientation, status " ", type = r, flaw = "5." + r.
  static std::string frame(const std::string& position, int r, char orientation = ' ') {
    return entry(position, std::to_string(r), "5." + std::to_string(r), ' ', ' ', orientation);
  }
  // Frame data: a first setting that writes every row, then setting "12" with
  // the transformation, then a setting that must not be reached.
  void loadFrames(const std::string& transformation, const std::string& setting = "12A") {
    std::vector<std::string> frames = {record("E1")};
    for (int r = 1; r <= 100; ++r) {
      frames.push_back(frame("A" + std::to_string(r), r, r == 95 ? 'T' : ' '));
      frames.push_back(frame("B" + std::to_string(r), 100 + r, r == 95 ? char(25) : 'O'));
    }
    frames.push_back(record("E12"));
    frames.push_back(record(transformation));
    frames.push_back(record("E13"));
    frames.push_back(record("X0"));
    load({{"T4SDAT", valueSection({header("1"), record("F2"), record("R1"), header("2"), record("R" + setting),
                                   entry("A1", "1", "1.1"), header("3"), record("R13")})},
          {"TRAMDAT", valueSection(frames)}},
         "T", "4s");
    s.cat.positionText = "A7";
    s.cat.positionNumber = 7;
    loadPrinting("2");
  }
  int frameRow(int row) { return std::stoi(cell(row, 1).substr(2, 4)); }
  char orientation(int row) { return cell(row, 1)[0]; }
};

TEST_F(FrameColumnTest, TransformationsMoveRowsWithinEachHalf) {
  const auto rowMove = [](int from, int to) { return std::pair<int, int>{from, to}; };
  const struct {
    const char* record;
    std::vector<std::pair<int, int>> moves;  // (row, the row its entry came from)
  } cases[] = {
      {"X1", {rowMove(1, 1), rowMove(91, 91)}},
      {"X2", {rowMove(1, 100), rowMove(100, 1), rowMove(101, 200), rowMove(150, 151)}},
      {"X3", {rowMove(1, 91), rowMove(95, 5), rowMove(50, 50), rowMove(110, 200)}},
      {"X4", {rowMove(11, 91), rowMove(91, 11), rowMove(1, 1)}},
      {"X5", {rowMove(1, 91), rowMove(11, 1), rowMove(100, 90), rowMove(111, 101)}},
      {"X6", {rowMove(91, 1), rowMove(1, 11), rowMove(90, 100), rowMove(200, 110)}},
      {"X7", {rowMove(20, 20), rowMove(21, 31), rowMove(90, 100), rowMove(91, 21), rowMove(191, 121)}},
      {"X8", {rowMove(30, 30), rowMove(31, 41), rowMove(91, 31), rowMove(100, 40), rowMove(121, 131), rowMove(190, 200), rowMove(191, 121)}},
      {"X9", {rowMove(91, 100), rowMove(100, 91), rowMove(95, 96), rowMove(90, 90)}},
      {"X10", {rowMove(91, 91), rowMove(1, 1)}},
  };
  for (const auto& c : cases) {
    loadFrames(c.record);
    for (const auto& [row, from] : c.moves) EXPECT_EQ(frameRow(row), from) << c.record << " row " << row;
  }
}

TEST_F(FrameColumnTest, TurningTheSheetTurnsTheFrames) {
  loadFrames("X2");
  // Row 95 held "T": it moves to row 6 and turns to "U".
  EXPECT_EQ(frameRow(6), 95);
  EXPECT_EQ(orientation(6), 'U');
  EXPECT_EQ(orientation(1), 'O');     // upright turned upside down
  EXPECT_EQ(orientation(101), ' ');   // "O" turned upright
  EXPECT_EQ(orientation(106), char(25));  // the font's mark is left as it is

  loadFrames("X10");
  EXPECT_EQ(orientation(91), char(25));  // last row: upright -> upside-down mark
  EXPECT_EQ(orientation(95), 'U');
  EXPECT_EQ(orientation(195), ' ');
  EXPECT_EQ(orientation(191), 'O');      // "O" is not this turn's letter
  EXPECT_EQ(orientation(90), ' ');

  loadFrames("X0");
  EXPECT_EQ(cell(5, 1), std::string(12, ' '));
}

TEST_F(FrameColumnTest, SettingCodeLayoutAndFrameEntry) {
  loadFrames("X1", "12A");
  EXPECT_EQ(s.flaws.frameSettingCode, "12      ");
  EXPECT_EQ(s.cat.paneCount, 2);
  EXPECT_EQ(s.cat.positionText, "A7");
  loadFrames("X1", "12B");  // a "B" setting: one pane, B entries land on rows 1-100
  EXPECT_EQ(s.cat.paneCount, 3);
  EXPECT_EQ(frameRow(5), 105);
  EXPECT_EQ(s.cat.positionText, "7");

  const struct {
    const char* stored;
    const char* shown;
    const char* period;
  } cases[] = {{"5.3", "5.3", "1"}, {"61.2", "31.2", "1"}, {"18.40", "5.40", "2"},
               {"72.1", "42.1", "2"}, {"31.9", "31.9", "2"}, {"7.1", "7.1", "x"}};
  for (const auto& c : cases) {
    s.cat.period = "x";
    s.flaws.positionTable[9][0] = stored(' ', "1", "2.3");
    s.flaws.positionTable[9][1] = std::string(1, char(25)) + "p" + fit("R7", 4) + fit(c.stored, 6);
    readAt(9);
    EXPECT_EQ(s.flaws.frameFlawNumber, c.shown) << c.stored;
    EXPECT_EQ(s.cat.period, c.period) << c.stored;
    EXPECT_EQ(s.flaws.frameOrientation, "O");
    EXPECT_EQ(s.flaws.frameTypeNumber, "R7");
    EXPECT_EQ(s.flaws.frameStatus, "?");
    EXPECT_EQ(s.flaws.positionStatus, "?");  // an uncertain frame makes the oval uncertain
    EXPECT_EQ(s.flaws.flawNumber, "2.3");
  }
}

}  // namespace
}  // namespace velmora
