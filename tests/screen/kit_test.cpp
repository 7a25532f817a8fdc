// Coordinates, boxes, lines, key caps, fonts, window images and keys of the
// screen kit.
#include <gtest/gtest.h>

#include <deque>

#include "screen/host/scripted_platform.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/replay.h"

namespace velmora::kittest {
namespace {

// scaledBy multiplies by scale/2 and rounds halves to the even neighbour. At scale 3, 31 gives
// 46.5 → 46, 33 gives 49.5 → 50, 1 gives 2 and -1 gives -2. Scale 2 keeps the base value and scale
// 4 doubles it. scaled() must agree once windowScale is set.
TEST(Scaling, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int scale, base, pixels;
  } const cases[] = {
      {3, 31, 46}, {3, 33, 50}, {3, 1, 2},   {3, 3, 4},     {3, 0, 0},   {3, -1, -2},
      {3, -3, -4}, {2, 31, 31}, {4, 31, 62}, {3, 640, 960}, {4, 480, 960},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scaledBy(c.scale, c.base), c.pixels) << "scale " << c.scale << ", " << c.base;
    State s;
    s.kit.windowScale = c.scale;
    EXPECT_EQ(scaled(s.kit, c.base), c.pixels);
  }
}

// Scales 2, 3 and 4 give their own window sizes. Any other scale, such as 0 or 7, falls back to
// the size for scale 3.
TEST(WindowSize, FollowsTheScale) {
  struct Case {
    int scale, width, height;
  } const cases[] = {{2, 640, 480}, {3, 960, 720}, {4, 1280, 960}, {0, 960, 720}, {7, 960, 720}};
  for (const Case& c : cases) {
    EXPECT_EQ(windowWidthFor(c.scale), c.width) << c.scale;
    EXPECT_EQ(windowHeightFor(c.scale), c.height) << c.scale;
  }
}

// prepare runs setColourTable, which also leaves foreground colour 8 and background colour 15
// selected.
TEST_F(KitTest, ColourTableHoldsTheFixedColours) {
  prepare(3, {});
  struct Case {
    int colour;
    Rgb rgb;
  } const cases[] = {{1, 0x010101}, {8, 0x515151}, {11, 0x2F4F4F}, {15, 0xFFFFFF}, {16, 0xB1B1B1}, {25, 0x717171}};
  for (const Case& c : cases) EXPECT_EQ(colourRgb(s->kit, c.colour), c.rgb) << c.colour;
  EXPECT_EQ(s->kit.foregroundColour, 8);
  EXPECT_EQ(s->kit.backgroundColour, 15);
}

// Boxes cover x1 <= x < x2 and y1 <= y < y2 at every scale.
TEST_F(KitTest, BoxesExcludeTheirRightAndBottomEdges) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    prepare(scale, {});
    // At scale 3 these are 46, 50, 62 and 60, so the box covers columns 46..61 and rows 50..59.
    const int x1 = scaledBy(scale, 31), y1 = scaledBy(scale, 33), x2 = scaledBy(scale, 41), y2 = scaledBy(scale, 40);
    fillBox(s->kit, x1, y1, x2, y2, 12);
    EXPECT_EQ(ink(), rectPixels({x1, y1, x2 - 1, y2 - 1}));
    // Colour 12 must map to 0xDD0000, so every inked pixel shows that colour.
    EXPECT_EQ(pixelsOfColour(s->kit.window, 0xDD0000), ink());

    // Reaching past the window is clipped; empty and inverted boxes draw nothing.
    prepare(scale, {});
    // A box past the bottom right keeps two columns and three rows. A box past the top left keeps
    // only (0,0) and (1,0). A box with x1 == x2 draws nothing, and so does one with x1 > x2.
    const int w = windowWidthFor(scale), h = windowHeightFor(scale);
    fillBox(s->kit, w - 2, h - 3, w + 50, h + 50, 1);
    fillBox(s->kit, -10, -10, 2, 1, 1);
    fillBox(s->kit, 100, 100, 100, 120, 1);
    fillBox(s->kit, 120, 100, 110, 120, 1);
    PixelSet want = rectPixels({w - 2, h - 3, w - 1, h - 1});
    want.insert({0, 0});
    want.insert({1, 0});
    EXPECT_EQ(ink(), want);
  }
}

