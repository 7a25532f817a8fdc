// The flaw chart: bands of ten cards, band frames, card texts and pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/gen/common/flaw_record_writer.h"
#include "export/chart_page.h"
#include "export/flaw_chart.h"
#include "flaws/flaw_number.h"
#include "flaws/flaw_record.h"
#include "flaws/screens/flaw_list.h"
#include "tests/export/chart_layout_fixture.h"

namespace velmora {
namespace {

using testing::ChartLayoutTest;

// A flaw record with a drawing (long enough to be drawn on a chart), the line
// "Q", type number 3 and `occurrences` occurrences.
std::string cardRecord(int occurrences) {
  gen::FlawRecordPlan plan;
  plan.typeNumber = "3";
  plan.lines = {{1, "Q"}};
  for (int i = 0; i < occurrences; ++i) plan.occurrences.push_back({"4s", std::to_string(i + 1), 'A', 5, ""});
  MonoImage drawing;
  drawing.width = 15;
  drawing.height = 383;
  drawing.ink.assign(15 * 383, 1);
  plan.drawing = drawing;
  return gen::encodeFlawRecord(plan);
}

class FlawChartTest : public ChartLayoutTest {
 protected:
  // Flaws 1 ... count of series `series` of `issue` + `value`, all with a
  // record except those in `missing`.
  void makeSeries(const std::string& issue, const std::string& value, int series, int seriesCount, int count,
                  int occurrences, const std::set<int>& missing = {},
                  const std::map<int, std::string>& special = {}) {
    std::vector<testing::TestSection> sections;
    const std::string prefix = issue + cp865(value) + (seriesCount > 1 ? std::to_string(series) : "");
    for (int k = 1; k <= count; ++k) {
      if (missing.count(k) != 0) continue;
      const auto it = special.find(k);
      sections.push_back({encodeFlawSectionName(prefix + "-" + std::to_string(k)),
                          it != special.end() ? it->second : cardRecord(occurrences)});
    }
    load(sections);
    selectValue(issue, value, "1");
    s.cat.paneCount = 2;
    s.flaws.seriesCount = seriesCount;
    s.flaws.seriesNumber = static_cast<std::int16_t>(series);
    // The catalogue's series 0 (the one series of a value) has its size in entry 1.
    s.flaws.seriesSizes[static_cast<std::size_t>(std::max(series, 1))] = static_cast<std::int16_t>(count);
    platform.keys = {"x"};
  }

