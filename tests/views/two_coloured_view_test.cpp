// The printing view of the two-coloured issue: its rewriting rules, the cell
// marks of both grids, the screen on small data files with box-shaped glyphs,
// and a cross-check against the search on the demo data.
#include "views/two_coloured_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_search.h"
#include "search/value_data.h"
#include "tests/search/value_records.h"
#include "tests/support/box_font.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"
#include "views/sheet_grid.h"

namespace velmora {
namespace {

using testing::entry;
using testing::header;
using testing::record;
using testing::valueSection;

// Colour indices of the colour table; the tests turn them into RGB through colourRgb and compare
// window pixels with them, and kPaper also fills the window before anything is drawn.
constexpr int kInk = 1;
constexpr int kPaper = 15;
constexpr int kShade = 17;
constexpr int kStar = 2;
constexpr int kMark = 12;
constexpr int kKeyCap = 11;
// One-character kind letters: in the cell-mark cases an inverted frame's kind kDown comes back as
// its letter, and a blank kind with minority 1 comes back as kUp.
const std::string kDown(1, '\x19');
const std::string kUp(1, '\x18');

// --- Rewriting rules ------------------------------------------------------------

TEST(TwoColouredViewRules, DisplayedSettingCode) {
  // Each case gives a stored setting code, the sheet (0 none, 1 A, 2 B, as the cases show) and the
  // code the view shows. The cases cover several rules. "18" is renumbered to "5". The sheet
  // letter goes right after the number, so "28`1" on sheet 1 gives "28A`1". A stored B is kept on
  // sheet 0, so "18B" gives "5B". A three-part code loses its middle backtick only when a sheet
  // letter is added: "44`1`0" gives "44A`10" on sheet 1 but stays as stored on sheet 0.
  const struct {
    const char* stored;
    int sheet;
    const char* shown;
  } cases[] = {
      {"18", 0, "5"},          {"18", 1, "5A"},         {"18B", 0, "5B"},     {"7", 0, "7"},
      {"7A", 0, "7A"},         {"7", 2, "7B"},          {"7B", 2, "7B"},      {"28`1", 0, "28`1"},
      {"28`1", 1, "28A`1"},    {"11`a", 2, "11B"},      {"16`a", 2, "16B"},   {"34`a", 1, "34A"},
      {"11`a", 1, "11A`a"},    {"44`1`0", 1, "44A`10"}, {"44`1`1", 2, "44B`11"}, {"44`1`0", 0, "44`1`0"},
  };
  for (const auto& c : cases) {
    // The table has no labels, so the stored code and sheet are streamed into the failure message.
    EXPECT_EQ(displayedSettingCode(c.stored, c.sheet), c.shown) << c.stored << " sheet " << c.sheet;
  }
}

// Stored frame flaws lose trailing spaces, and some leading numbers are renumbered (18 to 5, 61 to
// 31, 58 to 28, 73 to 43). Flaws already in shown numbering pass unchanged, and an empty flaw
// stays empty.
TEST(TwoColouredViewRules, FrameFlawsAndPeriods) {
  const struct {
    const char* stored;
    const char* shown;
  } flaws[] = {
      {"18.7  ", "5.7"},  {"61.12 ", "31.12"}, {"58.3", "28.3"},  {"73.1", "43.1"},
      {"5.7   ", "5.7"},  {"31.12", "31.12"},  {"61.123", ".123"},  // renumbered first, then shortened
      {"118.75", ".75"},  {"", ""},
  };
  for (const auto& f : flaws) EXPECT_EQ(shownFrameFlaw(f.stored), f.shown) << f.stored;

  // The period comes from the number before the dot: 5, 61 and 43 give "1", and 18, 31 and 73 give
  // "2". 51, a flaw without a dot and an empty flaw give no period. So stored 61 is period 1
  // although it is shown as 31, and 31 itself is period 2.
  const struct {
    const char* flaw;
    const char* period;
  } periods[] = {{"5.1", "1"}, {"61.4", "1"}, {"43.2", "1"}, {"18.1", "2"}, {"31.4", "2"},
                 {"73.9", "2"}, {"51.2", ""}, {"5", ""},    {"", ""}};
  for (const auto& p : periods) EXPECT_EQ(settingPeriodOf(p.flaw), p.period) << p.flaw;
}

// Equal non-zero arguments put the arrow after "vm", and unequal non-zero ones put the other arrow
// before it. A zero in either place gives no text.
TEST(TwoColouredViewRules, WatermarkArrows) {
  EXPECT_EQ(watermarkArrowText(1, 1), "vm \x1A");
  EXPECT_EQ(watermarkArrowText(2, 2), "vm \x1A");
  EXPECT_EQ(watermarkArrowText(1, 2), "\x1B vm");
  EXPECT_EQ(watermarkArrowText(2, 1), "\x1B vm");
  EXPECT_EQ(watermarkArrowText(0, 1), "");
  EXPECT_EQ(watermarkArrowText(1, 0), "");
}

// Each case lists the grid (1 frame grid, 0 oval grid, as the labels say), kind, status mark,
// status, oval mark and minority flag, then the eight expected marks. Status mark O with status
// "?" shades and second-stars on both grids, but sets the right O only on the frame grid. Status q
// on the frame grid sets the right and bottom O instead. An oval mark "?" shades only on the oval
// grid. A frame against the majority (kDown with minority 0, a blank with minority 1) is framed
// and highlighted.
TEST(TwoColouredViewRules, CellMarks) {
  const struct {
    const char* what;
    int grid;
    std::string kind, mark, status, oval;
    int minority;
    bool shading, frame, star, secondStar, rightO, bottomO;
    std::string letter;
    bool highlight;
  } cases[] = {
      {"frame status O, frame grid", 1, " ", "O", "?", "", 0, true, false, false, true, true, false, "", false},
      {"frame status O, oval grid", 0, " ", "O", "?", "", 0, true, false, false, true, false, false, "", false},
      {"frame status q", 1, " ", "q", "?", "", 0, true, false, false, false, true, true, "", false},
      {"a frame mark on a thick frame", 1, "T", "*", "", "", 0, false, true, false, true, false, false, "T", false},
      {"a thick frame", 0, "T", " ", "", "", 0, false, false, false, false, false, false, "T", false},
      {"thick inverted among upright", 1, "U", " ", "", "", 0, false, true, false, false, false, false, "U", true},
      {"inverted among upright", 0, kDown, " ", "", "", 0, false, true, false, false, false, false, kDown, true},
      {"upright among inverted", 0, " ", " ", "", "", 1, false, true, false, false, false, false, kUp, true},
      {"thick upright among inverted", 1, "T", " ", "", "", 1, false, true, false, false, false, false, "T", true},
      {"thick inverted among inverted", 1, "U", " ", "", "", 1, false, false, false, false, false, false, "U", false},
      {"new oval cliche", 0, " ", " ", "n", "n", 0, false, false, true, false, false, false, "", false},
      {"new frame cliche", 1, " ", "+", "n", "", 0, false, false, true, false, false, false, "", false},
      {"uncertain oval", 0, " ", " ", "", "?", 0, true, false, false, false, false, false, "", false},
      {"uncertain oval, frame grid", 1, " ", " ", "", "?", 0, false, false, false, false, false, false, "", false},
  };
  for (const auto& c : cases) {
    // Eight flags are checked per case, so the trace names the case that failed.
    SCOPED_TRACE(c.what);
    const TwoColouredCellMarks m = twoColouredCellMarks(c.grid, c.kind, c.mark, c.status, c.oval, c.minority);
    EXPECT_EQ(m.shading, c.shading);
    EXPECT_EQ(m.frame, c.frame);
    EXPECT_EQ(m.star, c.star);
    EXPECT_EQ(m.secondStar, c.secondStar);
    EXPECT_EQ(m.rightO, c.rightO);
    EXPECT_EQ(m.bottomO, c.bottomO);
    EXPECT_EQ(m.kindLetter, c.letter);
    EXPECT_EQ(m.highlight, c.highlight);
  }
}

// --- The screen -------------------------------------------------------------------

std::string padded(std::string text, std::size_t size) {
  // Truncates or pads with spaces to exactly size, for the fixed-width records built in load.
  text.resize(size, ' ');
  return text;
}

// A frame position record: position, kind, frame type, frame flaw, status
// mark and the extra mark of column 5.
std::string frameAt(const std::string& position, const std::string& kind, const std::string& type = "",
                    const std::string& flaw = "", char mark = ' ', char extra = ' ') {
  // Fields in order: the position fitted to 4 columns, the extra mark in column 5, a space, the
  // kind, the status mark, the type fitted to 4 and the flaw fitted to 6. encodeInverted then
  // turns the text into the form placed in the frame section.
  std::string text = testing::fit(position, 4) + extra + ' ' + kind + mark;
  text += testing::fit(type, 4) + testing::fit(flaw, 6);
  return encodeInverted(text);
}

// Positions 1 to 100 are sheet A and 101 to 200 sheet B, each numbered 1 to 100: 100 gives "A100",
// and 101 gives "B1" since (101 - 1) % 100 + 1 is 1.
std::string positionOf(int p) { return (p <= 100 ? "A" : "B") + std::to_string((p - 1) % 100 + 1); }

// load builds one value's data container in memory, and run shows the view under a key script. The
// pixel helpers then read the window at scale 2, where neighbouring grid cells are 29 pixels
// apart.
class TwoColouredViewScreen : public ::testing::Test {
 protected:
  // Issue T at 640 x 480 with box fonts: value data of `value` (UTF-8), the
  // frame settings, the setting titles (record n: "Titel n") and the sheet
  // notes of printing 1.
  void load(const std::string& value, const std::vector<std::string>& valueRecords,
            const std::vector<std::string>& frameRecords, const std::vector<std::string>& notes = {}) {
    // One box font is built and stored under all four font section names below, so every text size
    // draws the same glyph shapes.
    const std::string font = testing::boxFont({48, 8, [](int code) { return 2 + code % 4; }});
    // Section names use the value code in cp865, upper-cased: "2s" gives "T2SDAT" and "T2SDAU".
    // The cast to unsigned char keeps bytes above 127, such as the ø of "16ø", a valid argument to
    // std::toupper.
    std::string upper = cp865(value);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string titles;
    // Sixty titles of 24 bytes each, so title n begins at byte 24 * (n - 1); setting 5 is then
    // named "Titel 5".
    for (int n = 1; n <= 60; ++n) titles += padded("Titel " + std::to_string(n), 24);
    // The sheet notes follow three fixed 160-byte records, each note starting with "I".
    // LeftSheetNotes passes the note for sheet A first and the note for sheet B second.
    std::string dau = padded("T1", 160) + padded("I", 160) + padded("I", 160);
    for (const auto& n : notes) dau += padded("I" + cp865(n), 160);
    std::vector<testing::TestSection> sections = {
        {"T" + upper + "DAT", valueSection(valueRecords)}, {"TRAMDAT", valueSection(frameRecords)},
        {"TSERIER", titles}, {"T" + upper + "DAU", dau}};
    for (const char* name : {"0a020", "0a025", "0a028", "0a038"}) sections.push_back({name, font});
    // A fresh State on each load, so a test can load several data sets in turn without leftovers
    // from the previous one.
    s = std::make_unique<State>();
    useDataBytes(s->data, testing::buildContainer(sections));
    // The colour table must be set before colourRgb is used to fill the 640 x 480 window with
    // paper.
    s->kit.windowScale = 2;
    setColourTable(s->kit);
    s->kit.window.resize(640, 480, colourRgb(s->kit, kPaper));
    // The handles follow the order of the names below, so font20 gets the start of "0a020", and so
    // on.
    std::int32_t* handles[] = {&s->kit.font20, &s->kit.font25, &s->kit.font28, &s->kit.font38};
    int i = 0;
    for (const char* name : {"0a020", "0a025", "0a028", "0a038"}) {
      *handles[i++] = lookUpSection(s->data.bytes, name)->start;
    }
    // load itself added TRAMDAT, so the lookup finds it. Its start and end bound the frame
    // settings that rewindFrameSettings then starts from.
    const auto frames = lookUpSection(s->data.bytes, "TRAMDAT");
    s->shell.frameDataStart = frames->start;
    s->frames.frameDataEnd = frames->end;
    rewindFrameSettings(*s);
    // The value code is kept in cp865 but not upper-cased, and the printing is always "1" here;
    // tests that need another printing change printingCode afterwards.
    s->cat.issueLetter = "T";
    s->cat.issueTitle = issueTitleOf("T");
    s->cat.valueCode = cp865(value);
    s->cat.printingCode = "1";
  }

