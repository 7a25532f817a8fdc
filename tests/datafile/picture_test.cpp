/*
 * Tests run-length picture sections: how an ink image is coded row by row, how rows are read back,
 * and how drawPicture and drawTitlePicture scale them into the window at scales 2, 3 and 4. Each
 * row is one count byte followed by that many data bytes. The data is pairs of run ends measured
 * from a running base, and each 255 byte adds 255 to that base. PictureTest holds a State whose
 * window is sized and filled with paper by useScale, and load places the built container in
 * s.data. useScale therefore comes before loading and drawing, and a test reads the result back
 * pixel by pixel, by colour.
 */
#include "datafile/picture.h"
#include "screen/stamp_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::buildContainer;

// The palette index the fixture gives the issue's pictures; every drawing test expects its pixels
// to come out as kInk.
constexpr int kInkColour = 12;
constexpr Rgb kInk = 0xDD0000;
constexpr Rgb kPaper = 0xFFFFFF;
// Title ink is the same white as the paper, so the title tests fill the window with kPanel first
// to tell them apart.
constexpr Rgb kTitleInk = 0xFFFFFF;
constexpr Rgb kPanel = 0x515151;

// Each value is cast to char, so 255 is stored as the byte 0xFF.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// A picture section: the leading byte, then each row's count and data.
std::string pictureSection(const std::vector<std::string>& rows) {
  // Each row must hold at most 255 bytes, because its length is written into a single count byte.
  std::string out(1, '\0');
  for (const auto& row : rows) {
    out.push_back(static_cast<char>(row.size()));
    out += row;
  }
  return out;
}

MonoImage oneRowImage(int width, const std::vector<PictureSegment>& segments) {
  MonoImage image{width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width), 0)};
  for (const auto& seg : segments) {
    // Segment ends are inclusive, so every end must be below width.
    for (int x = seg.start; x <= seg.end; ++x) image.ink[static_cast<std::size_t>(x)] = 1;
  }
  return image;
}

TEST(RunLengthRow, CodingUsesARunningBasePerRow) {
  struct Case {
    const char* what;
    std::vector<PictureSegment> segments;
    std::string data;
  };
  // Worked example from the first case: start 600 is coded as 255, 255, 90. That raises the base
  // to 510, so end 700 is only 510 + 190. The base is never reset between the two ends of a row.
  const std::vector<Case> cases = {
      {"start 600 needs two escapes, end 700 none more", {{600, 700}}, bytes({255, 255, 90, 190})},
      {"the same short segment far right", {{300, 301}}, bytes({255, 45, 46})},
      {"255 itself is an escape followed by 0", {{0, 254}, {256, 258}}, bytes({0, 254, 255, 1, 3})},
      {"a value on the base adds a zero byte", {{0, 254}, {255 + 255, 255 + 256}},
       bytes({0, 254, 255, 255, 0, 1})},
      {"small values stay single bytes", {{10, 12}, {20, 20}}, bytes({10, 12, 20, 20})},
      {"an empty row", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For a one-row image the section is the leading zero, the row's count byte and then the data.
    // decodeRunLengthRow is given only the data.
    EXPECT_EQ(encodeRunLengthPicture(oneRowImage(800, c.segments)),
              std::string(1, '\0') + static_cast<char>(c.data.size()) + c.data);
    EXPECT_EQ(decodeRunLengthRow(c.data), c.segments);
  }
}

TEST(RunLengthRow, TrailingUnpairedNumberIsIgnored) {
  // After the pair 4, 9, the bytes 255, 12 give a start of 267 with no end, so it is dropped. A
  // lone 255 gives nothing at all.
  EXPECT_EQ(decodeRunLengthRow(bytes({4, 9, 255, 12})), (std::vector<PictureSegment>{{4, 9}}));
  EXPECT_EQ(decodeRunLengthRow(bytes({4, 9, 255})), (std::vector<PictureSegment>{{4, 9}}));
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Issue "T" gives 733 picture rows, as RowCountFollowsTheIssue confirms.
    s.cat.issueLetter = "T";
    s.cat.pictureColour = kInkColour;
    useScale(4);
  }
  void useScale(int scale) {
    s.kit.windowScale = scale;
    s.kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), kPaper);
  }
  void load(const std::vector<testing::TestSection>& sections) {
    useDataBytes(s.data, buildContainer(sections));
  }
  // Returns, in increasing order, the x of every pixel of row y that has exactly this colour.
  std::vector<int> columnsWith(int y, Rgb colour) const {
    std::vector<int> xs;
    for (int x = 0; x < s.kit.window.width; ++x) {
      if (s.kit.window.at(x, y) == colour) xs.push_back(x);
    }
    return xs;
  }
  int rowsWithInk() const {
    int n = 0;
    for (int y = 0; y < s.kit.window.height; ++y) n += !columnsWith(y, kInk).empty();
    return n;
  }
  State s;
};

