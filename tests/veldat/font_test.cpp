// The bitmap fonts of the demo data file: well-formed records, every
// character drawn, box drawing that joins, and texts that fit the screens.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/demo_data.h"

namespace velmora::testing {
namespace {

struct FontSection {
  const char* name;
  int record;
};

constexpr std::array<FontSection, 19> kFonts = {{
    {"0a020", 48},  {"0a025", 48},  {"0a028", 48},  {"0a038", 48},  {"0a030", 512}, {"0a036", 512}, {"0a042", 512},
    {"0a057", 512}, {"0a040", 512}, {"0a048", 512}, {"0a056", 512}, {"0a076", 512}, {"0a090", 512}, {"0a120", 512},
    {"0a150", 512}, {"0a160", 512}, {"0a170", 512}, {"0a180", 512}, {"0a200", 512},
}};

// Font sections that grow from one to the next. At scale 2 the footer font
// 0a025 is held to the footers' 10-pixel line pitch and is no larger than
// 0a020; both stay below 0a028.
const std::vector<std::vector<const char*>> kSeries = {
    {"0a020", "0a028", "0a038"},
    {"0a025", "0a028"},
    {"0a030", "0a036", "0a042", "0a057"},
    {"0a040", "0a048", "0a056", "0a076"},
    {"0a090", "0a120", "0a150", "0a160", "0a170", "0a180", "0a200"},
};

struct Glyph {
  int ascent = 0, width = 0, widthHigh = 0, rows = 0;
  std::string bitmap;
  int bytesPerRow() const { return (width + 7) / 8; }
  bool ink(int x, int y) const {
    const auto b = static_cast<unsigned char>(bitmap[static_cast<std::size_t>(y) * bytesPerRow() + x / 8]);
    return (b >> (7 - x % 8)) & 1;
  }
  bool anyInk() const {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < width; ++x) {
        if (ink(x, y)) return true;
      }
    }
    return false;
  }
  // Heights (rows counted upwards from the baseline row = 0) of the ink in column x.
  std::set<int> columnProfile(int x) const {
    std::set<int> heights;
    for (int y = 0; y < rows; ++y) {
      if (ink(x, y)) heights.insert(ascent - 1 - y);
    }
    return heights;
  }
  std::set<int> rowProfile(int y) const {
    std::set<int> columns;
    for (int x = 0; x < width; ++x) {
      if (ink(x, y)) columns.insert(x);
    }
    return columns;
  }
  // Heights of the highest and lowest ink rows.
  int top() const {
    for (int y = 0; y < rows; ++y) {
      if (!rowProfile(y).empty()) return ascent - 1 - y;
    }
    return -1000;
  }
  int bottom() const {
    for (int y = rows - 1; y >= 0; --y) {
      if (!rowProfile(y).empty()) return ascent - 1 - y;
    }
    return 1000;
  }
  int rowAt(int height) const { return ascent - 1 - height; }
};

class DemoFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testing::demoDataBytes().empty()) << "no demo data file at " << VELMORA_DEMO_DATA;
    useDataBytes(s.data, testing::demoDataBytes());
  }

  // All 256 glyphs of a font section; fails the test when the section is missing or short.
  std::vector<Glyph> glyphs(const FontSection& font) {
    std::vector<Glyph> out;
    const auto section = openSection(s.data.bytes, font.name);
    EXPECT_TRUE(section) << font.name;
    if (!section) return out;
    EXPECT_EQ(section->end() - section->start(), 256 * font.record) << font.name;
    for (int code = 0; code < 256; ++code) {
      const std::string record = section->slice(section->start() + code * font.record, font.record);
      if (record.size() < static_cast<std::size_t>(font.record)) return {};
      Glyph g;
      g.ascent = static_cast<unsigned char>(record[3]);
      g.widthHigh = static_cast<unsigned char>(record[4]);
      g.width = static_cast<unsigned char>(record[5]);
      g.rows = static_cast<unsigned char>(record[7]);
      g.bitmap = record.substr(10);
      out.push_back(g);
    }
    return out;
  }

  Glyph glyph(const char* name, int code) {
    for (const auto& f : kFonts) {
      if (std::string(f.name) == name) return glyphs(f).at(static_cast<std::size_t>(code));
    }
    ADD_FAILURE() << "unknown font " << name;
    return {};
  }

  // Width in pixels of a UTF-8 text as the printer measures it in a window font
  // (spacing and blank width in base units).
  int textWidth(std::int32_t font, const std::string& utf8, int spacing, int blank) {
    s.kit.textColour = 15;
    s.kit.textFont = font;
    s.kit.letterSpacing = spacing;
    s.kit.spaceWidth = blank;
    return measureText(s.kit, cp865(utf8));
  }

  State s;
};


