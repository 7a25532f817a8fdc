// The printing view as the user meets it: keys, what they change, and what
// ends up on the window. Small data files with box-shaped glyphs where pixels
// matter; the demo data file for the paths through the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "search/value_data.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"
#include "tests/support/demo_data.h"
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
    useDataBytes(s->data, testing::buildContainer(more));
    s->kit.windowScale = scale;
    setColourTable(s->kit);
    s->kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s->kit, kPaper));
    std::int32_t* handles[] = {&s->kit.font20, &s->kit.font25, &s->kit.font28};
    int i = 0;
    for (const char* font : {"0a020", "0a025", "0a028"}) {
      *handles[i++] = lookUpSection(s->data.bytes, font)->start;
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

  int px(int base) const { return scaled(s->kit, base); }
  bool is(int x, int y, int colour) const { return s->kit.window.at(x, y) == colourRgb(s->kit, colour); }

  // Whether the window shows `text` as printText draws it with this request:
  // the text is drawn alone on blank paper, and the window must match that
  // drawing over the drawing's extent and two pixels either side of it.
  bool shows(const std::string& text, int x, int y, std::int32_t font, int spacing, int space,
             int direction) {
    const Framebuffer shown = s->kit.window;
    std::fill(s->kit.window.pixels.begin(), s->kit.window.pixels.end(), colourRgb(s->kit, kPaper));
    KitState& k = s->kit;
    k.textToPrint = text;
    k.textX = x;
    k.textY = y;
    k.textFont = font;
    k.textColour = kInk;
    k.letterSpacing = spacing;
    k.spaceWidth = space;
    k.textDirection = direction;
    printText(s->kit);
    const Framebuffer alone = s->kit.window;
    s->kit.window = shown;
    int left = alone.width, right = -1, top = alone.height, bottom = -1;
    for (int py = 0; py < alone.height; ++py) {
      for (int qx = 0; qx < alone.width; ++qx) {
        if (alone.at(qx, py) == colourRgb(s->kit, kPaper)) continue;
        left = std::min(left, qx);
        right = std::max(right, qx);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
    if (right < 0) return false;
    for (int py = top; py <= bottom; ++py) {
      for (int qx = std::max(0, left - 2); qx <= std::min(alone.width - 1, right + 2); ++qx) {
        if (shown.at(qx, py) != alone.at(qx, py)) return false;
      }
    }
    return true;
  }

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

// The star and the two "o" marks of cells on both sides of the double middle
// lines, on both sheets (B100 is row 200 of the table). At 640 x 480 a base
// unit is a pixel, so each glyph's first column and top row are checked
// exactly: a box glyph is drawn from its x rightwards and stands on its y.
TEST_F(ViewScreen, MarkGlyphsFollowTheMiddleLines) {
  const char* positions[] = {"A1", "A34", "A45", "A56", "A100", "B1", "B34", "B45", "B56", "B100"};
  std::vector<std::string> records = {header("1"), record("F2"), record("X0")};
  for (const char* p : positions) records.push_back(markOnly(p, 'W'));  // shading, star, both "o"
  load("2s", records);
  run("");
  const auto past = [](int v) { return v > 116 ? v + 1 : v; };
  for (const std::string p : positions) {
    SCOPED_TRACE(p);
    const int number = std::stoi(p.substr(1));
    const int r = (number - 1) / 10 + 1, c = (number - 1) % 10 + 1;
    const int xo = p[0] == 'B' ? 320 : 0;
    const int across = 29 * (c - 1), down = 29 * (r - 1);
    const struct {
      const char* mark;
      int x, y, colour;
    } glyphs[] = {
        {"star", xo + past(across) + 16, past(down) + 50, kStar},
        {"right o", past(xo + across + 40), past(down + 57), kInk},
        {"bottom o", past(xo + across + 25), past(down + 71), kInk},
    };
    for (const auto& g : glyphs) {
      SCOPED_TRACE(g.mark);
      EXPECT_TRUE(is(g.x, g.y - 1, g.colour));
      EXPECT_FALSE(is(g.x - 1, g.y - 1, g.colour));
      EXPECT_TRUE(is(g.x + 1, g.y - 7, g.colour));  // the top row of a glyph 8 rows high
      EXPECT_FALSE(is(g.x + 1, g.y - 8, g.colour));
    }
  }
}

// A framed cell looks the same on every side of the double middle lines and
// at every scale: two frame lines just inside the cell's left and top lines,
// the far frame lines meeting the right and bottom lines, nothing across them.
TEST_F(ViewScreen, FramesSitOnTheirCellLinesAlike) {
  const int cells[][2] = {{1, 1}, {3, 5}, {5, 5}, {6, 6}, {7, 2}, {2, 7}, {10, 10}};
  std::vector<std::string> records = {header("1"), record("F2"), record("X0")};
  for (const auto& [r, c] : cells) records.push_back(markOnly("A" + std::to_string(10 * (r - 1) + c), '*'));
  for (const int scale : {2, 3, 4}) {
    load("2s", records, scale);
    run("");
    // The grid's lines along one axis, in window pixels (as drawn by the grid).
    const auto linesFrom = [&](int origin) {
      std::set<int> lines = {px(origin + 145), px(origin + 145) + 1};
      for (int k = 0; k <= 4; ++k) {
        lines.insert(px(origin + 29 * k));
        lines.insert(px(origin + 174 + 29 * k) + 1);
      }
      return lines;
    };
    for (const auto& [r, c] : cells) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " cell row " + std::to_string(r) + " column " +
                   std::to_string(c));
      for (const bool across : {true, false}) {
        const int origin = across ? 14 : 40;
        const int i = across ? c : r;
        const std::set<int> lines = linesFrom(origin);
        const int middle = px(origin + 29 * (i - 1) + 14);
        const int near = *std::prev(lines.upper_bound(middle));
        int far = *lines.lower_bound(middle);
        while (lines.count(far + 1) == 1) ++far;  // past the double middle lines
        // The cross line through the middle of the cell, away from the marks.
        const int cross = px((across ? 40 + 29 * (r - 1) : 14 + 29 * (c - 1)) + 20);
        const auto ink = [&](int along) { return across ? is(along, cross, kInk) : is(cross, along, kInk); };
        EXPECT_TRUE(ink(near + 1) && ink(near + 2)) << (across ? "left" : "top");
        EXPECT_FALSE(ink(near + 3)) << (across ? "left" : "top");
        EXPECT_TRUE(ink(far - 1)) << (across ? "right" : "bottom");
        EXPECT_FALSE(ink(far + 1)) << (across ? "right" : "bottom");
      }
    }
  }
}

// The position a found line opened the view at is framed in blue over its
// own grid lines, around the status frame, which keeps its inner line; no
// other cell gets any of it, and a position on a sheet not shown none at all.
TEST_F(ViewScreen, TheFramedPositionIsBandedOverItsGridLines) {
  constexpr int kBlue = 9;
  const int cells[][2] = {{1, 1}, {5, 5}, {6, 6}, {10, 10}, {3, 8}};
  const auto linesFrom = [&](int origin) {
    std::set<int> lines = {px(origin + 145), px(origin + 145) + 1};
    for (int k = 0; k <= 4; ++k) {
      lines.insert(px(origin + 29 * k));
      lines.insert(px(origin + 174 + 29 * k) + 1);
    }
    return lines;
  };
  for (const int scale : {2, 3, 4}) {
    for (const auto& [r, c] : cells) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " cell B" + std::to_string(10 * (r - 1) + c));
      const int n = 10 * (r - 1) + c;
      load("2s", {header("1"), record("F2"), record("X0"), markOnly("B" + std::to_string(n), '*')}, scale);
      s->views.framedPosition = 100 + n;
      run("");
      int box[2][2];  // the cell's extent across and down: first and last pixel of the band
      for (const bool across : {true, false}) {
        const int origin = across ? 334 : 40;  // sheet B
        const int i = across ? c : r;
        const std::set<int> lines = linesFrom(origin);
        const int middle = px(origin + 29 * (i - 1) + 14);
        const int near = *std::prev(lines.upper_bound(middle));
        int far = *lines.lower_bound(middle);
        while (lines.count(far + 1) == 1) ++far;
        const int cross = px((across ? 40 + 29 * (r - 1) : 334 + 29 * (c - 1)) + 20);
        const auto colourAt = [&](int along, int colour) {
          return across ? is(along, cross, colour) : is(cross, along, colour);
        };
        for (const int at : {near - 1, near, near + 1, far - 1, far}) EXPECT_TRUE(colourAt(at, kBlue)) << at;
        EXPECT_TRUE(colourAt(near + 2, kInk)) << "the status frame's inner line";
        EXPECT_FALSE(colourAt(near + 3, kBlue));
        EXPECT_FALSE(colourAt(far + 3, kBlue));
        box[across ? 0 : 1][0] = near - 2;
        box[across ? 0 : 1][1] = far + 2;
      }
      int outside = 0;
      for (int y = 0; y < s->kit.window.height; ++y) {
        for (int x = 0; x < s->kit.window.width; ++x) {
          const bool inBox = x >= box[0][0] && x <= box[0][1] && y >= box[1][0] && y <= box[1][1];
          if (!inBox && is(x, y, kBlue)) ++outside;
        }
      }
      EXPECT_EQ(outside, 0);
    }
  }

  // Sheet C does not exist in a printing of two sheets; with nothing framed
  // the view has no blue.
  for (const int framed : {250, 0}) {
    load("2s", {header("1"), record("F2"), record("X0")});
    s->views.framedPosition = framed;
    run("");
    EXPECT_EQ(std::count(s->kit.window.pixels.begin(), s->kit.window.pixels.end(), colourRgb(s->kit, kBlue)), 0)
        << framed;
  }
}

