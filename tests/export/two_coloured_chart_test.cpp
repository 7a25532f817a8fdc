// The two-coloured printing view's charts: the oval, setting and combined
// charts read from the written BMP files; the printing filter, the printing
// order and the turned side words on their own.
#include "views/two_coloured_chart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/datafile.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "flaws/flaw_record.h"
#include "search/two_coloured_reader.h"
#include "tests/export/chart_layout_fixture.h"
#include "views/two_coloured_view.h"

namespace velmora {
namespace {

using testing::ChartLayoutTest;

// A drawing whose first `lines` lines each hold the run first ... last (in
// drawing units); the record gets `lines` of description and the filter.
std::string frameRecord(int first, int last, int lines, const std::vector<gen::FlawLinePlan>& text,
                        const std::string& filter = "") {
  gen::FlawRecordPlan plan;
  plan.lines = text;
  plan.printingFilter = filter;
  // Room for the drawing marker within the bytes the chart searches, and a
  // record long enough to be drawn on a chart.
  plan.notes = std::string(120, ' ');
  MonoImage image;
  image.width = last + 1;
  image.height = 383;
  image.ink.assign(static_cast<std::size_t>(image.width) * 383, 0);
  for (int y = 0; y < lines; ++y) {
    for (int x = first; x <= last; ++x) image.ink[static_cast<std::size_t>(y * image.width + x)] = 1;
  }
  plan.drawing = image;
  return gen::encodeFlawRecord(plan);
}

// 120-byte printing-information records "L", "LL", ... of seven lengths.
std::string informationSection() {
  std::string out;
  for (int i = 1; i <= 7; ++i) {
    std::string line(static_cast<std::size_t>(3 * i), 'L');
    line.resize(120, ' ');
    out += encodeInverted(line);
  }
  return out;
}

// Setting 7's printing order: 40 printings of four characters, so that a line
// is full after 17 of them.
std::string printingOrderSection() {
  std::string record = "Syv,";
  for (int n = 10; n < 50; ++n) record += "2s" + std::to_string(n) + ",";
  record += "ikke med";
  record.resize(320, ' ');
  return std::string(6 * 320, ' ') + record;
}

class TwoColouredChartTest : public ChartLayoutTest {
 protected:
  void SetUp() override {
    // A description font whose glyphs differ in width by character, so that
    // a line is told by its letters.
    const std::string box = testing::boxFontSection(testing::kGlyphWidth, testing::kGlyphRows);
    std::vector<testing::TestSection> sections = {
        {"0a042", testing::variedBoxFontSection()}, {"0a090", testing::variedBoxFontSection()},
        {"0a120", box}, {"0a150", box}, {"0a180", box}, {"0a200", box},
        {"TD2s1", informationSection()}, {"TTRYK", printingOrderSection()},
        // Oval flaw 2 of the 2 skilling: a block at units 100-114; frame flaws of setting 7.
        {"T2s-02", frameRecord(100, 114, 383, {{1, "QQQ"}})},
        {"T7-4", frameRecord(200, 214, 383, {{2, "WWW"}})},
        {"T7-2", frameRecord(0, 14, 10, {{1, "<" + cp865("øvre venstre")}})},
        {"T7-3", frameRecord(0, 14, 383, {{1, "QQQ"}}, "+2s5")},
    };
    useDataBytes(s.data, testing::buildContainer(sections));
    s.kit.windowScale = 3;
    s.shell.versionLine = "VELMORA Version 5.01";
    setColourTable(s.kit);
    loadFonts(s.kit, s.data.bytes);
    s.kit.window.resize(windowWidthFor(3), windowHeightFor(3), colourRgb(s.kit, 15));
    s.kit.platform = &platform;

    selectValue("T", "2s", "1");
    s.cat.paneCount = 2;
    s.cat.sheetHalf = 1;
    s.views.settingCode = "7A";
    s.views.settingBase = "7";
    s.views.settingTitle = "Syv";
    s.frames.settingPrintings = {"2s1", "2s4", "2s5"};
    s.frames.currentPrintingIndex = 2;
    for (int row = 1; row <= 200; ++row) frame(row)[kFrameKind] = " ";
    // Cell (1, 1): oval flaw 2 and frame flaw 7.4.
    oval(1) = {.type = "5", .flaw = "2"};
    frame(1) = {" ", "9", "7.4   ", " ", "", "", " "};
    // Cell (1, 2): a thick inverted frame (framed and lettered, as the only
    // one of the sheet) with flaw 7.2; cell (1, 3) flaw 7.3, which came with
    // printing 2s5; cell (3, 5) a frame mark.
    frame(2) = {"U", "8", "7.2   ", " ", "", "", " "};
    frame(3) = {" ", "8", "7.3   ", " ", "", "", " "};
    frame(25) = {" ", "8", "", "*", "", "", " "};
  }

