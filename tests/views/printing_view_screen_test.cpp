// The printing view as the user meets it: keys, what they change, and what
// ends up on the window. Small data files with box-shaped glyphs where pixels
// matter; the demo data file for the paths through the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "search/value_data.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"
#include "views/printing_view.h"

namespace velmora {
namespace {

using testing::entry;
using testing::header;
using testing::record;
using testing::replay;
using testing::valueSection;

constexpr int kInk = 1;
constexpr int kPaper = 15;
constexpr int kShade = 17;
constexpr int kStar = 2;
constexpr int kKeyCap = 11;

// Glyphs are solid boxes 8 rows high standing on the baseline, 2 to 5 pixels
// wide; the same font serves every size.
std::string boxFont(int recordSize) {
  std::string font(static_cast<std::size_t>(recordSize) * 256, '\0');
  for (int code = 33; code < 256; ++code) {
    char* glyph = &font[static_cast<std::size_t>(code * recordSize)];
    const int width = 2 + code % 4;
    glyph[3] = 8;
    glyph[5] = static_cast<char>(width);
    glyph[7] = 8;
    for (int row = 0; row < 8; ++row) glyph[10 + row] = static_cast<char>(0xFF << (8 - width));
  }
  return font;
}

// A position record with the status mark and nothing else.
std::string markOnly(const std::string& position, char status) { return entry(position, "", "", status); }

class ViewScreen : public ::testing::Test {
 protected:
  // Value data of issue A: `records` for `value`, plus whatever else is given.
  void load(const std::string& value, const std::vector<std::string>& records, int scale = 2,
            std::vector<testing::TestSection> more = {}) {
    const int recordSize = scale == 2 ? 48 : 512;
    more.push_back({"A" + value + "DAT", valueSection(records)});
    for (const char* font : {"0a020", "0a025", "0a028"}) more.push_back({font, boxFont(recordSize)});
    s = std::make_unique<State>();
    useDataBytes(*s, testing::buildContainer(more));
    s->shell.windowScale = scale;
    setColourTable(*s);
    s->kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(*s, kPaper));
    std::int32_t* handles[] = {&s->kit.font20, &s->kit.font25, &s->kit.font28};
    int i = 0;
    for (const char* font : {"0a020", "0a025", "0a028"}) {
      findSection(*s, font);
      *handles[i++] = s->data.sectionStart;
    }
    s->cat.issueLetter = "A";
    s->cat.issueTitle = issueTitleOf("A");
    s->cat.valueCode = cp865(value);
    s->cat.printingCode = "1";
  }

  // Runs the view on the keys; the state is left as at the wait after the last key.
  void run(const std::string& keys) {
    platform = std::make_unique<ScriptedPlatform>(folder, parseKeyScript(keys));
    s->kit.platform = platform.get();
    try {
      showPrintingView(*s);
      left = true;
    } catch (const ProgramStop&) {
      left = false;
    }
  }

  int px(int base) const { return scaled(*s, base); }
  bool is(int x, int y, int colour) const { return s->kit.window.at(x, y) == colourRgb(*s, colour); }

  std::filesystem::path folder = testing::makeTempFolder();
  std::unique_ptr<ScriptedPlatform> platform;
  std::unique_ptr<State> s;
  bool left = false;
};

// Printing 1 of the 4 skilling: two sheets; printing 4: four sheets; a value
// with one sheet is 2 skilling.
std::vector<std::string> fourSkilling() {
  return {header("1"), record("F2"), record("X0"), entry("A1", "3", "1.1"), header("2-3"), record("F2"),
          record("X0"), header("4"), record("F4"), record("X0"),
          markOnly("A1", ' '), markOnly("C1", '?'), header("5"), record("F2"), record("X0")};
}

TEST_F(ViewScreen, GridLinesStayClearOfTheShadingAtEveryScale) {
  std::vector<std::string> records = {header("1"), record("F2"), record("X0")};
  for (int n = 1; n <= 100; ++n) records.push_back(markOnly("A" + std::to_string(n), '?'));
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    load("2s", records, scale);
    run("");
    const int gx = 14, gy = 40;
    const auto linesFrom = [&](int origin) {
      std::set<int> lines = {px(origin + 145), px(origin + 145) + 1};
      for (int k = 0; k <= 4; ++k) {
        lines.insert(px(origin + 29 * k));
        lines.insert(px(origin + 174 + 29 * k) + 1);
      }
      return lines;
    };
    // Across row 1 and down column 1 of sheet A: ink exactly on the lines,
    // and shading in every cell between them.
    for (const bool across : {true, false}) {
      const int origin = across ? gx : gy;
      const std::set<int> expected = linesFrom(origin);
      int shadedRuns = 0;
      bool inShade = false;
      for (int p = px(origin); p <= px(origin + 291); ++p) {
        const int x = across ? p : px(gx + 10);
        const int y = across ? px(gy + 10) : p;
        EXPECT_EQ(is(x, y, kInk), expected.count(p) == 1) << (across ? "x " : "y ") << p;
        const bool shade = is(x, y, kShade);
        if (shade && !inShade) ++shadedRuns;
        inShade = shade;
      }
      EXPECT_EQ(shadedRuns, 10);
    }
  }
}