  // Each run makes a new scripted platform over the same folder, so chart files pile up until a
  // test clears them. left is true when the view returned, and false when it ended by ProgramStop;
  // the cases that stay in the view expect false.
  void run(const std::string& keys) {
    platform = std::make_unique<ScriptedPlatform>(folder, parseKeyScript(keys));
    s->kit.platform = platform.get();
    try {
      showTwoColouredPrintingView(*s);
      left = true;
    } catch (const ProgramStop&) {
      left = false;
    }
  }

  // Exact RGB equality with the colour's table entry.
  bool is(int x, int y, int colour) const { return s->kit.window.at(x, y) == colourRgb(s->kit, colour); }
  // Inclusive at both corners.
  bool anyIn(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (is(x, y, colour)) return true;
      }
    }
    return false;
  }
  // Cell (r, c) of the grid at offset xo: top-left corner, in pixels at scale 2.
  static int cellX(int xo, int c) { return 14 + xo + 29 * (c - 1) + (29 * (c - 1) > 116 ? 1 : 0); }
  // Rows work the same way from y 40: row 2 starts at 69, and row 6 at 40 + 145 + 1 = 186.
  static int cellY(int r) { return 40 + 29 * (r - 1) + (29 * (r - 1) > 116 ? 1 : 0); }
  // A cell counts as framed when the pixel 10 right of and 1 below its corner is ink.
  bool framed(int xo, int r, int c) const { return is(cellX(xo, c) + 10, cellY(r) + 1, kInk); }
  // The frame-kind letter of a cell in the given colour (box glyphs stand on
  // the type line's baseline).
  bool letter(int xo, int r, int c, int colour) const {
    // Samples x = xo + 29c - 11 and y = 29(r - 1) + 51, with no gap pixel unlike cellX; row 1
    // column 1 on the left grid is (18, 51).
    return is(xo + 29 * c - 12 + 1, 29 * (r - 1) + 53 - 2, colour);
  }
  // Whether `text`, drawn alone on blank paper with this look, is drawn
  // exactly so on the window.
  bool drawnAlike(const std::string& text, int x, int y, std::int32_t font, int colour, int spacing, int space,
                  int direction) {
    // The window is copied, cleared to paper and given the text alone, then the copy is put back
    // before comparing, so the call leaves the window unchanged. Every non-paper pixel of the lone
    // drawing must equal the shown pixel. Pixels around the text are not compared, and text that
    // draws nothing fails.
    const Framebuffer shown = s->kit.window;
    std::fill(s->kit.window.pixels.begin(), s->kit.window.pixels.end(), colourRgb(s->kit, kPaper));
    printTextAt(s->kit, text, x, y, TextLook{font, colour, spacing, space, direction});
    const Framebuffer alone = s->kit.window;
    s->kit.window = shown;
    bool inked = false;
    for (int py = 0; py < alone.height; ++py) {
      for (int px = 0; px < alone.width; ++px) {
        if (alone.at(px, py) == colourRgb(s->kit, kPaper)) continue;
        inked = true;
        if (shown.at(px, py) != alone.at(px, py)) return false;
      }
    }
    return inked;
  }
  bool secondStar(int xo, int r, int c) const {
    // The anchor is 37 right of and 50 below the cell's corner without the 14 and 40 offsets, with
    // the same gap pixel. The star is seen in kMark one pixel right of and two above it.
    const int x = xo + 29 * (c - 1) + (29 * (c - 1) > 116 ? 1 : 0) + 37;
    const int y = 29 * (r - 1) + (29 * (r - 1) > 116 ? 1 : 0) + 50;
    return is(x + 1, y - 2, kMark);
  }

