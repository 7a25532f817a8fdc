#include "flaws/screens/composite_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/box_font_window.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"
#include "tests/support/scripted_screen.h"

namespace velmora {
namespace {

using testing::fit;
using testing::TestSection;

// ===========================================================================
// Names and labels

TEST(CompositeNames, IndexCharactersAndSectionNames) {
  EXPECT_EQ(compositeIndexCharacter(1), "1");
  EXPECT_EQ(compositeIndexCharacter(9), "9");
  EXPECT_EQ(compositeIndexCharacter(10), "A");
  EXPECT_EQ(compositeIndexCharacter(35), "Z");
  EXPECT_EQ(compositeIndexCharacter(36), std::string(1, static_cast<char>(165)));
  EXPECT_EQ(compositeIndexCharacter(40), std::string(1, static_cast<char>(169)));

  EXPECT_EQ(compositeSectionName("A", "4s", 0, 2, 12), "AF4s2-C");
  EXPECT_EQ(compositeSectionName("A", "4s", 1, 3, 2), "AQ4s1-2");  // the types have one group
  EXPECT_EQ(compositeSectionName("V", cp865("10ø"), 0, 3, 1), cp865("VF10ø3-1"));
  // The lookup's form of a group name keeps to eight characters.
  const SectionKey key = normaliseSectionName(compositeSectionName("M", cp865("32ø"), 0, 1, 36));
  EXPECT_EQ(key.group + key.section, std::string("MF32O1-") + static_cast<char>(165));
}

struct LabelCase {
  const char* issue;
  const char* value;
  int series;
  int n;
  const char* label;
};

TEST(CompositeNames, LabelTable) {
  const std::vector<LabelCase> cases = {
      {"V", "10ø", 2, 1, "1"},   {"V", "10ø", 2, 5, "1A"},  {"V", "10ø", 2, 30, "5A"}, {"V", "10ø", 2, 31, ""},
      {"V", "10ø", 3, 1, "1B"},  {"V", "10ø", 3, 12, "5A"}, {"V", "10ø", 3, 13, ""},   {"V", "10ø", 1, 5, ""},
      {"V", "20ø", 1, 5, ""},    {"V", "20ø", 2, 5, "5"},   {"V", "20ø", 2, 16, "?"},  {"V", "20ø", 3, 4, "4"},
      {"V", "20ø", 3, 5, "4"},   {"V", "20ø", 3, 13, "12"}, {"V", "20ø", 3, 14, "12"}, {"V", "20ø", 3, 18, "?"},
      {"C", "3c", 1, 5, "I"},    {"C", "3c", 1, 6, "II"},   {"C", "3c", 1, 40, "II"},  {"C", "4c", 1, 6, ""},
      {"M", "2s", 1, 2, "A"},    {"M", "4s", 1, 3, "B"},    {"M", "16s", 1, 9, "D"},   {"M", "3ø", 2, 13, "C"},
      {"M", "4ø", 1, 12, "A"},   {"M", "4ø", 1, 37, "D"},   {"M", "4ø", 2, 1, ""},     {"M", "32ø", 1, 13, "B"},
      {"M", "8ø", 1, 25, "C"},   {"M", "10ø", 1, 1, ""},    {"A", "2s", 1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8FromCp865(compositeLabel(c.issue, cp865(c.value), c.series, c.n)), c.label)
        << c.issue << c.value << " series " << c.series << " drawing " << c.n;
  }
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

std::string seriesSizes(int count) {
  std::string out = shorts({count});
  for (int i = 1; i <= 20; ++i) out += shorts({10});
  return out;
}

std::string seriesRecord(const std::string& value, int series, int first, int last) {
  return fit(cp865(value), 4) + fit(std::to_string(series), 4) + fit(std::to_string(first), 4) +
         fit(std::to_string(last), 4);
}

// A drawing section: the group's count, then empty lines except one run on
// line `inkLine` (0-based).
struct Run {
  int line = 1;
  int start = 0;
  int end = 0;
};
std::string drawingSection(int count, Run run = {1, 200, 240}) {
  std::string out(1, static_cast<char>(count));
  for (int line = 0; line <= run.line; ++line) {
    if (line == run.line) {
      out += '\x02';
      out += static_cast<char>(run.start);
      out += static_cast<char>(run.end);
    } else {
      out += '\0';
    }
  }
  return out;
}

void addGroup(std::vector<TestSection>& sections, const std::string& issue, const std::string& value, int mode,
              int series, int count) {
  for (int n = 1; n <= count; ++n) {
    sections.push_back({compositeSectionName(issue, cp865(value), mode, series, n), drawingSection(count)});
  }
}

// The 1864 2 skilling with two series (printings 1-3 and 4-7), a group of 12
// in series 1, three drawings in series 2 and four cliché types; the 3
// skilling with one series and two drawings; the service 4 øre with five
// series.
std::vector<TestSection> demoGroups() {
  std::vector<TestSection> sections = {
      {"A2S0", seriesSizes(2)},
      {"A3S0", seriesSizes(1)},
      {"ACSERIER", seriesRecord("2s", 1, 1, 3) + seriesRecord("2s", 2, 4, 7) + seriesRecord("3s", 0, 1, 4) + "*"},
      {"M4O0", seriesSizes(5)},
      {"MCSERIER", seriesRecord(cp865("4ø"), 1, 1, 10) + "*"},
  };
  addGroup(sections, "A", "2s", 0, 1, 12);
  addGroup(sections, "A", "2s", 0, 2, 3);
  addGroup(sections, "A", "2s", 1, 1, 4);
  addGroup(sections, "A", "3s", 0, 1, 2);
  addGroup(sections, "M", "4ø", 0, 1, 2);
  addGroup(sections, "M", "4ø", 0, 5, 1);
  return sections;
}

class CompositeScreen : public ::testing::Test {
 protected:
  void load(std::vector<TestSection> sections, const std::string& issue = "A", const std::string& value = "2s",
            const std::string& printing = "1", const std::string& position = "A1") {
    s = State{};
    testing::useBoxFontsWindow(s, std::move(sections));
    s.cat.issueLetter = issue;
    s.cat.issueTitle = issueTitleOf(issue);
    s.cat.valueCode = cp865(value);
    s.cat.printingCode = printing;
    s.cat.positionText = position;
    s.cat.positionNumber = positionNumberOf(position);
    s.cat.period = "1";
    s.shell.compositeIndex = 1;  // as after reading the settings
    refreshValue(s.cat);
    if (!folder.empty()) std::filesystem::remove_all(folder);
    folder = testing::makeTempFolder();
  }

  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Opens the screen and types `keys`; returns whether the screen ended by
  // itself (rather than waiting for a further key).
  bool run(const std::string& keys) { return testing::runScreenOnKeys(s, showCompositeScreen, keys, folder, platform); }

  State s;
  std::filesystem::path folder;
  std::unique_ptr<ScriptedPlatform> platform;
};

TEST_F(CompositeScreen, WalksAGroupOfTwelve) {
  load(demoGroups());
  run("");
  EXPECT_EQ(s.shell.currentScreen, 7);
  EXPECT_EQ(s.composite.compositeCount, 12);
  EXPECT_EQ(s.shell.compositeIndex, 1);
  EXPECT_EQ(s.shell.lastCompositeGroup, "AF2s1-1");

  run("End");
  EXPECT_EQ(s.shell.compositeIndex, 12);
  run("Right");  // already at 12
  EXPECT_EQ(s.shell.compositeIndex, 12);
  EXPECT_EQ(s.cat.messageCode, 5);
  run("Home");
  EXPECT_EQ(s.shell.compositeIndex, 1);
  run("Left");
  EXPECT_EQ(s.shell.compositeIndex, 1);
  EXPECT_EQ(s.cat.messageCode, 5);
  run("Right Right Left");
  EXPECT_EQ(s.shell.compositeIndex, 2);
  EXPECT_EQ(s.cat.messageCode, 0);
}

TEST_F(CompositeScreen, ReturningShowsTheLastDrawingAnotherSeriesStartsAtOne) {
  load(demoGroups());
  EXPECT_TRUE(run("Right Right Right Esc"));
  EXPECT_EQ(s.shell.screenResult, 1);
  run("");
  EXPECT_EQ(s.shell.compositeIndex, 4);

  run("Down");
  EXPECT_EQ(s.composite.compositeSeries, 2);
  EXPECT_EQ(s.shell.compositeIndex, 1);
  EXPECT_EQ(s.flaws.sheetNote, "  ");
  EXPECT_EQ(s.composite.compositeCount, 3);

  // Browsing series 2, then opening the screen on a printing of series 1.
  run("Down Right Right Esc");
  run("");
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.shell.compositeIndex, 1);

  // An index from the settings that the group does not have becomes 1.
  s.shell.compositeIndex = 20;
  run("");
  EXPECT_EQ(s.shell.compositeIndex, 1);
}

TEST_F(CompositeScreen, SeriesStepsStopAtTheEnds) {
  load(demoGroups(), "A", "2s", "5");  // printing 5 belongs to series 2
  run("");
  EXPECT_EQ(s.composite.compositeSeries, 2);
  run("Down");
  EXPECT_EQ(s.composite.compositeSeries, 2);
  EXPECT_EQ(s.cat.messageCode, 1);
  run("Up Up");
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.cat.messageCode, 1);