  // Page rows of a card label for band top T: baseline T + 548, centred at 459c - 223.
  long labelInk(const std::string& file, int top, int column) {
    const int x = 459 * column - 223;
    return inkIn(file, x - 30, top + 546, x + 30, top + 548);
  }
};

TEST_F(FlawChartTest, TwentyFiveFlawsMakeBandsOfTenTenAndFive) {
  makeSeries("A", "4s", 1, 1, 25, 1);
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  ASSERT_EQ(platform.memory.files.count(file), 1u);
  EXPECT_EQ(platform.memory.files.size(), 1u);
  EXPECT_EQ(s.chart.flawChartPage, 1);
  EXPECT_EQ(s.chart.progressCounter, 100);

  // One occurrence line per card: bands are 760 + 60 high, at T = 180, 1000, 1820.
  for (const int top : {180, 1000, 1820}) {
    SCOPED_TRACE(top);
    EXPECT_TRUE(ink(file, 100, top - 50));   // top line
    EXPECT_TRUE(ink(file, 100, top + 490));  // below the drawings
    EXPECT_TRUE(ink(file, 100, top + 730));  // bottom line at T + 670 + 60
    EXPECT_FALSE(ink(file, 100, top + 733));
    EXPECT_TRUE(ink(file, 5, top + 300));    // left border
    EXPECT_TRUE(ink(file, 4594, top + 300)); // right border
    EXPECT_FALSE(ink(file, 4595, top + 300));
  }
  EXPECT_FALSE(ink(file, 100, 2590));
  EXPECT_FALSE(ink(file, 5, 2600));

  // The last band's texts are drawn although flaw 25 is in column 5.
  EXPECT_GT(labelInk(file, 180, 10), 0);
  EXPECT_GT(labelInk(file, 1820, 5), 0);
  EXPECT_EQ(labelInk(file, 1820, 6), 0);
  EXPECT_TRUE(ink(file, 459 * 5 - 436, 1820 + 707));  // occurrence line of flaw 25
  EXPECT_GT(inkIn(file, 459 * 5 - 240, 1820 + 626, 459 * 5 - 206, 1820 + 628), 0);  // type line

  // The prompt is cleared after the key.
  for (int y = scaled(s.kit, 354); y < scaled(s.kit, 403); ++y) {
    for (int x = 0; x < s.kit.window.width; ++x) ASSERT_EQ(s.kit.window.at(x, y), colourRgb(s.kit, 15)) << x << "," << y;
  }
}

TEST_F(FlawChartTest, FlawsWithoutSectionLeaveEmptyColumnsAndEmptyBandsTakeNoSpace) {
  std::set<int> missing = {3};
  for (int k = 11; k <= 20; ++k) missing.insert(k);
  makeSeries("A", "4s", 1, 1, 22, 1, missing);
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  EXPECT_GT(labelInk(file, 180, 2), 0);
  EXPECT_EQ(labelInk(file, 180, 3), 0);
  EXPECT_EQ(inkIn(file, 458 * 3 - 445, 141, 458 * 3 - 426, 658), 0);  // no drawing in column 3
  EXPECT_GT(inkIn(file, 458 * 2 - 445, 141, 458 * 2 - 426, 658), 0);  // but in column 2

  // Flaws 11-20 have no card: flaws 21 and 22 form the second band drawn, at
  // T = 1000, where the empty band would have been.
  EXPECT_TRUE(ink(file, 100, 950));
  EXPECT_GT(labelInk(file, 1000, 1), 0);
  EXPECT_GT(labelInk(file, 1000, 2), 0);
  EXPECT_EQ(labelInk(file, 1000, 3), 0);
  EXPECT_FALSE(ink(file, 100, 1770));
}

TEST_F(FlawChartTest, ThreeOccurrencesEachPutBands940Apart) {
  makeSeries("A", "4s", 1, 1, 12, 3);
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  EXPECT_TRUE(ink(file, 100, 130));
  EXPECT_TRUE(ink(file, 100, 1030));   // bottom line of the first band: T + 670 + 180
  EXPECT_FALSE(ink(file, 100, 1040));
  EXPECT_TRUE(ink(file, 100, 1070));   // the second band's top line: T = 1120
  for (const int y : {887, 947, 1007}) EXPECT_TRUE(ink(file, 23, y)) << y;
  EXPECT_EQ(inkIn(file, 20, 1060, 60, 1067), 0);  // no fourth line
  // The date goes 86 below the last occurrence line of the page.
  const int lastLine = 1120 + 647 + 180;
  EXPECT_TRUE(ink(file, 4579, lastLine + 86));
  EXPECT_FALSE(ink(file, 4580, lastLine + 86));
}

TEST_F(FlawChartTest, BandIsAsHighAsItsLongestOccurrenceList) {
  // Flaw 2 has three occurrences, its neighbours one: all three lines are
  // drawn, and the band is sized for them.
  makeSeries("A", "4s", 1, 1, 12, 1, {}, {{2, cardRecord(3)}});
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  for (const int y : {887, 947, 1007}) EXPECT_TRUE(ink(file, 459 * 2 - 436, y)) << y;
  EXPECT_TRUE(ink(file, 459 - 436, 887));
  EXPECT_FALSE(ink(file, 459 - 436, 947));  // a shorter list leaves its lines empty
  EXPECT_TRUE(ink(file, 100, 1030));        // bottom line at T + 670 + 180
  EXPECT_TRUE(ink(file, 100, 1070));        // the next band 940 lower
}

// A card keeps its drawing, description and texts: a drawing wider than a
// card, lines and labels longer than a card and a long type number stop at the
// card's lines, and nothing of the drawing runs into the card's texts below.
TEST_F(FlawChartTest, OversizedDrawingsAndTextsStayInTheirCards) {
  gen::FlawRecordPlan plan;
  plan.typeNumber = "3" + std::string(60, 'Q');
  const std::string longLine(70, 'Q');
  plan.lines = {{1, longLine}, {9, longLine}};
  plan.labels = {{'h', 98, 50, "QQQQQQQQQQQQ"}, {'v', 2, 60, "QQQQQQQQQQQQ"}};
  plan.occurrences.push_back({"4s", "1", 'A', 5, ""});
  MonoImage drawing;
  drawing.width = 420;
  drawing.height = 400;  // rows past the 383 stored lines are dropped by the writer
  drawing.ink.assign(static_cast<std::size_t>(drawing.width) * drawing.height, 1);
  plan.drawing = drawing;
  // Cards 2, 5 and 10 of one band; the others have no record.
  makeSeries("A", "4s", 1, 1, 10, 1, {1, 3, 4, 6, 7, 8, 9}, {{2, gen::encodeFlawRecord(plan)},
                                                             {5, gen::encodeFlawRecord(plan)},
                                                             {10, gen::encodeFlawRecord(plan)}});
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  const int top = 180;
  // Card c lies between the band lines at 459(c - 1) + 7 ... + 8 and 459c + 7 ... + 8.
  // (The right border is 4593 ... 4594.)
  const auto card = [&](int c) { return std::pair{459 * (c - 1) + 9, std::min(459 * c + 6, 4592)}; };
  for (const int c : {1, 3, 4, 6, 9}) {
    const auto [x1, x2] = card(c);
    EXPECT_EQ(inkIn(file, x1, top - 47, x2, top + 487), 0) << "drawing area of empty card " << c;
    // Label and type lines, between the horizontal lines at T + 490, T + 570 and T + 650.
    EXPECT_EQ(inkIn(file, x1, top + 493, x2, top + 567), 0) << "label of empty card " << c;
    EXPECT_EQ(inkIn(file, x1, top + 573, x2, top + 647), 0) << "type number of empty card " << c;
  }
  EXPECT_EQ(inkIn(file, 4595, top - 47, 4703, top + 800), 0) << "right of the band";
  for (const int c : {2, 5, 10}) {
    const auto [x1, x2] = card(c);
    EXPECT_GT(inkIn(file, x1, top - 47, x2, top + 487), 0) << c;
    EXPECT_TRUE(ink(file, x2, top + 200)) << "drawing cut at the card's right edge " << c;
    // The drawing (420 units, 570 pixels) ends at the line under it.
    EXPECT_EQ(inkIn(file, x1, top + 493, x2, top + 540), 0) << c;
  }
}

TEST_F(FlawChartTest, RecordWithoutDrawingMarkerMakesNoCard) {
  // A description alone is no card: the column stays empty.
  const std::string esc = "\x1b";
  makeSeries("A", "4s", 1, 1, 3, 1, {}, {{2, "R" + esc + "*d$1Q$5QQ" + esc + "*m3" + esc + "*t4s1   A5      "}});
  printFlawChart(s);
  const std::string file = "%A4sC1-1.BMP";
  EXPECT_GT(labelInk(file, 180, 1), 0);
  EXPECT_EQ(labelInk(file, 180, 2), 0);
  EXPECT_EQ(inkIn(file, 459 + 10, 140, 2 * 459 - 10, 660), 0);  // no drawing, no description
  EXPECT_GT(labelInk(file, 180, 3), 0);
}

TEST_F(FlawChartTest, BandThatWouldEndBelowThePageStartsTheNextPage) {
  // Seven bands without occurrences fill the page down to 5500; the eighth,
  // with seven occurrence lines, would end at 6680 and goes to page 2.
  std::map<int, std::string> special;
  for (int k = 71; k <= 80; ++k) special[k] = cardRecord(7);
  makeSeries("A", "4s", 1, 1, 80, 0, {}, special);
  printFlawChart(s);
  EXPECT_EQ(s.chart.flawChartPage, 2);
  EXPECT_TRUE(ink("%A4sC1-1.BMP", 100, 180 + 6 * 760 - 50));
  EXPECT_FALSE(ink("%A4sC1-1.BMP", 100, 180 + 7 * 760 - 50));
  EXPECT_TRUE(ink("%A4sC1-2.BMP", 100, 130));
  EXPECT_TRUE(ink("%A4sC1-2.BMP", 100, 180 + 670 + 420));
}

TEST_F(FlawChartTest, SecondPageGetsItsOwnFileAndMessage) {
  // Six bands of 940 fit on a page (the seventh would end below 6620).
  makeSeries("A", "4s", 1, 1, 70, 3);
  printFlawChart(s);
  EXPECT_EQ(s.chart.flawChartPage, 2);
  EXPECT_EQ(s.chart.progressCounter, 100);
  const std::string first = "%A4sC1-1.BMP", second = "%A4sC1-2.BMP";
  ASSERT_EQ(platform.memory.files.count(first), 1u);
  ASSERT_EQ(platform.memory.files.count(second), 1u);
  EXPECT_TRUE(ink(first, 100, 130 + 5 * 940));
  EXPECT_FALSE(ink(first, 100, 130 + 6 * 940));
  EXPECT_TRUE(ink(second, 100, 130));
  EXPECT_GT(labelInk(second, 180, 10), 0);  // flaws 61-70
  EXPECT_FALSE(ink(second, 100, 130 + 940));

  // The window at the key prompt shows the second page's message lines, the
  // file as written; each is compared with the line drawn on its own.
  ASSERT_EQ(platform.windowsAtPrompt.size(), 1u);
  const Framebuffer shown = platform.windowsAtPrompt[0];
  const struct {
    std::string text;
    int x, y, space, direction;
    int left, right;  // base units compared
  } lines[] = {
      {chartFileLine(cp865("%A4sC1-2"), true), 382, 372, 1, 2, 0, 390},
      {chartPlaceLine("/home/samler/Samling", 2), 320, 385, 4, 0, 0, 640},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(utf8FromCp865(line.text));
    clearWindow(s.kit);
    printTextAt(s.kit, line.text, line.x, line.y, {s.kit.font28, 2, 1, line.space, line.direction});
    long differing = 0, inkPixels = 0;
    for (int y = scaled(s.kit, line.y - 5); y < scaled(s.kit, line.y + 1); ++y) {
      for (int x = scaled(s.kit, line.left); x < scaled(s.kit, line.right); ++x) {
        differing += shown.at(x, y) != s.kit.window.at(x, y);
        inkPixels += shown.at(x, y) != colourRgb(s.kit, 15);
      }
    }
    EXPECT_GT(inkPixels, 0);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(FlawChartTest, SeriesNamesAndLabels) {
  struct Case {
    const char* what;
    std::string issue, value;
    int series, seriesCount;
    const char* file;
    const char* label5;
    const char* title;
  };
  const std::vector<Case> cases = {
      {"one series", "A", "4s", 1, 1, "%A4sC1-1.BMP", "C.5", "Klichéfejl"},
      {"one series, numbered 0 by the catalogue", "A", "3s", 0, 1, "%A3sC1-1.BMP", "C.5", "Klichéfejl"},
      {"second of three series", "A", "4s", 2, 3, "%A4sC2-1.BMP", "C.2.5", "Klichéfejl - Serie 2"},
      {"two-coloured issue", "T", "4ø", 1, 2, "%T4oOF1-1.BMP", "OF.1.5", "Ovalfejl - Serie 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform.memory.files.clear();
    decoded.clear();
    makeSeries(c.issue, c.value, c.series, c.seriesCount, 5, 1);
    EXPECT_EQ(flawCardLabel(s, flawChartSeries(s), 5), cp865(c.label5));
    EXPECT_EQ(flawChartTitle(s, flawChartSeries(s)), cp865(c.title));
    printFlawChart(s);
    ASSERT_EQ(platform.memory.files.count(c.file), 1u);
    EXPECT_GT(labelInk(c.file, 180, 5), 0);  // the records were found under the series' names
  }

  // Series 1 of the service 4 øre keeps the plain names although the value
  // has several series.
  platform.memory.files.clear();
  decoded.clear();
  makeSeries("M", "4ø", 1, 1, 3, 1);
  s.flaws.seriesCount = 2;
  printFlawChart(s);
  EXPECT_GT(labelInk("%M4oC1-1.BMP", 180, 3), 0);
  // Its cards are labelled as the flaw list names the flaws.
  EXPECT_EQ(flawCardLabel(s, 1, 5), "C.5");
  EXPECT_EQ(flawCardLabel(s, 2, 5), "C.2.5");

  // Its plain flaw 3 shown in C-number mode while the printing is of series
  // 2: the chart prints series 1, the series of the flaw on screen.
  platform.memory.files.clear();
  decoded.clear();
  makeSeries("M", "4ø", 1, 1, 3, 1);
  s.flaws.seriesCount = 2;
  s.flaws.seriesNumber = 2;
  s.flaws.flawListMode = 1;
  s.flaws.flawNumber = "3";
  printFlawChart(s);
  EXPECT_EQ(platform.memory.files.count("%M4oC2-1.BMP"), 0u);
  EXPECT_GT(labelInk("%M4oC1-1.BMP", 180, 3), 0);

  // Every plate value's cards are labelled in plate notation, as the flaw
  // list writes the same flaws, whatever the series and sheet layout.
  struct PlateCase {
    const char* issue;
    const char* value;
    int series;
    int seriesCount;
    int flaw;
    const char* label;
  };
  const PlateCase plates[] = {
      {"C", "3c", 1, 1, 212, "II·12"},
      {"P", "2s", 1, 1, 105, "I·5"},
      {"P", "4s", 2, 3, 112, "III·12"},
      {"L", "4s", 1, 1, 200, "I·100"},
      {"L", "8s", 1, 2, 212, "II·12"},
  };
  for (const auto& p : plates) {
    SCOPED_TRACE(std::string(p.issue) + p.value);
    selectValue(p.issue, p.value, "1");
    s.cat.paneCount = 1;
    s.flaws.seriesCount = p.seriesCount;
    const std::string listed = flawListCNumberText(
        s.cat.issueLetter, s.cat.valueCode,
        flawNumberText(s.cat.issueLetter, s.cat.valueCode, p.seriesCount, p.series, p.flaw));
    EXPECT_EQ(flawCardLabel(s, p.series, p.flaw), listed);
    EXPECT_EQ(flawCardLabel(s, p.series, p.flaw), cp865(p.label));
  }
}

TEST(FlawChartSeriesTest, SeriesShownByTheFlawList) {
  State s;
  struct Case {
    int mode;
    const char* flawNumber;
    int seriesNumber;
    int expected;
  };
  const Case cases[] = {
      {1, "2.15", 1, 2}, {0, "2.15", 3, 3}, {0, "", 0, 1}, {0, "15", 0, 1},
      // A flaw number without series part is of series 1 (the 4 øre's first
      // series), whatever series the current printing is in.
      {1, "15", 2, 1}, {1, "15", 0, 1},
  };
  for (const auto& c : cases) {
    s.flaws.flawListMode = c.mode;
    s.flaws.flawNumber = c.flawNumber;
    s.flaws.seriesNumber = static_cast<std::int16_t>(c.seriesNumber);
    EXPECT_EQ(flawChartSeries(s), c.expected) << c.mode << " " << c.flawNumber;
  }
}

TEST(OccurrenceTextTest, FirstOIsOSlashAndCutOffCodesAreCompleted) {
  const std::pair<const char*, const char*> cases[] = {
      {"4s1   ", "4s1   "},   {"4o19  ", "4ø19  "},    {"4o96-9", "4ø96-97"}, {"4o101-", "4ø101-2"},
      {"4o112-", "4ø112-3"}, {"8o9b-1", "8ø9b-10"},  {"8o103-", "8ø103-4"}, {"50o12-", "50ø12-13"},
      {"4o96-8", "4ø96-8"},  {"oo", "øo"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(occurrencePrintingText(stored), cp865(shown)) << stored;
}

}  // namespace
}  // namespace velmora