  // Each test gets its own temporary folder for the files the platform writes.
  std::filesystem::path folder = testing::makeTempFolder();
  std::unique_ptr<ScriptedPlatform> platform;
  std::unique_ptr<State> s;
  bool left = false;
};

// Printing 1 of the 2 skilling (sheets A and B) printed from setting `setting`.
std::vector<std::string> twoSkilling(const std::string& setting) {
  // Printing 1 has one entry at A1, and printing 2 has none. In these tests F2 goes with values
  // drawn with sheets, and F1 with those without (16 skilling, printing 3a).
  return {header("1"), record("F2"), record("R" + setting), entry("A1", "3", "1.4"), header("2"), record("F2"),
          record("R" + setting)};
}

TEST_F(TwoColouredViewScreen, AValueWithoutSheetLetters) {
  const std::vector<std::string> frames = {record("E4"), record("F2"), frameAt("A1", " ", "1A")};
  // The sheet key's cap, and the sheet letter in the title, show for the 2
  // skilling (sheets A and B) and not for the 16 skilling.
  load("2s", twoSkilling("4"), frames);
  run("");
  EXPECT_EQ(s->cat.sheetHalf, 1);
  EXPECT_TRUE(is(207, 362, kKeyCap));
  EXPECT_TRUE(anyIn(140, 10, 162, 22, 7));

  load("16s", {header("1"), record("F1"), record("R4A"), entry("1", "3", "1")}, frames);
  // Keys A and B on a printing without sheets leave sheetHalf at 0 and do not beep. The setting
  // keeps its stored letter, "4A", while the title comes from number 4.
  run("A B");
  EXPECT_EQ(s->cat.sheetHalf, 0);
  EXPECT_FALSE(is(207, 362, kKeyCap));
  EXPECT_FALSE(anyIn(140, 10, 162, 22, 7));
  EXPECT_EQ(s->views.settingCode, "4A");
  EXPECT_EQ(s->views.settingTitle, "Titel 4");
  EXPECT_EQ(s->kit.beeps, 0);
}

