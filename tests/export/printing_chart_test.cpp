// The printing chart: cells with marks, flaw drawings at chart scale,
// descriptions with edge markers, the page texts and the key prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/gen/common/flaw_record_writer.h"
#include "export/chart_page.h"
#include "export/chart_flaw.h"
#include "export/printing_chart.h"
#include "tests/export/chart_layout_fixture.h"

namespace velmora {
namespace {

using testing::ChartLayoutTest;

const std::string kEsc = "\x1b";

// A drawing of `lines` lines, each the run 0 ... `lastUnit`.
MonoImage solidDrawing(int lastUnit, int lines) {
  MonoImage image;
  image.width = lastUnit + 1;
  image.height = lines;
  image.ink.assign(static_cast<std::size_t>(image.width) * lines, 1);
  return image;
}

std::string recordWith(const std::string& description, std::optional<MonoImage> drawing) {
  gen::FlawRecordPlan plan;
  plan.typeNumber = "3";
  plan.drawing = std::move(drawing);
  std::string record = gen::encodeFlawRecord(plan);
  // The writer builds descriptions from items; the tests need any text.
  const std::string field = kEsc + "*d";
  const auto at = record.find(field);
  record.insert(at + field.size(), description);
  return record;
}

// Five lines of the run 0 ... 14 after the drawing marker: a drawing, but a
// record far shorter than 480 bytes.
std::string shortRecord(const std::string& description) {
  std::string lines;
  for (int i = 0; i < 5; ++i) lines += std::string{'\x02', '\x00', '\x0e'};
  return "R" + kEsc + "*d" + description + kEsc + "*b" + lines;
}

struct InkBox {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  long count = 0;
};

class PrintingChartTest : public ChartLayoutTest {
 protected:
  InkBox inkBox(int x1, int y1, int x2, int y2) const {
    InkBox b;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (!s.chart.page.ink(x, y)) continue;
        ++b.count;
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
    }
    return b;
  }

  void setRow(int row, const std::string& mark, const std::string& type, const std::string& flaw) {
    PrintingRow& r = s.search.printingTable[static_cast<std::size_t>(row)];
    r.mark = mark;
    r.type = type;
    r.flaw = flaw;
  }
};

// ---------------------------------------------------------------------------
// Flaw drawings

TEST_F(PrintingChartTest, DrawingOf382LinesFills518RowsAndRunsGrowBy19Over14) {
  load({{"A4s-01", recordWith("", solidDrawing(14, 383))}});
  openBarePage();
  const ChartFlawRecord r = drawChartFlawPicture(s, "A4s-01", 1, 1, 0, 210);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.hasCard);
  EXPECT_EQ(r.typeNumber, "3");

  // Origin X0 = 5, Y0 = 210: rows 211 ... 728, columns 5 ... 24. The 383rd
  // line is not drawn.
  const InkBox box = inkBox(0, 150, 100, 800);
  EXPECT_EQ(box.x1, 5);
  EXPECT_EQ(box.x2, 24);
  EXPECT_EQ(box.y1, 211);
  EXPECT_EQ(box.y2, 728);
  EXPECT_EQ(box.count, 518L * 20);

  // The x-offset of the flaw chart's cards moves the drawing across only.
  s.chart.page.open();
  drawChartFlawPicture(s, "A4s-01", 1, 2, 8, 140);
  const InkBox moved = inkBox(400, 100, 600, 800);
  EXPECT_EQ(moved.x1, 458 * 2 - 453 + 8);
  EXPECT_EQ(moved.y1, 141);
  EXPECT_EQ(moved.y2, 140 + 518);
}

TEST_F(PrintingChartTest, StretchedRowsRepeatEveryFourteenLines) {
  // Line i of the drawing holds the single run i ... i, so every row tells
  // which line it came from. Within 14 lines the 3rd, 6th, 9th, 11th and 14th
  // are painted twice.
  // Lines 29 on hold a run at unit 39 only, which keeps the record long
  // enough to carry a drawing on the chart.
  MonoImage image;
  image.width = 40;
  image.height = 383;
  image.ink.assign(40 * 383, 0);
  for (int i = 0; i < 383; ++i) image.ink[static_cast<std::size_t>(i * 40 + std::min(i, 39))] = 1;
  load({{"A4s-01", recordWith("", image)}});
  openBarePage();
  drawChartFlawPicture(s, "A4s-01", 1, 1, 0, 210);

  std::vector<int> lineOfRow;
  for (int y = 211; y <= 211 + 40; ++y) {
    int line = -1;
    for (int i = 0; i < 28; ++i) {
      if (s.chart.page.ink(5 + chartDrawingScale(i), y)) line = i + 1;
    }
    lineOfRow.push_back(line);
  }
  const std::vector<int> expected = {1,  2,  3,  3,  4,  5,  6,  6,  7,  8,  9,  9,  10, 11,
                                     11, 12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 20, 20, 21,
                                     22, 23, 23, 24, 25, 25, 26, 27, 28, 28, -1, -1, -1};
  EXPECT_EQ(lineOfRow, expected);
}