TEST_F(DemoFonts, EveryGlyphFitsItsRecord) {
  for (const auto& font : kFonts) {
    SCOPED_TRACE(font.name);
    const auto all = glyphs(font);
    ASSERT_EQ(all.size(), 256u);
    for (int code = 0; code < 256; ++code) {
      SCOPED_TRACE(code);
      const Glyph& g = all[static_cast<std::size_t>(code)];
      // The printer draws with the low byte of the width and measures with both.
      EXPECT_EQ(g.widthHigh, 0);
      EXPECT_LE(10 + g.rows * g.bytesPerRow(), font.record);
      // Padding bits after the width are zero: the printer plots all 8 bits of every byte.
      for (int y = 0; y < g.rows; ++y) {
        for (int x = g.width; x < g.bytesPerRow() * 8; ++x) EXPECT_FALSE(g.ink(x, y)) << "row " << y;
      }
    }
  }
}

TEST_F(DemoFonts, EveryCharacterIsDrawnButTheBlanks) {
  for (const auto& font : kFonts) {
    SCOPED_TRACE(font.name);
    const auto all = glyphs(font);
    ASSERT_EQ(all.size(), 256u);
    for (int code = 1; code < 256; ++code) {
      const bool blank = code == 0x20 || code == 0xFF;
      EXPECT_EQ(all[static_cast<std::size_t>(code)].anyInk(), !blank)
          << "byte " << code << " (" << utf8FromCp865(std::string(1, static_cast<char>(code)), ControlBytes::AsGlyphs) << ")";
    }
    EXPECT_FALSE(all[0].anyInk());
    EXPECT_GT(all[0x20].width, 0) << "the blank needs a width";
    // The glyphs the screens lean on, named so a failure says which.
    for (const char* text : {"↑↓→←", "æøåÆØÅ", "·", "█"}) {
      for (const char c : cp865(text)) {
        EXPECT_TRUE(all[static_cast<unsigned char>(c)].anyInk()) << text;
      }
    }
  }
}