// Both settings get the same 200 frames, yet only setting 7 expects minorityFrames 1, so the flag
// depends on the setting as well as on the counts.
TEST_F(TwoColouredViewScreen, FramesInTheMinorityAreMarked) {
  // Sheet A: 60 thick inverted frames, 39 upright ones and a thick upright
  // one at 100; sheet B all upright.
  for (const char* setting : {"7", "44"}) {
    SCOPED_TRACE(std::string("setting ") + setting);
    std::vector<std::string> frames = {record(std::string("E") + setting), record("F2")};
    // Kinds are U for p up to 60, T at 100 and blank otherwise.
    for (int p = 1; p <= 200; ++p) frames.push_back(frameAt(positionOf(p), p <= 60 ? "U" : (p == 100 ? "T" : " ")));
    load("2s", twoSkilling(setting), frames);
    run("");
    const bool minority = std::string(setting) == "7";
    EXPECT_EQ(s->views.minorityFrames, minority ? 1 : 0);
    // Both grids are checked. Positions 1, 61 and 100 fall at row 1 column 1, row 7 column 1 and
    // row 10 column 10 of a 10 by 10 grid.
    for (const int xo : {0, 320}) {
      // Position 1 (U), 61 (blank) and 100 (T).
      EXPECT_EQ(framed(xo, 1, 1), !minority);
      // With the minority flag the U letter stays ink and T turns kMark; without it, the other way
      // round.
      EXPECT_TRUE(letter(xo, 1, 1, minority ? kInk : kMark));
      EXPECT_EQ(framed(xo, 7, 1), minority);
      EXPECT_EQ(letter(xo, 7, 1, kMark), minority);  // the blank drawn as an up arrow
      EXPECT_EQ(framed(xo, 10, 10), minority);
      EXPECT_TRUE(letter(xo, 10, 10, minority ? kMark : kInk));
    }
    // run keeps the loaded state and only replays keys, so B shows the same printing's sheet B,
    // where row 7 column 1 is no longer framed.
    run("B");  // sheet B has no thick inverted frames at all
    EXPECT_EQ(s->views.minorityFrames, 0);
    EXPECT_FALSE(framed(0, 7, 1));
  }
}