  // A value with one series ignores the series keys.
  load(demoGroups(), "A", "3s");
  run("Down Up");
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.cat.messageCode, 0);
}

TEST_F(CompositeScreen, ArmsTypeTenOreCountsThreeSeries) {
  std::vector<TestSection> sections = {{"V10O0", seriesSizes(5)},
                                       {"VCSERIER", seriesRecord(cp865("10ø"), 1, 1, 12) + "*"}};
  for (int series = 1; series <= 3; ++series) addGroup(sections, "V", "10ø", 0, series, 6);
  load(sections, "V", "10ø");
  run("Down Down Down");
  EXPECT_EQ(s.flaws.seriesCount, 5);
  EXPECT_EQ(compositeSeriesCount(s), 3);
  EXPECT_EQ(s.composite.compositeSeries, 3);
  EXPECT_EQ(s.cat.messageCode, 1);
}

// What the window holds in a box of base units.
std::vector<Rgb> windowArea(const State& s, int x1, int y1, int x2, int y2) {
  std::vector<Rgb> out;
  for (int y = scaled(s.kit, y1); y < scaled(s.kit, y2); ++y) {
    for (int x = scaled(s.kit, x1); x < scaled(s.kit, x2); ++x) out.push_back(s.kit.window.at(x, y));
  }
  return out;
}

