#include "flaws/screens/flaw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "data/gen/common/flaw_record_writer.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/flaw_list_keys.h"
#include "flaws/flaw_number.h"
#include "flaws/flaw_record.h"
#include "flaws/position_table.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/search/value_records.h"
#include "tests/support/box_font_window.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"
#include "tests/support/scripted_screen.h"

namespace velmora {
namespace {

using testing::countColour;
using testing::entry;
using testing::fit;
using testing::header;
using testing::record;
using testing::TestSection;
using testing::valueSection;

std::string u8(const std::string& cp) { return utf8FromCp865(cp); }

// ===========================================================================
// Texts of the screen

struct CNumberCase {
  const char* issue;
  const char* value;
  const char* flawNumber;
  const char* shown;
};

TEST(FlawListTexts, CNumbersOfPlateValuesInPlateNotation) {
  const std::vector<CNumberCase> cases = {
      {"L", "4s", "212", "II·12"},
      {"L", "4s", "1.212", "II·12"},
      {"L", "4s", "2.112", "III·12"},  // series 2 is printed from plates III and IV
      {"L", "4s", "4.205", "VIII·5"},
      {"P", "4s", "3.300", "VI·100"},   // position 100 of plate 2, series 3
      {"C", "3c", "105", "I·5"},
      {"C", "3c", "200", "I·100"},
      {"L", "8s", "110", "I·10"},
      {"A", "4s", "2.15", "2.15"},      // not a plate value: unchanged
      {"P", "8s", "57", "57"},
      {"L", "4s", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(u8(flawListCNumberText(c.issue, cp865(c.value), c.flawNumber)), c.shown)
        << c.issue << c.value << " " << c.flawNumber;
  }
}

struct BoxCase {
  const char* issue;
  const char* value;
  const char* printing;
  const char* position;
  const char* printingLine;
  const char* positionLine;
};

TEST(FlawListTexts, PrintingBoxWithPlateNumeralsAndReprints) {
  const std::vector<BoxCase> cases = {
      {"L", "4s", "2", "B12", "Tryk 2", "pos. II·12"},
      {"L", "4s", "8", "B12", "Nytryk 1886", "pos. III·12"},  // reprint: one plate for both halves
      {"L", "4s", "8", "A3", "Nytryk 1886", "pos. III·3"},
      {"L", "4s", "3", "A5", "Tryk 3", "pos. III·5"},
      {"L", "4s", "4", "B5", "Tryk 4", "pos. IV·5"},
      {"L", "4s", "6", "B5", "Tryk 6", "pos. VI·5"},
      {"L", "4s", "7", "B1", "Tryk 7", "pos. VIII·1"},
      {"P", "2s", "2", "B3", "Nytryk 1886", "pos. I·3"},
      {"P", "2s", "1", "B3", "Tryk 1", "pos. II·3"},
      {"P", "16s", "3", "A1", "Nytryk 1886", "pos. I·1"},
      {"L", "8s", "2", "B9", "Nytryk 1886", "pos. I·9"},
      {"R", "4s", "1", "A7", "Tryk 1", "pos. I·7"},
      {"A", "4s", "4a", "A12", "Tryk 4a", "A12"},  // no plate numerals outside R, C, P, L
      {"A", "3s", "1", "57", "Tryk 1", "pos. 57"},
      {"C", "4c", "1", "57", "Tryk 1", "pos. 57"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + c.printing + " " + c.position);
    EXPECT_EQ(u8(printingBoxText(c.issue, cp865(c.value), c.printing)), c.printingLine);
    EXPECT_EQ(u8(positionBoxText(c.issue, cp865(c.value), c.printing, c.position)), c.positionLine);
  }
}

struct HeadCase {
  const char* issue;
  const char* value;
  int series, first, last;
  const char* title;
  std::vector<std::string> ranges;
};

TEST(FlawListTexts, SeriesHead) {
  const std::vector<HeadCase> cases = {
      {"A", "3s", 0, 1, 4, "Kun én serie:", {"3s1-3s4"}},
      {"A", "4s", 1, 1, 4, "Serie 1:", {"4s1-4s4"}},
      {"A", "4s", 2, 5, 8, "Serie 2:", {"4s5-4s6", "4s8a-4s8b"}},  // fixed lines of the 1864 4 skilling
      {"A", "4s", 3, 7, 8, "Serie 3:", {"4s7-4s8b"}},
      {"L", "4s", 2, 3, 4, "Serie 2:", {"4s3-4s4"}},
      {"L", "4s", 4, 7, 7, "Serie 4:", {"4s7"}},
      {"M", "4ø", 0, 1, 9, "Serie 0:", {"4ø1-4ø9"}},  // the 4 øre never says "only one series"
      {"V", "5ø", 0, 0, 0, "Kun én serie:", {}},        // no range in the catalogue
  };
  for (const auto& c : cases) {
    const SeriesHead head = seriesHeadLines(c.issue, cp865(c.value), c.series, c.first, c.last);
    EXPECT_EQ(u8(head.title), c.title) << c.issue << c.value << c.series;
    std::vector<std::string> ranges;
    for (const auto& r : head.ranges) ranges.push_back(u8(r));
    EXPECT_EQ(ranges, c.ranges) << c.issue << c.value << c.series;
  }
}

struct OccurrenceCase {
  const char* issue;
  const char* value;
  const char* printing;  // on screen
  const char* stored;    // characters 1-10 of the record
  const char* shown;
  const char* half;
  const char* position;
  bool current;
};

TEST(FlawListTexts, OccurrenceLines) {
  const std::vector<OccurrenceCase> cases = {
      {"A", "4s", "2-3", "4s2-3 A 12", "4s2-3", "A", "12", true},
      {"A", "4s", "2", "4s2-3 B100", "4s2-3", "B", "100", false},
      {"A", "3s", "1", "3s4   91  ", "3s4", "", "70/91", false},   // written with both numbers
      {"A", "3s", "1", "3s5   91  ", "3s5", "", "91", false},
      {"M", "4ø", "19", "4o19  27  ", "4ø19", "", "17/27", true},  // "o" in the record is "ø"
      {"M", "4ø", "19", "4o19  28  ", "4ø19", "", "28", true},
      {"M", "1ø", "3", "1o3   62  ", "1ø3", "", "12/62", true},    // counted from both ends
      {"M", "1ø", "3", "1o3   12  ", "1ø3", "", "38/12", true},
      {"M", "3ø", "1", "3o1   62  ", "3ø1", "", "12/62", true},
      {"M", "3ø", "1", "3o2   62  ", "3ø2", "", "62", false},      // only printing 1 of the 3 øre
      {"L", "4s", "2", "4s1   A 12", "4s1", "I·12", "", false},
      {"L", "4s", "3", "4s1   B  5", "4s1", "IV·5", "", false},    // numerals of the printing on screen
      {"L", "4s", "8", "4s8   B  5", "4s8", "II·5", "", true},     // the reprint rows are for the box only
      {"C", "4c", "1", "4c1   57  ", "4c1", "", "57", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + " " + c.stored);
    const auto records = splitOccurrenceList(fit(cp865(c.stored), 14));
    ASSERT_EQ(records.size(), 1u);
    const OccurrenceLine line = occurrenceLine(c.issue, cp865(c.value), c.printing, records[0]);
    EXPECT_EQ(u8(line.printing), c.shown);
    EXPECT_EQ(u8(line.half), c.half);
    EXPECT_EQ(u8(line.position), c.position);
    EXPECT_EQ(line.current, c.current);
  }
}

// One rule for every screen and chart that builds a C-number: the number
// alone for a value with one series and for series 1 of the service 4 øre.
TEST(FlawListTexts, CNumbersFromSeriesAndNumber) {
  const struct {
    const char* issue;
    const char* value;
    int seriesCount, series, number;
    const char* text;
  } cases[] = {
      {"A", "3s", 1, 1, 15, "15"},  {"A", "4s", 3, 2, 15, "2.15"}, {"A", "4s", 3, 1, 15, "1.15"},
      {"M", "4ø", 2, 1, 5, "5"},    {"M", "4ø", 2, 2, 5, "2.5"},   {"T", "4ø", 2, 1, 5, "1.5"},
      {"A", "3s", 0, 0, 7, "7"},  // no series sizes in the data: read as one series
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + " " + std::to_string(c.series) + "." + std::to_string(c.number));
    EXPECT_EQ(flawNumberText(c.issue, cp865(c.value), c.seriesCount, c.series, c.number), c.text);
  }
}

TEST(FlawListTexts, FollowedRowsAsPositions) {
  EXPECT_EQ(positionTextOfRow(12, 2), "A12");
  EXPECT_EQ(positionTextOfRow(100, 2), "A100");
  EXPECT_EQ(positionTextOfRow(101, 2), "B1");
  EXPECT_EQ(positionTextOfRow(200, 2), "B100");
  EXPECT_EQ(positionTextOfRow(57, 1), "57");
  EXPECT_EQ(positionTextOfRow(57, 3), "57");
  EXPECT_EQ(positionTextOfRow(201, 4), "C1");
  EXPECT_EQ(positionTextOfRow(400, 4), "D100");
}

// ===========================================================================
// The screen on a small data file

std::string shorts(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
  return out;
}

// Series sizes section: the count, then 20 sizes.
std::string seriesSizes(int count, std::vector<int> sizes) {
  sizes.resize(20, 0);
  std::string out = shorts({count});
  for (const int v : sizes) out += shorts({v});
  return out;
}

std::string seriesRecord(const std::string& value, int series, int first, int last) {
  return fit(cp865(value), 4) + fit(std::to_string(series), 4) + fit(std::to_string(first), 4) +
         fit(std::to_string(last), 4);
}

MonoImage smallDrawing() {
  MonoImage m;
  m.width = 340;
  m.height = 383;
  m.ink.assign(static_cast<std::size_t>(m.width * m.height), 0);
  for (int row = 40; row < 200; ++row) {
    for (int x = 60; x < 280; x += 7) m.ink[static_cast<std::size_t>(row * m.width + x)] = 1;
  }
  return m;
}

TestSection flawRecord(const std::string& issue, const std::string& value, const std::string& flawNumber,
                       const std::string& type, std::vector<gen::OccurrencePlan> occurrences, bool drawing = true) {
  gen::FlawRecordPlan plan;
  plan.typeNumber = type;
  plan.lines = {{1, "Plet"}};
  plan.occurrences = std::move(occurrences);
  if (drawing) plan.drawing = smallDrawing();
  return {encodeFlawSectionName(flawSectionBaseName(issue, cp865(value), flawNumber)),
          gen::encodeFlawRecord(plan)};
}

// The 1864 2 skilling on a two-half sheet: two series, printing 1 and 2 in
// series 2 (so that the C-number entry has sizes to check against).
std::vector<TestSection> twoHalfSheet() {
  return {
      {"A2SDAT", valueSection({header("1"), record("F2"), entry("A2", "3", "2.15"), entry("A3", "4", ""),
                               entry("A12", "5", "2.4"), entry("A100", "1", "2.1"), entry("B1", "5", "2.4"), entry("B7", "2", "2.2"),
                               header("2"), entry("A2", "3", "2.3"), entry("B7", "2", "2.15")})},
      {"A2S0", seriesSizes(2, {10, 20})},
      {"ACSERIER", seriesRecord("2s", 1, 3, 4) + seriesRecord("2s", 2, 1, 2) + "*"},
      flawRecord("A", "2s", "2.15", "3", {{"2s", "1", 'A', 2, ""}, {"2s", "2", 'B', 7, ""}}),
      flawRecord("A", "2s", "2.4", "5", {{"2s", "1", 'B', 1, ""}}, false),
  };
}

std::vector<TestSection> layoutOnly(int panes, const std::string& issue = "A", const std::string& value = "4s") {
  std::string name = issue + value + "DAT";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {{cp865(name), valueSection({header("1"), record("F" + std::to_string(panes)),
                                      entry("C1", "9", "1.9"), entry("B1", "5", "1.4")})}};
}

class FlawListScreen : public ::testing::Test {
 protected:
  void load(std::vector<TestSection> sections, const std::string& issue = "A", const std::string& value = "4s",
            const std::string& printing = "1", const std::string& position = "A1") {
    s = State{};
    testing::useBoxFontsWindow(s, std::move(sections));
    s.cat.issueLetter = issue;
    s.cat.issueTitle = issueTitleOf(issue);
    s.cat.valueCode = cp865(value);
    s.cat.printingCode = printing;
    s.cat.positionText = position;
    folder = testing::makeTempFolder();
  }