TEST(ChartDrawingScaleTest, NineteenFourteenthsRoundedHalfToEven) {
  const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {3, 4},   {5, 7},    {7, 10},
                                       {14, 19}, {21, 28}, {35, 48}, {255, 346}, {510, 692},
                                       // either side of the units worked out in advance, and below 0
                                       {2047, 2778}, {2048, 2779}, {2051, 2784}, {-1, -1}, {-7, -10}};
  for (const auto& [v, scaled] : cases) EXPECT_EQ(chartDrawingScale(v), scaled) << v;
}

TEST_F(PrintingChartTest, RecordKindsDecideCardDrawingAndDescription) {
  // Text fields are searched in the first 600 bytes, the drawing only in the
  // first 480: a long occurrence list pushes the marker past that.
  const std::string longList(500, ' ');
  const std::string lateMarker =
      "R" + kEsc + "*d$1Q" + kEsc + "*t" + longList + kEsc + "*b" + std::string(300, '\x02');
  struct Case {
    const char* what;
    std::string section;  // empty: no section
    bool found, card, ink;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"missing section", "", false, false, false, ""},
      {"no drawing marker", "R" + kEsc + "*d$1Q" + kEsc + "*m3", true, false, false, "$1Q"},
      {"marker with too few bytes and no description", "R" + kEsc + "*m3" + kEsc + "*b\x02\x00\x0e", true, false,
       false, ""},
      {"marker with too few bytes but a description", "R" + kEsc + "*d$1Q" + kEsc + "*b\x02\x00\x0e", true, true,
       false, "$1Q"},
      {"record under 480 bytes", shortRecord("$1Q"), true, true, false, "$1Q"},
      {"marker beyond byte 480", lateMarker, true, true, false, "$1Q"},
      {"one-character description is no description", recordWith("$", solidDrawing(14, 383)), true, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<testing::TestSection> sections;
    if (!c.section.empty()) sections.push_back({"A4s-01", c.section});
    load(sections);
    openBarePage();
    const ChartFlawRecord r = drawChartFlawPicture(s, "A4s-01", 1, 1, 0, 210);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.hasCard, c.card);
    EXPECT_EQ(inkIn(0, 0, 460, 900) > 0, c.ink);
    EXPECT_EQ(r.description, c.description);
  }
}

// ---------------------------------------------------------------------------
// Descriptions