// The series line as the title panel should show it, printed afresh into the
// same window for comparison.
std::vector<Rgb> expectedLine(State& s, const std::string& text, int x1, int y1, int x2, int y2, int y) {
  fillBox(s.kit, scaled(s.kit, x1), scaled(s.kit, y1), scaled(s.kit, x2), scaled(s.kit, y2), 15);
  printTextAt(s.kit, text, 421, y, TextLook{s.kit.font28, 1, 2, 4, 1});
  return windowArea(s, x1, y1, x2, y2);
}

TEST_F(CompositeScreen, TitlePanelCountsThreeSeriesForTheArmsTypeTenOre) {
  std::vector<TestSection> sections = {{"V10O0", seriesSizes(5)}};
  for (int series = 1; series <= 3; ++series) addGroup(sections, "V", "10ø", 0, series, 6);
  load(sections, "V", "10ø");
  run("Down Right Right");
  const auto shown = windowArea(s, 421, 120, 570, 134);
  EXPECT_TRUE(shown == expectedLine(s, "Serie 2 af 3", 421, 120, 570, 134, 130));
}

struct SeriesEntryCase {
  const char* issue;
  const char* value;
  const char* keys;
  int series;
  int message;
};

TEST_F(CompositeScreen, TypedSeries) {
  const std::vector<SeriesEntryCase> cases = {
      {"A", "2s", "Right S 2 Enter", 2, 0},
      {"A", "2s", "Right S 3 Enter", 1, 1},
      {"A", "2s", "Right S 0 Enter", 1, 1},
      {"M", "4ø", "Right S 4 Enter", 1, 1},  // the service 4 øre has no series 4
      {"M", "4ø", "Right S 5 Enter", 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + ": " + c.keys);
    load(demoGroups(), c.issue, c.value);
    run(c.keys);
    EXPECT_EQ(s.composite.compositeSeries, c.series);
    EXPECT_EQ(s.cat.messageCode, c.message);
    EXPECT_EQ(s.shell.compositeIndex, 1);  // accepted or refused, the series starts again
  }
  load(demoGroups());
  run("Right S 2 Esc");  // cancelled: nothing changes
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.shell.compositeIndex, 2);
}