// A12 is row 2 column 2 with status mark O, and A14 is row 2 column 4 with mark +.
TEST_F(TwoColouredViewScreen, FrameStatusMarks) {
  load("2s", twoSkilling("4"),
       {record("E4"), record("F2"), frameAt("A12", " ", "", "", 'O'), frameAt("A14", " ", "", "", '+')});
  run("");
  for (const int xo : {0, 320}) {
    SCOPED_TRACE(xo);
    // The shade is sampled inside the cell, 14 right of and 20 below its corner.
    EXPECT_TRUE(is(cellX(xo, 2) + 14, cellY(2) + 20, kShade));
    EXPECT_TRUE(secondStar(xo, 2, 2));
    const MarkAnchor o = rightOMarkAnchor(xo, 2, 2);
    EXPECT_EQ(is(o.x + 1, o.y - 2, kInk), xo == 320);  // the right "o" only on the frame grid
    EXPECT_FALSE(secondStar(xo, 2, 4));
    // A new frame cliché is starred on the frame grid only.
    EXPECT_EQ(is(xo + 29 * 3 + 16 + 1, 29 + 50 - 2, kStar), xo == 320);
  }
}

// Stored setting 18, with flaws 18.x, shows as setting 5 of period 2. The record M1 sets watermark
// direction 1, while M2 gives 2 in a later test.
TEST_F(TwoColouredViewScreen, SettingOfTheSecondPeriod) {
  load("16s", {header("1"), record("F1"), record("R18"), entry("1", "3", "1")},
       {record("E18"), record("F2"), frameAt("A1", " ", "1A", "18.1"), frameAt("A7", " ", "2B", "18.7"),
        frameAt("A8", " ", "2B", "61.12", ' ', 'z'), record("M1")});
  run("");
  EXPECT_EQ(s->views.settingCode, "5");
  EXPECT_EQ(s->views.settingPeriod, "2");
  EXPECT_EQ(s->views.settingTitle, "Titel 5");
  EXPECT_EQ(s->frames.watermarkDirection, 1);

  // Each text is checked with its font, colour, spacing, space and direction. Frame flaws in row 1
  // are drawn at x = xo + 29c and y 65, so A7 on the grid at 320 is at 320 + 203. Stored 18.7
  // shows as 5.7. Stored 61.12 shows as 31.12 in colour 19, and its record is the one with z in
  // column 5.
  EXPECT_TRUE(drawnAlike("Setting 5 (2. periode)", 624, 23, s->kit.font28, kInk, 2, 3, 2));
  EXPECT_TRUE(drawnAlike("Titel 5", 335, 23, s->kit.font28, kInk, 2, 4, 1));
  EXPECT_TRUE(drawnAlike("5.7", 320 + 29 * 7, 65, s->kit.font25, kInk, 1, 0, 0));
  EXPECT_TRUE(drawnAlike("31.12", 320 + 29 * 8, 65, s->kit.font25, 19, 1, 0, 0));  // a cliché that moved
  EXPECT_TRUE(drawnAlike("Helark kendes", 335, 352, s->kit.font25, kInk, 1, 3, 1));
}

// Each printing code past the two in the data, up to the largest int, gets a fresh load and must
// leave row 1 of the printing table without a type.
TEST_F(TwoColouredViewScreen, APrintingBeyondTheDataEndsTheReading) {
  for (const char* printing : {"3", "9999", "10000", "2147483647"}) {
    SCOPED_TRACE(printing);
    load("2s", twoSkilling("4"), {record("E4"), record("F2"), frameAt("A1", " ", "1A")});
    s->cat.printingCode = printing;
    // Only the loader runs here, without showing the view or replaying keys.
    loadTwoColouredViewedPrinting(*s);
    EXPECT_EQ(s->search.printingTable[1].type, "");
  }
}