TEST_F(ViewScreen, MarksOfACell) {
  load("2s", {header("1"), record("F2"), record("X0"), markOnly("A1", '?'), markOnly("A2", 'X'), markOnly("A3", 'F'),
              markOnly("A11", 'q'), markOnly("A12", 'W'), markOnly("A13", ' ')});
  run("");
  struct Cell {
    int position;
    bool shading, frame, star, rightO, bottomO;
  };
  const Cell cells[] = {
      {1, true, false, false, false, false}, {2, false, false, true, false, false},  // X: star, no shading
      {3, false, true, true, false, false},  {11, true, false, false, true, true},
      {12, true, false, true, true, true},   {13, false, false, false, false, false},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    const int r = (c.position - 1) / 10 + 1, col = (c.position - 1) % 10 + 1;
    const int x0 = 14 + 29 * (col - 1), y0 = 40 + 29 * (r - 1);  // scale 2: base units are pixels
    EXPECT_EQ(is(x0 + 14, y0 + 20, kShade), c.shading);
    EXPECT_EQ(is(x0 + 10, y0 + 1, kInk), c.frame);  // the frame's inner top line
    EXPECT_EQ(is(x0 + 3, y0 + 5, kStar), c.star);
    EXPECT_EQ(is(x0 + 27, y0 + 12, kInk), c.rightO);
    EXPECT_EQ(is(x0 + 13, y0 + 26, kInk), c.bottomO);
  }
}

TEST_F(ViewScreen, OneSheetIsCentredAndHasOneChartKey) {
  const auto f10Cap = [&] { return is(px(491), px(376), kKeyCap); };
  load("2s", {header("1"), record("F1"), record("X0"), markOnly("1", '?')});
  run("");
  EXPECT_TRUE(is(px(174), px(60), kInk));   // left edge of the centred grid
  EXPECT_FALSE(is(px(14), px(60), kInk));   // nothing where sheet A would start
  EXPECT_TRUE(is(px(174 + 14), px(40 + 20), kShade));
  EXPECT_FALSE(f10Cap());

  load("2s", {header("1"), record("F2"), record("X0"), markOnly("A1", '?')});
  run("");
  EXPECT_TRUE(is(px(14), px(60), kInk));
  EXPECT_TRUE(is(px(14 + 14), px(40 + 20), kShade));
  EXPECT_TRUE(f10Cap());
}