// Arms of the box-drawing characters: up, down, left, right; 0 none, 1 single, 2 double.
struct Arms {
  int code;
  int up, down, left, right;
};
constexpr Arms kBoxArms[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
    {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
    {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
    {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// Box-drawing glyphs written side by side (letter spacing 0) and on lines one
// line apart continue each other's lines: every arm meets the cell edge
// exactly where the plain line of its kind does, and no ink touches an edge
// without an arm.
TEST_F(DemoFonts, BoxDrawingJoinsCellToCell) {
  for (const auto& font : kFonts) {
    SCOPED_TRACE(font.name);
    const auto all = glyphs(font);
    ASSERT_EQ(all.size(), 256u);
    const Glyph& horizontal1 = all[0xC4];
    const Glyph& horizontal2 = all[0xCD];
    const Glyph& vertical1 = all[0xB3];
    const Glyph& vertical2 = all[0xBA];
    const Glyph* horizontal[] = {nullptr, &horizontal1, &horizontal2};
    const Glyph* vertical[] = {nullptr, &vertical1, &vertical2};
    const int cellTop = std::max(vertical1.top(), vertical2.top());
    const int cellBottom = std::min(vertical1.bottom(), vertical2.bottom());
    for (const Arms& a : kBoxArms) {
      SCOPED_TRACE(a.code);
      const Glyph& g = all[static_cast<std::size_t>(a.code)];
      ASSERT_EQ(g.width, horizontal1.width) << "box cells differ in width";
      ASSERT_GT(g.rows, 0);
      const auto edge = [&](int arm, const std::set<int>& profile, const std::set<int>& reference) {
        if (arm == 0) {
          EXPECT_TRUE(profile.empty());
        } else {
          EXPECT_EQ(profile, reference);
        }
      };
      edge(a.left, g.columnProfile(0), a.left ? horizontal[a.left]->columnProfile(0) : std::set<int>{});
      edge(a.right, g.columnProfile(g.width - 1),
           a.right ? horizontal[a.right]->columnProfile(horizontal[a.right]->width - 1) : std::set<int>{});
      // Vertical arms reach the top and bottom of the line at the plain line's columns.
      if (a.up) {
        EXPECT_EQ(g.top(), vertical[a.up]->top());
        EXPECT_EQ(g.rowProfile(g.rowAt(g.top())), vertical[a.up]->rowProfile(vertical[a.up]->rowAt(g.top())));
      } else {
        EXPECT_LT(g.top(), cellTop);
      }
      if (a.down) {
        EXPECT_EQ(g.bottom(), vertical[a.down]->bottom());
        EXPECT_EQ(g.rowProfile(g.rowAt(g.bottom())), vertical[a.down]->rowProfile(vertical[a.down]->rowAt(g.bottom())));
      } else {
        EXPECT_GT(g.bottom(), cellBottom);
      }
    }
  }
}

TEST_F(DemoFonts, SizesGrowAlongEachSeries) {
  for (const auto& series : kSeries) {
    for (std::size_t i = 1; i < series.size(); ++i) {
      SCOPED_TRACE(std::string(series[i - 1]) + " < " + series[i]);
      // The full block spans the line: strictly taller; capitals never shrink.
      EXPECT_LT(glyph(series[i - 1], 0xDB).rows, glyph(series[i], 0xDB).rows);
      EXPECT_LE(glyph(series[i - 1], 'H').rows, glyph(series[i], 'H').rows);
    }
  }
}

// Texts of the screens measured as the printer measures them, at every window
// scale, against the room their screens give them (base units).
TEST_F(DemoFonts, ScreenTextsFitTheirPlaces) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    s.kit.windowScale = scale;
    loadFonts(s.kit, s.data.bytes);
    const auto width = [&](std::int32_t font, const std::string& utf8, int spacing, int blank) {
      return textWidth(font, utf8, spacing, blank);
    };
    const auto px = [&](int base) { return scaled(s.kit, base); };

    // Front-page menu: left-aligned texts in the right panel, which ends at 640.
    const struct {
      const char* text;
      int x;
    } menu[] = {{"Kvadrater. 3 & 4 cents", 475}, {"Kvadrater. 16 skilling", 475}, {"1864 udgaven", 475},
                {"Tofarvet udgave", 475},        {"Våbentypen", 475},             {"Tjenestefrimærker", 475},
                {"Skift værdi", 520},            {"Start Velmora", 504},          {"Information om Velmora", 475},
                {"Om den aktuelle udgave", 475}, {"Exit", 525}};
    for (const auto& item : menu) {
      EXPECT_LT(px(item.x) + width(s.kit.font28, item.text, 1, 3), px(636)) << item.text;
    }
    // Window sizes: right-aligned at 560 in font25, clear of their key caps (472 + 24).
    EXPECT_GT(px(560) - width(s.kit.font25, "1280 x 960", 1, 3), px(496));

    // Key-cap labels fit their caps (24 wide, 36 for the wide cap).
    for (const char* label : {"C", "P", "A", "T", "V", "M", "F1", "F2"}) {
      EXPECT_LE(width(s.kit.font28, label, 2, 3), px(24)) << label;
    }
    for (const char* label : {"↑", "↓", "Esc", "1", "2", "3"}) {
      EXPECT_LE(width(s.kit.font28, label, 1, 3), px(24)) << label;
    }
    EXPECT_LE(width(s.kit.font28, "Enter", 1, 3), px(36));

    // Search screen: two full blocks from x 14 make the caps behind "F5".."F8"
    // (from 19, spacing 2) and "Esc" (from 17, spacing 1).
    const int caps = px(14) + width(s.kit.font28, "██", 0, 3);
    for (const char* label : {"F5", "F6", "F7", "F8"}) {
      EXPECT_LE(px(19) + width(s.kit.font28, label, 2, 3), caps) << label;
    }
    EXPECT_LE(px(17) + width(s.kit.font28, "Esc", 1, 3), caps);

    // Entry field: three full blocks from 160 cover three digits from 161 and stay inside the box (200).
    const int eraser = px(160) + width(s.kit.font28, "███", 0, 2);
    EXPECT_GE(eraser, px(161) + width(s.kit.font28, "888", 1, 2));
    EXPECT_LE(eraser, px(200));

    // Help footers: centred lines of about 80 characters in font25 across the 640-wide window.
    const std::string footer = "Skriv værdi, tryk og position; Enter søger i alle tryk, Esc går tilbage til start";
    ASSERT_EQ(cp865(footer).size(), 81u);
    EXPECT_LE(width(s.kit.font25, footer, 1, 2), px(630));
  }
}

// The printing view: the row numbers of two sheets side by side share the
// narrow strip between the sheets, and the menu fills the window's width in
// four columns of key caps and texts.
TEST_F(DemoFonts, PrintingViewTextsFitTheirPlaces) {
  // Sheets (base units): grids from x 14 and 334. A row's number on the right
  // of a grid starts at grid + 295 (the three-digit "100" two units earlier);
  // the number on the left ends at grid - 4.
  constexpr int kLeftGrid = 14, kRightGrid = 334;
  const auto rightStart = [](int grid, int row) { return grid + 295 - (row == 10 ? 2 : 0); };
  const auto leftEnd = [](int grid) { return grid - 4; };

  // Menu texts (font28, spacing 1, blank 3 unless given) from their x to the
  // next column's key cap, whose dark edge starts one unit before it.
  const struct {
    const char* text;
    int x, nextCap;
    int spacing = 1, blank = 3;
  } menu[] = {
      {"Ny værdi", 49, 206},           {"Nyt tryk", 49, 206},          {"Forrige / Næste tryk", 78, 206},
      {"Pg Up    Pg Dn", 14, 78, 0, 1}, {"Søgefunktion", 241, 348},     {"Tryk-info on/off", 241, 348},
      {"Skift til C&D-ark", 241, 348}, {"Skift til A&B-ark", 241, 348}, {"Supplement", 241, 348},
      {"Klichéfejl", 383, 490},        {"Samleklicheer", 383, 490},    {"Typer (M.)", 383, 490},
      {"Retur", 525, 640},             {"Print skema", 525, 640},      {"Print venstre skema", 525, 640},
      {"Print højre skema", 525, 640},
  };

  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    s.kit.windowScale = scale;
    loadFonts(s.kit, s.data.bytes);
    const auto px = [&](int base) { return scaled(s.kit, base); };
    const auto number = [&](int n) { return textWidth(s.kit.font20, std::to_string(n), 1, 0); };

    for (int row = 1; row <= 10; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      // "10" beside "1" ... "100" beside "91": the left-aligned number of the
      // left sheet and the right-aligned one of the right sheet keep apart.
      const int gap = px(leftEnd(kRightGrid)) - px(rightStart(kLeftGrid, row));
      EXPECT_LE(number(10 * row) + number(10 * row - 9) + 2, gap)
          << 10 * row << " and " << 10 * row - 9 << " in " << gap << " px";
      // The outer numbers stay inside the window.
      EXPECT_LE(px(rightStart(kRightGrid, row)) + number(10 * row), px(640)) << 10 * row;
      EXPECT_GE(px(leftEnd(kLeftGrid)) - number(10 * row - 9) + 1, 0) << 10 * row - 9;
    }

    for (const auto& item : menu) {
      const int end = px(item.x) + textWidth(s.kit.font28, item.text, item.spacing, item.blank);
      EXPECT_LE(end, px(item.nextCap - 2)) << item.text << " ends at " << end;
    }
  }
}

// The help footers and information pages of the demo file, in the fonts and
// places their screens print them, stay inside the window.
TEST_F(DemoFonts, DataFileTextsFitTheWindow) {
  const std::string issues = "RCPLATVMIJ";
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    s.kit.windowScale = scale;
    loadFonts(s.kit, s.data.bytes);
    s.kit.textColour = 10;
    s.kit.letterSpacing = 1;
    const auto trimmed = [](std::string text) {
      text.erase(text.find_last_not_of(' ') + 1);
      return text;
    };

    // Footer records: the 156 bytes from offset 4, centred on 320 in font25, blank width 2.
    s.kit.textFont = s.kit.font25;
    s.kit.spaceWidth = 2;
    for (const char issue : issues) {
      auto footer = openSection(s.data.bytes, std::string(1, issue) + "INFOF0");
      if (!footer) continue;
      while (const auto record = footer->take(160)) {
        const std::string text = trimmed(record->substr(4));
        EXPECT_LE(measureText(s.kit, text), scaled(s.kit, 640)) << utf8FromCp865(text);
      }
    }

    // Information pages: 160-byte lines from x 5 in font28, blank width 3; in an
    // issue text the lines after the OPDATE line have their date at 5 and the rest at 75.
    s.kit.textFont = s.kit.font28;
    s.kit.spaceWidth = 3;
    std::vector<std::string> pages = {"AINFOF1"};
    for (const char issue : issues) pages.push_back(std::string(1, issue) + "INFOF2");
    for (const auto& name : pages) {
      auto page = openSection(s.data.bytes, name);
      if (!page) continue;
      bool updates = false;
      while (const auto record = page->take(160)) {
        const std::string text = trimmed(*record);
        const int end = updates ? scaled(s.kit, 75) + measureText(s.kit, text.size() > 11 ? text.substr(11) : "")
                                : scaled(s.kit, 5) + measureText(s.kit, text);
        EXPECT_LE(end, scaled(s.kit, 640)) << name << ": " << utf8FromCp865(text);
        if (name != "AINFOF1" && text.rfind("OPDATE", 0) == 0) updates = true;
      }
    }
  }
}