// The 16 øre's printing 8 names both flaws of position 94 on the oval grid.
TEST_F(TwoColouredViewScreen, TheTwoFlawsOfThe16OrePrinting8) {
  // Eight printings, each with one entry at oval position 94.
  std::vector<std::string> records;
  for (int n = 1; n <= 8; ++n) {
    records.push_back(header(std::to_string(n)));
    records.push_back(record("F1"));
    records.push_back(record("R4"));
    records.push_back(entry("94", "2", "1.87"));
  }
  load("16ø", records, {record("E4"), record("F2"), frameAt("A1", " ", "1A")});
  // Position 94 is row 10 column 4 of the left grid, so its flaw is drawn at x 29 * 4 and y 29 * 9
  // + 65. Printing 8 shows "106/87", where printing 7 shows the stored "1.87".
  for (const auto& [printing, shownFlaw] : {std::pair{"8", "106/87"}, std::pair{"7", "1.87"}}) {
    SCOPED_TRACE(printing);
    s->cat.printingCode = printing;
    run("");
    EXPECT_TRUE(drawnAlike(shownFlaw, 29 * 4, 29 * 9 + 65, s->kit.font25, kInk, 1, 0, 0));
  }
}

// The M2 record sets direction 2, and typing printing 2 with T keeps it. Ink in the box at the
// lower right shows the arrow text was drawn.
TEST_F(TwoColouredViewScreen, WatermarkArrowFollowsTheSheetAndSurvivesATypedPrinting) {
  load("2s", twoSkilling("4"), {record("E4"), record("F2"), record("M2"), frameAt("A1", " ", "1A")});
  const std::string arrow = std::string(1, '\x1B') + " vm";
  for (const char* keys : {"", "T 2 Enter"}) {
    SCOPED_TRACE(keys);
    run(keys);
    EXPECT_EQ(s->frames.watermarkDirection, 2);
    EXPECT_TRUE(anyIn(560, 344, 625, 351, kInk));
  }
}

// Each case gives the notes for sheets A and B, the sheet, and the expected text and colour.
// Helark and Blokke notes, with or without a leading ?, become "... kendes" in ink. "Opbygget ..."
// is shown as written in colour 8, and "enkeltmærker" becomes "(Helark kendes ikke)" in colour 8.
// Sheet 2 reads note B, and sheets 0 and 1 read note A.
TEST_F(TwoColouredViewScreen, LeftSheetNotes) {
  const struct {
    const char* noteA;
    const char* noteB;
    int sheet;
    const char* text;
    int colour;
  } cases[] = {
      {"Helark: samlet 1912", "", 1, "Helark kendes", kInk},
      {"?Blokke: 12", "", 1, "Blokke kendes", kInk},
      {"Store blokke:  4", "", 1, "Store blokke kendes", kInk},
      {"Opbygget som tryk 3", "", 1, "Opbygget som tryk 3", 8},
      {"enkeltmærker", "", 1, "(Helark kendes ikke)", 8},
      {"enkeltmærker", "Helark: ja", 2, "Helark kendes", kInk},
      {"Helark: ja", "", 0, "Helark kendes", kInk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    load("2s", twoSkilling("4"), {record("E4")}, {c.noteA, c.noteB});
    // load does not set sheetHalf, so it is set here before the note is read.
    s->cat.sheetHalf = c.sheet;
    const SheetNote note = leftSheetNote(*s);
    // The expected text is turned into cp865, the encoding the notes were stored in.
    EXPECT_EQ(note.text, cp865(c.text));
    EXPECT_EQ(note.colour, c.colour);
  }
}

TEST_F(TwoColouredViewScreen, KeysThatLeaveAndChartKeys) {
  // The chart keys write their chart, then the key after its prompt goes on
  // to another screen or back to the view, which waits for the next key.
  const struct {
    const char* keys;
    bool leaves;
    int result;
    const char* chartFile;
  } cases[] = {
      {"F3", true, 3, ""},  {"F5", true, 5, ""},  {"F6", true, 6, ""},  {"F7", true, 7, ""},
      {"F8", true, 8, ""},  {"Esc", true, 1, ""},
      {"F9 x", false, 0, "#T2s1A.BMP"},  {"B F9 x", false, 0, "#T2s1B.BMP"},
      {"F10 x", false, 0, "#Set4A.BMP"}, {"F11 x", false, 0, "#Vel2s1A.BMP"},
      {"F9 F6", true, 6, "#T2s1A.BMP"},  {"F10 F7", true, 7, "#Set4A.BMP"},
      {"F11 F8", true, 8, "#Vel2s1A.BMP"},
  };
  // F3 and F5 to F8 leave with their number as screenResult, and Esc leaves with 1. F9, F10 and
  // F11 each write one chart file, and F9's name ends in B instead of A when B was pressed first.
  // The key after the prompt decides whether the view is left, and F8 also sets watermarkEntry to
  // 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The fixture's folder is shared by all cases, so it is emptied before each one.
    for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file);
    load("2s", twoSkilling("4"), {record("E4"), record("F2"), frameAt("A1", " ", "1A")});
    run(c.keys);
    EXPECT_EQ(left, c.leaves);
    EXPECT_EQ(s->shell.screenResult, c.result);
    if (c.result == 8) {
      EXPECT_EQ(s->shell.watermarkEntry, 5);
    }
    std::vector<std::string> written;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      written.push_back(file.path().filename().string());
    }
    // Either no file or exactly the case's chart file.
    EXPECT_EQ(written, *c.chartFile ? std::vector<std::string>{c.chartFile} : std::vector<std::string>{});
    // After each case the chart page is closed and no combined chart is left on.
    EXPECT_FALSE(s->chart.page.isOpen());
    EXPECT_FALSE(s->chart.combinedChart);
  }
}