TEST_F(PictureTest, SegmentEndsScaleWithTheShortSegmentRule) {
  struct Case {
    int scale;
    PictureSegment segment;
    int first, last;  // window columns expected, inclusive
  };
  // The cases show column = pictureX + unit × scale / 4, so scale 4 is one to one. Worked example:
  // at scale 3, 600 becomes 450 and 700 becomes 525, giving columns 460 to 535.
  const std::vector<Case> cases = {
      {2, {300, 301}, 160, 160},  // one pixel at pictureX + 150
      {3, {300, 301}, 235, 235},
      {4, {300, 301}, 310, 311},
      {3, {5, 7}, 13, 14},        // short: does not grow to 15 by rounding
      {3, {4, 7}, 13, 15},        // three apart: ends are scaled separately
      {2, {600, 700}, 310, 360},
      {3, {600, 700}, 460, 535},
      {4, {600, 700}, 610, 710},
      {2, {1, 1}, 10, 10},        // a single unit always keeps one pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.segment.start) + "-" +
                 std::to_string(c.segment.end));
    useScale(c.scale);
    // substr(2) strips the leading zero and the count byte, leaving only the row's data.
    const std::string row = encodeRunLengthPicture(oneRowImage(800, {c.segment})).substr(2);
    load({{"T2S", pictureSection({row, row})}});
    s.kit.pictureX = 10;
    s.kit.pictureY = 100;
    // The section is stored as "T2S" and asked for as "T2s"; the lookup normalises names, so both
    // find the same section.
    drawPicture(s.kit, s.data.bytes, "T2s", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
    // Scale 2 skips the first row, so the second row is the first drawn.
    std::vector<int> expected;
    for (int x = c.first; x <= c.last; ++x) expected.push_back(x);
    // Drawing starts one row below pictureY, so the first drawn row lands at window row 101.
    EXPECT_EQ(columnsWith(101, kInk), expected);
  }
}

// Source row r < count carries the segment (8r, 8r + 3), so the first inked
// column of a window row tells which source row landed there; row 4 and the rows
// from count to total are empty (n = 0).
std::string identifiedRows(int count, int total) {
  std::vector<std::string> rows;
  for (int r = 0; r < total; ++r) {
    if (r == 4 || r >= count) {
      rows.push_back("");
      continue;
    }
    // The width is 8 × count + 4, so the last source row's segment still fits inside the image.
    const auto image = oneRowImage(8 * count + 4, {{8 * r, 8 * r + 3}});
    rows.push_back(encodeRunLengthPicture(image).substr(2));
  }
  return pictureSection(rows);
}