// Help footers are lines of font25 only 10 base units apart. In the smallest
// window that is 10 pixels: whatever the footer texts hold, the lowest ink of
// one line and the highest ink of the next keep at least one blank pixel row
// between them, so that the lines stay apart and readable.
TEST_F(DemoFonts, FooterLinesKeepABlankRowBetweenThemInTheSmallestWindow) {
  std::set<unsigned char> used;
  for (const char issue : std::string("RCPLATVMIJ")) {
    auto footer = openSection(s.data.bytes, std::string(1, issue) + "INFOF0");
    if (!footer) continue;
    while (const auto record = footer->take(160)) {
      for (const char c : record->substr(4)) used.insert(static_cast<unsigned char>(c));
    }
  }
  used.erase(' ');
  ASSERT_FALSE(used.empty()) << "no footer texts in the demo data file";
  const auto all = glyphs({"0a025", 48});
  ASSERT_EQ(all.size(), 256u);
  int top = -1000, bottom = 1000;
  char tallest = 0, deepest = 0;
  for (const unsigned char c : used) {
    const Glyph& g = all[c];
    if (g.top() > top) top = g.top(), tallest = static_cast<char>(c);
    if (g.bottom() < bottom) bottom = g.bottom(), deepest = static_cast<char>(c);
  }
  // Rows counted down from the upper line's baseline: its lowest ink is at
  // -bottom, the next line's highest ink at pitch - top.
  const int pitch = scaledBy(2, 10);
  EXPECT_GE((pitch - top) - (-bottom), 2) << utf8FromCp865(std::string(1, deepest)) << " above "
                                           << utf8FromCp865(std::string(1, tallest));
}

}  // namespace
}  // namespace velmora::testing
