// The bitmap-font text printer: placement in every writing direction, the
// centring rule, the digit one, blanks, chart-page output and the persistent
// text request.
#include <gtest/gtest.h>

#include <limits>

#include "tests/screen/kit_fixture.h"

namespace velmora::kittest {
namespace {

struct Request {
  std::string text;
  std::int32_t font;
  int colour, x, y, spacing, direction, space;
  bool halfTone;
  bool operator==(const Request&) const = default;
};

Request requestOf(const KitState& k) {
  return {k.textToPrint, k.textFont, k.textColour, k.textX, k.textY,
          k.letterSpacing, k.textDirection, k.spaceWidth, k.textHalfTone};
}

class TextTest : public KitTest {
 protected:
  // Prints and checks that the request comes back exactly as it was set.
  void print(const std::string& text, int direction, int x, int y, int spacing = 0, int space = 0) {
    s->kit.textToPrint = text;
    s->kit.textDirection = direction;
    s->kit.textX = x;
    s->kit.textY = y;
    s->kit.letterSpacing = spacing;
    s->kit.spaceWidth = space;
    const Request before = requestOf(s->kit);
    printText(s->kit);
    EXPECT_TRUE(requestOf(s->kit) == before) << "the text request changed";
  }
};

// One filled glyph "A" (5 wide, ascent 7, 7 rows) at base (100, 60); X and Y
// are the scaled anchor. Offsets are inclusive bounds relative to (X, Y).
TEST_F(TextTest, SingleGlyphLandsWhereEachDirectionPutsIt) {
  struct Case {
    int direction;
    Rect offsets;
  } const cases[] = {
      {0, {-2, -6, 2, 0}},   // centred on X: length 5, X - 2.5 rounds to the even X - 2
      {1, {0, -6, 4, 0}},    // starts at X
      {2, {-4, -6, 0, 0}},   // ends at X
      {3, {-6, -2, 0, 2}},   // turned, centred on Y
      {4, {-6, -4, 0, 0}},   // turned, starts at Y and runs upwards
      {5, {-6, 0, 0, 4}},    // turned, ends at Y: extends downwards from it
  };
  for (const int scale : {2, 3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", direction " + std::to_string(c.direction));
      prepareWithFont(scale);
      print("A", c.direction, 100, 60, 2, 6);
      const int X = scaledBy(scale, 100), Y = scaledBy(scale, 60);
      const Rect want{X + c.offsets.left, Y + c.offsets.top, X + c.offsets.right, Y + c.offsets.bottom};
      EXPECT_EQ(ink(), rectPixels(want)) << "wanted " << want << ", got " << boundsOf(ink()).value_or(Rect{});
      EXPECT_EQ(pixelsOfColour(s->kit.window, colourRgb(s->kit, 1)).size(), 35u);
    }
  }
}

// A glyph of only its top row and left column shows the orientation: vertical
// text is the glyph turned a quarter counter-clockwise (top row to the left,
// left column to the bottom).
TEST_F(TextTest, VerticalTextIsTurnedCounterClockwise) {
  const auto row = [](int y, int x1, int x2) { return rectPixels({x1, y, x2, y}); };
  const auto column = [](int x, int y1, int y2) { return rectPixels({x, y1, x, y2}); };
  const auto join = [](PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  struct Case {
    int direction;
    PixelSet want;
  } const cases[] = {
      {0, join(row(58, 98, 101), column(98, 58, 60))},
      {1, join(row(58, 100, 103), column(100, 58, 60))},
      {2, join(row(58, 97, 100), column(97, 58, 60))},
      {3, join(column(98, 59, 62), row(62, 98, 100))},
      {4, join(column(98, 57, 60), row(60, 98, 100))},
      {5, join(column(98, 60, 63), row(63, 98, 100))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction));
    prepareWithFont(2);
    print("F", c.direction, 100, 60);
    EXPECT_EQ(ink(), c.want);
  }
}

TEST_F(TextTest, CentringRoundsTheStartHalfToEven) {
  struct Case {
    int scale;
    int direction;
    int anchor;  // textX for direction 0, textY for direction 3 (base units)
    std::string text;
    int spacing;
    int want;  // leftmost ink column (0) or lowest ink row (3)
  } const cases[] = {
      {2, 0, 101, "A", 0, 98},   // 101 - 2.5 = 98.5
      {2, 0, 103, "A", 0, 100},  // 103 - 2.5 = 100.5
      {3, 0, 67, "A", 0, 98},    // anchor 100.5 -> 100, then 97.5
      {2, 0, 101, "AB", 1, 96},  // length 5 + 1 + 3 = 9: 96.5
      {4, 0, 51, "AB", 1, 97},   // even length 10 at 102: no rounding
      {2, 3, 61, "A", 0, 64},    // 61 + 2.5 = 63.5
      {2, 3, 62, "A", 0, 64},    // 62 + 2.5 = 64.5
      {2, 3, 61, "AB", 1, 66},   // 61 + 4.5 = 65.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.anchor) + ", scale " + std::to_string(c.scale) +
                 ", direction " + std::to_string(c.direction));
    prepareWithFont(c.scale);
    if (c.direction == 0) {
      print(c.text, 0, c.anchor, 200, c.spacing);
      EXPECT_EQ(boundsOf(ink())->left, c.want);
    } else {
      print(c.text, 3, 200, c.anchor, c.spacing);
      EXPECT_EQ(boundsOf(ink())->bottom, c.want);
    }
  }
}