  // Opens the screen and types `keys`; returns whether the screen ended by
  // itself (rather than waiting for a further key).
  bool run(const std::string& keys) { return testing::runScreenOnKeys(s, showFlawList, keys, folder, platform); }

  State s;
  std::filesystem::path folder;
  std::unique_ptr<ScriptedPlatform> platform;
};

struct MoveCase {
  int panes;
  const char* start;
  const char* keys;
  const char* end;
  long beeps;
};

TEST_F(FlawListScreen, ArrowKeysWalkOverTheSheetAndItsHalves) {
  const std::vector<MoveCase> cases = {
      {2, "A100", "Right", "B1", 0},
      {2, "B100", "Right", "B100", 1},
      {4, "B100", "Right", "C1", 0},
      {4, "D100", "Right", "D100", 1},
      {2, "B1", "Left", "A100", 0},
      {2, "A1", "Left", "A1", 1},
      {2, "A95", "Down", "B5", 0},
      {2, "B95", "Down", "B95", 1},
      {4, "B95", "Down", "C5", 0},
      {2, "B3", "Up", "A93", 0},
      {4, "C3", "Up", "B93", 0},
      {2, "A5", "Up", "A5", 1},
      {1, "57", "Down Right Up Left", "57", 0},
      {1, "95", "Down", "95", 1},
      {1, "100", "Right", "100", 1},
      {1, "1", "Left", "1", 1},
      {2, "A1", "End", "B100", 0},
      {2, "B50", "Home", "A1", 0},
      {4, "C50", "End", "D100", 0},
      {4, "D50", "Home", "A1", 0},
      {1, "50", "End Home", "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.panes) + " panes, " + c.start + ": " + c.keys);
    load(layoutOnly(c.panes), "A", "4s", "1", c.start);
    run(c.keys);
    EXPECT_EQ(s.cat.positionText, c.end);
    EXPECT_EQ(s.cat.positionNumber, positionNumberOf(c.end));
    EXPECT_EQ(s.kit.beeps, c.beeps);
  }
}

TEST_F(FlawListScreen, ANewPositionReadsItsEntry) {
  load(layoutOnly(4), "A", "4s", "1", "A100");
  run("Right");
  EXPECT_EQ(s.flaws.flawNumber, "1.4");
  EXPECT_EQ(s.flaws.typeNumber, "5");
}

struct PositionEntryCase {
  int panes;
  const char* keys;
  const char* position;
  int message;
};

TEST_F(FlawListScreen, TypedPositions) {
  const std::vector<PositionEntryCase> cases = {
      {2, "P 1 2 Enter", "A12", 0},
      {2, "B 7 Enter", "B7", 0},
      {2, "A 1 0 0 Enter", "A100", 0},
      {2, "P 0 Enter", "A50", 8},
      {2, "P 1 0 1 Enter", "A50", 8},
      {2, "B Enter", "A50", 8},        // "B" alone has no number
      {2, "P 1 2 Esc", "A50", 0},      // cancelled
      {2, "P C 5 Enter", "A5", 0},     // a two-half sheet has no half C
      {4, "P C 5 Enter", "C5", 0},
      {4, "P D 9 9 Enter", "D99", 0},
      {1, "P 5 7 Enter", "57", 0},
      {1, "B 7 Enter", "7", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.panes) + " panes: " + c.keys);
    load(layoutOnly(c.panes), "A", "4s", "1", c.panes == 1 ? "50" : "A50");
    run(c.keys);
    const std::string expected = c.panes == 1 && std::string(c.position) == "A50" ? "50" : c.position;
    EXPECT_EQ(s.cat.positionText, expected);
    EXPECT_EQ(s.cat.positionNumber, positionNumberOf(expected));
    EXPECT_EQ(s.cat.messageCode, c.message);
  }
}

TEST_F(FlawListScreen, EntryBringsThePositionOntoTheSheet) {
  load(layoutOnly(2), "A", "4s", "1", "57");
  run("");
  EXPECT_EQ(s.cat.positionText, "A1");
  load(layoutOnly(1), "A", "4s", "1", "B12");
  run("");
  EXPECT_EQ(s.cat.positionText, "1");
  load(layoutOnly(1), "A", "4s", "1", "D12");
  run("");
  EXPECT_EQ(s.cat.positionText, "1");
  EXPECT_EQ(s.cat.positionNumber, 1);
  EXPECT_EQ(s.shell.currentScreen, 6);
  EXPECT_EQ(s.flaws.flawListMode, 0);
}

TEST_F(FlawListScreen, PrintingChangesFollowALoadedCNumber) {
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 1 5 Enter");
  EXPECT_EQ(s.flaws.flawListMode, 1);
  EXPECT_EQ(s.flaws.flawNumber, "2.15");
  EXPECT_EQ(s.flaws.followedFlawNumber, "2.15  ");
  EXPECT_EQ(s.cat.positionText, "A1");  // C-number mode does not move the position

  // T (cancelled) returns to position mode; PgDn then follows the cliché.
  run("C 2 . 1 5 Enter T Esc PgDn");
  EXPECT_EQ(s.flaws.flawListMode, 0);
  EXPECT_EQ(s.cat.printingCode, "2");
  EXPECT_EQ(s.cat.positionText, "B7");
  EXPECT_EQ(s.cat.positionNumber, 107);
  EXPECT_EQ(s.flaws.flawNumber, "2.15");
  run("PgUp");  // still followed: back to A2 in printing 1
  EXPECT_EQ(s.cat.positionText, "A2");

  // Home stops the following.
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 1 5 Enter T Esc Home PgDn");
  EXPECT_EQ(s.flaws.followedFlawNumber, "");
  EXPECT_EQ(s.cat.printingCode, "2");
  EXPECT_EQ(s.cat.positionText, "A1");

  // A typed printing follows too.
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 1 5 Enter T 2 Enter");
  EXPECT_EQ(s.cat.positionText, "B7");
  EXPECT_EQ(s.cat.printingToCode, "2");

  // A new position typed in position mode stops it.
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 1 5 Enter T Esc P 3 Enter PgDn");
  EXPECT_EQ(s.cat.positionText, "A3");
}

// A position of half C or D does not exist on the two-half sheet of the next
// printing: the position starts again at A1 there.
TEST_F(FlawListScreen, PrintingChangesKeepThePositionOnTheSheet) {
  const std::vector<TestSection> data = {
      {"A2SDAT", valueSection({header("1"), record("F4"), entry("D50", "2", "1.2"), header("2"), record("F2"),
                               entry("B50", "3", "1.3"), header("3"), record("F1"), entry("50", "4", "1.4")})}};
  const struct {
    const char* start;
    const char* keys;
    const char* printing;
    const char* end;
  } cases[] = {
      {"D50", "PgDn", "2", "A1"},
      {"B50", "PgDn", "2", "B50"},
      {"B50", "PgDn PgDn", "3", "1"},
      {"D50", "T 2 Enter", "2", "A1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + ": " + c.keys);
    load(data, "A", "2s", "1", c.start);
    run(c.keys);
    EXPECT_EQ(s.cat.printingCode, c.printing);
    EXPECT_EQ(s.cat.positionText, c.end);
    EXPECT_EQ(s.cat.positionNumber, positionNumberOf(c.end));
  }
}


// A followed flaw is found on sheets C and D of a four-pane printing and in
// either state of a position whose cliché was replaced during the printing.
TEST_F(FlawListScreen, FollowingFindsSheetsCAndDAndBothStates) {
  const std::vector<TestSection> data = {
      {"M4SDAT", valueSection({header("1"), record("F2"), record("X0"), entry("A5", "1", "2.7"), header("2"),
                               record("F4"), record("X0"), entry("C3", "3b", "2.7"), header("3"), record("F4"),
                               record("X0"), entry("D99", "3b", "2.7"), header("4"), record("F2"), record("X0"),
                               entry("B9", "4", "2.7"), entry("B9", "2", "", ' ', '<'), header("5"), record("F2"),
                               record("X0"), entry("A8", "4", "2.6"), entry("A8", "2", "2.7", ' ', '<')})},
      {"M4S0", seriesSizes(2, {10, 20})},
      {"MCSERIER", seriesRecord("4s", 2, 1, 5) + "*"},
  };
  const struct {
    const char* keys;
    const char* position;
  } cases[] = {
      {"PgDn", "C3"}, {"PgDn PgDn", "D99"}, {"PgDn PgDn PgDn", "B9"}, {"PgDn PgDn PgDn PgDn", "A8"},
      {"PgDn PgDn PgDn PgDn PgUp PgUp", "D99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load(data, "M", "4s", "1", "A5");
    run(std::string("C 2 . 7 Enter T Esc ") + c.keys);
    EXPECT_EQ(s.cat.positionText, c.position);
    EXPECT_EQ(s.cat.positionNumber, positionNumberOf(c.position));
    EXPECT_EQ(s.flaws.flawNumber, "2.7");
  }
}

// The flaw list shows a position with two states as the printing view does:
// both type numbers and both C-numbers, with the picture of the flaw it carries.
TEST_F(FlawListScreen, APositionWithTwoStates) {
  std::vector<TestSection> data = twoHalfSheet();
  data[0] = {"A2SDAT", valueSection({header("1"), record("F2"), entry("A6", "4", "2.15"),
                                     entry("A6", "1A", "", ' ', '<')})};
  load(data, "A", "2s", "1", "A6");
  run("");
  EXPECT_EQ(s.flaws.typeNumber, "1A/4");
  EXPECT_EQ(s.flaws.flawNumber, "2.15");
  EXPECT_EQ(s.flaws.flawStates, "/2.15");
  EXPECT_EQ(s.flaws.flawTitle, "C. 2.15");  // the occurrence list's flaw
  EXPECT_EQ(countColour(s, 3, 225, 39, 413, 56), 0);  // no "( Ingen klichefejl registreret )"
  EXPECT_GT(countColour(s, s.cat.stampColour, 221, 61, 417, 271), 0);
  EXPECT_GT(countColour(s, 2, 0, 85, 92, 96), 0);  // the occurrence list, printing 1 in colour 2
}

// While a C-number is typed the screen already shows the flaw the field
// starts from, with its own labels: no printing box, the flaw's type number.
TEST_F(FlawListScreen, WhileACNumberIsTypedTheLabelsBelongToTheFlaw) {
  std::vector<TestSection> data = twoHalfSheet();
  data[0] = {"A2SDAT", valueSection({header("1"), record("F2"), entry("A6", "9", "2.15")})};
  load(data, "A", "2s", "1", "A6");
  run("");
  const int positionLabels = countColour(s, 1, 450, 145, 570, 185);
  const int positionType = countColour(s, 1, 280, 276, 358, 289);
  ASSERT_GT(positionLabels, 0);
  run("C 1");  // the field is still open when the keys run out
  EXPECT_EQ(s.flaws.flawListMode, 1);
  EXPECT_EQ(countColour(s, 1, 450, 145, 570, 185), 0);
  // "M. 3" of the flaw record, not "M. 9" of the position: a glyph of
  // another width (box glyphs are 2 + code % 4 wide).
  EXPECT_NE(countColour(s, 1, 280, 276, 358, 289), positionType);
  EXPECT_GT(countColour(s, 1, 280, 276, 358, 289), 0);
}

// The foot of the screen: the flaw-list help footer, records 17-23.
TestSection flawListFooter() {
  std::string text;
  for (int k = 1; k <= 30; ++k) {
    // Lines as long as the demo footer's, centred under the message place.
    std::string line = "    " + (k >= 17 && k <= 23 ? "Hjaelpelinje nr " + std::to_string(k) + std::string(90, 'x')
                                                      : std::string());
    line.resize(160, ' ');
    text += line;
  }
  return {"AINFOF0", text};
}

// A range message must not be drawn over a line of the help footer: while it
// is shown, nothing else is drawn within a pixel of it, and the next key
// brings the footer back whole.
TEST_F(FlawListScreen, AMessageIsNotDrawnOverTheFooter) {
  std::vector<TestSection> data = twoHalfSheet();
  data.push_back(flawListFooter());
  load(data, "A", "2s", "1", "A2");
  run("");
  const Framebuffer before = s.kit.window;
  run("P 0 Enter");
  ASSERT_EQ(s.cat.messageCode, 8);
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 290; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (s.kit.window.at(x, y) != colourRgb(s.kit, 12)) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0);
  int other = 0;
  for (int y = top - 1; y <= bottom + 1; ++y) {
    for (int x = left - 1; x <= right + 1; ++x) {
      const Rgb c = s.kit.window.at(x, y);
      other += c != colourRgb(s.kit, 12) && c != colourRgb(s.kit, 15) ? 1 : 0;
    }
  }
  EXPECT_EQ(other, 0);
  run("P 0 Enter Right Left");
  EXPECT_EQ(countColour(s, 12, 0, 290, 640, 480), 0);
  EXPECT_TRUE(s.kit.window.pixels == before.pixels);
}

TEST_F(FlawListScreen, PgUpAndPgDnStopAtTheEnds) {
  load(twoHalfSheet(), "A", "2s", "1", "A2");
  run("PgUp");
  EXPECT_EQ(s.cat.printingCode, "1");
  EXPECT_EQ(s.cat.messageCode, 7);
  run("PgDn");
  EXPECT_EQ(s.cat.printingCode, "2");
  EXPECT_EQ(s.flaws.flawNumber, "2.3");  // the entry of A2 in printing 2
  EXPECT_EQ(s.cat.messageCode, 0);
}

TEST_F(FlawListScreen, TypedPrintingsOutsideTheRange) {
  load(twoHalfSheet(), "A", "2s", "1", "A2");
  refreshValue(s.cat);
  const int count = leadingNumberOf(s.cat.printingCount);
  run("T " + std::to_string(count + 1) + " Enter");
  EXPECT_EQ(s.cat.messageCode, 7);
  EXPECT_EQ(s.cat.printingCode, "1");
  run("T 0 Enter");
  EXPECT_EQ(s.cat.messageCode, 7);
  run("T 2 Enter");
  EXPECT_EQ(s.cat.messageCode, 0);
  EXPECT_EQ(s.cat.printingCode, "2");
}

// The pixels of colour `colour`, as indexes into the window.
std::vector<std::size_t> pixelsOf(const State& s, int colour) {
  std::vector<std::size_t> out;
  const Rgb rgb = colourRgb(s.kit, colour);
  for (std::size_t i = 0; i < s.kit.window.pixels.size(); ++i) {
    if (s.kit.window.pixels[i] == rgb) out.push_back(i);
  }
  return out;
}

// The message as showMessage draws it with `quote` on an empty window.
std::vector<std::size_t> messagePixels(const State& s, int code, const MessageQuote& quote) {
  State ref = s;
  clearWindow(ref.kit);
  showMessage(ref, code, quote);
  return pixelsOf(ref, 12);
}

TEST_F(FlawListScreen, CNumberModeWalksOverFlawNumbersAndSeries) {
  struct Case {
    const char* keys;
    const char* flaw;
    int message;
    int messageSeries;
  };
  const std::vector<Case> cases = {
      {"Right", "2.16", 0, 0},
      {"Left", "2.14", 0, 0},
      {"Up", "1.1", 0, 0},
      {"Up Up", "1.1", 0, 0},
      {"Up Down", "2.1", 0, 0},
      {"Down", "2.15", 1, 0},              // series 2 is the last
      {"Left Left Left", "2.12", 0, 0},
      {"Up Right Right Right Right Right Right Right Right Right", "1.10", 0, 0},
      {"Up Right Right Right Right Right Right Right Right Right Right", "1.10", 3, 1},  // size of series 1
      {"Home End", "2.15", 0, 0},          // Home and End only stop the following
      {"PgDn PgUp", "2.15", 0, 0},         // no printing change in this mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load(twoHalfSheet(), "A", "2s", "1", "A1");
    run(std::string("C 2 . 1 5 Enter ") + c.keys);
    EXPECT_EQ(s.flaws.flawNumber, c.flaw);
    EXPECT_EQ(s.flaws.flawListMode, 1);
    EXPECT_EQ(s.cat.printingCode, "1");
    EXPECT_EQ(s.cat.messageCode, c.message);
    if (c.message != 0) {
      EXPECT_EQ(pixelsOf(s, 12), messagePixels(s, c.message, MessageQuote{c.messageSeries}));
    }
  }
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 2 0 Enter Right");  // the last flaw of series 2: the message quotes its size
  EXPECT_EQ(s.flaws.flawNumber, "2.20");
  EXPECT_EQ(pixelsOf(s, 12), messagePixels(s, 3, MessageQuote{2}));
  EXPECT_EQ(u8(messageText(s, 3, MessageQuote{2})), "Løbe nr. fra 1 til 20");
}

TEST_F(FlawListScreen, FourOreNumbersWithoutSeriesBelongToSeriesOne) {
  const std::vector<TestSection> data = {
      {cp865("M4øDAT"), valueSection({header("1"), record("F1"), entry("5", "1", "7"), entry("6", "1", "2.3")})},
      {cp865("M4ø0"), seriesSizes(2, {10, 10})},
  };
  load(data, "M", "4ø", "1", "5");
  run("C Esc");
  EXPECT_EQ(s.flaws.flawNumber, "7");
  run("C Esc Down");
  EXPECT_EQ(s.flaws.flawNumber, "2.1");
  run("C Esc Down Up");
  EXPECT_EQ(s.flaws.flawNumber, "1");  // series 1 of the 4 øre is written without "1."
  EXPECT_EQ(s.cat.messageCode, 0);
}

struct CNumberEntryCase {
  const char* issue;
  const char* value;
  int seriesCount;
  std::vector<int> sizes;
  const char* keys;
  const char* flaw;
  int message;
};

TEST_F(FlawListScreen, TypedCNumbersWithPlateNotationAndValueLimits) {
  const std::vector<int> plates = {300, 300, 300, 300};
  const std::vector<CNumberEntryCase> cases = {
      {"L", "4s", 4, plates, "C I I . 1 2 Enter", "1.212", 0},
      {"L", "4s", 4, plates, "C I I I . 1 2 Enter", "2.112", 0},
      {"L", "4s", 4, plates, "C V I I I . 1 0 0 Enter", "4.300", 0},
      {"L", "4s", 4, plates, "C 1 2 Enter", "1.112", 0},      // a plain number below 101 is a plate I code
      {"L", "4s", 4, plates, "C 5 . 1 Enter", "1.101", 0},    // an unknown plate numeral counts as plate I
      // Refused entries leave the start flaw: plate I, position 1 (101).
      {"L", "4s", 2, {300, 300}, "C V I I . 1 Enter", "1.101", 1},  // plate VII: series 4 does not exist
      {"L", "4s", 2, {150, 150}, "C 2 . 1 6 0 Enter", "1.101", 3},
      {"P", "4s", 3, plates, "C V I . 1 Enter", "3.201", 0},
      {"C", "3c", 1, {300}, "C 1 2 Enter", "112", 0},
      {"C", "3c", 1, {300}, "C I . 1 0 0 Enter", "200", 0},
      {"P", "8s", 1, {100}, "C 5 7 Enter", "57", 0},
      {"P", "8s", 1, {100}, "C 0 Enter", "1", 0},             // 0 becomes 1
      {"A", "4s", 2, {10, 20}, "C 2 . 1 5 Enter", "2.15", 0},
      {"A", "4s", 2, {10, 20}, "C 7 Enter", "1.7", 0},        // in the series of the start flaw
      {"A", "4s", 2, {10, 20}, "C 1 1 Enter", "1.1", 3},
      {"A", "4s", 2, {10, 20}, "C 3 . 1 Enter", "1.1", 1},
      {"A", "4s", 2, {10, 20}, "C 2 . 1 5 Esc", "1.1", 0},    // cancelled: the start flaw stays
      {"A", "4s", 2, {10, 20}, "O 2 . 1 Enter", "2.1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + ": " + c.keys);
    std::string sizeName = std::string(c.issue) + c.value + "0";
    load({{cp865(sizeName), seriesSizes(c.seriesCount, c.sizes)}}, c.issue, c.value, "1", "1");
    run(c.keys);
    EXPECT_EQ(s.flaws.flawNumber, c.flaw);
    EXPECT_EQ(s.flaws.flawListMode, 1);
    EXPECT_EQ(s.cat.messageCode, c.message);
    const bool loaded = c.message == 0 && std::string(c.keys).find("Esc") == std::string::npos;
    EXPECT_EQ(s.flaws.followedFlawNumber, loaded ? fit(c.flaw, 6) : "");
  }
}

// Plate values number their flaws by plate-position code: a series starts at
// 101 (plate 1, position 1), never at the meaningless 1.
TEST_F(FlawListScreen, PlateValuesWalkFromTheFirstPlatePosition) {
  const struct {
    const char* keys;
    const char* flaw;
    const char* title;
    int message;
  } cases[] = {
      {"C Enter", "1.101", "C. I·1", 0},  // no flaw on the position: the first code
      {"C Enter Left", "1.101", "C. I·1", 0},
      {"C Enter Right", "1.102", "C. I·2", 0},
      {"C Enter Down", "2.101", "C. III·1", 0},
      {"C Enter Down Right Up", "1.101", "C. I·1", 0},
      {"C I I . 1 0 0 Enter Right", "1.300", "C. II·100", 3},  // the last code of the series
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load({{"L4S0", seriesSizes(4, {300, 300, 300, 300})}}, "L", "4s", "1", "A1");
    run(c.keys);
    EXPECT_EQ(s.flaws.flawNumber, c.flaw);
    EXPECT_EQ(u8(s.flaws.flawTitle), c.title);
    EXPECT_EQ(s.cat.messageCode, c.message);
  }
}

// V and T return to position mode; the screen then shows the flaw on the
// position again, not the C-number loaded last, even when the entry is
// cancelled or refused.
TEST_F(FlawListScreen, LeavingCNumberModeShowsThePositionsFlawAgain) {
  const struct {
    const char* keys;
    const char* followed;
  } cases[] = {
      {"T Esc", "2.4   "},
      {"T 0 Enter", "2.4   "},  // message 7
      {"V Esc", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load(twoHalfSheet(), "A", "2s", "1", "A2");
    run(std::string("C 2 . 4 Enter ") + c.keys);
    EXPECT_EQ(s.flaws.flawListMode, 0);
    EXPECT_EQ(s.cat.positionText, "A2");
    EXPECT_EQ(s.flaws.flawNumber, "2.15");
    EXPECT_EQ(s.flaws.typeNumber, "3");
    EXPECT_EQ(s.flaws.flawTitle, "C. 2.15");
    EXPECT_EQ(s.flaws.followedFlawNumber, c.followed);
  }
}

TEST_F(FlawListScreen, TheService10OreHasNoCNumberEntry) {
  load({{cp865("M10ø0"), seriesSizes(1, {40})}}, "M", "10ø", "1", "1");
  run("C 5 Enter");
  EXPECT_EQ(s.flaws.flawListMode, 0);
  EXPECT_EQ(s.kit.beeps, 1);  // C beeps; the keys after it do nothing here
  EXPECT_EQ(s.cat.positionText, "1");
}

TEST_F(FlawListScreen, NewValues) {
  load(twoHalfSheet(), "A", "2s", "1", "A2");
  run("V 9 9 s Enter");
  EXPECT_EQ(s.cat.messageCode, 6);
  EXPECT_EQ(u8(s.cat.valueCode), "2s");
  EXPECT_EQ(s.cat.printingCode, "1");

  std::vector<TestSection> data = twoHalfSheet();
  data.push_back({"A3SDAT", valueSection({header("1"), record("F1"), entry("1", "2", "4")})});
  load(data, "A", "2s", "2", "B7");
  run("C 2 . 1 5 Enter V 3 s Enter");
  EXPECT_EQ(u8(s.cat.valueCode), "3s");
  EXPECT_EQ(s.cat.printingCode, "1");
  EXPECT_EQ(s.cat.positionText, "1");
  EXPECT_EQ(s.flaws.flawNumber, "4");
  EXPECT_EQ(s.flaws.flawListMode, 0);
  EXPECT_EQ(s.flaws.followedFlawNumber, "");
}

TEST_F(FlawListScreen, ExitsAndFootKeys) {
  struct Case {
    const char* keys;
    bool ended;
    int result;
  };
  const std::vector<Case> cases = {
      {"Esc", true, 0},     {"F3", true, 3},       {"F5", true, 5},         {"F6", true, 6},
      {"F7", true, 7},      {"F8", true, 8},       {"T Esc", false, 0},     {"T Esc Esc", true, 0},
      {"C Esc Esc", true, 0}, {"x F9 F10", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load(twoHalfSheet(), "A", "2s", "1", "A2");
    EXPECT_EQ(run(c.keys), c.ended);
    EXPECT_EQ(platform->keysLeft(), 0u);
    EXPECT_EQ(s.shell.screenResult, c.result);
  }

  load(twoHalfSheet(), "A", "2s", "1", "A2");
  s.shell.printingInfoShown = 0;
  run("F4");
  EXPECT_EQ(s.shell.printingInfoShown, 1);
  run("F4");  // kept over leaving and entering again, toggled back
  EXPECT_EQ(s.shell.printingInfoShown, 0);

  run("F12");  // the shown series (2) is written as a flaw chart, whose prompt then waits
  EXPECT_TRUE(std::filesystem::exists(folder / "%A2sC2-1.BMP"));
  run("F12 Right");  // the prompt takes the next key: no move
  EXPECT_EQ(s.cat.positionText, "A2");
}

// Arriving at a state by keys must leave the same picture on the window as
// entering the screen in that state: every area that changes is cleared
// before it is drawn again.
TEST_F(FlawListScreen, RedrawingLeavesNothingBehind) {
  struct Case {
    const char* startPrinting;
    const char* startPosition;
    const char* keys;
    const char* endPrinting;
    const char* endPosition;
  };
  const std::vector<Case> cases = {
      {"1", "A2", "Right", "1", "A3"},        // from a flaw with occurrences to no flaw
      {"1", "A3", "Left", "1", "A2"},         // and back
      {"1", "A2", "Down Up", "1", "A2"},
      {"1", "A2", "Down", "1", "A12"},        // a shorter occurrence list
      {"1", "B7", "PgDn", "2", "B7"},         // another flaw in the next printing
      {"2", "B7", "PgUp", "1", "B7"},
      {"1", "A100", "Right", "1", "B1"},      // a record without drawing
      {"1", "B1", "Left Left", "1", "A99"},
      {"1", "A2", "P 9 9 Enter", "1", "A99"},
      {"1", "A2", "F4 F4", "1", "A2"},
      {"1", "A2", "P 0 Enter Right Left", "1", "A2"},  // a message comes and goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.startPrinting) + " " + c.startPosition + ": " + c.keys);
    load(twoHalfSheet(), "A", "2s", c.endPrinting, c.endPosition);
    run("");
    const Framebuffer fresh = s.kit.window;

    load(twoHalfSheet(), "A", "2s", c.startPrinting, c.startPosition);
    run(c.keys);
    ASSERT_EQ(s.cat.positionText, c.endPosition);
    ASSERT_EQ(s.cat.printingCode, c.endPrinting);
    std::size_t differing = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < fresh.pixels.size(); ++i) {
      if (fresh.pixels[i] == s.kit.window.pixels[i]) continue;
      ++differing;
      if (!first) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at x " << (first ? *first % 640 : 0) << ", y " << (first ? *first / 640 : 0);
  }
}

TEST_F(FlawListScreen, WhatAPositionShows) {
  load(twoHalfSheet(), "A", "2s", "1", "A3");
  run("");
  EXPECT_GT(countColour(s, 3, 225, 39, 413, 56), 0);   // "( Ingen klichefejl registreret )"
  EXPECT_EQ(countColour(s, 1, 0, 50, 92, 480), 0);     // no occurrence list
  EXPECT_GT(countColour(s, 1, 280, 276, 358, 289), 0); // the position's type number
  EXPECT_EQ(countColour(s, s.cat.stampColour, 221, 61, 417, 271), 0);  // an empty picture box

  load(twoHalfSheet(), "A", "2s", "1", "A2");
  run("");
  EXPECT_EQ(s.flaws.flawTitle, "C. 2.15");
  EXPECT_EQ(countColour(s, 3, 225, 39, 413, 56), 0);
  EXPECT_GT(countColour(s, s.cat.stampColour, 221, 61, 417, 271), 0);  // the drawing
  // Two occurrence lines below the title: printing 1 (on screen) in colour 2.
  EXPECT_GT(countColour(s, 2, 0, 85, 92, 96), 0);
  EXPECT_EQ(countColour(s, 2, 0, 96, 92, 107), 0);
  EXPECT_GT(countColour(s, 1, 0, 96, 92, 107), 0);
  EXPECT_EQ(countColour(s, 1, 0, 107, 92, 480), 0);

  run("C Esc");  // C-number mode: no printing box, the title in the list is hidden
  EXPECT_EQ(countColour(s, 1, 450, 145, 570, 185), 0);
  EXPECT_EQ(countColour(s, 1, 0, 0, 92, 84), 0);
  EXPECT_GT(countColour(s, 2, 0, 85, 92, 96), 0);
}

TEST_F(FlawListScreen, AMissingFlawRecordInCNumberMode) {
  load(twoHalfSheet(), "A", "2s", "1", "A1");
  run("C 2 . 9 Enter");
  EXPECT_EQ(s.flaws.flawNumber, "2.9");
  EXPECT_EQ(s.flaws.flawSectionPresent, 0);
  EXPECT_EQ(countColour(s, 1, 0, 0, 92, 480), 0);  // no occurrence list
  EXPECT_GT(countColour(s, 8, 221, 61, 417, 271), 0);  // "( C-nummer ikke anvendt )"
}

// ===========================================================================
// The demo catalogue

std::string settingsFor(const std::string& issue, const std::string& value, const std::string& printing,
                        const std::string& position, int scale = 2) {
  return std::to_string(scale) + "\r\n\"" + issue + "\"\r\n\"" + value + "\",\"" + printing + "\",\"" + printing +
         "\",\"" + position + "\",\"1\"\r\n";
}

TEST(FlawListDemo, F6OnTheFrontPageOpensTheList) {
  const auto run = testing::replay("2 A F6");
  EXPECT_EQ(run.state->shell.currentScreen, 6);
  EXPECT_EQ(run.state->flaws.flawListMode, 0);
  EXPECT_EQ(run.state->cat.issueLetter, "A");
  const auto back = testing::replay("2 A F6 Esc");
  EXPECT_EQ(back.state->shell.screenResult, 0);
  EXPECT_EQ(back.state->shell.lastKey, "");  // the front page clears it before it waits
}

// The foot of the flaw list stays on screen in both modes: its line about
// the arrow keys must hold in C-number mode too, where they walk over the
// flaw numbers and series (issues with plates have a footer of their own).
TEST(FlawListDemo, TheFootersArrowLineHoldsInBothModes) {
  for (const char* issue : {"A", "P"}) {
    SCOPED_TRACE(issue);
    const auto run = testing::replay(std::string("2 ") + issue + " F6 C Enter");
    State& s = *run.state;
    ASSERT_EQ(s.flaws.flawListMode, 1);
    auto footer = openSection(s.data.bytes, std::string(issue) + "INFOF0");
    ASSERT_TRUE(footer.has_value());
    footer->skip(160 * 17 + 4);  // record 18, the first line with text
    const auto line = footer->take(156);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("\x1B \x1A"), std::string::npos) << *line;
    EXPECT_NE(line->find("efter C"), std::string::npos) << *line;
  }
}

TEST(FlawListDemo, The1858FourSkillingPositionBox) {
  for (const char* printing : {"2", "8"}) {
    testing::ReplayOptions options;
    options.settingsFile = settingsFor("L", "4s", printing, "B12");
    const auto run = testing::replay("F6", options);
    const State& s = *run.state;
    ASSERT_EQ(s.cat.positionText, "B12");
    ASSERT_EQ(s.cat.paneCount, 2);
    const std::string box = u8(positionBoxText(s.cat.issueLetter, s.cat.valueCode, s.cat.printingCode, s.cat.positionText));
    EXPECT_EQ(box, std::string(printing) == "2" ? "pos. II·12" : "pos. III·12");
    EXPECT_EQ(printingBoxText(s.cat.issueLetter, s.cat.valueCode, s.cat.printingCode),
              std::string(printing) == "2" ? "Tryk 2" : "Nytryk 1886");
  }
}

TEST(FlawListDemo, TwoHalvesOfThe1864FourSkilling) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "4s", "1", "A100");
  auto run = testing::replay("F6 Right", options);
  EXPECT_EQ(run.state->cat.positionText, "B1");
  options.settingsFile = settingsFor("A", "4s", "1", "B100");
  run = testing::replay("F6 Right", options);
  EXPECT_EQ(run.state->cat.positionText, "B100");
  EXPECT_EQ(run.state->kit.beeps, 1);
}

TEST(FlawListDemo, MovesAndTypedPositions) {
  const struct {
    const char* value;
    const char* printing;  // 1864 issue; its 4 skilling printing 4 has four panes
    const char* start;
    const char* keys;
    const char* end;
    int message;
  } cases[] = {
      {"4s", "4", "B100", "Right", "C1", 0},
      {"2s", "1", "A95", "Down", "B5", 0},
      {"2s", "1", "B3", "Up", "A93", 0},
      {"2s", "1", "A50", "P 1 2 Enter", "A12", 0},
      {"2s", "1", "A50", "B 7 Enter", "B7", 0},
      {"2s", "1", "A50", "P 0 Enter", "A50", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + c.printing + " " + c.start + ": " + c.keys);
    testing::ReplayOptions options;
    options.settingsFile = settingsFor("A", c.value, c.printing, c.start);
    const auto run = testing::replay(std::string("F6 ") + c.keys, options);
    EXPECT_EQ(run.state->cat.positionText, c.end);
    EXPECT_EQ(run.state->cat.positionNumber, positionNumberOf(c.end));
    EXPECT_EQ(run.state->cat.messageCode, c.message);
    EXPECT_EQ(run.state->kit.beeps, 0);
  }
}

TEST(FlawListDemo, APositionWithoutFlaw) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "2s", "1", "A1");
  const auto first = testing::replay("F6", options);
  int row = 1;
  while (row <= 200 && first.state->flaws.positionTable[static_cast<std::size_t>(row)][0].find_first_not_of(' ', 6) !=
                           std::string::npos) {
    ++row;
  }
  ASSERT_LE(row, 200) << "every position carries a flaw";
  const std::string position = positionTextOfRow(row, 2);
  options.settingsFile = settingsFor("A", "2s", "1", position);
  const auto run = testing::replay("F6", options);
  const State& s = *run.state;
  ASSERT_EQ(s.cat.positionText, position);
  EXPECT_EQ(s.flaws.flawNumber, "");
  EXPECT_GT(countColour(s, 3, 225, 39, 413, 56), 0);  // "( Ingen klichefejl registreret )"
  EXPECT_EQ(countColour(s, 1, 0, 50, 92, 480), 0);    // no occurrence list
  EXPECT_EQ(countColour(s, s.cat.stampColour, 221, 61, 417, 271), 0);  // an empty box
  EXPECT_GT(countColour(s, 1, 219, 59, 221, 273), 0);  // with its frame
}

TEST(FlawListDemo, RightAtTheEndOfASeriesQuotesItsSize) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "2s", "1", "A1");
  const auto first = testing::replay("F6", options);
  const int size = first.state->flaws.seriesSizes[1];
  ASSERT_GT(size, 1);
  std::string typed;
  for (const char c : "1." + std::to_string(size)) typed += std::string(1, c) + " ";
  const auto run = testing::replay("F6 C " + typed + "Enter Right", options);
  const State& s = *run.state;
  EXPECT_EQ(s.flaws.flawNumber, "1." + std::to_string(size));
  EXPECT_EQ(s.cat.messageCode, 3);
  EXPECT_EQ(u8(messageText(s, 3, MessageQuote{1})), "Løbe nr. fra 1 til " + std::to_string(size));
  EXPECT_GT(countColour(s, 12, 95, 354, 330, 370), 0);
}