TEST_F(PrintingChartTest, DescriptionLinesAndLabelsLandWhereTheyBelong) {
  load({});
  struct Case {
    const char* what;
    std::string description;
    std::string status;
    int row, column;
    std::vector<std::pair<int, int>> inkAt;  // page pixels that must be ink
    long totalInk;                           // 15 per glyph of the box font
  };
  const std::vector<Case> cases = {
      // Line 2, two wide shifts left: 458c - 223 - 104, 610(r - 1) + 276.
      {"line 2 shifted twice left", "$2<<Q", "", 2, 3, {{1047, 886}, {1045, 884}}, 15},
      {"line 5 shifted right, wide and narrow", "$5>" + cp865("≥") + "Q", "", 1, 1, {{299, 478}}, 15},
      {"line 9 in the bottom block", "$9Q", "", 1, 1, {{235, 721}}, 15},
      {"text without any $", "Q12 fejl", "", 1, 1, {}, 0},
      {"text before the first $ is never drawn", "1234$3Q", "", 1, 1, {{235, 317}}, 15},
      {"later item of a slot replaces the earlier", "$2QQQ$2Q", "", 1, 1, {{235, 276}}, 15},
      {"new cliché line alone", "", "n", 1, 1, {{215, 235}}, 8 * 15},
      {"new cliché of status X", "", "X", 1, 1, {{215, 235}}, 8 * 15},
      {"no new cliché line for other statuses", "", "?", 1, 1, {}, 0},
      {"a description's own line 1 replaces the new-cliché line", "$1Q", "W", 1, 1, {{235, 235}}, 15},
      // Labels: a and b are percentages; h and v run along a, o and n along b.
      {"label h runs right from its anchor", "$h10,20,Q", "", 1, 1, {{32, 297}, {36, 295}}, 15},
      {"label v ends at its anchor", "$v10,20,Q", "", 1, 1, {{32, 297}, {28, 295}}, 15},
      {"label o rises from its anchor", "$o10,20,Q", "", 1, 1, {{82, 239}, {80, 235}}, 15},
      {"label n runs down from its anchor", "$n10,20,Q", "", 1, 1, {{82, 239}, {80, 243}}, 15},
      {"label with a = 0 is ignored", "$h0,20,Q", "", 1, 1, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openBarePage();
    drawChartFlawDescription(s, c.description, c.status, c.row, c.column, 210);
    for (const auto& [x, y] : c.inkAt) EXPECT_TRUE(s.chart.page.ink(x, y)) << x << "," << y;
    const int top = 610 * (c.row - 1);
    EXPECT_EQ(inkIn(458 * (c.column - 1), top, 458 * c.column + 40, top + 800), c.totalInk);
  }
}

TEST_F(PrintingChartTest, EdgeMarkersAreBarsWithATooth) {
  load({});
  // Cell (1, 1) with y-offset 210: bx = 161, by = 215.
  struct Case {
    std::string codes;
    int x1, y1, x2, y2;
    long count;
  };
  const std::vector<Case> cases = {
      {"OV00", 161, 215, 298, 231, 1631},
      {"OH00", 161, 215, 298, 231, 1554},
      {"NV00", 161, 705, 298, 721, 1686},
      {"NH00", 161, 705, 298, 721, 1554},
      {"VO00", 17, 395, 33, 539, 1673},
      {"VN00", 17, 395, 33, 539, 1673},
      {"HO00", 435, 395, 451, 539, 1805},
      {"HN00", 435, 395, 451, 539, 1673},
      // k moves a top marker 20 (OV) or 24 pixels right, a side marker 24 up.
      {"OV02", 201, 215, 338, 231, 1631},
      {"NV03", 233, 705, 370, 721, 1686},
      {"VO02", 17, 347, 33, 491, 1673},
      {"HN01", 435, 371, 451, 515, 1673},
      // Letters in any case, "ø" and "Ø" for "O"; unknown codes and a short
      // rest draw nothing.
      {"nh00", 161, 705, 298, 721, 1554},
      {cp865("øv00"), 161, 215, 298, 231, 1631},
      {cp865("VØ00"), 17, 395, 33, 539, 1673},
      {"XX00OV00NV", 161, 215, 298, 231, 1631},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    openBarePage();
    drawChartFlawDescription(s, "$P" + c.codes, "", 1, 1, 210);
    const InkBox box = inkBox(0, 0, 700, 900);
    EXPECT_EQ(box.count, c.count);
    EXPECT_EQ(box.x1, c.x1);
    EXPECT_EQ(box.y1, c.y1);
    EXPECT_EQ(box.x2, c.x2);
    EXPECT_EQ(box.y2, c.y2);
  }

  // The codes are cut out of the description; the items around them stay.
  openBarePage();
  drawChartFlawDescription(s, "$1Q$POV00NH00$9Q", "", 1, 1, 210);
  EXPECT_EQ(inkBox(0, 0, 700, 900).count, 1631 + 1554 + 2 * 15);
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(PrintingChartTest, HeadingAndPrintingText) {
  load({});
  struct Case {
    const char* key;  // issue, value, printing
    int paneCount, sheet;
    const char* heading;  // empty: not checked
    const char* printing;
  };
  const std::vector<Case> cases = {
      {"C3c2", 2, 1, "3 cents", "Tryk 2  A-ark"},
      {"C3c1", 2, 2, "", "Tryk 1  plade II"},
      {"C3c1", 2, 3, "", "Tryk 1"},
      {"P2s2", 2, 2, "2 skilling", "Tryk 2  B-ark"},
      {"L8s2", 2, 1, "", "Tryk 2  A-ark"},
      {"P16s3", 2, 1, "", "Nytryk"},
      {"P16s3", 1, 0, "", "Nytryk"},
      {"P4s4", 2, 2, "", "Tryk 4  plade IV"},
      {"L4s6", 2, 2, "", "Tryk 6  plade VI"},
      {"L4s7", 2, 2, "", "Tryk 7  plade VIII"},
      {"A4s6", 4, 3, "4 skilling", "Tryk 6  Supplement 1"},
      {"A4s5", 4, 4, "", "Tryk 5  D-ark"},
      {"A4s5", 1, 0, "", "Tryk 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = c.key;
    const std::size_t valueEnd = key.find_first_of("sc") + 1;
    selectValue(key.substr(0, 1), key.substr(1, valueEnd - 1), key.substr(valueEnd));
    s.cat.paneCount = c.paneCount;
    EXPECT_EQ(chartPrintingText(s, c.sheet), c.printing);
    const std::string heading = chartHeading(s);
    if (*c.heading) {
      EXPECT_EQ(heading.substr(0, std::string(c.heading).size()), c.heading);
    }
    EXPECT_EQ(heading.ends_with(" udgave"), key[0] == 'C') << heading;
    EXPECT_NE(heading.find(s.cat.issueTitle), std::string::npos);
  }
}

TEST_F(PrintingChartTest, FlawSectionNamesFromCNumbers) {
  load({});
  selectValue("A", "4s", "1");
  const std::pair<const char*, const char*> cases[] = {
      {"12", "A4s-0C"},        {"2.15", "A4s2-0F"}, {"33    ", "A4s-11"},
      {"  7", "A4s-07"},       {"12/14", "A4s-0E"}, {"2.15/3-4", "A4s3-04"},
      {"100", "A4s-34"},
  };
  for (const auto& [cNumber, section] : cases) EXPECT_EQ(chartFlawSectionName(s, cNumber), section) << cNumber;
}

// ---------------------------------------------------------------------------
// The whole chart

class SheetChartTest : public PrintingChartTest {
 protected:
  void SetUp() override {
    std::string information;
    for (int i = 1; i <= 7; ++i) {
      std::string line = "Linje " + std::to_string(i);
      line.resize(120, ' ');
      information += encodeInverted(line);
    }
    load({{"A4s-0C", recordWith("$2<<Q", solidDrawing(14, 383))},
          {"A4s-05", shortRecord("$1kort")},
          {"A4s-07", recordWith("1234$3Q", solidDrawing(14, 383))},
          {"AD4s4", information}});
    selectValue("A", "4s", "4");
    s.cat.paneCount = 2;
    // Sheet B: positions are rows 101 ... 200. Row 1 (sheet A) would frame
    // cell (1, 1) if the sheet were taken wrongly.
    setRow(1, "*", "9", "");
    setRow(101, "n", "1", "");
    setRow(102, "X", "2", "");
    setRow(104, "*", "", "");
    setRow(113, " ", "3", "12");
    setRow(125, " ", "", "5");
    setRow(131, " ", "", "7");
  }

  static constexpr const char* kFile = "#A4s4B.BMP";
};

TEST_F(SheetChartTest, CellsCarryMarksTypesCNumbersDrawingsAndDescriptions) {
  platform.keys = {"x"};
  const AfterSheetChart after = printSheetChart(s, {"#A4s4B", 2, "Helark kendes"});
  EXPECT_EQ(after, AfterSheetChart::BackToView);
  EXPECT_EQ(s.chart.progressCounter, 100);
  ASSERT_EQ(platform.memory.files.count(kFile), 1u);
  EXPECT_EQ(platform.memory.files[kFile].size(), kChartBmpFileBytes);

  // Cell (1, 1), status "n", no C-number: star and the new-cliché line only.
  EXPECT_TRUE(ink(kFile, 229, 210));                 // star
  EXPECT_GT(inkIn(kFile, 200, 233, 270, 235), 0);   // "ny kliché"
  EXPECT_EQ(inkIn(kFile, 200, 250, 270, 728), 0);   // no further lines
  EXPECT_EQ(inkIn(kFile, 8, 212, 30, 728), 0);      // no drawing
  EXPECT_EQ(inkIn(kFile, 7, 133, 460, 185), 0);     // no frame or shading from sheet A's row 1

  // Cell (1, 2), status "X": shaded (unlike the screen) and starred.
  EXPECT_TRUE(ink(kFile, 465, 134));
  EXPECT_TRUE(ink(kFile, 467, 135));
  EXPECT_FALSE(ink(kFile, 468, 134));
  EXPECT_FALSE(ink(kFile, 465, 133));
  EXPECT_TRUE(ink(kFile, 687, 210));
  EXPECT_TRUE(ink(kFile, 686, 209));

  // Cell (1, 4), status "*": the thick frame and nothing else.
  EXPECT_TRUE(ink(kFile, 1373, 400));
  EXPECT_FALSE(ink(kFile, 1372, 400));
  EXPECT_TRUE(ink(kFile, 1843, 400));
  EXPECT_FALSE(ink(kFile, 1844, 400));
  EXPECT_TRUE(ink(kFile, 1500, 125));
  EXPECT_FALSE(ink(kFile, 1500, 124));
  EXPECT_TRUE(ink(kFile, 1500, 745));
  EXPECT_FALSE(ink(kFile, 1500, 746));
  EXPECT_FALSE(ink(kFile, 1395, 146));

  // Cell (2, 3): type "3" from x = 940, C-number ending at x = 1358, the
  // drawing from (921, 821) and line 2 two wide steps left of 458c - 223.
  EXPECT_TRUE(ink(kFile, 940, 801));
  EXPECT_FALSE(ink(kFile, 939, 801));
  EXPECT_TRUE(ink(kFile, 1358, 801));
  EXPECT_FALSE(ink(kFile, 1359, 801));
  EXPECT_TRUE(ink(kFile, 925, 821));
  EXPECT_TRUE(ink(kFile, 940, 1338));
  EXPECT_FALSE(ink(kFile, 925, 820));
  EXPECT_FALSE(ink(kFile, 925, 1339));
  EXPECT_FALSE(ink(kFile, 941, 1000));
  EXPECT_TRUE(ink(kFile, 1047, 886));
  EXPECT_EQ(inkIn(kFile, 1140, 880, 1160, 890), 0);

  // Cell (3, 5): a record under 480 bytes: its description but no drawing.
  EXPECT_GT(inkIn(kFile, 2040, 1453, 2094, 1455), 0);
  EXPECT_EQ(inkIn(kFile, 1840, 1431, 1860, 1948), 0);

  // Cell (4, 1): the text before the first "$" is not a line.
  EXPECT_TRUE(ink(kFile, 235, 2147));
  EXPECT_EQ(inkIn(kFile, 200, 2060, 270, 2066), 0);

  // Page texts: heading from x 13, printing text ending at x 4580, sheet note,
  // six information lines (A4s4 has one fewer), centred at x 2366.
  EXPECT_TRUE(ink(kFile, 13, 80));
  EXPECT_FALSE(ink(kFile, 12, 80));
  EXPECT_TRUE(ink(kFile, 4580, 80));
  EXPECT_FALSE(ink(kFile, 4581, 80));
  EXPECT_TRUE(ink(kFile, 13, 6302));
  EXPECT_TRUE(ink(kFile, 4579, 6298));
  for (int i = 0; i < 7; ++i) {
    const int y = 6312 + 48 * i;
    EXPECT_EQ(inkIn(kFile, 2300, y - 2, 2430, y) > 0, i < 6) << "line " << i + 1;
  }

  // The prompt was shown, and any other key clears the area for the view's menu.
  ASSERT_EQ(platform.windowsAtPrompt.size(), 1u);
  const Framebuffer& atPrompt = platform.windowsAtPrompt[0];
  const auto paperOnly = [&](const Framebuffer& w) {
    for (int y = scaled(s.kit, 357); y < scaled(s.kit, 406); ++y) {
      for (int x = 0; x < w.width; ++x) {
        if (w.at(x, y) != colourRgb(s.kit, 15)) return false;
      }
    }
    return true;
  };
  EXPECT_FALSE(paperOnly(atPrompt));
  EXPECT_TRUE(paperOnly(s.kit.window));
}

// Whatever a flaw record holds, its drawing and texts stay inside the cell:
// a drawing wider than a cell, a line longer than a cell and a label anchored
// near the right edge are cut at the cell's grid lines, next to the page edge
// (column 10), next to the middle line (column 5) and over an ordinary
// column line (column 2).
TEST_F(PrintingChartTest, OversizedDrawingsAndTextsAreCutAtTheCellEdges) {
  const std::string longLine(80, 'Q');  // 80 glyphs 7 pixels apart: wider than a cell
  load({{"A4s-01", recordWith("$1" + longLine + "$9<<" + longLine + "$h98,50,QQQQQQQQQQ$v2,60,QQQQQQQQQQ",
                              solidDrawing(420, 383))}});
  selectValue("A", "4s", "1");
  s.cat.paneCount = 1;
  for (const int position : {10, 15, 12}) setRow(position, " ", "3", "1");
  platform.keys = {"x"};
  printSheetChart(s, {"#A4s1", 0, ""});
  const std::string file = "#A4s1.BMP";
  // Interiors (between the grid lines) of the cells used and of their neighbours.
  struct Area {
    const char* what;
    int x1, y1, x2, y2;
    bool inked;
  };
  const Area areas[] = {
      {"cell (1, 10)", 4127, 133, 4581, 739, true},
      {"right of the sheet frame", 4587, 133, 4703, 739, false},
      {"cell (2, 5)", 1838, 742, 2290, 1349, true},
      {"cell (2, 4)", 1380, 742, 1835, 1349, false},
      {"cell (2, 6)", 2298, 742, 2750, 1349, false},
      {"cell (2, 2)", 464, 742, 919, 1349, true},
      {"cell (2, 1)", 7, 742, 461, 1349, false},
      {"cell (2, 3)", 922, 742, 1377, 1349, false},
      {"cell (1, 9)", 3669, 133, 4124, 739, false},
      {"cell (3, 5)", 1838, 1352, 2290, 1959, false},
  };
  for (const auto& a : areas) {
    EXPECT_EQ(inkIn(file, a.x1, a.y1, a.x2, a.y2) > 0, a.inked) << a.what;
  }
  // The drawing reaches the edge of its cell: it is cut, not dropped.
  EXPECT_TRUE(ink(file, 4581, 500));
  EXPECT_TRUE(ink(file, 2290, 1100));
}

// The plate values' cells read as the flaw list reads them: series 4 of the
// 1858 4 skilling was printed from the plates VII and VIII, so 4.203 is
// VIII·3, not the series digit taken for a plate. Every chart glyph is a box
// 5 pixels wide set 7 apart (a "1" takes 3 more), so each text shows by its
// length.
TEST_F(PrintingChartTest, PlateCodesInTheCellsNameTheirPlates) {
  load({});
  selectValue("L", "4s", "7");
  s.cat.paneCount = 2;
  const struct {
    int column;
    const char* flaw;
    const char* shown;
  } cells[] = {
      {1, "4.203", "VIII·3"},  // not IV·.203
      {2, "4.300", "VIII·100"},
      {3, "1.212", "II·12"},   // not I·.212
      {4, "212", "II·12"},
  };
  for (const auto& c : cells) setRow(100 + c.column, " ", "", c.flaw);
  platform.keys = {"x"};
  printSheetChart(s, {"#L4s7B", 2, "Helark kendes"});
  const std::string file = "#L4s7B.BMP";
  for (const auto& c : cells) {
    SCOPED_TRACE(c.flaw);
    const int right = 458 * c.column - 16;
    const std::string shown = cp865(c.shown);
    const int width = 12 * static_cast<int>(shown.size()) - 7 + 3 * static_cast<int>(std::ranges::count(shown, '1'));
    const int left = right - width + 1;
    EXPECT_TRUE(ink(file, right, 191));
    EXPECT_FALSE(ink(file, right + 1, 191));
    EXPECT_TRUE(ink(file, left, 191));
    EXPECT_EQ(inkIn(file, 458 * c.column - 300, 185, left - 1, 195), 0);
  }
}

TEST_F(SheetChartTest, KeysAfterThePromptLeadOnOrBack) {
  struct Case {
    std::string key;
    AfterSheetChart after;
    int screenResult, watermarkEntry;
  };
  const Case cases[] = {
      {keys::kF6, AfterSheetChart::LeaveView, 6, 0},
      {keys::kF7, AfterSheetChart::LeaveView, 7, 0},
      {keys::kF8, AfterSheetChart::LeaveView, 8, 5},
      {keys::kEsc, AfterSheetChart::BackToView, 0, 0},
      {keys::kF9, AfterSheetChart::BackToView, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenResult);
    s.shell.screenResult = 0;
    s.shell.watermarkEntry = 0;
    platform.keys = {c.key};
    EXPECT_EQ(printSheetChart(s, {"#A4s4B", 2, "Helark kendes"}), c.after);
    EXPECT_EQ(s.shell.screenResult, c.screenResult);
    EXPECT_EQ(s.shell.watermarkEntry, c.watermarkEntry);
    EXPECT_EQ(s.shell.lastKey, c.key);
    EXPECT_FALSE(s.chart.page.isOpen());
  }
}

}  // namespace
}  // namespace velmora