  PrintingRow& oval(int row) { return s.search.printingTable[static_cast<std::size_t>(row)]; }
  FrameRow& frame(int row) { return s.frames.frameTable[static_cast<std::size_t>(row)]; }

  std::string print(TwoColouredChart chart) {
    platform.keys = {"x"};
    EXPECT_EQ(printTwoColouredChart(s, chart), AfterSheetChart::BackToView);
    EXPECT_EQ(s.chart.progressCounter, 100);
    EXPECT_FALSE(s.chart.combinedChart);
    EXPECT_FALSE(s.kit.textHalfTone);
    return twoColouredChartName(s, chart) + ".BMP";
  }

  // Whether `text` alone, printed with the description look at (x, y), gives
  // exactly the ink of the chart in the band of rows y - 4 ... y.
  bool descriptionLineIs(const std::string& file, const std::string& text, int x, int y, int x1, int x2) {
    openBarePage();
    chartText(s, text, x, y, s.kit.font90, 2, 5, 0);
    bool inked = false;
    for (int py = y - 4; py <= y; ++py) {
      for (int px = x1; px <= x2; ++px) {
        const bool want = s.chart.page.ink(px, py);
        inked = inked || want;
        if (ink(file, px, py) != want) return false;
      }
    }
    closeChartPage(s);
    return inked;
  }
};

// The combined chart: oval drawings hatched and their descriptions
// half-toned, frame drawings and descriptions solid, the frame's lines at
// the foot of the cell.
TEST_F(TwoColouredChartTest, CombinedChartGreysTheOvalPartAndPutsTheFrameTextsLower) {
  const std::string file = print(TwoColouredChart::Combined);
  EXPECT_EQ(file, "#Vel2s1A.BMP");
  // Oval drawing: units 100-114 at x 141-160, rows 175-692 (36 higher than
  // on the other charts). The hatch leaves two rows of six blank and gaps
  // in the others.
  for (int y = 175; y <= 692; ++y) {
    const long n = inkIn(file, 141, y, 160, y);
    if (y % 6 == 2 || y % 6 == 5) {
      EXPECT_EQ(n, 0) << "row " << y;
    } else {
      EXPECT_GT(n, 10) << "row " << y;
      EXPECT_LT(n, 20) << "row " << y;
    }
  }
  // Frame drawing: units 200-214 at x 276-295, solid.
  EXPECT_EQ(inkIn(file, 276, 175, 295, 692), 518L * 20);
  EXPECT_EQ(inkIn(file, 276, 174, 295, 174) + inkIn(file, 276, 693, 295, 693), 0);

  // The oval description (slot 1, y 199) in a checkerboard, the frame's
  // (slot 2, y 240) solid; no edge markers in this form.
  long oval = 0, offGrid = 0;
  for (int y = 195; y <= 200; ++y) {
    for (int x = 215; x <= 255; ++x) {
      if (!ink(file, x, y)) continue;
      ++oval;
      offGrid += (x + y) % 2;
    }
  }
  EXPECT_GT(oval, 10);
  EXPECT_EQ(offGrid, 0);
  EXPECT_TRUE(descriptionLineIs(file, "WWW", 235, 240, 200, 270));

  // Type lines from x 24: the oval's 5 higher than the printing chart's
  // (y 186), the frame's 534 lower (y 725); the flaw numbers ending at x
  // 442: the oval's 13 higher (y 178), the frame's at y 725.
  for (const auto& [x, y] : {std::pair{24, 186}, std::pair{24, 725}, std::pair{442, 178}, std::pair{442, 725}}) {
    EXPECT_TRUE(ink(file, x, y)) << x << "," << y;
    EXPECT_FALSE(ink(file, x, y + 1)) << x << "," << y + 1;
  }
  EXPECT_FALSE(ink(file, 24, 191));
  EXPECT_FALSE(ink(file, 442, 191));
}

// The setting chart: a thick inverted frame's drawing turned by half a turn,
// its lines in the mirrored slots with their shift and side words turned.
TEST_F(TwoColouredChartTest, SettingChartTurnsAnInvertedFrame) {
  const std::string file = print(TwoColouredChart::Setting);
  EXPECT_EQ(file, "#Set7A.BMP");
  // Ten lines of units 0-14, turned: 13 rows from 733 upwards, at x 904 on
  // (up to the cell's frame, from 915); nothing where the upright drawing
  // starts.
  EXPECT_EQ(inkIn(file, 904, 721, 914, 733), 13L * 11);
  EXPECT_EQ(inkIn(file, 880, 715, 914, 720) + inkIn(file, 880, 734, 914, 734) + inkIn(file, 880, 721, 903, 733), 0);
  EXPECT_EQ(inkIn(file, 475, 205, 500, 230), 0);
  // Line 1 "<øvre venstre" is line 9 (y 721), one step right of 458c - 223,
  // reading "nedre højre".
  EXPECT_TRUE(descriptionLineIs(file, cp865("nedre højre"), 745, 721, 600, 880));
  // The frame type, beside the kind letter "U", from x 524.
  EXPECT_TRUE(ink(file, 524, 191));
  EXPECT_FALSE(ink(file, 523, 191));
  EXPECT_TRUE(ink(file, 484, 196));

  // Flaw 7.3 came with printing 2s5, after the current 2s4: its cell has
  // neither drawing nor description.
  EXPECT_EQ(inkIn(file, 930, 195, 1375, 739), 0);

  // Cell (3, 5), a frame mark: the second star and the thin frame, 7 rows
  // thick about the cell's top edge (y 1350) and 7 columns about its left
  // edge (x 1837).
  EXPECT_TRUE(ink(file, 2073, 1429));
  EXPECT_EQ(inkIn(file, 2000, 1347, 2000, 1353), 7);
  EXPECT_EQ(inkIn(file, 2000, 1346, 2000, 1346) + inkIn(file, 2000, 1354, 2000, 1354), 0);
  EXPECT_EQ(inkIn(file, 1834, 1500, 1840, 1500), 7);
  EXPECT_EQ(inkIn(file, 1841, 1500, 1841, 1500), 0);

  // From printing 2s5 on, flaw 7.3 is drawn.
  s.frames.currentPrintingIndex = 3;
  decoded.clear();
  print(TwoColouredChart::Setting);
  EXPECT_GT(inkIn(file, 930, 195, 1375, 739), 0);
}

// Page texts: the setting chart prints only the third printing-information
// line and the setting's printing order, broken into lines 48 apart; the
// oval chart prints all the lines and no printing order.
TEST_F(TwoColouredChartTest, InformationLinesAndPrintingOrder) {
  const auto lineWidth = [&](const std::string& file, int y) {
    int first = -1, last = -1;
    // Between the footer's texts at the page's edges.
    for (int x = 300; x < 4500; ++x) {
      if (!ink(file, x, y)) continue;
      if (first < 0) first = x;
      last = x;
    }
    return first < 0 ? 0 : last - first + 1;
  };
  const auto glyphs = [](int n) { return 5 * n + 7 * (n - 1); };  // font120, letter spacing 7

  const std::string setting = print(TwoColouredChart::Setting);
  EXPECT_EQ(lineWidth(setting, 6312), glyphs(9));  // "LLLLLLLLL", the third line
  EXPECT_EQ(lineWidth(setting, 6360), 0);
  for (const int y : {6380, 6428, 6476, 6524}) EXPECT_GT(lineWidth(setting, y), 0) << y;
  EXPECT_EQ(lineWidth(setting, 6572), 0);

  const std::string ovalChart = print(TwoColouredChart::Oval);
  EXPECT_EQ(ovalChart, "#T2s1A.BMP");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lineWidth(ovalChart, 6312 + 48 * i), glyphs(3 * (i + 1))) << i;
  EXPECT_EQ(lineWidth(ovalChart, 6380), 0);
}

// ---------------------------------------------------------------------------
// The demo data: frame flaws that came with a later printing of their
// setting stand empty on the setting chart of an earlier printing and are
// drawn on that of a later one.

class DemoTwoColouredChart : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty()) << VELMORA_DEMO_DATA;
    useDataBytes(s.data, std::move(bytes));
    s.kit.platform = &platform;
    s.kit.windowScale = 3;
    setColourTable(s.kit);
    loadFonts(s.kit, s.data.bytes);
    s.kit.window.resize(windowWidthFor(3), windowHeightFor(3), colourRgb(s.kit, 15));
    s.cat.issueLetter = "T";
    s.cat.issueTitle = issueTitleOf("T");
    const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
    ASSERT_TRUE(frames.has_value());
    s.shell.frameDataStart = frames->start;
    s.frames.frameDataEnd = frames->end;
    rewindFrameSettings(s.frames, s.shell.frameDataStart);
  }

  // Sheet A of the printing as the view shows it.
  void view(const std::string& value, const std::string& printing) {
    s.cat.valueCode = value;
    s.cat.printingCode = printing;
    s.cat.sheetHalf = 1;
    refreshValue(s.cat);
    redrawTwoColouredPrintingView(s);
  }

  // The description of frame flaw record `flaw` (as stored, "7.3"), its leading "$" dropped.
  std::string frameDescription(const std::string& flaw) {
    std::string name = "T" + trim(flaw);
    const auto stop = name.find('.');
    if (stop == std::string::npos) return "";
    name[stop] = '-';
    const auto section = openSection(s.data.bytes, name);
    if (!section) return "";
    const FlawRecordFields r = readFlawRecord(*section);
    return r.hasDrawing && r.description.size() > 1 ? r.description.substr(1) : "";
  }

  testing::PromptPlatform platform;
  State s;
};