TEST_F(ViewScreen, PairKeysSwitchBetweenSheetsAAndBAndSheetsCAndD) {
  const auto leftSheetShaded = [&] { return is(px(14 + 14), px(40 + 20), kShade); };  // C1 is uncertain, A1 not
  const struct {
    const char* keys;
    int pair;
    bool showsC;
  } cases[] = {
      {"PgDn", 0, false},      {"PgDn C", 1, true},  {"PgDn D", 1, true},     {"PgDn C A", 0, false},
      {"PgDn D B", 0, false},  {"PgDn S", 1, true},  {"PgDn S S", 0, false},  {"C", 0, false},  // two sheets: C is refused
      {"S", 1, false},         // two sheets: the pair changes, the grid does not
      {"PgDn C PgDn", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load("4s", fourSkilling());
    s->cat.printingCode = "2-3";  // PgDn goes to 4, the printing with four sheets
    run(c.keys);
    EXPECT_EQ(s->views.sheetPair, c.pair);
    EXPECT_EQ(leftSheetShaded(), c.showsC);
  }
}

TEST_F(ViewScreen, PrintingKeys) {
  const struct {
    const char* start;
    const char* keys;
    const char* printing;
    int message;
  } cases[] = {
      {"1", "PgUp", "1", 7},          {"12", "PgDn", "12", 7},  {"5", "PgUp", "4", 0},
      {"5", "PgDn", "6", 0},          {"1", "T 9 9 Enter", "1", 7},  {"5", "T 0 Enter", "5", 7},
      {"1", "T 4 Enter", "4", 0},     {"1", "T 8 B Enter", "8b", 0}, {"4", "T Esc", "4", 0},
      {"1", "T 1 3 Enter", "1", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + ": " + c.keys);
    load("4s", fourSkilling());
    s->cat.printingCode = c.start;
    run(c.keys);
    EXPECT_EQ(s->cat.printingCode, c.printing);
    EXPECT_EQ(s->cat.messageCode, c.message);
    if (c.message == 0 && std::string(c.keys) != "T Esc") EXPECT_EQ(s->cat.printingToCode, c.printing);
  }
}

TEST_F(ViewScreen, EntryFieldsLeaveNoTrace) {
  for (const int scale : {2, 3, 4}) {
    for (const char* keys : {"T 5 Enter", "T Esc", "T 9 9 Enter", "V 4 S Enter", "V Esc"}) {
      SCOPED_TRACE(std::string(keys) + " at scale " + std::to_string(scale));
      load("4s", fourSkilling(), scale);
      run(keys);
      int marked = 0;
      for (int y = px(355); y <= px(392); ++y) {
        for (int x = px(100); x <= px(204); ++x) marked += is(x, y, kPaper) ? 0 : 1;
      }
      EXPECT_EQ(marked, 0);
    }
  }
}

TEST_F(ViewScreen, ChartKeysNameTheSheetAndWriteItsChart) {
  const struct {
    const char* value;
    const char* start;
    const char* keys;
    const char* name;
    int sheet;
  } cases[] = {
      {"4s", "1", "F9", "#A4s1A", 1},   {"4s", "1", "F10", "#A4s1B", 2},
      {"4s", "1", "S F9", "#A4s1C", 3}, {"4s", "1", "S F10", "#A4s1D", 4},  // two sheets, second pair
      {"4s", "4", "C F10", "#A4s4D", 4}, {"4s", "4", "C A F9", "#A4s4A", 1},
      {"2s", "1", "F9", "#A2s1", 0},    {"2s", "1", "F10", "#A2s1", 0},     // one sheet: F10 as F9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + c.start + ": " + c.keys);
    std::vector<std::string> records = fourSkilling();
    if (std::string(c.value) == "2s") records = {header("1"), record("F1"), record("X0")};
    load(c.value, records);
    s->cat.printingCode = c.start;
    run(std::string(c.keys) + " Enter");  // a key to get past the chart's prompt
    EXPECT_EQ(s->chart.chartName, c.name);
    EXPECT_EQ(s->cat.sheetHalf, c.sheet);
    EXPECT_FALSE(left);
  }
  std::set<std::string> written;
  for (const auto& file : std::filesystem::directory_iterator(folder)) written.insert(file.path().filename());
  const std::set<std::string> charts = {"#A4s1A.BMP", "#A4s1B.BMP", "#A4s1C.BMP", "#A4s1D.BMP",
                                        "#A4s4A.BMP", "#A4s4D.BMP", "#A2s1.BMP"};
  EXPECT_EQ(written, charts);
}

TEST_F(ViewScreen, KeysThatLeave) {
  const struct {
    const char* keys;
    int result;
  } cases[] = {{"F3", 3}, {"F5", 5}, {"S F6", 6}, {"F7", 7}, {"F8", 8}, {"S Esc", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load("4s", fourSkilling());
    s->cat.period = "2";
    run(c.keys);
    EXPECT_TRUE(left);
    EXPECT_EQ(s->shell.screenResult, c.result);
    EXPECT_EQ(s->views.sheetPair, 0);
    EXPECT_EQ(s->cat.period, "");
    EXPECT_EQ(s->shell.currentScreen, kScreenPrintingView);
    if (c.result == 8) EXPECT_EQ(s->shell.watermarkEntry, 5);
  }
}

TEST_F(ViewScreen, NewValue) {
  const std::vector<testing::TestSection> twoSkilling = {
      {"A2SDAT", valueSection({header("1"), record("F1"), record("X0"), entry("7", "9", "2.5")})}};
  const struct {
    const char* keys;
    const char* value;
    const char* printing;
    const char* positionText;
    int message;
  } cases[] = {
      {"V 2 S Enter", "2s", "1", "1", 0},  // one sheet: positions without half letter
      {"V 9 S Enter", "4s", "1", "A1", 6},  // refused; the view restarts at printing 1 all the same
      {"V Esc", "4s", "1", "B7", 0},        // cancelled: the printing code stays "1"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load("4s", fourSkilling(), 2, twoSkilling);
    s->cat.printingCode = "4";
    s->cat.positionText = "B7";
    s->views.sheetPair = 1;
    run(c.keys);
    EXPECT_EQ(utf8FromCp865(s->cat.valueCode), c.value);
    EXPECT_EQ(s->cat.printingCode, c.printing);
    EXPECT_EQ(s->cat.positionText, c.positionText);
    EXPECT_EQ(s->cat.messageCode, c.message);
    EXPECT_EQ(s->views.sheetPair, 0);
  }
  // The new value's position entry is read for the screens that follow.
  load("4s", fourSkilling(), 2, twoSkilling);
  s->cat.positionText = "B7";
  s->cat.positionNumber = 107;
  run("V 2 S Enter");
  EXPECT_EQ(s->cat.positionNumber, 1);
}

TEST_F(ViewScreen, InformationKeyTogglesTheBottomPanel) {
  load("4s", fourSkilling());
  run("F4");
  EXPECT_EQ(s->shell.printingInfoShown, 1);
  run("F4");
  EXPECT_EQ(s->shell.printingInfoShown, 0);
  EXPECT_FALSE(left);
}

// --- Through the whole program on the demo data ---------------------------------

std::vector<std::uint8_t> demoData() {
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrintingViewDemo, EnterOnTheFrontPageOpensTheViewAndEscReturns) {
  const auto shown = replay("A Down Down Enter");
  EXPECT_EQ(shown.state->shell.currentScreen, kScreenPrintingView);
  EXPECT_EQ(shown.state->cat.paneCount, 2);
  EXPECT_FALSE(shown.state->search.printingTable[1].type.empty());
  // Back on the front page Down selects the next value.
  const auto back = replay("A Down Down Enter Esc Down");
  EXPECT_EQ(back.state->cat.valueCode, "8s");
}

TEST(PrintingViewDemo, StepsThroughTheJointAndSubPrintingsOfTheFourSkilling) {
  const struct {
    const char* keys;
    const char* printing;
  } cases[] = {
      {"PgDn", "2-3"},           {"PgDn PgDn", "4"},          {"PgDn PgDn PgUp", "2-3"},
      {"PgDn PgUp", "1"},        {"T 7 Enter PgDn", "8a"},    {"T 7 Enter PgDn PgDn", "8b"},
      {"T 8 B Enter PgDn", "9"}, {"T 9 Enter PgUp", "8b"},
  };
  const auto data = demoData();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = replay(std::string("A Down Down Enter ") + c.keys);
    EXPECT_EQ(run.state->cat.printingCode, c.printing);
    // The sheets show that printing's own records.
    State reference;
    useDataBytes(reference, data);
    reference.cat.issueLetter = "A";
    reference.cat.valueCode = "4s";
    readUpToPrinting(reference, c.printing);
    for (int row = 1; row <= 400; ++row) {
      ASSERT_EQ(run.state->search.printingTable[row].type, reference.search.printingTable[row].type) << row;
      ASSERT_EQ(run.state->search.printingTable[row].mark, reference.search.printingTable[row].mark) << row;
    }
  }
}

TEST(PrintingViewDemo, PrintingsStoredAgainstEarlierOnesShowThemselves) {
  State view, reference;
  const auto data = demoData();
  useDataBytes(view, data);
  useDataBytes(reference, data);
  const struct {
    const char* issue;
    const char* value;
    const char* printing;
  } cases[] = {
      {"P", "4s", "2"},  {"P", "4s", "3"},  {"P", "4s", "6"},    {"L", "4s", "2"},   {"L", "4s", "4"},
      {"L", "4s", "6"},  {"A", "2s", "4b"}, {"A", "3s", "3b"},   {"A", "4s", "8b"},  {"A", "4s", "10b"},
      {"A", "4s", "12"}, {"V", "20ø", "14b"}, {"C", "3c", "3"},  {"M", "5ø", "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + c.printing);
    for (State* s : {&view, &reference}) {
      s->cat.issueLetter = c.issue;
      s->cat.valueCode = cp865(c.value);
      s->cat.printingCode = c.printing;
    }
    loadViewedPrinting(view);
    readUpToPrinting(reference, c.printing);
    ASSERT_EQ(reference.search.loadedPrintingText, c.printing);
    for (int row = 1; row <= 440; ++row) {
      ASSERT_EQ(view.search.printingTable[row].type, reference.search.printingTable[row].type) << row;
      ASSERT_EQ(view.search.printingTable[row].flaw, reference.search.printingTable[row].flaw) << row;
    }
  }
}

}  // namespace
}  // namespace velmora
