// The chart page: run painters and the conversion into BMP bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "export/chart_page.h"
#include "tests/export/chart_test_support.h"

namespace velmora {
namespace {

using testing::decodeBmp;

constexpr int W = kChartWidth;
constexpr int H = kChartHeight;

// A page as a one-character-per-pixel work file ("0" paper, "1" ink), painted
// and converted step by step as the chart format describes it. The bit-packed
// page must produce the very same BMP bytes.
class WorkFileModel {
 public:
  WorkFileModel() : bytes_(static_cast<std::size_t>(H + 1) * W, '0') {}

  void write(int x, int y, const std::string& text) {
    const std::size_t at = static_cast<std::size_t>(y) * W + x;
    bytes_.replace(at, text.size(), text);
  }
  void paintRun(int x1, int x2, int y) {
    if (x2 >= x1) write(x1, y, std::string(x2 - x1 + 1, '1'));
  }
  void paintColumn(int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) write(x, y, "1");
  }
  void paintHatchedRun(int x1, int x2, int y) {
    const int n = x2 - x1 + 1;
    std::string text;
    for (long i = 0; i < std::lrint(n / 3.0) + 3; ++i) text += "011";
    const int p = x1 % 3, q = y % 6;
    if (p == 2) text = "11" + text;
    if (q == 3 || q == 4) text = (p == 2 ? "0" : "11") + text;
    text = text.substr(0, static_cast<std::size_t>(n));
    if (q == 0 || q == 1 || q == 3 || q == 4) write(x1, y, text);
  }

  std::vector<std::uint8_t> bmp() const {
    const auto header = chartBmpHeader();
    std::vector<std::uint8_t> out(header.begin(), header.end());
    for (int y = H; y >= 1; --y) {
      const std::string row = bytes_.substr(static_cast<std::size_t>(y) * W, W);
      for (int i = 0; i < 6; ++i) out.push_back(255);
      for (int k = 1; k <= 588 - 6; ++k) {
        const std::string group = row.substr(static_cast<std::size_t>(8 * (k - 1)), 8);
        if (group == "00000000") {
          out.push_back(255);
          continue;
        }
        int byte = 0;
        for (char c : group) byte = byte << 1 | (c == '1' ? 0 : 1);
        out.push_back(static_cast<std::uint8_t>(byte));
      }
    }
    return out;
  }