TEST_F(CompositeScreen, ModeSwitchKeepsEachModesPlace) {
  load(demoGroups());
  run("Right Right M");
  EXPECT_EQ(s.composite.compositeMode, 1);
  EXPECT_EQ(s.composite.compositeCount, 4);
  EXPECT_EQ(s.shell.compositeIndex, 1);
  run("Right Right M Right M C");  // M in types mode does nothing
  EXPECT_EQ(s.composite.compositeMode, 0);
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.shell.compositeIndex, 3);
  run("Down Right M End C");
  EXPECT_EQ(s.composite.compositeSeries, 2);
  EXPECT_EQ(s.shell.compositeIndex, 2);
  run("M");
  EXPECT_EQ(s.shell.compositeIndex, 4);  // where the types were left
  // Up and Down do nothing in types mode.
  run("M Down");
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.cat.messageCode, 0);

  // Every entry from another screen starts with the composite clichés.
  run("M F6");
  EXPECT_EQ(s.composite.compositeMode, 1);
  run("");
  EXPECT_EQ(s.composite.compositeMode, 0);

  // Values without cliché types have no mode switch.
  load(demoGroups(), "A", "3s");
  run("M");
  EXPECT_EQ(s.composite.compositeMode, 0);
}

TEST_F(CompositeScreen, NewValue) {
  // A value that does not exist: message 6, the old value's screen again.
  load(demoGroups(), "A", "2s", "5", "B12");
  run("Right V 7 s Enter");
  EXPECT_EQ(s.cat.valueCode, "2s");
  EXPECT_EQ(s.cat.messageCode, 6);
  EXPECT_EQ(s.cat.printingCode, "1");
  EXPECT_EQ(s.composite.compositeSeries, 1);  // printing 1 is in series 1
  EXPECT_EQ(s.composite.compositeCount, 12);

  // A value that exists: its first group.
  load(demoGroups(), "A", "2s", "5", "B12");
  EXPECT_TRUE(run("Right V 3 s Enter Esc"));
  EXPECT_EQ(s.cat.valueCode, "3s");
  EXPECT_EQ(s.composite.compositeCount, 2);
  EXPECT_EQ(s.shell.compositeIndex, 1);
  // Left with another value: printing and position stay as the entry set them.
  EXPECT_EQ(s.cat.printingCode, "1");
  EXPECT_EQ(s.cat.positionText, "1");
}

struct ExitCase {
  const char* key;
  int result;
};