TEST(FlawListDemo, FollowingAFlawOverThePrintings) {
  // A flaw of series 2 that sits away from A1 in printing 5 and in printing 6.
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "4s", "6", "A1");
  const auto sixth = testing::replay("F6", options);
  options.settingsFile = settingsFor("A", "4s", "5", "A1");
  const auto fifth = testing::replay("F6", options);
  std::string flaw;
  int rowInSixth = 0;
  for (int row = 2; row <= 200 && flaw.empty(); ++row) {
    std::string e = fifth.state->flaws.positionTable[static_cast<std::size_t>(row)][0];
    if (e.size() < 8 || e.compare(6, 2, "2.") != 0) continue;
    e = e.substr(6);
    while (!e.empty() && e.back() == ' ') e.pop_back();
    rowInSixth = rowCarryingFlaw(*sixth.state, e);
    if (rowInSixth > 1) flaw = e;
  }
  ASSERT_FALSE(flaw.empty());

  std::string typed;
  for (const char c : flaw) typed += std::string(1, c) + " ";
  const auto followed = testing::replay("F6 C " + typed + "Enter T Esc PgDn", options);
  const State& s = *followed.state;
  EXPECT_EQ(s.cat.printingCode, "6");
  EXPECT_EQ(s.cat.positionNumber, rowInSixth);
  EXPECT_EQ(s.cat.positionText, positionTextOfRow(rowInSixth, s.cat.paneCount));
  EXPECT_EQ(s.flaws.flawNumber, flaw);
  EXPECT_EQ(s.flaws.flawTitle, "C. " + flaw);

  const auto stopped = testing::replay("F6 C " + typed + "Enter T Esc Home PgDn", options);
  EXPECT_EQ(stopped.state->cat.printingCode, "6");
  EXPECT_EQ(stopped.state->cat.positionText, "A1");
  EXPECT_EQ(stopped.state->flaws.followedFlawNumber, "");
}