TEST_F(PictureTest, RowsAreDroppedPerScaleAndEmptyRowsTakeTheirPhase) {
  struct Case {
    int scale;
    std::vector<int> sourceRows;  // per drawn window row; -1 = an empty row was drawn
    int drawnRows;                // of the issue's 733
  };
  // Scale 2 keeps every second row, 733 / 2 giving 366. Scale 3 drops one row in four (2, 6, 10),
  // 733 × 3 / 4 = 549.75 giving 550. The empty row 4 still counts toward that phase and is drawn
  // as a blank line.
  const std::vector<Case> cases = {
      {2, {1, 3, 5, 7, 9, 11}, 366},
      {3, {0, 1, 3, -1, 5, 7, 8, 9, 11}, 550},
      {4, {0, 1, 2, 3, -1, 5, 6, 7}, 733},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    useScale(c.scale);
    load({{"T4S", identifiedRows(12, 733)}});
    s.kit.pictureX = 0;
    s.kit.pictureY = 20;
    drawPicture(s.kit, s.data.bytes, "T4s", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
    // drawPicture moves pictureY down by the number of window rows it drew.
    EXPECT_EQ(s.kit.pictureY, 20 + c.drawnRows);
    for (std::size_t i = 0; i < c.sourceRows.size(); ++i) {
      const auto xs = columnsWith(21 + static_cast<int>(i), kInk);
      // This undoes the scaling. For example, scale 3 with source row 5: 40 × 3 / 4 = 30, then 30
      // × 4 / 3 / 8 = 5.
      const int source = xs.empty() ? -1 : xs.front() * 4 / c.scale / 8;
      EXPECT_EQ(source, c.sourceRows[i]) << "window row " << i;
    }
  }
}

TEST_F(PictureTest, RowCountFollowsTheIssue) {
  // Each row is the pair 0, 0, one inked pixel. The 900 rows outnumber every issue's count, so the
  // issue alone decides how many rows are drawn.
  std::vector<std::string> rows(900, bytes({0, 0}));
  load({{"A2S", pictureSection(rows)}, {"C3C", pictureSection(rows)}});
  // An issue letter outside the listed ones gives no rows at all.
  for (const auto& [issue, count] : std::vector<std::pair<std::string, int>>{
           {"A", 786}, {"C", 688}, {"P", 679}, {"T", 733}, {"X", 0}}) {
    SCOPED_TRACE(issue);
    useScale(4);
    s.cat.issueLetter = issue;
    s.kit.pictureX = 0;
    s.kit.pictureY = 0;
    drawPicture(s.kit, s.data.bytes, issue == "C" ? "C3C" : "A2S", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
    EXPECT_EQ(s.kit.pictureY, count);
    EXPECT_EQ(rowsWithInk(), count);
  }
}

MonoImage randomDrawing(int width, int height, unsigned seed) {
  MonoImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
  // A fixed seed makes the drawing the same on every run. Gaps of at least one pixel keep
  // neighbouring runs from touching.
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    int x = static_cast<int>(rng() % 40);
    while (x < width) {
      const int length = 1 + static_cast<int>(rng() % 60);
      for (int i = x; i < std::min(width, x + length); ++i) {
        image.ink[static_cast<std::size_t>(y) * width + i] = 1;
      }
      x += length + 1 + static_cast<int>(rng() % 50);
    }
  }
  return image;
}

TEST_F(PictureTest, EncodedPictureDrawsBackExactlyAtFullSize) {
  MonoImage image = randomDrawing(700, 733, 2024);
  // Row 5 alternates ink and paper: far more runs than a row can hold.
  for (int x = 0; x < image.width; ++x) image.ink[5 * 700 + x] = (x % 2 == 0);
  const std::string section = encodeRunLengthPicture(image);
  ASSERT_GT(section.size(), 2000u);  // several refills of the row buffer
  load({{"T8S", section}});
  s.kit.pictureX = 40;
  s.kit.pictureY = 103;
  drawPicture(s.kit, s.data.bytes, "T8s", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);

  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool ink = image.ink[static_cast<std::size_t>(y) * image.width + x] != 0;
      const bool drawn = s.kit.window.at(40 + x, 104 + y) == kInk;
      if (y == 5) {
        ASSERT_TRUE(!ink || drawn) << "x " << x;  // the crowded row keeps all its ink
      } else {
        ASSERT_EQ(drawn, ink) << "x " << x << " y " << y;
      }
    }
  }
  // Nothing is drawn on pictureY itself or below the 733rd row.
  EXPECT_TRUE(columnsWith(103, kInk).empty());
  EXPECT_TRUE(columnsWith(104 + 733, kInk).empty());
}