// drawLine stops one pixel short of (x2, y2) whichever way it runs. A leftward line from b to a
// therefore covers a+1..b, and a line from a point to itself draws nothing.
TEST_F(KitTest, LinesLeaveOutTheirEndPixel) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    PixelSet want;
  };
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const int a = scaledBy(scale, 31), b = scaledBy(scale, 35);  // 31/46/62 and 35/52/70
    const int w = windowWidthFor(scale), h = windowHeightFor(scale);
    const Case cases[] = {
        {"rightwards", a, 10, b, 10, rectPixels({a, 10, b - 1, 10})},
        {"leftwards", b, 10, a, 10, rectPixels({a + 1, 10, b, 10})},
        {"downwards", 7, a, 7, b, rectPixels({7, a, 7, b - 1})},
        {"upwards", 7, b, 7, a, rectPixels({7, a + 1, 7, b})},
        {"diagonal", a, a, a + 4, a + 4, {{a, a}, {a + 1, a + 1}, {a + 2, a + 2}, {a + 3, a + 3}}},
        {"a point", a, a, a, a, {}},
        {"along the last row", w - 3, h - 1, w, h - 1, rectPixels({w - 3, h - 1, w - 1, h - 1})},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      prepare(scale, {});
      drawLine(s->kit, c.x1, c.y1, c.x2, c.y2, 2);
      EXPECT_EQ(ink(), c.want);
    }
  }
}

// Scale 2 makes the window 640 wide, so x = -1 and x = 640 are both off it and are ignored.
// clearWindow then repaints all of it in colour 15.
TEST_F(KitTest, ClearWindowAndSetPixel) {
  prepare(2, {});
  setPixel(s->kit, 5, 6, 9);
  setPixel(s->kit, -1, 6, 9);
  setPixel(s->kit, 640, 6, 9);
  EXPECT_EQ(ink(), (PixelSet{{5, 6}}));
  EXPECT_EQ(s->kit.window.at(5, 6), 0x2040FFu);
  fillBox(s->kit, 0, 0, 640, 480, 4);
  clearWindow(s->kit);
  EXPECT_TRUE(ink().empty());
}

// font28 holds the standard glyphs while textFont points to a section with no glyphs. A label can
// only appear if drawKeyCap switches to font28.
class KeyCapTest : public KitTest {
 protected:
  // Scale 3, a key cap at base (100, 60) = pixels (150, 90); the request holds
  // values that the key cap must replace or keep.
  void SetUp() override {
    prepare(3, {{"0a028", fontSection(512, standardGlyphs())}, {"0a057", fontSection(512, {})}});
    s->kit.font28 = handleOf("0a028");
    s->kit.textFont = handleOf("0a057");
    s->kit.textColour = 12;
    s->kit.textDirection = 4;
    s->kit.textX = 100;
    s->kit.textY = 60;
  }
  PixelSet colour(int n) const { return pixelsOfColour(s->kit.window, colourRgb(s->kit, n)); }
};

TEST_F(KeyCapTest, DrawsEdgeFaceAndCentredLabel) {
  s->kit.textToPrint = "A";
  drawKeyCap(s->kit);
  // Light edge from (99, 50) to (124, 62) base, face from (100, 51): scaled 148/75/186/93 and 150/76.
  PixelSet edge = rectPixels({148, 75, 185, 92});
  for (const Pixel& p : rectPixels({150, 76, 185, 92})) edge.erase(p);
  EXPECT_EQ(colour(16), edge);
  // The label is centred on base 112 = pixel 168: 5 wide, from 165.5 -> 166.
  EXPECT_EQ(colour(15).size(), static_cast<std::size_t>(960 * 720) - rectPixels({148, 75, 185, 92}).size() + 35);
  // Collects the white pixels inside the key cap's outer rectangle, which can only be the label.
  const PixelSet label = [&] {
    PixelSet inside;
    for (const Pixel& p : colour(15)) {
      if (p.first >= 148 && p.first <= 185 && p.second >= 75 && p.second <= 92) inside.insert(p);
    }
    return inside;
  }();
  // Rows 84..90 come from the 7-row "A" whose baseline is at pixel 90 (base 60).
  EXPECT_EQ(label, rectPixels({166, 84, 170, 90}));
  // Face pixels plus label pixels fill the face exactly, so the label is drawn on top of the face.
  EXPECT_EQ(colour(11).size() + label.size(), rectPixels({150, 76, 185, 92}).size());

  // What later texts rely on: font28 and white stay; position and direction come back.
  EXPECT_EQ(s->kit.textFont, s->kit.font28);
  EXPECT_EQ(s->kit.textColour, 15);
  EXPECT_EQ(s->kit.textX, 100);
  EXPECT_EQ(s->kit.textY, 60);
  EXPECT_EQ(s->kit.textDirection, 4);
  EXPECT_EQ(s->kit.textToPrint, "A");
}