TEST_F(DemoTwoColouredChart, AFrameFlawThatCameLaterIsLeftOutBeforeIt) {
  struct Found {
    std::string value, printing;
    int row = 0;
  };
  // A plain cell (no marks, upright frame) of the printing that carries
  // `flaw`, and whether the chart is to draw the flaw there.
  const auto plainCell = [&](const std::string& entry, const std::string& flaw) -> std::optional<std::pair<Found, bool>> {
    // "4ø27": the value code runs to the first letter after the digits.
    const auto letter = entry.find_first_not_of("0123456789");
    if (letter == std::string::npos) return std::nullopt;
    const Found at{entry.substr(0, letter + 1), entry.substr(letter + 1), 0};
    view(at.value, at.printing);
    for (int row = 1; row <= 100; ++row) {
      const FrameRow& f = s.frames.frameTable[static_cast<std::size_t>(row)];
      const std::string& ovalMark = s.search.printingTable[static_cast<std::size_t>(row)].mark;
      if (trim(f[kFrameFlaw]) != flaw || f[kFrameMark] != " " || f[kFrameKind] != " ") continue;
      if (!ovalMark.empty() && ovalMark != " ") continue;
      const bool drawn =
          printingFilterPasses(frameDescription(flaw), s.frames.settingPrintings, s.frames.currentPrintingIndex);
      return std::pair{Found{at.value, at.printing, row}, drawn};
    }
    return std::nullopt;
  };
  // A frame flaw that came with printing P of its setting, looked for on the
  // printing before P in the setting's list and on P.
  std::optional<std::pair<Found, Found>> pair;
  for (const auto& f : gen::demoTwoColoured().frameFlaws) {
    if (pair || f.places.empty()) continue;
    const std::string flaw = std::to_string(f.stored) + "." + std::to_string(f.number);
    const std::string description = frameDescription(flaw);
    if (!description.starts_with("+")) continue;
    const std::string came = trim(description.substr(1, description.find('$') - 1));
    std::vector<std::string> list;
    for (std::string entry : gen::frameBlockNamed(gen::demoTwoColoured(), f.places.front().first).printingList) {
      if (!entry.empty() && (entry[0] == 'A' || entry[0] == 'B')) entry.erase(0, 1);
      list.push_back(entry);
    }
    const auto at = std::find(list.begin(), list.end(), came);
    if (at == list.end() || at == list.begin()) continue;
    const auto before = plainCell(*(at - 1), flaw);
    const auto from = plainCell(came, flaw);
    if (before && from && !before->second && from->second) pair = {before->first, from->first};
  }
  ASSERT_TRUE(pair.has_value()) << "no demo frame flaw that comes with a later printing of its setting";
  const auto& [hidden, shown] = *pair;
  for (const auto& [found, drawn] : {std::pair{hidden, false}, std::pair{shown, true}}) {
    SCOPED_TRACE(found.value + found.printing + " row " + std::to_string(found.row));
    view(found.value, found.printing);
    platform.keys = {"x"};
    printTwoColouredChart(s, TwoColouredChart::Setting);
    const auto file = platform.memory.files.find(twoColouredChartName(s, TwoColouredChart::Setting) + ".BMP");
    ASSERT_NE(file, platform.memory.files.end());
    const auto bmp = testing::decodeBmp(file->second);
    ASSERT_TRUE(bmp.has_value());
    // The cell below its two lines, inside its grid lines.
    const int r = (found.row - 1) / 10 + 1, c = (found.row - 1) % 10 + 1;
    long ink = 0;
    for (int y = 610 * (r - 1) + 200; y <= 610 * (r - 1) + 725; ++y) {
      for (int x = 458 * c - 445; x <= 458 * c - 10; ++x) ink += bmp->black(x + 48, y - 1);
    }
    EXPECT_EQ(ink > 0, drawn);
  }
}

