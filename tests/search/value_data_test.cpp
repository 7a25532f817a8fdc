/*
 * Tests the reading of value-data sections. Each test builds an in-memory container holding a
 * section of inverted 18-character records. It sets the issue letter and value code, then calls
 * ensureValueData, rewindValueData and startPrintingFor, in that order, before stepping through
 * printings with readPrinting or readUpToPrinting. Results are checked in the search state's
 * printing table, which is indexed by position, and in counters such as paneCount and extraCount.
 */
#include "search/value_data.h"

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::entry;
using testing::header;
using testing::record;
using testing::valueSection;

// Each test gets a fresh State; tests that need a second container build their own State and
// repeat the same call order as load.
class ValueDataTest : public ::testing::Test {
 protected:
  // Loads one value-data section as issue A, value 2s (or the given value).
  void load(const std::vector<std::string>& records, const std::string& issue = "A",
            const std::string& value = "2s", bool withEnd = true) {
    // Section names carry the value code in upper case, so issue "A" with value "2s" looks for
    // "A2SDAT".
    std::string upper = value;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Sections placed before and after the value data check that the reader finds its section by
    // name and stops at that section's end.
    useDataBytes(s.data, testing::buildContainer({{"AINFOF1", "x"},
                                             {issue + upper + "DAT", valueSection(records, withEnd)},
                                             {"ZZEND", "after the value data"}}));
    s.cat.issueLetter = issue;
    s.cat.valueCode = value;
    ensureValueData(platingData(s));
    rewindValueData(platingData(s));
    startPrintingFor(platingData(s), 1);
  }
  // Rows are numbered by position, not from zero: A7 is row 7, B7 is row 107, D100 is row 400 and
  // extra positions start at 401.
  const PrintingRow& row(int p) const { return s.search.printingTable[p]; }
  State s;
};

TEST_F(ValueDataTest, RecordLineSpreadsTheDecodedCharactersOverTwentyFourColumns) {
  // Eighteen characters are spread as 8, two blanks, 4, four blanks, then 6, giving 24 columns;
  // shorter input is padded to 24.
  EXPECT_EQ(valueDataLine("ABCDEFGHIJKLMNOPQR"), "ABCDEFGH  IJKL    MNOPQR");
  EXPECT_EQ(valueDataLine("AB"), std::string("AB") + std::string(22, ' '));
}