// With no label, drawKeyCap changes no pixel and does not switch font or colour.
TEST_F(KeyCapTest, EmptyLabels) {
  const Framebuffer before = s->kit.window;
  const std::int32_t font = s->kit.textFont;
  s->kit.textToPrint.clear();
  drawKeyCap(s->kit);
  EXPECT_EQ(s->kit.window.pixels, before.pixels);
  EXPECT_EQ(s->kit.textFont, font);
  EXPECT_EQ(s->kit.textColour, 12);

  // The wide key is drawn without a label: base 99..136 x 50..62.
  drawWideKeyCap(s->kit);
  // Base 100..136 scales to 150..204, and the right edge is excluded, so the face ends at 203. The
  // edge starts at base 99 → 148.5 → 148.
  const PixelSet face = rectPixels({150, 76, 203, 92});
  EXPECT_EQ(colour(11), face);
  PixelSet edge = rectPixels({148, 75, 203, 92});
  for (const Pixel& p : face) edge.erase(p);
  EXPECT_EQ(colour(16), edge);
  // Unlike the empty drawKeyCap, drawWideKeyCap still switches to font28 and white.
  EXPECT_EQ(s->kit.textFont, s->kit.font28);
  EXPECT_EQ(s->kit.textColour, 15);
  EXPECT_EQ(s->kit.textDirection, 4);
}