// ---------------------------------------------------------------------------
// Pieces

TEST(TwoColouredChartPieces, PrintingFilter) {
  const std::vector<std::string> list = {"2s1", "4s2", "4s3", "2s5"};
  const struct {
    const char* description;
    int current;
    bool drawn;
  } cases[] = {
      {"1QQQ", 1, true},
      {"+2s5$1QQQ", 3, false},       // comes after the current printing
      {"+2s5$1QQQ", 4, true},
      {"1QQQ$+2s1", 1, true},        // from the first printing on
      {"+z2s5$1QQQ", 1, true},       // "+z" is no filter
      {"+4s2-3$1QQQ", 2, true},      // a joint printing by its joint name
      {"+4s2-3$1QQQ", 1, false},
      {"-2s1$1QQQ", 1, true},        // went after the current printing
      {"-2s1$1QQQ", 2, false},
      {"1Kendes fra 4s2-3", 4, true},  // a "-" that names no printing of the list
      {"+9s9$1QQQ", 4, false},       // a printing the list lacks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printingFilterPasses(c.description, list, c.current), c.drawn) << c.description << " at " << c.current;
  }
}

TEST(TwoColouredChartPieces, PrintingOrderLines) {
  const std::string title = cp865("Tryk-rækkefølge for setting ");
  const std::string periods = "5,4c1,1. periode:,8s2,4s6,2. periode:,1c2,2s5,not counted";
  const struct {
    std::string record;
    const char* period;
    std::vector<std::string> lines;
  } cases[] = {
      {periods, "", {title + "5:", "4c1, 1. periode:, 8s2, 4s6, 2. periode:, 1c2, 2s5"}},
      {periods, "1", {title + "5:", "1. periode:", "4c1, 8s2, 4s6"}},
      {periods, "2", {title + "5:", "2. periode:", "1c2, 2s5"}},
      {"3,2s1,2s2,", "2", {title + "3:", "2s1, 2s2"}},  // no periods to choose from
      {"3,", "", {title + "3:"}},
      {"no comma at all", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(printingOrderLines(c.record, c.period), c.lines) << c.record << " " << c.period;

  // A line is broken once it passes 100 characters: 17 items of 6.
  std::string record = "7,";
  for (int n = 10; n < 50; ++n) record += "2s" + std::to_string(n) + ",";
  const std::vector<std::string> lines = printingOrderLines(record, "");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].size(), 17u * 6 - 2);
  EXPECT_TRUE(lines[1].starts_with("2s10, 2s11"));
  EXPECT_TRUE(lines[2].starts_with("2s27, "));
  EXPECT_EQ(lines[3], "2s44, 2s45, 2s46, 2s47, 2s48, 2s49");
}

TEST(TwoColouredChartPieces, TurnedSideWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"øvre venstre", "nedre højre"},
      {"nedre højre hjørne", "øvre venstre hjørne"},
      {"øvre og nedre kant", "nedre og nedre kant"},  // only the first of the pair turns
      {"venstre og højre", "højre og højre"},
      {"midt foroven", "midt foroven"},
  };
  for (const auto& [line, turned] : cases) EXPECT_EQ(turnedSideWords(cp865(line)), cp865(turned)) << line;
}

}  // namespace
}  // namespace velmora