// "1" (8 wide) advances 8 + spacing + round(4.8) = 14 with spacing 1, and its
// ink starts round(1.6) = 2 pixels after the pen, in the writing direction.
TEST_F(TextTest, DigitOneIsWiderAndItsInkIsInset) {
  struct Case {
    int direction;
    std::string text;
    std::vector<std::pair<int, int>> runs;  // ink stretches along the writing axis, ascending
  } const cases[] = {
      {1, "1A", {{102, 109}, {114, 118}}},
      {2, "A1", {{82, 86}, {91, 98}}},
      {4, "1A", {{42, 46}, {51, 58}}},
      {5, "A1", {{62, 69}, {74, 78}}},
      {0, "1", {{96, 103}}},  // measured 8 + 1 + 5 - 1 = 13: starts at 93.5 -> 94
      {3, "1", {{57, 64}}},   // starts at 66.5 -> 66, ink from 64 upwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " " + c.text);
    prepareWithFont(2);
    print(c.text, c.direction, 100, 60, 1);
    EXPECT_EQ(inkRuns(ink(), c.direction <= 2), c.runs);
  }
}

TEST_F(TextTest, BlanksMoveThePenAndDrawNothing) {
  for (int direction = 0; direction <= 5; ++direction) {
    SCOPED_TRACE("direction " + std::to_string(direction));
    prepareWithFont(3);
    print("   ", direction, 100, 60, 2, 6);
    EXPECT_TRUE(ink().empty());
  }
  struct Case {
    int scale;
    int direction;
    std::string text;
    int spacing, space;
    std::vector<std::pair<int, int>> runs;
  } const cases[] = {
      // Spacing 2 -> 3 and blank 6 -> 9 at scale 3: 150 + 5 + 3 + 9 = 167.
      {3, 1, "A A", 2, 6, {{150, 154}, {167, 171}}},
      {3, 5, "A A", 2, 6, {{90, 94}, {107, 111}}},
      // Measured 6 + 6 + 5 = 17 at 100: starts at 91.5 -> 92, "A" after two blanks.
      {2, 0, "  A", 0, 6, {{104, 108}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " '" + c.text + "'");
    prepareWithFont(c.scale);
    print(c.text, c.direction, 100, 60, c.spacing, c.space);
    EXPECT_EQ(inkRuns(ink(), c.direction <= 2), c.runs);
  }
}

// "AB" with spacing 1 (2 pixels at scale 3) at base (100, 60) = pixels (150, 90).
TEST_F(TextTest, ReversedDirectionsDrawTheLastCharacterAtTheAnchor) {
  const auto join = [](PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  prepareWithFont(3);
  print("AB", 2, 100, 60, 1);
  // "B" ends at X and hangs two rows below the baseline; "A" ends 3 + 2 further left.
  EXPECT_EQ(ink(), join(rectPixels({148, 87, 150, 92}), rectPixels({141, 84, 145, 90})));

  prepareWithFont(3);
  print("AB", 5, 100, 60, 1);
  // Reading upwards "A" is below "B"; "B" starts right at Y and the text extends downwards.
  EXPECT_EQ(ink(), join(rectPixels({147, 90, 152, 92}), rectPixels({144, 95, 150, 99})));
}

TEST_F(TextTest, WideGlyphRowsSpanSeveralBytes) {
  prepareWithFont(2);
  print("W", 1, 100, 60);
  EXPECT_EQ(ink(), rectPixels({100, 59, 109, 60}));
}

// Chart-page text: coordinates, spacing and blanks are page pixels and never
// scaled; -2 always reads the large glyph records.
TEST_F(TextTest, WorkFileTextGoesToThePixelSinkUnscaled) {
  struct Case {
    int scale;
    int colour;
    bool chartFont;  // the 512-byte chart font instead of the scale's window font
    bool halfTone;
    Rect first, second;
  } const cases[] = {
      // "A A" with spacing 3 and blank 5: the second "A" at 100 + 5 + 3 + 5.
      {2, -1, false, false, {100, 54, 104, 60}, {113, 54, 117, 60}},
      {3, -1, false, false, {100, 54, 104, 60}, {113, 54, 117, 60}},
      {4, -1, false, true, {100, 54, 104, 60}, {113, 54, 117, 60}},
      // The chart font's "A" is 9 wide: the second one at 100 + 9 + 3 + 5.
      {2, -2, true, false, {100, 52, 108, 60}, {117, 52, 125, 60}},
      {4, -2, true, false, {100, 52, 108, 60}, {117, 52, 125, 60}},
      {2, -2, true, true, {100, 52, 108, 60}, {117, 52, 125, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", colour " + std::to_string(c.colour) +
                 (c.halfTone ? ", half tone" : ""));
    prepare(c.scale, {{"0a028", fontSection(c.scale == 2 ? 48 : 512, standardGlyphs())},
                      {"0a090", fontSection(512, {{'A', 9, 9, 9}})}});
    RecordingSink sink;
    s->kit.workFile = &sink;
    s->kit.textFont = handleOf(c.chartFont ? "0a090" : "0a028");
    s->kit.textColour = c.colour;
    s->kit.textHalfTone = c.halfTone;
    print("A A", 1, 100, 60, 3, 5);
    PixelSet want = rectPixels(c.first);
    const PixelSet second = rectPixels(c.second);
    want.insert(second.begin(), second.end());
    if (c.halfTone) std::erase_if(want, [](const Pixel& p) { return (p.first + p.second) % 2 != 0; });
    EXPECT_EQ(sink.pixels, want);
    EXPECT_TRUE(ink().empty()) << "chart text reached the window";
  }
}

// At scale 2 window pixels are page pixels, so chart-page text must ink
// exactly what the same text inks in the window (less the half tone's
// pixels), whichever way it is written: rows, columns and stretches of ink,
// glyphs with gaps, two bytes a row, a "1" shifted in its cell, and a glyph
// whose record ends inside one of its rows.
TEST_F(TextTest, WorkFileTextInksWhatWindowTextInksInEveryDirection) {
  std::vector<GlyphShape> glyphs = standardGlyphs();
  glyphs.push_back({'Z', 21, 14, 14, Fill::Corner});  // 3 bytes a row: the 48-byte record ends in row 12
  for (const bool halfTone : {false, true}) {
    for (int direction = 0; direction <= 5; ++direction) {
      SCOPED_TRACE("direction " + std::to_string(direction) + (halfTone ? ", half tone" : ""));
      prepare(2, {{"0a028", fontSection(48, glyphs)}});
      s->kit.textFont = handleOf("0a028");
      s->kit.textColour = 1;
      print("AF1 WZB", direction, 300, 200, 2, 3);
      PixelSet want = ink();
      if (halfTone) std::erase_if(want, [](const Pixel& p) { return (p.first + p.second) % 2 != 0; });
      ASSERT_FALSE(want.empty());

      prepare(2, {{"0a028", fontSection(48, glyphs)}});
      RecordingSink sink;
      s->kit.workFile = &sink;
      s->kit.textColour = kWorkFileColour;
      s->kit.textHalfTone = halfTone;
      print("AF1 WZB", direction, 300, 200, 2, 3);
      EXPECT_EQ(sink.pixels, want);
      s->kit.workFile = nullptr;
      s->kit.textHalfTone = false;
    }
  }
}

TEST_F(TextTest, HalfToneLeavesWindowTextSolid) {
  prepareWithFont(2);
  s->kit.textHalfTone = true;
  print("A", 1, 100, 60);
  EXPECT_EQ(ink(), rectPixels({100, 54, 104, 60}));
}

TEST_F(TextTest, ColourZeroDrawsNowhere) {
  prepareWithFont(2);
  RecordingSink sink;
  s->kit.workFile = &sink;
  s->kit.textColour = 0;
  print("AB", 1, 100, 60);
  EXPECT_TRUE(ink().empty());
  EXPECT_TRUE(sink.pixels.empty());
}

TEST_F(TextTest, GlyphsOutsideTheWindowAreClipped) {
  prepareWithFont(2);
  print("AAAA", 2, 3, 3, 1);
  EXPECT_EQ(ink(), rectPixels({0, 0, 3, 3}));
}

TEST_F(TextTest, MissingGlyphsAndFontsDrawNothing) {
  prepareWithFont(3);
  print("xyz", 1, 100, 60);
  EXPECT_TRUE(ink().empty());
  // A handle past the end of the file reads nothing at all.
  s->kit.textFont = static_cast<std::int32_t>(s->data.bytes.size()) - 20;
  print("AAA", 0, 100, 60);
  EXPECT_TRUE(ink().empty());
}

TEST_F(TextTest, MeasureTextMatchesTheCentredPlacement) {
  prepareWithFont(3);
  s->kit.letterSpacing = 1;  // 2 pixels at scale 3
  s->kit.spaceWidth = 4;     // 6 pixels
  // -2 + (5 + 2) + 6 + (8 + 2 + 5) = 26
  EXPECT_EQ(measureText(s->kit, "A 1"), 26);
  EXPECT_EQ(measureText(s->kit, ""), -2);
}

// A request anchored at the far ends of the int range (as a damaged flaw
// label once made) moves its pen on without overflowing and draws nothing
// that wraps round into the window or onto a chart page.
TEST_F(TextTest, AnchorsAtTheEndsOfTheIntRangeDrawNothingNearby) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    int direction, x, y;
  } anchors[] = {
      {1, kMax - 2, 60}, {0, kMax, 60}, {2, kMin + 2, 60}, {4, 100, kMin + 2}, {5, 100, kMax - 2}, {3, 100, kMin},
  };
  for (const int scale : {2, 3}) {
    for (const int colour : {1, -1}) {
      for (const auto& a : anchors) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", colour " + std::to_string(colour) + ", direction " +
                     std::to_string(a.direction));
        prepareWithFont(scale);
        RecordingSink sink;
        s->kit.workFile = &sink;
        s->kit.textColour = colour;
        print("AAAA 1A", a.direction, a.x, a.y, 1, 2);
        EXPECT_TRUE(ink().empty());
        for (const Pixel& p : sink.pixels) {
          EXPECT_FALSE(p.first > -100000 && p.first < 100000 && p.second > -100000 && p.second < 100000)
              << "a chart pixel at (" << p.first << ", " << p.second << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora::kittest