TEST_F(CompositeScreen, LeavingRestoresPrintingAndPositionOfTheSameValue) {
  const std::vector<ExitCase> cases = {{"F3", 3}, {"F5", 5}, {"F6", 6}, {"F7", 7}, {"F8", 8}, {"Esc", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    load(demoGroups(), "A", "2s", "5", "B12");
    s.cat.period = "2";
    s.flaws.sheetNote = " (kun A-ark)";
    // Browsing, and a value entry that leaves the value as it was.
    EXPECT_TRUE(run(std::string("Right Down Left V Esc V 9 s Enter ") + c.key));
    EXPECT_EQ(s.shell.screenResult, c.result);
    EXPECT_EQ(s.cat.valueCode, "2s");
    EXPECT_EQ(s.cat.printingCode, "5");
    EXPECT_EQ(s.cat.positionText, "B12");
    EXPECT_EQ(s.cat.positionNumber, 112);
    EXPECT_EQ(s.cat.period, "2");
    EXPECT_EQ(s.flaws.sheetNote, "");
  }
}

TEST_F(CompositeScreen, MissingGroupShowsMessageNine) {
  load(demoGroups(), "A", "8s");
  run("");
  EXPECT_EQ(s.composite.compositeCount, 0);
  EXPECT_EQ(s.cat.messageCode, 9);
  run("Right");  // the key's own message is not covered by message 9
  EXPECT_EQ(s.shell.compositeIndex, 1);
  EXPECT_EQ(s.cat.messageCode, 5);
}

// The drawing's start row and shift per issue, at scale 2: every second line
// is drawn, line 2k + 1 on the row k + 1 after the start row.
struct PlacementCase {
  const char* issue;
  const char* value;
  Run run;
  int row;
  int firstPixel;  // of the run (200, 240): trunc(200 / 2) - shift
};

TEST_F(CompositeScreen, DrawingStartsAtTheIssuesRowAndShift) {
  const std::vector<PlacementCase> cases = {
      {"V", "10ø", {1, 200, 240}, 1, 100 - 5},    // start 0, shift 10 units (5 pixels)
      {"C", "3c", {1, 200, 240}, 13, 100 - 23},   // start 24 units (12 rows), shift 46 units
      {"P", "2s", {1, 200, 240}, 19, 100 - 17},   // start 36 units
      {"A", "3s", {23, 200, 240}, 0, 100 - 17},   // starts 12 rows above the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue);
    const std::string value = cp865(c.value);
    load({{compositeSectionName(c.issue, value, 0, 1, 1), drawingSection(1, c.run)}}, c.issue, c.value);
    run("");
    const Rgb ink = colourRgb(s.kit, s.cat.pictureColour);
    const Rgb paper = colourRgb(s.kit, 15);
    ASSERT_NE(ink, paper);
    const int last = c.firstPixel + 20;  // (240 - 200) / 2 pixels wide, end included
    EXPECT_EQ(s.kit.window.at(c.firstPixel - 1, c.row), paper);
    EXPECT_EQ(s.kit.window.at(c.firstPixel, c.row), ink);
    EXPECT_EQ(s.kit.window.at(last, c.row), ink);
    EXPECT_EQ(s.kit.window.at(last + 1, c.row), paper);
    if (c.row > 0) {
      EXPECT_EQ(s.kit.window.at(c.firstPixel, c.row - 1), paper);
    }
  }
}

TEST_F(CompositeScreen, ANewDrawingReplacesTheOldRowByRow) {
  std::vector<TestSection> sections = {{"A3S0", seriesSizes(1)}};
  sections.push_back({compositeSectionName("A", "3s", 0, 1, 1), drawingSection(2, {23, 10, 250})});
  sections.push_back({compositeSectionName("A", "3s", 0, 1, 2), drawingSection(2, {23, 240, 250})});
  load(sections, "A", "3s");
  run("");
  const Rgb paper = colourRgb(s.kit, 15);
  EXPECT_NE(s.kit.window.at(10, 0), paper);
  run("Right");
  EXPECT_EQ(s.kit.window.at(10, 0), paper);  // the first drawing's run is gone
  EXPECT_NE(s.kit.window.at(105, 0), paper);
}

}  // namespace
}  // namespace velmora