// Clears the box (base units at scale 2) of a replayed screen, draws `draw`
// into it and counts the pixels that differ from what the screen showed.
long differsFromRedraw(State& s, int x1, int y1, int x2, int y2, const std::function<void(State&)>& draw) {
  const Framebuffer shown = s.kit.window;
  s.kit.platform = nullptr;  // the replay's platform has ended
  fillBox(s.kit, x1, y1, x2, y2, 15);
  draw(s);
  long differing = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) differing += shown.at(x, y) != s.kit.window.at(x, y) ? 1 : 0;
  }
  return differing;
}

std::string typedKeys(const std::string& text) {
  std::string keys;
  for (const char c : text) keys += std::string(1, c) + " ";
  return keys;
}

// The 1864 3 skilling has one flaw series: the catalogue numbers it 0, the
// list says so, and its flaw numbers have no series part.
TEST(FlawListDemo, AValueWithOneSeries) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "3s", "2", "A1");
  auto run = testing::replay("F6", options);
  State& s = *run.state;
  ASSERT_EQ(s.flaws.seriesCount, 1);
  EXPECT_EQ(s.flaws.seriesNumber, 0);
  EXPECT_EQ(s.flaws.seriesFirstPrinting, 1);
  EXPECT_EQ(u8(seriesHeadLines(s.cat.issueLetter, s.cat.valueCode, s.flaws.seriesNumber, s.flaws.seriesFirstPrinting,
                               s.flaws.seriesLastPrinting)
                   .title),
            "Kun én serie:");
  EXPECT_GT(countColour(s, 1, 0, 12, 92, 26), 0);
  EXPECT_EQ(differsFromRedraw(s, 0, 12, 92, 26,
                              [](State& st) {
                                KitState& k = st.kit;
                                k.textToPrint = cp865("Kun én serie:");
                                k.textFont = k.font25;
                                k.textColour = 1;
                                k.letterSpacing = 1;
                                k.spaceWidth = 2;
                                k.textDirection = 0;
                                k.textX = 47;
                                k.textY = 24;
                                printText(st.kit);
                              }),
            0);
}