// The frame stays while the view steps through printings and sheets; a new
// value and leaving the view end it.
TEST_F(ViewScreen, TheFramedPositionLastsUntilANewValueOrLeaving) {
  const struct {
    const char* keys;
    int framed;
  } cases[] = {{"PgDn", 101}, {"PgDn PgUp S", 101}, {"V Esc", 0}, {"Esc", 0}, {"F6", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load("4s", fourSkilling());
    s->views.framedPosition = 101;
    run(c.keys);
    EXPECT_EQ(s->views.framedPosition, c.framed);
  }
}

TEST_F(ViewScreen, OneSheetIsCentredAndHasOneChartKey) {
  const auto f10Cap = [&] { return is(px(480), px(376), kKeyCap); };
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

// The texts that depend on the layout, the pair and the data: menu lines,
// printing texts above the sheets and the sheet notes under them.
TEST_F(ViewScreen, TextsOfLayoutPairAndSheet) {
  std::string dau;
  for (const char* text : {"T4", "I", "I", "IHelark: et helt ark", "Iintet", "I?Blokke", "Ienkeltmærker"}) {
    std::string record = cp865(text);
    record.resize(160, ' ');
    dau += record;
  }
  const std::vector<testing::TestSection> notes = {{"A4SDAU", dau}};
  const struct {
    const char* value;
    const char* printing;
    const char* keys;
    const char* text;
    int x, y;
    int font;  // 25 or 28
    int spacing, space, direction;
  } cases[] = {
      {"4s", "4", "", "Supplement", 241, 370, 28, 1, 3, 1},
      {"4s", "4", "C", "Skift til A&B-ark", 241, 370, 28, 1, 3, 1},
      {"4s", "4", "S", "Skift til A&B-ark", 241, 370, 28, 1, 3, 1},
      {"4s", "4", "D", "Tryk 4  Supplement 1", 304, 23, 28, 2, 4, 2},
      {"4s", "4", "D", "Tryk 4  Supplement 2", 624, 23, 28, 2, 4, 2},
      {"4s", "4", "C A", "Tryk 4  B-ark", 624, 23, 28, 2, 4, 2},
      {"4s", "4", "", "4 skilling 1864 Udgaven", 15, 23, 28, 2, 4, 1},
      {"4s", "4", "", "Helark kendes", 14, 352, 25, 1, 3, 1},
      {"4s", "4", "", "(Helark kendes ikke)", 334, 352, 25, 1, 3, 1},
      {"4s", "4", "C", "Blokke kendes", 14, 352, 25, 1, 3, 1},
      {"4s", "4", "C", "(Helark kendes ikke)", 334, 352, 25, 1, 3, 1},
      {"4s", "1", "", "(Helark kendes ikke)", 14, 352, 25, 1, 3, 1},  // no group for printing 1
      {"4s", "1", "", "Print venstre skema", 514, 370, 28, 1, 3, 1},
      {"4s", "1", "", "Print højre skema", 514, 385, 28, 1, 3, 1},
      {"2s", "1", "", "Print skema", 514, 370, 28, 1, 3, 1},
      {"2s", "1", "", "Tryk 1", 464, 23, 28, 2, 4, 2},
      {"8s", "1", "", "Skift til C&D-ark", 241, 370, 28, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + c.printing + " " + c.keys + ": " + c.text);
    const std::string value = c.value;
    std::vector<std::string> records = fourSkilling();
    if (value == "2s") records = {header("1"), record("F1"), record("X0")};
    if (value == "8s") records = {header("1"), record("F4"), record("X0")};
    load(value, records, 2, notes);
    s->cat.printingCode = c.printing;
    run(c.keys);
    const std::int32_t font = c.font == 25 ? s->kit.font25 : s->kit.font28;
    EXPECT_TRUE(shows(cp865(c.text), c.x, c.y, font, c.spacing, c.space, c.direction));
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
    if (c.message == 0 && std::string(c.keys) != "T Esc") {
      EXPECT_EQ(s->cat.printingToCode, c.printing);
    }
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
    if (c.result == 8) {
      EXPECT_EQ(s->shell.watermarkEntry, 5);
    }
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

TEST(PrintingViewDemo, EnterOnTheFrontPageOpensTheViewAndEscReturns) {
  const auto shown = replay("A Down Down Enter");
  EXPECT_EQ(shown.state->shell.currentScreen, kScreenPrintingView);
  EXPECT_EQ(shown.state->cat.paneCount, 2);
  EXPECT_FALSE(shown.state->search.printingTable[1].type.empty());
  // Back on the front page Down selects the next value.
  const auto back = replay("A Down Down Enter Esc Down");
  EXPECT_EQ(back.state->cat.valueCode, "8s");
}

// After a change of value, printing, pair or bottom panel the window shows
// exactly what the view draws when it starts afresh (F5) in the same state:
// nothing of the earlier menu, sheets or panel is left behind.
TEST(PrintingViewDemo, AfterEveryChangeTheWindowIsAsIfDrawnAfresh) {
  const char* changes[] = {
      "A Down Down Enter T 4 Enter C V 3 S Enter",  // four sheets, second pair -> two sheets
      "A Down Down Enter T 4 Enter C A",
      "A Down Down Enter T 4 Enter PgUp",
      "P Enter V 4 S Enter",                        // one sheet -> two sheets
      "P Enter V 4 S Enter V 1 6 S Enter",          // two sheets -> one sheet
      "A Down Down Enter F4 PgDn PgDn PgDn",
      "A Down Down Enter F4 F4",
      "A Down Down Enter T Esc",
  };
  for (const char* scale : {"1", "2", "3"}) {
    for (const char* keys : changes) {
      SCOPED_TRACE(std::string(scale) + " " + keys);
      const std::string path = std::string(scale) + " " + keys;
      const auto changed = replay(path);
      const auto afresh = replay(path + " F5");
      ASSERT_EQ(afresh.state->shell.currentScreen, kScreenPrintingView);
      ASSERT_EQ(changed.state->views.sheetPair, 0);  // F5 starts again with sheets A and B
      const Framebuffer& a = changed.state->kit.window;
      const Framebuffer& b = afresh.state->kit.window;
      ASSERT_EQ(a.width, b.width);
      int differing = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
          if (a.at(x, y) == b.at(x, y)) continue;
          if (differing++ == 0) firstX = x, firstY = y;
        }
      }
      EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    }
  }
}

// The plate values' longest C-numbers (III·100 and IV·100 in printing 4 of the
// 1854 4 skilling, VII·nn and VIII·nn in printing 7 of the 1858 4 skilling)
// are written inside their cells: from 960 x 720 on no text reaches a grid
// line. At 640 x 480 a cell is 28 pixels wide and its texts are centred half a
// unit off its middle, so a text may touch one line there, but never both.
TEST(PrintingViewDemo, PlateCNumbersStayInsideTheirCells) {
  const struct {
    const char* issue;
    const char* printing;
  } printings[] = {{"P", "4"}, {"L", "7"}};
  for (const int scale : {2, 3, 4}) {
    for (const auto& p : printings) {
      SCOPED_TRACE(std::string(p.issue) + "4s" + p.printing + " scale " + std::to_string(scale));
      testing::ReplayOptions options;
      options.settingsFile = std::to_string(scale) + "\r\n\"" + p.issue + "\"\r\n\"4s\",\"" + p.printing + "\",\"" +
                             p.printing + "\",\"A1\",\"1\"\r\n";
      const auto run = replay("Enter", options);
      const State& s = *run.state;
      ASSERT_EQ(s.shell.currentScreen, kScreenPrintingView);
      ASSERT_EQ(s.cat.paneCount, 2);
      const auto px = [&](int base) { return scaled(s.kit, base); };
      const auto paper = [&](int x, int y) { return s.kit.window.at(x, y) == colourRgb(s.kit, kPaper); };
      // The grid's lines along one axis, in window pixels, and the lines on
      // either side of cell i.
      const auto linesFrom = [&](int origin) {
        std::set<int> lines = {px(origin + 145), px(origin + 145) + 1};
        for (int k = 0; k <= 4; ++k) {
          lines.insert(px(origin + 29 * k));
          lines.insert(px(origin + 174 + 29 * k) + 1);
        }
        return lines;
      };
      const auto sides = [&](const std::set<int>& lines, int origin, int i) {
        const int middle = px(origin + 29 * (i - 1) + 14);
        return std::pair{*std::prev(lines.upper_bound(middle)), *lines.lower_bound(middle)};
      };
      int checked = 0;
      for (const int sheet : {1, 2}) {
        const int gx = sheet == 1 ? 14 : 334, gy = 40;
        const std::set<int> across = linesFrom(gx), down = linesFrom(gy);
        const auto rowOf = [&](int r, int c) -> const PrintingRow& {
          return s.search.printingTable[static_cast<std::size_t>(100 * (sheet - 1) + 10 * (r - 1) + c)];
        };
        const auto marked = [&](int r, int c) {
          const std::string& mark = rowOf(r, c).mark;
          return !mark.empty() && mark != " ";
        };
        for (int r = 1; r <= 10; ++r) {
          for (int c = 1; c <= 10; ++c) {
            // Marks share the cell; the "o" marks of the cells left of and
            // above it reach into it.
            if (rowOf(r, c).flaw.empty() || marked(r, c)) continue;
            if ((c > 1 && marked(r, c - 1)) || (r > 1 && marked(r - 1, c))) continue;
            SCOPED_TRACE("sheet " + std::to_string(sheet) + " cell " + std::to_string(r) + "," + std::to_string(c));
            const auto [left, right] = sides(across, gx, c);
            const auto [top, bottom] = sides(down, gy, r);
            long ink = 0;
            bool leftClear = true, rightClear = true;
            // The C-number line: below the type line down to the cell's bottom line.
            for (int y = top + px(16); y < bottom; ++y) {
              leftClear = leftClear && paper(left + 1, y);
              rightClear = rightClear && paper(right - 1, y);
              for (int x = left + 1; x < right; ++x) ink += paper(x, y) ? 0 : 1;
            }
            EXPECT_GT(ink, 0);
            EXPECT_TRUE(leftClear || rightClear);
            if (scale > 2) {
              EXPECT_TRUE(leftClear);
              EXPECT_TRUE(rightClear);
            }
            ++checked;
          }
        }
      }
      EXPECT_GT(checked, 10);
    }
  }
}

// The "o" marks lie between a position and its neighbour to the right or
// below. Each must stand free: no grid line, frame or text of either cell may
// touch it, so the ink around it is the glyph alone (an 8-connected group of
// ink pixels no larger than a glyph). Printing 1 of the 1864 16 skilling has
// both marks, beside and above other texts.
TEST(PrintingViewDemo, OMarksTouchNeitherGridLinesNorTexts) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    testing::ReplayOptions options;
    options.settingsFile = std::to_string(scale) + "\r\n\"A\"\r\n\"16s\",\"1\",\"1\",\"A1\",\"1\"\r\n";
    const auto run = replay("Enter", options);
    const State& s = *run.state;
    ASSERT_EQ(s.shell.currentScreen, kScreenPrintingView);
    const Framebuffer& w = s.kit.window;
    const auto ink = [&](int x, int y) {
      return w.contains(x, y) && w.at(x, y) != colourRgb(s.kit, kPaper) && w.at(x, y) != colourRgb(s.kit, kShade);
    };
    int checked = 0;
    for (int sheet = 1; sheet <= 2; ++sheet) {
      const int xo = sheet == 1 ? 0 : 320;
      for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 10; ++c) {
          const CellMarks m = screenCellMarks(s.search.printingTable[100 * (sheet - 1) + 10 * (r - 1) + c].mark);
          for (const bool right : {true, false}) {
            if (!(right ? m.rightO : m.bottomO)) continue;
            SCOPED_TRACE(std::string(right ? "right" : "bottom") + " o of sheet " + std::to_string(sheet) +
                         " cell " + std::to_string(r) + "," + std::to_string(c));
            const MarkAnchor a = right ? rightOMarkAnchor(xo, r, c) : bottomOMarkAnchor(xo, r, c);
            // An ink pixel of the glyph, which stands on the baseline from the anchor on.
            int seedX = -1, seedY = -1;
            for (int y = scaled(s.kit, a.y); y >= scaled(s.kit, a.y - 7) && seedX < 0; --y) {
              for (int x = scaled(s.kit, a.x); x <= scaled(s.kit, a.x + 6) && seedX < 0; ++x) {
                if (ink(x, y)) seedX = x, seedY = y;
              }
            }
            ASSERT_GE(seedX, 0);
            std::set<std::pair<int, int>> group = {{seedX, seedY}};
            std::vector<std::pair<int, int>> pending = {{seedX, seedY}};
            int left = seedX, rightEdge = seedX, top = seedY, bottom = seedY;
            while (!pending.empty() && group.size() < 4000) {
              const auto [x, y] = pending.back();
              pending.pop_back();
              for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                  if (!ink(x + dx, y + dy) || !group.insert({x + dx, y + dy}).second) continue;
                  pending.push_back({x + dx, y + dy});
                  left = std::min(left, x + dx), rightEdge = std::max(rightEdge, x + dx);
                  top = std::min(top, y + dy), bottom = std::max(bottom, y + dy);
                }
              }
            }
            EXPECT_LE(rightEdge - left + 1, scaled(s.kit, 7));
            EXPECT_LE(bottom - top + 1, scaled(s.kit, 7));
            ++checked;
          }
        }
      }
    }
    EXPECT_GT(checked, 3);
  }
}