 private:
  std::string bytes_;
};

class ChartPageTest : public ::testing::Test {
 protected:
  void SetUp() override { page.open(); }
  std::string row(int y, int x1, int x2) const {
    std::string r;
    for (int x = x1; x <= x2; ++x) r += page.ink(x, y) ? '1' : '0';
    return r;
  }
  ChartPage page;
};

TEST_F(ChartPageTest, EmptyPageIsAllWhitePixelData) {
  const auto bmp = page.toBmp();
  ASSERT_EQ(bmp.size(), 3886742u);
  for (std::size_t i = 62; i < bmp.size(); ++i) ASSERT_EQ(bmp[i], 255) << "byte " << i;
}

TEST_F(ChartPageTest, RunsAndColumnsCoverExactlyTheirPixels) {
  page.paintRun(100, 100, 50);  // one pixel
  EXPECT_EQ(row(50, 98, 102), "00100");
  EXPECT_EQ(row(49, 98, 102), "00000");
  EXPECT_EQ(row(51, 98, 102), "00000");

  page.paintRun(7, 17, 60);  // crosses byte boundaries at both ends
  EXPECT_EQ(row(60, 5, 19), "001111111111100");

  page.paintColumn(300, 20, 10);  // y1 > y2 draws nothing
  for (int y = 0; y <= 30; ++y) EXPECT_FALSE(page.ink(300, y)) << y;
  page.paintColumn(300, 10, 12);
  EXPECT_FALSE(page.ink(300, 9));
  EXPECT_TRUE(page.ink(300, 10) && page.ink(300, 11) && page.ink(300, 12));
  EXPECT_FALSE(page.ink(300, 13));
}

TEST_F(ChartPageTest, HatchedRunPhaseFollowsStartColumnAndRow) {
  // Each case paints over a row that is already full of ink, so the paper
  // positions of the pattern show as cleared pixels.
  struct Case {
    int q;  // y mod 6
    int p;  // x1 mod 3
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "0110110"}, {0, 1, "0110110"}, {0, 2, "1101101"},  //
      {1, 0, "0110110"}, {1, 1, "0110110"}, {1, 2, "1101101"},  //
      {3, 0, "1101101"}, {3, 1, "1101101"}, {3, 2, "0110110"},  //
      {4, 0, "1101101"}, {4, 1, "1101101"}, {4, 2, "0110110"},  //
      {2, 0, "1111111"}, {2, 1, "1111111"}, {2, 2, "1111111"},  // rows left alone
      {5, 0, "1111111"}, {5, 1, "1111111"}, {5, 2, "1111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("q=" + std::to_string(c.q) + " p=" + std::to_string(c.p));
    const int y = 600 + c.q, x1 = 3000 + c.p;
    page.paintRun(x1 - 2, x1 + 8, y);
    page.paintHatchedRun(x1, x1 + 6, y);
    EXPECT_EQ(row(y, x1 - 2, x1 + 8), std::string("11") + c.expected + "11");
  }
}

TEST_F(ChartPageTest, BmpMapsPageColumnsBehindTheLeftMargin) {
  page.paintColumn(0, 1, H);                  // column 0: BMP column 48
  page.paintColumn(4655, 1, H);               // last column that reaches the BMP
  for (int x = 4656; x < W; ++x) page.paintColumn(x, 1, H);  // cut off
  page.paintRun(0, W - 1, 0);                 // row 0 is never output
  const auto bmp = decodeBmp(page.toBmp());
  ASSERT_TRUE(bmp);
  ASSERT_EQ(bmp->width, 4704);
  ASSERT_EQ(bmp->height, 6610);
  for (int y : {0, 1, 3304, 6609}) {  // BMP rows from the top = page rows 1 ... 6610
    SCOPED_TRACE(y);
    for (int x = 0; x < 48; ++x) ASSERT_FALSE(bmp->black(x, y)) << x;
    EXPECT_TRUE(bmp->black(48, y));
    EXPECT_FALSE(bmp->black(49, y));
    EXPECT_FALSE(bmp->black(4702, y));
    EXPECT_TRUE(bmp->black(4703, y));  // page column 4655
  }
}

TEST_F(ChartPageTest, StrayCoordinatesWrapLikeTheWorkFileAndStopAtThePageEnds) {
  page.paintRun(4700, 4706, 10);  // runs on into row 11
  EXPECT_EQ(row(10, 4698, 4703), "001111");
  EXPECT_EQ(row(11, 0, 4), "11100");
  page.plot(-1, 20);  // the last pixel of row 19
  EXPECT_TRUE(page.ink(W - 1, 19));
  // Outside the page nothing happens (and nothing is read or written out of bounds).
  page.paintRun(-50, -1, 0);
  page.paintRun(W - 3, W + 10, H);
  page.paintColumn(5, H - 1, H + 1000);
  page.plot(0, -5);
  page.paintHatchedRun(0, 20, H + 3);
  EXPECT_TRUE(page.ink(W - 1, H));
  EXPECT_TRUE(page.ink(5, H));
  EXPECT_FALSE(page.ink(0, H + 1));
}

// A block is the same run on each of its rows, clip area and stray
// coordinates included.
TEST_F(ChartPageTest, BlockPaintsTheRunOnEveryRow) {
  struct Case {
    int x1, x2, y1, y2;
    std::optional<ChartArea> clip;
  };
  const Case cases[] = {
      {7, 17, 60, 64, std::nullopt},         {3, 3, 10, 10, std::nullopt},
      {4700, 4706, 10, 12, std::nullopt},    {-50, 20, H - 2, H + 5, std::nullopt},
      {20, 10, 5, 9, std::nullopt},          {5, 9, 20, 10, std::nullopt},
      {0, 200, 90, 130, ChartArea{50, 100, 150, 120}}, {60, 70, 0, 5, ChartArea{50, 100, 150, 120}},
  };
  for (const Case& c : cases) {
    ChartPage runs;
    runs.open();
    page.open();
    if (c.clip) {
      page.setClip(*c.clip);
      runs.setClip(*c.clip);
    }
    page.paintBlock(c.x1, c.x2, c.y1, c.y2);
    for (int y = c.y1; y <= c.y2; ++y) runs.paintRun(c.x1, c.x2, y);
    EXPECT_TRUE(page.toBmp() == runs.toBmp()) << c.x1 << ".." << c.x2 << " x " << c.y1 << ".." << c.y2;
  }
}

// A vertical line is the pixel on each of its rows, clip area and stray
// coordinates included.
TEST_F(ChartPageTest, ColumnPlotsThePixelOnEveryRow) {
  struct Case {
    int x, y1, y2;
    std::optional<ChartArea> clip;
  };
  const Case cases[] = {
      {9, 3, 40, std::nullopt},       {W - 1, 0, H, std::nullopt},  {-1, 5, 9, std::nullopt},
      {W + 2, H - 3, H + 4, std::nullopt}, {7, -20, 4, std::nullopt},    {30, 9, 8, std::nullopt},
      {120, 0, 300, ChartArea{100, 50, 150, 90}}, {99, 0, 300, ChartArea{100, 50, 150, 90}},
  };
  for (const Case& c : cases) {
    ChartPage pixels;
    pixels.open();
    page.open();
    if (c.clip) {
      page.setClip(*c.clip);
      pixels.setClip(*c.clip);
    }
    page.paintColumn(c.x, c.y1, c.y2);
    for (int y = c.y1; y <= c.y2; ++y) pixels.plot(c.x, y);
    EXPECT_TRUE(page.toBmp() == pixels.toBmp()) << c.x << " x " << c.y1 << ".." << c.y2;
  }
}

// A ruled page holds on each ruled row what painting the row's bits there
// would give, and nothing elsewhere.
TEST_F(ChartPageTest, RuledPageCarriesTheRowOnItsRowsOnly) {
  std::vector<std::uint8_t> full(kChartBmpRowBytes, 0);
  for (std::size_t i = 0; i < full.size(); i += 37) full[i] = 0xC3;
  full.back() = 0x01;  // the last pixel of the row
  struct Case {
    int first, last;
    std::vector<std::uint8_t> bits;
  };
  const Case cases[] = {{131, 6230, full}, {-4, 2, full}, {H - 1, H + 9, full}, {50, 60, {0xFF, 0x81}}, {9, 3, full}};
  for (const Case& c : cases) {
    page.paintRun(0, W - 1, 70);  // an earlier chart's ink goes
    page.openRuled(c.first, c.last, c.bits);
    ChartPage painted;
    painted.open();
    for (int y = c.first; y <= c.last; ++y) painted.paintPattern(0, y, c.bits);
    EXPECT_TRUE(page.toBmp() == painted.toBmp()) << c.first << ".." << c.last;
  }
}

// Rows of lines add the row's ink to every row (keeping what is there), as
// painting the row's runs row by row does: clip area and page ends included.
TEST_F(ChartPageTest, RowsOfLinesPaintTheRowsRunsOnEveryRow) {
  std::vector<std::uint8_t> lines(kChartBmpRowBytes, 0);
  lines[0] = 0x1F;
  lines[57] = 0x81;
  lines.back() = 0x03;
  struct Case {
    int y1, y2;
    std::vector<std::uint8_t> bits;
    std::optional<ChartArea> clip;
  };
  const Case cases[] = {
      {130, 900, lines, std::nullopt},          {H - 3, H + 40, lines, std::nullopt}, {-9, 4, lines, std::nullopt},
      {20, 10, lines, std::nullopt},            {40, 60, {0xF0, 0x0F}, std::nullopt},
      {0, 300, lines, ChartArea{3, 100, 470, 200}},
  };
  for (const Case& c : cases) {
    ChartPage runs;
    runs.open();
    page.open();
    page.paintRun(0, 100, 150);  // ink already there stays
    runs.paintRun(0, 100, 150);
    if (c.clip) {
      page.setClip(*c.clip);
      runs.setClip(*c.clip);
    }
    page.paintRows(c.y1, c.y2, c.bits);
    for (int y = c.y1; y <= c.y2; ++y) runs.paintPattern(0, y, c.bits);
    EXPECT_TRUE(page.toBmp() == runs.toBmp()) << c.y1 << ".." << c.y2;
  }
}

// A blank page takes its rows of lines wherever they fall: below rows not yet
// drawn on, over rows already drawn on, and before anything is drawn higher
// up; the rest of the page stays paper.
TEST_F(ChartPageTest, RowsOfLinesOnABlankPageInAnyOrder) {
  std::vector<std::uint8_t> lines(kChartBmpRowBytes, 0);
  lines[0] = 0x1F;
  lines[300] = 0x81;
  lines.back() = 0x03;  // hidden columns
  struct Step {
    int y1, y2;  // rows of lines
    int runRow;  // then a run on this row (-1: none)
  };
  const std::vector<std::vector<Step>> cases = {
      {{130, 900, -1}, {1000, 1800, 950}},  // bands down the page with a gap
      {{3000, 3100, 20}, {10, 40, -1}},      // lower first, then higher
      {{1, 5, 6000}, {5990, H, -1}},         // over a drawn row to the page end
      {{H - 1, H + 20, 3}},
  };
  for (const auto& steps : cases) {
    ChartPage runs;
    runs.open();
    page.open();
    for (const Step& st : steps) {
      page.paintRows(st.y1, st.y2, lines);
      for (int y = st.y1; y <= st.y2; ++y) runs.paintPattern(0, y, lines);
      if (st.runRow >= 0) {
        page.paintRun(100, 2400, st.runRow);
        runs.paintRun(100, 2400, st.runRow);
      }
    }
    EXPECT_TRUE(page.toBmp() == runs.toBmp()) << steps.front().y1;
    for (int y : {0, 2, 129, 901, 2000, H}) {
      for (int x : {3, 2400, W - 1}) EXPECT_EQ(page.ink(x, y), runs.ink(x, y)) << x << "," << y;
    }
  }
}

// A glyph row given as bytes sets the same pixels as plotting its set bits one
// by one: at every bit offset, across a row's end, at the page's ends and at
// the clip area's edges.
TEST_F(ChartPageTest, RowOfBitsSetsWhatPlottingEachBitSets) {
  struct Case {
    int x, y;
    std::vector<std::uint8_t> bytes;
    std::optional<ChartArea> clip;
  };
  const std::vector<std::uint8_t> glyphRow = {0xF0, 0x0F, 0x81, 0xFF, 0x00, 0x7E};
  // Long enough to go in whole words, with ink at both ends of every word.
  const std::vector<std::uint8_t> longRow = {0x81, 0xFF, 0x00, 0x3C, 0x80, 0x01, 0xA5, 0xC3, 0xFF, 0x18,
                                             0x00, 0x00, 0x7F, 0xFE, 0x01, 0x80, 0x55, 0xAA, 0x0F};
  std::vector<Case> cases;
  for (int x = 96; x < 104; ++x) cases.push_back({x, 40, glyphRow, std::nullopt});
  for (int x = 200; x < 208; ++x) cases.push_back({x, 40, longRow, std::nullopt});
  cases.push_back({W - 80, 41, longRow, std::nullopt});        // whole words into the next row
  cases.push_back({W - 20, 41, glyphRow, std::nullopt});       // runs on into the next row
  cases.push_back({-13, 0, glyphRow, std::nullopt});           // starts before the page
  cases.push_back({W - 9, H, glyphRow, std::nullopt});         // ends after the page
  cases.push_back({95, 42, glyphRow, ChartArea{100, 0, 120, 50}});  // across both clip edges
  cases.push_back({101, 42, glyphRow, ChartArea{100, 0, 160, 50}}); // wholly inside
  cases.push_back({101, 51, glyphRow, ChartArea{100, 0, 160, 50}}); // below the area
  for (const Case& c : cases) {
    ChartPage bits;
    bits.open();
    page.open();
    if (c.clip) {
      page.setClip(*c.clip);
      bits.setClip(*c.clip);
    }
    page.plotBits(c.x, c.y, c.bytes.data(), static_cast<int>(c.bytes.size()));
    for (int b = 0; b < 8 * static_cast<int>(c.bytes.size()); ++b) {
      if (c.bytes[static_cast<std::size_t>(b / 8)] & (0x80u >> (b % 8))) bits.plot(c.x + b, c.y);
    }
    for (int y = std::max(0, c.y - 1); y <= std::min(H, c.y + 1); ++y) {
      for (int x = 0; x < W; ++x) {
        ASSERT_EQ(page.ink(x, y), bits.ink(x, y)) << "case at " << c.x << "," << c.y << ": pixel " << x << "," << y;
      }
    }
  }
}

TEST_F(ChartPageTest, ClosedPageConvertsAsPaperAndIgnoresPaint) {
  page.close();
  EXPECT_FALSE(page.isOpen());
  page.paintRun(0, 100, 5);
  page.plot(3, 3);
  EXPECT_FALSE(page.ink(3, 3));
  ChartPage blank;
  blank.open();
  EXPECT_EQ(page.toBmp(), blank.toBmp());
}

TEST_F(ChartPageTest, ReopeningClearsTheEarlierChart) {
  page.paintRun(0, W - 1, 77);
  page.open();
  EXPECT_EQ(row(77, 0, 20), std::string(21, '0'));
}

TEST_F(ChartPageTest, ConversionCallsBackEveryGivenNumberOfRows) {
  for (const auto& [rows, calls] : {std::pair{76, 86}, std::pair{86, 76}, std::pair{0, 0}}) {
    int n = 0;
    page.toBmp(rows, [&n] { ++n; });
    EXPECT_EQ(n, calls) << rows;
  }
}

// The file in pieces is the file whole; a writer that refuses a piece is told
// no more, yet every row is still converted (the progress runs to its end).
TEST_F(ChartPageTest, BmpInPiecesIsTheWholeFileAndARefusalStopsOnlyTheWriting) {
  page.paintRun(0, W - 1, 1);
  page.paintColumn(4655, 1, H);
  page.paintRun(10, 20, H);
  const auto whole = page.toBmp();
  struct Case {
    int refuseAt;  // the piece refused (0: none)
    bool result;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
    std::vector<std::uint8_t> joined;
    int pieces = 0, calls = 0, offered = 0;
    const bool ok = page.writeBmp(
        [&](const std::uint8_t* bytes, std::size_t count) {
          ++offered;
          if (++pieces == c.refuseAt) return false;
          joined.insert(joined.end(), bytes, bytes + count);
          return true;
        },
        76, [&calls] { ++calls; });
    EXPECT_EQ(ok, c.result) << c.refuseAt;
    EXPECT_EQ(calls, 86) << c.refuseAt;
    if (c.refuseAt == 0) {
      EXPECT_GT(offered, 1);  // really in pieces
      EXPECT_TRUE(joined == whole);
    } else {
      EXPECT_EQ(offered, c.refuseAt);
    }
  }
}

TEST(ChartPageModelTest, BmpIsByteIdenticalToTheWorkFileForm) {
  ChartPage page;
  page.open();
  WorkFileModel model;
  const auto both = [&](auto paint) {
    paint(page);
    paint(model);
  };
  // Edges of the page and the overlaps that matter.
  both([](auto& p) { p.paintColumn(0, 1, H); });
  both([](auto& p) { p.paintColumn(W - 1, 0, H); });
  both([](auto& p) { p.paintColumn(4655, 2, 17); });
  both([](auto& p) { p.paintRun(0, W - 1, H); });
  both([](auto& p) { p.paintRun(0, W - 1, 1); });
  both([](auto& p) { p.paintRun(0, W - 1, 0); });
  both([](auto& p) { p.paintRun(4650, 4660, 4000); });
  both([](auto& p) { p.paintColumn(12, 40, 30); });
  for (int q = 0; q < 6; ++q) {
    for (int p = 0; p < 3; ++p) {
      const int y = 2000 + q, x = 999 + p;  // 999 is a multiple of 3
      both([&](auto& t) { t.paintRun(x, x + 40, y); });
      both([&](auto& t) { t.paintHatchedRun(x + 2, x + 37 + p, y); });
    }
  }
  // And a good number of random paints over each other.
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> kind(0, 2), xs(0, W - 1), ys(0, H), len(0, 300);
  for (int i = 0; i < 3000; ++i) {
    const int x = xs(random), y = ys(random), n = len(random);
    switch (kind(random)) {
      case 0:
        both([&](auto& t) { t.paintRun(x, std::min(W - 1, x + n), y); });
        break;
      case 1:
        both([&](auto& t) { t.paintHatchedRun(x, std::min(W - 1, x + n), y); });
        break;
      default:
        both([&](auto& t) { t.paintColumn(x, y, std::min(H, y + n)); });
    }
  }
  const auto expected = model.bmp();
  const auto actual = page.toBmp();
  ASSERT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected);
}

}  // namespace
}  // namespace velmora