TEST_F(TwoColouredViewScreen, PrintingKeys) {
  // Printings 1 to 9, with 3 split into 3a (F1) and 3b (F2), ten in all.
  std::vector<std::string> records;
  for (int n = 1; n <= 9; ++n) {
    const std::string code = n == 3 ? "3a" : std::to_string(n);
    for (const std::string& c : n == 3 ? std::vector<std::string>{"3a", "3b"} : std::vector<std::string>{code}) {
      records.push_back(header(c));
      records.push_back(record(c == "3a" ? "F1" : "F2"));
      records.push_back(record("R4"));
    }
  }
  const struct {
    const char* keys;
    const char* printing;
    int sheet;
    int message;  // 7: the printing range's message at either end
  } cases[] = {
      {"PgDn", "2", 1, 0},         {"B PgDn", "2", 2, 0},      {"PgDn PgDn", "3a", 0, 0},
      {"PgDn PgDn PgDn", "3b", 1, 0}, {"T 9 Enter", "9", 1, 0}, {"T 1 0 Enter", "1", 1, 7},
      {"PgUp", "1", 1, 7},         {"T 9 Enter PgDn", "9", 1, 7},
  };
  // PgDn keeps the sheet, so sheet B stays B. On 3a, which has no sheets, the sheet becomes 0, and
  // 3b goes back to sheet 1. Typing 10, or paging past either end, keeps the printing and sets
  // message 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load("2s", records, {record("E4"), record("F2"), frameAt("A1", " ", "1A")});
    run(c.keys);
    EXPECT_EQ(s->cat.printingCode, c.printing);
    EXPECT_EQ(s->cat.sheetHalf, c.sheet);
    EXPECT_EQ(s->cat.messageCode, c.message);
  }
}

// --- Through the whole program ------------------------------------------------------

TEST(TwoColouredViewProgram, EnterAndF5ReachTheViewFromTheFrontPageAndTheSearch) {
  // Enter and F5 from the front page, and F5 after F3, all end on screen 5 for issue T with a
  // setting code and title filled in.
  for (const char* keys : {"Enter", "F5", "F3 F5"}) {
    SCOPED_TRACE(keys);
    const auto run = testing::replay(keys);
    EXPECT_EQ(run.state->shell.currentScreen, 5);
    EXPECT_EQ(run.state->cat.issueLetter, "T");
    EXPECT_FALSE(run.state->views.settingCode.empty());
    EXPECT_FALSE(run.state->views.settingTitle.empty());
  }
}

// --- The demo data --------------------------------------------------------------------