// Each section's content is one letter because only the section handles are compared.
// font20..font38 follow the scale, while font90 and font200 use the same section at every scale.
TEST_F(KitTest, LoadFontsTakesTheSectionsOfTheScale) {
  const std::vector<testing::TestSection> sections = {
      {"0a020", "a"}, {"0a025", "b"}, {"0a028", "c"}, {"0a038", "d"}, {"0a030", "e"}, {"0a036", "f"},
      {"0a042", "g"}, {"0a057", "h"}, {"0a040", "i"}, {"0a048", "j"}, {"0a056", "k"}, {"0a076", "l"},
      {"0a090", "m"}, {"0a120", "n"}, {"0a150", "o"}, {"0a160", "p"}, {"0a170", "q"}, {"0a180", "r"},
      {"0a200", "s"},
  };
  struct Case {
    int scale;
    const char* f20;
    const char* f25;
    const char* f28;
    const char* f38;
  } const cases[] = {
      {2, "0a020", "0a025", "0a028", "0a038"},
      {3, "0a030", "0a036", "0a042", "0a057"},
      {4, "0a040", "0a048", "0a056", "0a076"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    prepare(c.scale, sections);
    loadFonts(s->kit, s->data.bytes);
    EXPECT_EQ(s->kit.font20, handleOf(c.f20));
    EXPECT_EQ(s->kit.font25, handleOf(c.f25));
    EXPECT_EQ(s->kit.font28, handleOf(c.f28));
    EXPECT_EQ(s->kit.font38, handleOf(c.f38));
    EXPECT_EQ(s->kit.font90, handleOf("0a090"));
    EXPECT_EQ(s->kit.font200, handleOf("0a200"));
  }
}

// At scale 3, font25 comes from 0a036, which is absent here. The handle set beforehand must
// survive unchanged.
TEST_F(KitTest, LoadFontsKeepsTheHandleOfAMissingSection) {
  prepare(3, {{"0a030", "small"}, {"0a042", "standard"}});
  s->kit.font25 = 4711;
  loadFonts(s->kit, s->data.bytes);
  EXPECT_EQ(s->kit.font20, handleOf("0a030"));
  EXPECT_EQ(s->kit.font25, 4711);
  EXPECT_EQ(s->kit.font28, handleOf("0a042"));
}

TEST_F(KitTest, WindowImageComesBackUnchanged) {
  prepare(2, {});
  fillBox(s->kit, 10, 10, 20, 20, 5);
  const WindowImage saved = saveWindowImage(s->kit);
  // Covers the whole window, so only the restore can bring back the 10..19 box.
  fillBox(s->kit, 0, 0, 640, 480, 7);
  restoreWindowImage(s->kit, saved);
  EXPECT_EQ(ink(), rectPixels({10, 10, 19, 19}));

  // An image of another window size does not fit and is not restored.
  WindowImage other;
  // A 960x720 image does not match the 640x480 window at scale 2. Both the window's size and its
  // pixels stay as they were.
  other.resize(960, 720, 0x123456);
  restoreWindowImage(s->kit, other);
  EXPECT_EQ(s->kit.window.width, 640);
  EXPECT_EQ(ink(), rectPixels({10, 10, 19, 19}));
}

// A platform that hands out prepared answers and counts beeps.
class FakePlatform : public ScriptedPlatform {
 public:
  // Uses a fresh temporary folder and an empty script. Answers come only from the queue below.
  FakePlatform() : ScriptedPlatform(testing::makeTempFolder(), {}) {}
  // Returns queued answers in order. Once the queue is empty it returns nullopt, as if no key
  // came.
  std::optional<std::string> waitKey(const Framebuffer&) override {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void beep() override { ++beeps; }
  std::deque<std::optional<std::string>> answers;
  int beeps = 0;
};

TEST_F(KitTest, WaitKeyNeverReturnsAnEmptyKey) {
  prepare(2, {});
  FakePlatform platform;
  s->kit.platform = &platform;
  // The first call gets F6. The second gets an empty string and the third gets nullopt. Both of
  // those must stop the program rather than return.
  platform.answers = {keys::kF6, std::string(), std::nullopt};
  EXPECT_EQ(waitKey(s->kit), keys::kF6);
  for (int i = 0; i < 2; ++i) {
    try {
      waitKey(s->kit);
      ADD_FAILURE() << "an empty or missing key came back as a key";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.reason, StopReason::WindowClosed);
    }
  }
}

// beep raises the kit's own counter and also passes each beep to the platform.
TEST_F(KitTest, BeepsAreCountedAndSounded) {
  prepare(2, {});
  FakePlatform platform;
  s->kit.platform = &platform;
  beep(s->kit);
  beep(s->kit);
  EXPECT_EQ(s->kit.beeps, 2);
  EXPECT_EQ(platform.beeps, 2);
}

// Grid text: cell (c, r) has its top left corner at base ((c - 1) * 8, (r - 1) * 16).
TEST_F(KitTest, GridPrintWritesInTheCellWithTheGridColour) {
  // Cell (13, 2) starts at base (96, 16). "XXX" must stay within three 12-unit cells to the right
  // and one 16-unit row down, with `scale` pixels of slack at the bottom. The data file has no
  // sections, yet the grid text still inks.
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    prepare(scale, {});
    FakePlatform platform;
    s->kit.platform = &platform;
    setGridFont(s->kit, GridFontChoice::Large);
    setGridColour(s->kit, 12);
    gridPrint(s->kit, 13, 2, "XXX");
    const auto bounds = boundsOf(ink());
    ASSERT_TRUE(bounds.has_value());
    // Grid colour 12 is the same 0xDD0000 as in the box test, and nothing else is inked.
    EXPECT_EQ(pixelsOfColour(s->kit.window, 0xDD0000), ink());
    EXPECT_GE(bounds->left, scaledBy(scale, 96));
    EXPECT_GE(bounds->top, scaledBy(scale, 16));
    EXPECT_LT(bounds->bottom, scaledBy(scale, 32) + scale);
    EXPECT_LT(bounds->right, scaledBy(scale, 96 + 3 * 12));
  }
}

}  // namespace
}  // namespace velmora::kittest