TEST(FlawListDemo, CNumbersOfAValueWithOneSeries) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "3s", "1", "A1");
  const int size = testing::replay("F6", options).state->flaws.seriesSizes[1];
  ASSERT_GT(size, 1);
  const std::string last = std::to_string(size);
  const std::string sizeMessage = "Løbe nr. fra 1 til " + last;
  const struct {
    std::string keys;
    std::string flaw;  // shown afterwards
    int message;
    std::string text;
  } cases[] = {
      {"C " + typedKeys(last) + "Enter", last, 0, ""},
      {"C " + typedKeys(last) + "Enter Right", last, 3, sizeMessage},  // the end of the one series
      {"C " + typedKeys(std::to_string(size + 1)) + "Enter", "", 3, sizeMessage},
      {"C 1 Enter Right Left Left", "1", 0, ""},
      {"C 2 Enter Down", "2", 1, "Kun én serie"},
      {"C 2 Enter Up", "2", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = testing::replay("F6 " + c.keys, options);
    State& s = *run.state;
    EXPECT_EQ(s.flaws.flawListMode, 1);
    if (!c.flaw.empty()) {
      EXPECT_EQ(s.flaws.flawNumber, c.flaw);
    }
    EXPECT_EQ(s.cat.messageCode, c.message);
    if (c.message == 0) continue;
    // The message on screen is the text for the current series, drawn afresh.
    EXPECT_EQ(u8(messageText(s, c.message)), c.text);
    EXPECT_GT(countColour(s, 12, 95, 354, 210, 370), 0);
    EXPECT_EQ(differsFromRedraw(s, 95, 354, 210, 370, [&](State& st) { showMessage(st, c.message); }), 0);
  }
}

// F12 prints the one series under the name of series 1.
TEST(FlawListDemo, FlawChartOfAValueWithOneSeries) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "3s", "1", "A1");
  const auto run = testing::replay("F6 F12 x", options);
  std::vector<std::string> charts;
  for (const auto& file : std::filesystem::directory_iterator(run.folder)) {
    if (file.path().extension() == ".BMP") charts.push_back(file.path().filename().string());
  }
  EXPECT_EQ(charts, std::vector<std::string>{"%A3sC1-1.BMP"});
}

TEST(FlawListDemo, AtMostSixInformationLinesForThe1864FourSkillingPrinting4) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor("A", "4s", "4", "A1");
  const auto run = testing::replay("F6 F4", options);
  State& s = *run.state;
  EXPECT_EQ(s.shell.printingInfoShown, 1);
  EXPECT_LE(printingInformationLines(s.data.bytes, s.cat, s.shell.currentScreen == kScreenFlawList).size(), 6u);
  // Line 7 would stand at y 476: nothing is drawn there; line 6 is.
  EXPECT_EQ(countColour(s, 18, 90, 470, 549, 480), 0);
  EXPECT_GT(countColour(s, 18, 90, 459, 549, 467), 0);
}

}  // namespace
}  // namespace velmora