class TwoColouredViewDemo : public ::testing::Test {
 protected:
  // Each call reads the whole demo file into its own State, so the view, the position table and
  // the search below share nothing. Frame bounds are set only when TRAMDAT is present, and
  // rewindFrameSettings runs either way.
  static std::unique_ptr<State> onDemoData() {
    std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
    auto s = std::make_unique<State>();
    useDataBytes(s->data, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    s->cat.issueLetter = "T";
    s->kit.windowScale = 2;
    setColourTable(s->kit);
    s->kit.window.resize(640, 480, colourRgb(s->kit, kPaper));
    if (const auto frames = lookUpSection(s->data.bytes, "TRAMDAT")) {
      s->shell.frameDataStart = frames->start;
      s->frames.frameDataEnd = frames->end;
    }
    rewindFrameSettings(*s);
    return s;
  }
};

// For every printing of the 2 skilling, each position's oval flaw on the view
// is found by the search with that flaw as its criterion, and its frame is
// found by the search for its frame kind and frame type; the frame flaw shown
// is the one the flaw screens' position table gives the position.
TEST_F(TwoColouredViewDemo, WhatTheViewShowsTheSearchFinds) {
  const std::string value = "2s";
  const std::vector<std::string> printings = {"1", "2", "3a", "3b", "4", "5", "6", "7", "8", "9"};
  auto view = onDemoData();
  auto table = onDemoData();
  // Places are "value printing position" strings, such as "2s1 A5", or "2s3a 17" for a printing
  // without sheets.
  std::map<std::string, std::set<std::string>> byOvalFlaw;   // flaw -> "printing position"
  std::map<std::pair<std::string, std::string>, std::set<std::string>> byFrame;  // kind, type -> ...
  int frameFlaws = 0;
  for (const std::string& printing : printings) {
    view->cat.valueCode = value;
    view->cat.printingCode = printing;
    view->cat.sheetHalf = 1;
    // normalisePrinting may set the sheet to 0, so sheets is read after it.
    normalisePrinting(view->cat);
    const bool sheets = view->cat.sheetHalf != 0;
    loadTwoColouredViewedPrinting(*view);
    ASSERT_EQ(view->search.loadedPrintingNo, leadingNumber(printing)) << printing;
    for (const int sheet : sheets ? std::vector<int>{1, 2} : std::vector<int>{0}) {
      for (int p = 1; p <= 100; ++p) {
        // Sheet B's rows follow sheet A's, so B17 is row 117.
        const int row = (sheet == 2 ? 100 : 0) + p;
        const std::string where =
            value + printing + " " + (sheet == 0 ? "" : std::string(1, sheet == 2 ? 'B' : 'A')) + std::to_string(p);
        const std::string flaw = view->search.printingTable[static_cast<std::size_t>(row)].flaw;
        // Empty flaws and flaws containing / are not cross-checked.
        if (!flaw.empty() && flaw.find('/') == std::string::npos) byOvalFlaw[flaw].insert(where);
        const FrameRow& f = view->frames.frameTable[static_cast<std::size_t>(row)];
        const std::string type = f[kFrameType];
        // Frames are grouped by the searched kind and the first two characters of the type;
        // shorter types and types with / are skipped.
        if (type.size() >= 2 && type.find('/') == std::string::npos) {
          byFrame[{searchedFrameKind(f[kFrameKind]), type.substr(0, 2)}].insert(where);
        }
        // The frame flaw against the flaw screens' reader.
        table->cat.valueCode = value;
        // The table state takes the printing code as normalisePrinting left it.
        table->cat.printingCode = view->cat.printingCode;
        table->cat.positionText = (sheet == 0 ? "" : std::string(1, sheet == 2 ? 'B' : 'A')) + std::to_string(p);
        table->cat.positionNumber = row;
        // The position table is loaded at the first position of each sheet, then read position by
        // position.
        if (p == 1) loadPositionTable(platingData(*table), table->flaws);
        readPositionEntry(table->cat, table->flaws);
        EXPECT_EQ(shownFrameFlaw(f[kFrameFlaw]), shownFrameFlaw(table->flaws.frameFlawNumber)) << where;
        // Counting non-empty frame flaws, with the asserts below, keeps the comparison from
        // passing on data with no frame flaws.
        if (!table->flaws.frameFlawNumber.empty()) ++frameFlaws;
      }
    }
  }
  ASSERT_GT(byOvalFlaw.size(), 10u);
  ASSERT_GT(frameFlaws, 10);

  // The search runs on a scripted platform with no keys and its own folder.
  ScriptedPlatform platform(testing::makeTempFolder(), {});
  auto search = onDemoData();
  search->kit.platform = &platform;
  const std::string any = cp865("·");
  // Every criteria list is filled with the value named any, then setCriteria sets only what the
  // case tests. The search then runs over printings 1 to 9 in mode 1.
  const auto found = [&](const auto& setCriteria) {
    SearchState& r = search->search;
    for (auto* criteria : {&r.posCriteria, &r.typeCriteria, &r.flawCriteria, &r.frameKindCriteria,
                           &r.frameMarkCriteria}) {
      criteria->fill(any);
    }
    setCriteria(r);
    r.searchMode = 1;
    search->cat.valueCode = value;
    search->cat.printingCode = "1";
    search->cat.printingToCode = "9";
    runTwoColouredSearch(*search);
    std::set<std::string> places;
    // Result lines are numbered 1 to foundCount. The first 7 characters hold the printing, trimmed
    // of trailing spaces. The next 8 hold the position, stripped of spaces and ?, so "2s1" and "
    // A5?" give "2s1 A5", the form of where.
    for (int i = 1; i <= r.foundCount; ++i) {
      const std::string line = r.resultLines[static_cast<std::size_t>(i)];
      std::string printing = line.substr(0, 7);
      printing.erase(printing.find_last_not_of(' ') + 1);
      std::string position = line.substr(7, 8);
      position.erase(std::remove_if(position.begin(), position.end(), [](char c) { return c == ' ' || c == '?'; }),
                     position.end());
      places.insert(printing + " " + position);
    }
    return places;
  };
  for (const auto& [flaw, places] : byOvalFlaw) {
    // Each place the view showed this flaw at must be among the search's hits.
    const auto hits = found([&](SearchState& r) { r.flawCriteria[0] = flaw; });
    for (const auto& place : places) EXPECT_EQ(hits.count(place), 1u) << "oval flaw " << flaw << " at " << place;
  }
  for (const auto& [frame, places] : byFrame) {
    // The kind and the two type characters go into the first entries of the frame kind and frame
    // mark criteria.
    const auto hits = found([&](SearchState& r) {
      r.frameKindCriteria[0] = frame.first;
      r.frameMarkCriteria[0] = frame.second;
    });
    for (const auto& place : places) {
      EXPECT_EQ(hits.count(place), 1u) << "frame " << frame.first << " " << frame.second << " at " << place;
    }
  }
}

}  // namespace
}  // namespace velmora