// The menu keeps a margin at the right edge of the window as wide as the one
// at its left edge, at every window size.
TEST(PrintingViewDemo, TheMenuKeepsAMarginAtBothEdges) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    testing::ReplayOptions options;
    options.settingsFile = std::to_string(scale) + "\r\n\"A\"\r\n\"16s\",\"1\",\"1\",\"A1\",\"1\"\r\n";
    const auto run = replay("Enter", options);
    const State& s = *run.state;
    const Framebuffer& w = s.kit.window;
    int first = w.width, last = -1;
    for (int y = scaled(s.kit, 360); y <= scaled(s.kit, 404); ++y) {
      for (int x = 0; x < w.width; ++x) {
        if (w.at(x, y) == colourRgb(s.kit, kPaper)) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    ASSERT_GE(last, 0);
    EXPECT_GE(w.width - 1 - last, first);
  }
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
  const auto data = testing::demoDataBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = replay(std::string("A Down Down Enter ") + c.keys);
    EXPECT_EQ(run.state->cat.printingCode, c.printing);
    // The sheets show that printing's own records.
    State reference;
    useDataBytes(reference.data, data);
    reference.cat.issueLetter = "A";
    reference.cat.valueCode = "4s";
    readUpToPrinting(platingData(reference), c.printing);
    for (int row = 1; row <= 400; ++row) {
      ASSERT_EQ(run.state->search.printingTable[row].type, reference.search.printingTable[row].type) << row;
      ASSERT_EQ(run.state->search.printingTable[row].mark, reference.search.printingTable[row].mark) << row;
    }
  }
}