// The picture read back whole, as the icon maker does with the title picture.
TEST(RunLengthPicture, ReadsBackWholeAndKeepsWithinTheLargestWindow) {
  MonoImage image = randomDrawing(700, 60, 11);
  // Row 0 reaches x 699, so the decoded width comes out as 700.
  image.ink[699] = 1;  // the image is as wide as its furthest ink
  const std::string full = encodeRunLengthPicture(image);
  std::size_t rowAt40 = 1;
  // Steps past the leading byte and 40 rows, each one count byte plus its data. Cutting two bytes
  // into row 40 leaves that row incomplete, so only 40 rows come back.
  for (int r = 0; r < 40; ++r) rowAt40 += 1 + static_cast<unsigned char>(full[rowAt40]);
  // One row whose second run starts beyond the widest window and one that runs past it.
  const std::string wild = pictureSection({bytes({0, 3, 255, 255, 255, 255, 255, 0, 10}),
                                           bytes({255, 255, 255, 255, 255, 10, 20})});

  struct Case {
    const char* what;
    std::string section;
    int width;
    int height;
  };
  const std::vector<Case> cases = {
      {"whole", full, 700, 60},
      {"cut inside row 40", full.substr(0, rowAt40 + 2), 700, 40},
      {"runs beyond the window", wild, 1280, 2},
      {"leading byte only", std::string(1, '\0'), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = buildContainer({{"VELMORA", c.section}});
    const auto reader = openSection(file, "VELMORA");
    ASSERT_TRUE(reader);
    const MonoImage back = decodeRunLengthPicture(*reader);
    ASSERT_EQ(back.width, c.width);
    ASSERT_EQ(back.height, c.height);
    ASSERT_EQ(back.ink.size(), static_cast<std::size_t>(c.width) * c.height);
    // Only the whole and cut cases are compared, against the image's first height rows.
    if (c.width == 700) {
      const std::vector<std::uint8_t> expected(image.ink.begin(), image.ink.begin() + 700 * c.height);
      EXPECT_EQ(back.ink, expected);
    }
  }
  // The wild rows: 0..3 inked, the run from 1275 clipped at the edge; the
  // second row's run starting at 1285 is dropped.
  const auto file = buildContainer({{"VELMORA", wild}});
  const MonoImage back = decodeRunLengthPicture(*openSection(file, "VELMORA"));
  EXPECT_EQ(std::count(back.ink.begin(), back.ink.begin() + 1280, 1), 4 + 5);
  EXPECT_EQ(back.ink[1279], 1);
  EXPECT_EQ(std::count(back.ink.begin() + 1280, back.ink.end(), 1), 0);
}

TEST_F(PictureTest, TruncatedSectionDrawsItsCompleteRowsAndStops) {
  const MonoImage image = randomDrawing(600, 733, 7);
  const std::string full = encodeRunLengthPicture(image);
  // Cut in the middle of row 300's data.
  std::size_t at = 1;
  for (int r = 0; r < 300; ++r) at += 1 + static_cast<unsigned char>(full[at]);
  // A count above 2 makes sure the two kept bytes end inside row 300's data rather than after it.
  ASSERT_GT(static_cast<unsigned char>(full[at]), 2);
  load({{"T3S", full.substr(0, at + 2)}, {"T5S", full}});
  s.kit.pictureY = 103;
  drawPicture(s.kit, s.data.bytes, "T3s", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
  EXPECT_EQ(s.kit.pictureY, 103 + 300);
  EXPECT_EQ(rowsWithInk(), 300);
  EXPECT_TRUE(columnsWith(104 + 300, kInk).empty());
}

TEST_F(PictureTest, MissingOrEmptySectionDrawsNothing) {
  // "T2s" is absent, "T3S" is empty with no leading byte, and "T16S" holds the leading byte alone;
  // in all three no row is drawn.
  load({{"T3S", ""}, {"T16S", std::string(1, '\0')}});
  for (const char* name : {"T2s", "T3s", "T16s"}) {
    SCOPED_TRACE(name);
    s.kit.pictureY = 103;
    drawPicture(s.kit, s.data.bytes, name, pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
    EXPECT_EQ(rowsWithInk(), 0);
    EXPECT_EQ(s.kit.pictureY, 103);
  }
}

class TitlePictureTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    for (auto& p : s.kit.window.pixels) p = kPanel;
  }
};

TEST_F(TitlePictureTest, ContinuesTheRowPhaseOfTheStampPicture) {
  useScale(3);
  // The panel colour is laid again, now over the window as useScale resized it.
  for (auto& p : s.kit.window.pixels) p = kPanel;
  // 733 stamp rows leave the phase at 2, so the title's second row is the one dropped.
  load({{"T2S", pictureSection(std::vector<std::string>(733))},
        {"VELMORA", identifiedRows(12, 733)}});
  drawPicture(s.kit, s.data.bytes, "T2s", pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
  drawTitlePicture(s.kit, s.data.bytes);
  // The dropped rows are 1, 5 and 9; the blank at index 3 is the empty source row 4.
  const std::vector<int> expected = {0, 2, 3, -1, 6, 7, 8, 10};
  // Title ink begins one row below window row 14.
  const int firstRow = 14 + 1;  // 3 x 18 / 4 = 13.5 rounds to 14
  EXPECT_TRUE(columnsWith(firstRow - 1, kTitleInk).empty());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto xs = columnsWith(firstRow + static_cast<int>(i), kTitleInk);
    // x1 = round(3 x (880 + 8r) / 4) = 660 + 6r
    const int source = xs.empty() ? -1 : (xs.front() - 660) / 6;
    EXPECT_EQ(source, expected[i]) << "window row " << i;
  }
}

// The title picture thins the same rows whether the stamp picture before it
// was whole, cut short or missing: the stamp's row phase runs through all of
// the issue's rows in every case.
TEST_F(TitlePictureTest, AMissingOrShortStampPictureLeavesTheSamePhase) {
  for (const int scale : {2, 3}) {
    useScale(scale);
    load({{"T2S", pictureSection(std::vector<std::string>(733))},
          {"T3S", pictureSection(std::vector<std::string>(100))},
          {"VELMORA", identifiedRows(12, 121)}});
    std::optional<std::vector<Rgb>> whole;
    for (const char* stamp : {"T2s", "T3s", "T9s"}) {
      SCOPED_TRACE(std::to_string(scale) + " " + stamp);
      // Refilling before each round makes the comparison cover only this round's drawing.
      for (auto& p : s.kit.window.pixels) p = kPanel;
      // Preset to a value different from what the whole stamp leaves, so the equal windows show
      // that drawPicture sets the phase rather than keeping it.
      s.kit.pictureRowPhase = 3;  // whatever the picture before left behind
      drawPicture(s.kit, s.data.bytes, stamp, pictureRowCount(s.cat.issueLetter), s.cat.pictureColour);
      drawTitlePicture(s.kit, s.data.bytes);
      // The first stamp, the whole 733-row section, gives the reference picture.
      if (!whole) {
        whole = s.kit.window.pixels;
      } else {
        EXPECT_TRUE(s.kit.window.pixels == *whole);
      }
    }
  }
}

TEST_F(TitlePictureTest, EndsAreRoundedHalfToEvenWithoutTheShortRule) {
  struct Case {
    int scale;
    PictureSegment segment;
    int first, last;
  };
  const std::vector<Case> cases = {
      {3, {1, 2}, 661, 662},   // 660.75 -> 661, 661.5 -> 662
      {3, {3, 3}, 662, 662},   // 662.25 -> 662 at both ends
      {2, {1, 1}, 440, 440},   // 440.5 -> 440
      {4, {10, 20}, 890, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    useScale(c.scale);
    for (auto& p : s.kit.window.pixels) p = kPanel;
    s.kit.pictureRowPhase = 1;
    const std::string row = encodeRunLengthPicture(oneRowImage(40, {c.segment})).substr(2);
    // Three identical rows make sure at least one survives whichever row the phase drops. The test
    // then simply looks for the first inked row.
    load({{"VELMORA", pictureSection({row, row, row})}});
    drawTitlePicture(s.kit, s.data.bytes);
    int y = 0;
    while (y < s.kit.window.height && columnsWith(y, kTitleInk).empty()) ++y;
    ASSERT_LT(y, s.kit.window.height);
    std::vector<int> expected;
    for (int x = c.first; x <= c.last; ++x) expected.push_back(x);
    EXPECT_EQ(columnsWith(y, kTitleInk), expected);
  }
}

}  // namespace
}  // namespace velmora