TEST_F(ValueDataTest, LeadingNumberReadsLikeTheData) {
  const struct {
    const char* text;
    int number;
  } cases[] = {{"4a", 4}, {"2-3", 2}, {" 12", 12}, {"", 0}, {"x1", 0}, {"-5", -5}, {"100", 100}, {"99999999999", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.number) << c.text;
}

TEST_F(ValueDataTest, PrintingsApplyCumulativelyAndTheEndRepeats) {
  // The remark before the first header, the separator and the blank record carry no positions;
  // "F2" sets two panes and B7 lands in row 107.
  load({record("^ remark"), header("1"), record("F2"), record("IGeneral one"), entry("A1", "1", "1"),
        entry("A2", "2", ""), entry("B7", "3", "4"), record("─────"), record(""), header("2"), entry("A2", "2A", "5"),
        header("3")});
  EXPECT_EQ(readPrinting(platingData(s)), 1);
  // loadedPrintingText is the header just applied and nextPrintingText the header that ended it.
  EXPECT_EQ(s.search.loadedPrintingText, "1");
  EXPECT_EQ(s.search.nextPrintingText, "2");
  EXPECT_EQ(s.cat.paneCount, 2);
  EXPECT_EQ(row(1).type, "1");
  EXPECT_EQ(row(107).flaw, "4");
  EXPECT_EQ(readPrinting(platingData(s)), 2);
  EXPECT_EQ(row(2).type, "2A");
  EXPECT_EQ(row(2).flaw, "5");
  EXPECT_EQ(row(1).type, "1");  // not emptied between printings
  EXPECT_EQ(readPrinting(platingData(s)), 3);  // an empty block still counts
  // Reaching the end returns kDataEndPrinting and moves readPos back to valueDataStart, yet
  // further reads keep returning the end until rewindValueData is called.
  EXPECT_EQ(readPrinting(platingData(s)), kDataEndPrinting);
  EXPECT_EQ(s.search.readPos, s.search.valueDataStart);
  EXPECT_EQ(readPrinting(platingData(s)), kDataEndPrinting);  // stays at the end until rewound
  rewindValueData(platingData(s));
  EXPECT_EQ(readPrinting(platingData(s)), 1);
}

TEST_F(ValueDataTest, PrintingsBeforeTheStartAreSkippedWithoutApplyingThem) {
  load({header("1"), record("F2"), entry("A1", "1", "11"), header("2"), entry("A2", "2", "22"), header("3"),
        entry("A3", "3", "33"), header("4")});
  // Calling startPrintingFor again resets the start chosen by load; printings before 3 are read
  // only to find their ends.
  startPrintingFor(platingData(s), 3);
  EXPECT_EQ(readPrinting(platingData(s)), 2);  // the header of 3 ends the skipped printing 2
  EXPECT_EQ(row(1).type, "");
  EXPECT_EQ(row(2).type, "");
  EXPECT_EQ(readPrinting(platingData(s)), 3);
  EXPECT_EQ(row(3).flaw, "33");
  EXPECT_EQ(row(1).type, "");
}

TEST_F(ValueDataTest, StartRulesReadChangedPrintingsFromTheirBase) {
  const struct {
    const char* issue;
    const char* value;
    int first;
    int loadFrom;
  } cases[] = {{"C", "3c", 3, 1},    {"C", "3c", 2, 1},   {"C", "3c", 1, 1},   {"P", "4s", 6, 4},
               {"P", "4s", 5, 5},    {"L", "4s", 4, 3},   {"L", "4s", 5, 5},   {"A", "4s", 12, 10 + 1},
               {"A", "4s", 11, 11},  {"M", "1ø", 5, 3},   {"M", "4ø", 21, 20}, {"M", "5ø", 16, 4},
               {"M", "5ø", 4, 4},    {"M", "10ø", 13, 4}, {"M", "10ø", 14, 14}, {"M", "15ø", 2, 1},
               {"M", "20ø", 2, 1},   {"M", "20ø", 3, 3},  {"M", "20ø", 5, 3}, {"V", "1ø", 6, 4},
               {"V", "5ø", 6, 6}};
  for (const auto& c : cases) {
    s.cat.issueLetter = c.issue;
    // Values such as "1ø" hold a non-ASCII letter, so they are converted to code page 865 as the
    // data holds them.
    s.cat.valueCode = cp865(c.value);
    // Only loadFromPrinting is checked, so no section is loaded here.
    startPrintingFor(platingData(s), c.first);
    EXPECT_EQ(s.search.loadFromPrinting, c.loadFrom) << c.issue << c.value << c.first;
  }
}

TEST_F(ValueDataTest, LayoutResetAndInformationRecords) {
  load({header("1"), record("F0"), entry("A5", "5", "9"), entry("B5", "6", "8"), entry("A6", "7", "", '?'),
        header("2"), record("X3"), record("IOne"), record("ITwo"), record("I?pane A unsure"), record("I pane B ok"),
        entry("A5", "4", "1"), header("3"), record("F4"), record("X0"), entry("D100", "9", "99"), record("+ E1"),
        header("4"), record("F1"), entry("12", "12", "3"), entry("100", "1", ""), entry("B3", "1", "")});
  EXPECT_EQ(readPrinting(platingData(s)), 1);
  // F0 gives two panes, as F2 does.
  EXPECT_EQ(s.cat.paneCount, 2);  // a layout below 1 counts as two panes
  EXPECT_EQ(row(106).type, "");
  EXPECT_EQ(readPrinting(platingData(s)), 2);
  // "X3" changes nothing; the third information line marks pane A unknown,
  // and a later record replaces its position entirely.
  EXPECT_EQ(row(105).type, "6");
  EXPECT_EQ(row(1).type, "?");
  EXPECT_EQ(row(1).status, "?");
  EXPECT_EQ(row(100).mark, "?");
  EXPECT_EQ(row(5).type, "4");
  EXPECT_EQ(row(5).status, "");
  EXPECT_EQ(row(101).type, "");
  EXPECT_EQ(readPrinting(platingData(s)), 3);
  // X0 clears earlier positions, while X3 in printing 2 left them.
  EXPECT_EQ(row(5).type, "");  // cleared by X0
  EXPECT_EQ(row(105).type, "");
  EXPECT_EQ(row(400).flaw, "99");
  // The "+ E1" record counts one extra position, and D100 maps to row 400.
  EXPECT_EQ(s.search.extraCount, 1);
  EXPECT_EQ(readPrinting(platingData(s)), 4);
  // One pane: a plain number is pane A; a "B" record has no position.
  EXPECT_EQ(s.cat.paneCount, 1);
  EXPECT_EQ(row(12).type, "12");
  EXPECT_EQ(row(100).type, "1");
  EXPECT_EQ(row(103).type, "");
}

TEST_F(ValueDataTest, StatusMarksAreFoldedForTheSearchAndKeptForTheView) {
  const struct {
    char mark;
    const char* folded;
  } cases[] = {{'?', "?"}, {'p', "?"}, {'z', "?"}, {'P', "?"}, {'Z', "?"}, {'!', "?"}, {'o', "o"}, {'q', "o"},
               {'O', "o"}, {'Q', "o"}, {'n', "n"}, {'*', ""},  {'X', ""},  {'F', ""},  {'W', ""},  {' ', ""}};
  std::vector<std::string> records = {header("1"), record("F2")};
  int p = 1;
  // Each case gets its own position, A1 to A16, so row p matches case p.
  for (const auto& c : cases) records.push_back(entry("A" + std::to_string(p++), "1", "", c.mark));
  records.push_back(header("2"));
  load(records);
  readPrinting(platingData(s));
  p = 1;
  for (const auto& c : cases) {
    EXPECT_EQ(row(p).status, c.folded) << c.mark;
    EXPECT_EQ(row(p).mark, std::string(1, c.mark));
    ++p;
  }
}

TEST_F(ValueDataTest, UncertainEmptyPositionGetsUnknownType) {
  // An empty type becomes "?" only when the status folds to "?" or "o" and the flaw is empty: A3
  // ('n') and A4 (flaw "7") keep an empty type.
  load({header("1"), record("F2"), entry("A1", "", "", 'o'), entry("A2", "", "", '?'), entry("A3", "", "", 'n'),
        entry("A4", "", "7", 'o'), header("2")});
  readPrinting(platingData(s));
  EXPECT_EQ(row(1).type, "?");
  EXPECT_EQ(row(2).type, "?");
  EXPECT_EQ(row(3).type, "");
  EXPECT_EQ(row(4).type, "");
}

TEST_F(ValueDataTest, TwoStateEntriesCombineAndAreTidiedAtTheEndOfThePrinting) {
  // An order of '>' appends the record after a "/", and '<' puts it before. A1: "5" then ">7"
  // gives "5/7", and flaw "12" with an empty second flaw gives "12/".
  load({header("1"), record("F2"), entry("A1", "5", "12"), entry("A1", "7", "", ' ', '>'), entry("A2", "7", ""),
        entry("A2", "5", "12", ' ', '<'), entry("A3", "", ""), entry("A3", "", "", ' ', '>'), entry("A4", "3", ""),
        entry("A4", "", "", ' ', '>'), entry("A4", "", "", ' ', '>'), header("2")});
  readPrinting(platingData(s));
  EXPECT_EQ(row(1).type, "5/7");
  EXPECT_EQ(row(1).flaw, "12/");
  EXPECT_EQ(row(2).type, "5/7");
  EXPECT_EQ(row(2).flaw, "12/");
  EXPECT_EQ(row(3).type, "");  // "/" alone becomes empty
  EXPECT_EQ(row(3).flaw, "");
  // Tidying at the end of the printing drops one "/": "3//" becomes "3/", and a lone "/" becomes
  // empty.
  EXPECT_EQ(row(4).type, "3/");  // "3//" loses one "/"
  EXPECT_EQ(row(4).flaw, "");     // "//" -> "/" -> empty
}

TEST_F(ValueDataTest, TheFourSkillingDropsTheSeriesPartOfATwoStateFlaw) {
  load({header("1"), record("F2"), entry("A1", "5", "1.23"), entry("A1", "7", "2.45", ' ', '>'),
        entry("A2", "5", "3.7", ' ', '<'), header("2")},
       "A", "4s");
  readPrinting(platingData(s));
  // For value 4s the part of the second flaw up to its point is dropped: "1.23" then ">2.45" gives
  // "1.23/45", and "<3.7" before an empty flaw gives "7/".
  EXPECT_EQ(row(1).flaw, "1.23/45");
  EXPECT_EQ(row(2).flaw, "7/");
}

TEST_F(ValueDataTest, ExtraPositionsCountUpAndKeepTheirLabels) {
  std::vector<std::string> records = {header("1"), record("F2"), entry("+`R1", "2", "5", ' ', ' ', 'h'),
                                      entry(". XY9", "3", "")};
  // Together with the two records above, 47 extra positions are written, more than the 40 rows
  // from 401 to 440.
  for (int i = 0; i < 45; ++i) records.push_back(entry("+E", "4", std::to_string(i)));
  records.push_back(entry("E5", "9", "9"));   // no such pane letter: ignored
  records.push_back(entry("A101", "9", "9")); // within 1-440: taken as it stands
  records.push_back(header("2"));
  load(records);
  readPrinting(platingData(s));
  // The "+`" and ". " prefixes are removed from the stored label.
  EXPECT_EQ(row(401).label, "R1");
  EXPECT_EQ(row(401).attribute, "h");
  EXPECT_EQ(row(401).type, "2");
  EXPECT_EQ(row(402).label, "XY9");
  EXPECT_EQ(s.search.extraCount, 40);
  // Counting stops at 40, so every later extra overwrites row 440 and the last one (i = 44)
  // remains.
  EXPECT_EQ(row(440).flaw, "44");  // the count stops at 40: the last row is overwritten
  EXPECT_EQ(row(101).type, "9");
}

TEST_F(ValueDataTest, LowerCaseEndRecordEndsTheData) {
  // A lower-case "^f" ends the data, so the second printing's entry never reaches row 1.
  load({header("1"), record("F2"), entry("A1", "1", ""), record("^f"), header("2"), entry("A1", "9", "")}, "A",
       "2s", false);
  EXPECT_EQ(readPrinting(platingData(s)), 1);
  EXPECT_EQ(readPrinting(platingData(s)), kDataEndPrinting);
  EXPECT_EQ(row(1).type, "1");
}

TEST_F(ValueDataTest, DamagedOrMissingSectionsEndCleanly) {
  // No end record: the section's end ends the data instead of the next section.
  load({header("1"), record("F2"), entry("A1", "1", "")}, "A", "2s", false);
  EXPECT_EQ(readPrinting(platingData(s)), 1);
  EXPECT_EQ(readPrinting(platingData(s)), kDataEndPrinting);

  // A section cut in the middle of a record.
  std::string cut = valueSection({header("1"), record("F2"), entry("A1", "1", ""), header("2")}, false);
  // The first 7 bytes of the section are appended, leaving a partial record after the last header.
  cut += cut.substr(0, 7);
  State t;
  useDataBytes(t.data, testing::buildContainer({{"A2SDAT", cut}, {"A3SDAT", valueSection({header("9")})}}));
  t.cat.issueLetter = "A";
  t.cat.valueCode = "2s";
  ensureValueData(platingData(t));
  rewindValueData(platingData(t));
  startPrintingFor(platingData(t), 1);
  EXPECT_EQ(readPrinting(platingData(t)), 1);
  EXPECT_EQ(readPrinting(platingData(t)), 2);
  // Reading stops at the end of A2SDAT and does not continue into A3SDAT.
  EXPECT_EQ(readPrinting(platingData(t)), kDataEndPrinting);

  // A missing section reads as empty data.
  t.cat.valueCode = "8s";
  ensureValueData(platingData(t));
  rewindValueData(platingData(t));
  EXPECT_EQ(readPrinting(platingData(t)), kDataEndPrinting);
}

TEST_F(ValueDataTest, ReadUpToPrintingStopsAtSubAndJointPrintings) {
  load({header("1"), record("F2"), entry("A1", "1", ""), header("2-3"), entry("A1", "23", ""), header("4a"),
        entry("A1", "4a", ""), header("4b"), entry("A1", "4b", ""), header("5"), entry("A1", "5", "")});
  const struct {
    const char* code;
    const char* type;
  } cases[] = {{"1", "1"}, {"2-3", "23"}, {"4a", "4a"}, {"4b", "4b"}, {"5", "5"}, {"4", "4b"}};
  for (const auto& c : cases) {
    readUpToPrinting(platingData(s), c.code);
    EXPECT_EQ(row(1).type, c.type) << c.code;
  }
  // A code beyond the last printing returns kDataEndPrinting.
  EXPECT_EQ(readUpToPrinting(platingData(s), "7"), kDataEndPrinting);
}

}  // namespace
}  // namespace velmora