// A printing chosen for another value does not outlive the value: the
// 1854 issue offers 16 skilling alone, whatever value its record holds, and a
// settings file may name any printing at all.
TEST(PrintingViewDemo, APrintingTheValueLacksOpensItsFirstPrinting) {
  const struct {
    const char* name;
    const char* keys;
    std::optional<std::string> settings;
    const char* value;
  } cases[] = {
      {"printing 6 of 4 skilling, then back to 16 skilling",
       "P Enter V 4 s Enter PgDn PgDn PgDn PgDn PgDn Esc C P Enter", std::nullopt, "16s"},
      {"printing 10000 in the settings file", "Enter", std::string("2\r\n\"A\"\r\n\"2s\",10000\r\n"), "2s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = replay(c.keys, {.settingsFile = c.settings});
    const State& s = *run.state;
    ASSERT_EQ(s.shell.currentScreen, kScreenPrintingView);
    EXPECT_EQ(s.cat.valueCode, c.value);
    EXPECT_EQ(s.cat.printingCode, "1");
    EXPECT_EQ(s.search.loadedPrintingText, "1");
    EXPECT_FALSE(s.search.printingTable[1].type.empty());
  }
}

TEST(PrintingViewDemo, PrintingsStoredAgainstEarlierOnesShowThemselves) {
  State view, reference;
  const auto data = testing::demoDataBytes();
  useDataBytes(view.data, data);
  useDataBytes(reference.data, data);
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
    readUpToPrinting(platingData(reference), c.printing);
    ASSERT_EQ(reference.search.loadedPrintingText, c.printing);
    for (int row = 1; row <= 440; ++row) {
      ASSERT_EQ(view.search.printingTable[row].type, reference.search.printingTable[row].type) << row;
      ASSERT_EQ(view.search.printingTable[row].flaw, reference.search.printingTable[row].flaw) << row;
    }
  }
}

}  // namespace
}  // namespace velmora
