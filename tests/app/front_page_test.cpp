/*
 * Tests the front page in three groups. Key handling is checked on a bare State through
 * handleFrontPageKey and its FrontPageOutcome. Drawing of the picture area is checked with
 * drawFrontPage over small containers built from striped pictures. Whole runs use replay on the
 * demo data file and are skipped when that file has not been built. Every case starts from a fresh
 * State, so beep counts and flags reflect exactly one key or one draw.
 */
#include "app/front_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/picture.h"
#include "screen/kit.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::buildContainer;
using testing::replay;

// ---------------------------------------------------------------------------
// Keys handled on a bare state (no files involved).

TEST(FrontPageKeys, UpAndDownStepThroughTheIssuesValueList) {
  // Each case starts on an issue and value, presses Up (up true) or Down, and gives the value
  // expected afterwards and whether exactly one beep sounds. Up moves toward the start of the
  // issue's list and Down toward its end, as the A cases 4s to 3s and 4s to 8s show.
  struct Case {
    const char* issue;
    const char* value;
    bool up;
    const char* expected;
    bool beeps;
  };
  const std::vector<Case> cases = {
      {"A", "16s", false, "16s", true},   // last value
      {"A", "2s", true, "2s", true},      // first value
      {"A", "4s", true, "3s", false},
      {"A", "4s", false, "8s", false},
      {"C", "3c", true, "4c", false},     // two values: either key switches
      {"C", "4c", false, "3c", false},
      {"L", "8s", false, "4s", false},
      {"T", "2s", true, "2s", true},
      {"T", "100ø", false, "1c", false},
      {"T", "1c", true, "100ø", false},
      {"T", "50c", false, "50c", true},
      {"V", "24ø", false, "1c", false},
      {"V", "8c", false, "8c", true},
      {"M", "16s", false, "1ø", false},
      {"M", "32ø", false, "32ø", true},
      {"P", "16s", false, "16s", false},  // P offers one value and stays silent
      {"P", "16s", true, "16s", false},
      {"R", "4r", true, "4r", true},      // R, I and J beep at both keys
      {"I", "16a", false, "16a", true},
      {"J", "4s", true, "4s", true},
      {"A", "7s", false, "7s", false},    // a value outside the list stays
  };
  // A fresh State per case keeps the beep count and frontPageKeySeen from adding up across cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + (c.up ? " Up" : " Down"));
    State s;
    s.cat.issueLetter = c.issue;
    // Value codes are held in code page 865, so literals such as "100ø" are converted before they
    // are stored and compared.
    s.cat.valueCode = cp865(c.value);
    // A printing range other than "1" to "1" is set first, so that the reset checked below is
    // visible.
    s.cat.printingCode = "4a";
    s.cat.printingToCode = "7";
    // An arrow key always yields NextPass, whether it moved the value, beeped at an end of the
    // list, or met a value outside the list.
    EXPECT_EQ(handleFrontPageKey(s, c.up ? keys::kUp : keys::kDown), FrontPageOutcome::NextPass);
    EXPECT_EQ(s.cat.valueCode, cp865(c.expected));
    EXPECT_EQ(s.kit.beeps, c.beeps ? 1 : 0);
    // The printing range starts over, also when the key is refused.
    EXPECT_EQ(s.cat.printingCode, "1");
    EXPECT_EQ(s.cat.printingToCode, "1");
    // Every arrow key, refused or not, leaves frontPageKeySeen at 1.
    EXPECT_EQ(s.shell.frontPageKeySeen, 1);
  }
}

// F3 and F5 to F8 each put their own number into screenResult, silently. Only F8 also sets
// watermarkEntry.
TEST(FrontPageKeys, FunctionKeysOpenTheirScreens) {
  struct Case {
    std::string key;
    int screen;
  };
  const std::vector<Case> cases = {
      {keys::kF3, 3}, {keys::kF5, 5}, {keys::kF6, 6}, {keys::kF7, 7}, {keys::kF8, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    State s;
    EXPECT_EQ(handleFrontPageKey(s, c.key), FrontPageOutcome::OpenScreen);
    EXPECT_EQ(s.shell.screenResult, c.screen);
    EXPECT_EQ(s.shell.watermarkEntry, c.screen == 8 ? 1 : 0);
    EXPECT_EQ(s.kit.beeps, 0);
  }
}

// Digits 1, 2 and 3 select scales 2, 3 and 4. The start scale is 3, so "2" keeps the scale but
// still clears frontPageDrawn, forcing a full draw on the next pass.
TEST(FrontPageKeys, DigitsChooseTheWindowScaleAndForceAFullDraw) {
  for (const auto& [key, scale] : std::vector<std::pair<std::string, int>>{{"1", 2}, {"2", 3}, {"3", 4}}) {
    SCOPED_TRACE(key);
    State s;
    s.kit.windowScale = 3;
    s.shell.frontPageDrawn = 1;
    EXPECT_EQ(handleFrontPageKey(s, key), FrontPageOutcome::NextPass);
    EXPECT_EQ(s.kit.windowScale, scale);
    EXPECT_EQ(s.shell.frontPageDrawn, 0);
  }
}

TEST(FrontPageKeys, RefusedIssuesBeepAndOtherKeysDoNothing) {
  struct Case {
    std::string key;
    bool beeps;
  };
  const std::vector<Case> cases = {
      {"R", true}, {"l", true}, {"I", true}, {"j", true},
      {"4", false}, {"0", false}, {"x", false}, {" ", false},
      {keys::kF4, false}, {keys::kF9, false}, {keys::kF12, false}, {keys::kLeft, false},
      {keys::kPgDn, false}, {keys::kTab, false},
  };
  for (const auto& c : cases) {
    // Key strings go through utf8FromCp865 with control bytes shown as glyphs, so the trace stays
    // readable for every key in the list.
    SCOPED_TRACE(utf8FromCp865(c.key, ControlBytes::AsGlyphs));
    State s;
    s.cat.issueLetter = "A";
    s.cat.valueCode = "4s";
    s.cat.printingCode = "3";
    s.kit.windowScale = 3;
    s.shell.frontPageDrawn = 1;
    EXPECT_EQ(handleFrontPageKey(s, c.key), FrontPageOutcome::NextPass);
    EXPECT_EQ(s.kit.beeps, c.beeps ? 1 : 0);
    EXPECT_EQ(s.cat.issueLetter, "A");
    EXPECT_EQ(s.cat.valueCode, "4s");
    EXPECT_EQ(s.cat.printingCode, "3");
    EXPECT_EQ(s.kit.windowScale, 3);
    EXPECT_EQ(s.shell.frontPageDrawn, 1);
    EXPECT_EQ(s.shell.screenResult, 0);
  }
}

// Enter does not open the printing view itself. It stores kEnterOnFrontPage in lastKey, and the
// next pass acts on it.
TEST(FrontPageKeys, EnterMarksThePrintingViewForTheNextPass) {
  State s;
  EXPECT_EQ(handleFrontPageKey(s, keys::kEnter), FrontPageOutcome::NextPass);
  EXPECT_EQ(s.shell.lastKey, kEnterOnFrontPage);
}

// ---------------------------------------------------------------------------
// The picture area drawn over a small data file of pictures.

constexpr Rgb kPaper = 0xFFFFFF;
// The window is first filled with this colour, so any pixel still holding it was not touched by
// drawFrontPage.
constexpr Rgb kDarkPanel = 0x515151;
constexpr Rgb kRed = 0xDD0000;   // colour 12
constexpr Rgb kBlue = 0x2040FF;  // colour 9

// A picture of `rows` rows, each inked from `start` to `end`.
std::string stripePicture(int start, int end, int rows = 2) {
  // The image is end + 1 pixels wide and starts all blank, indexed row by row as y * (end + 1) +
  // x. For example, stripePicture(5, 6) is 7 wide with only columns 5 and 6 inked, while
  // stripePicture(0, 9) inks all 10 columns of both rows.
  MonoImage image{end + 1, rows, std::vector<std::uint8_t>(static_cast<std::size_t>((end + 1) * rows), 0)};
  for (int y = 0; y < rows; ++y) {
    for (int x = start; x <= end; ++x) image.ink[static_cast<std::size_t>(y * (end + 1) + x)] = 1;
  }
  return encodeRunLengthPicture(image);
}

class FrontPagePictureTest : public ::testing::Test {
 protected:
  void prepare(int scale) {
    s.kit.windowScale = scale;
    s.shell.frontPageDrawn = 1;  // only the picture area is drawn
    // The window is sized for the scale and filled dark, as if the rest of the page were already
    // drawn.
    s.kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), kDarkPanel);
  }
  // The first pixel of `colour`, row by row.
  std::pair<int, int> firstPixel(Rgb colour) const {
    // The scan goes top row first, left to right, so the result is the top-left inked pixel of
    // that colour. It is {-1, -1} when the colour is absent.
    const auto& w = s.kit.window;
    for (int y = 0; y < w.height; ++y) {
      for (int x = 0; x < w.width; ++x) {
        if (w.at(x, y) == colour) return {x, y};
      }
    }
    return {-1, -1};
  }
  State s;
};

TEST_F(FrontPagePictureTest, StampPictureStandsWhereItsIssueWantsIt) {
  // Each picture is stored under the issue letter followed by the value in capitals. The ø value
  // key goes through cp865 like the value codes.
  useDataBytes(s.data, buildContainer({{"C3C", stripePicture(0, 9)},
                                  {"P16S", stripePicture(0, 9)},
                                  {"A2S", stripePicture(0, 9)},
                                  {cp865("V5ø"), stripePicture(0, 9)},
                                  {"M2S", stripePicture(0, 9)}}));
  struct Case {
    const char* issue;
    const char* value;
    int scale;
    int x, firstRow;  // pictureX and pictureY + 1
  };
  const std::vector<Case> cases = {
      {"C", "3c", 2, 29, 65},   // 63.5 -> 64
      {"C", "3c", 3, 43, 96},   // x 43.5 truncated
      {"P", "16s", 3, 52, 105},
      {"A", "2s", 2, 35, 41},   // 39.5 -> 40
      {"A", "2s", 3, 52, 60},
      {"V", "5ø", 3, 70, 78},
      {"M", "2s", 4, 94, 104},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + " scale " + std::to_string(c.scale));
    prepare(c.scale);
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = cp865(c.value);
    // Stamp colour 12 draws in kRed, so the first red pixel is the picture's top-left ink. The
    // draw also copies the stamp colour into pictureColour.
    s.cat.stampColour = 12;
    drawFrontPage(s);
    EXPECT_EQ(firstPixel(kRed), std::make_pair(c.x, c.firstRow));
    EXPECT_EQ(s.cat.pictureColour, 12);
  }
}

// For issue T, a frame picture chosen by the value is drawn in frameColour, with the value's
// centre picture over it in stampColour. By their ends, 48s takes THGR1 (30), 5ø takes THGR4 (40),
// and 4ø and 2s take THGR2 (20).
TEST_F(FrontPagePictureTest, TwoColouredStampLiesOverItsValuesFramePicture) {
  useDataBytes(s.data, buildContainer({{"THGR1", stripePicture(0, 30)},
                                  {"THGR2", stripePicture(0, 20)},
                                  {"THGR4", stripePicture(0, 40)},
                                  {"T48S", stripePicture(5, 6)},
                                  {cp865("T5ø"), stripePicture(5, 6)},
                                  {cp865("T4ø"), stripePicture(5, 6)},
                                  {"T2S", stripePicture(5, 6)}}));
  struct Case {
    const char* value;
    int frameEnd;  // which frame picture was drawn
  };
  for (const auto& c : std::vector<Case>{{"48s", 30}, {"5ø", 40}, {"4ø", 20}, {"2s", 20}}) {
    SCOPED_TRACE(c.value);
    prepare(4);
    s.cat.issueLetter = "T";
    s.cat.valueCode = cp865(c.value);
    s.cat.stampColour = 12;
    s.cat.frameColour = 9;
    drawFrontPage(s);
    // At scale 4 the pictures start at x 94, y 104. Columns 5 and 6 must be red, where the centre
    // stripe covers the frame. Columns 0 and 7 must show the blue frame. The frame's last column
    // and the paper just after it tell which frame picture was drawn.
    const int y = 104, x = 94;
    EXPECT_EQ(s.kit.window.at(x, y), kBlue);
    EXPECT_EQ(s.kit.window.at(x + 5, y), kRed);
    EXPECT_EQ(s.kit.window.at(x + 6, y), kRed);
    EXPECT_EQ(s.kit.window.at(x + 7, y), kBlue);
    EXPECT_EQ(s.kit.window.at(x + c.frameEnd, y), kBlue);
    EXPECT_EQ(s.kit.window.at(x + c.frameEnd + 1, y), kPaper);
  }
}

// The container has only A8S, so value 3s draws no picture at all. The paper rectangle still
// covers (31,31) to (388,448) at scale 2, and pixels just outside it keep the dark panel.
TEST_F(FrontPagePictureTest, PictureAreaIsClearedAtEveryPassAndTheRestKept) {
  useDataBytes(s.data, buildContainer({{"A8S", stripePicture(0, 9)}}));
  prepare(2);
  s.cat.issueLetter = "A";
  s.cat.valueCode = "3s";  // no picture in this file
  s.cat.stampColour = 12;
  // A red pixel inside the area stands for a picture of an earlier value and must be painted over.
  s.kit.window.set(200, 200, kRed);  // left over from the previous value
  drawFrontPage(s);
  EXPECT_EQ(s.kit.window.at(200, 200), kPaper);
  EXPECT_EQ(s.kit.window.at(31, 31), kPaper);
  EXPECT_EQ(s.kit.window.at(388, 448), kPaper);
  EXPECT_EQ(s.kit.window.at(30, 30), kDarkPanel);
  EXPECT_EQ(s.kit.window.at(389, 449), kDarkPanel);
  EXPECT_EQ(s.kit.window.at(500, 100), kDarkPanel);
  EXPECT_EQ(firstPixel(kRed), std::make_pair(-1, -1));
}

// ---------------------------------------------------------------------------
// The whole program on the demo data file.

class FrontPageRunTest : public ::testing::Test {
 protected:
  // VELMORA_DEMO_DATA names the demo data file, and these runs need it.
  void SetUp() override {
    if (!std::filesystem::exists(VELMORA_DEMO_DATA)) GTEST_SKIP() << "no demo data file built";
  }
};

TEST_F(FrontPageRunTest, StartsOnTheTwoColouredIssueAndDrawsThePage) {
  // No keys at all: the start pass alone draws the page at its 960-pixel-wide default size.
  const auto run = replay("");
  const State& s = *run.state;
  EXPECT_EQ(s.shell.frontPageDrawn, 1);
  EXPECT_EQ(s.kit.window.width, 960);
  const auto& w = s.kit.window;
  EXPECT_EQ(w.at(10, 10), kDarkPanel);    // frame band
  EXPECT_EQ(w.at(47, 47), kPaper);        // picture area corner
  EXPECT_EQ(w.at(900, 600), kDarkPanel);  // right panel
  int stampInk = 0, titleInk = 0;
  // Stamp ink counts every non-paper pixel of the picture area. Title ink counts paper-coloured
  // pixels in the band above the menu on the right panel.
  for (int y = 47; y < 673; ++y) {
    for (int x = 47; x < 583; ++x) stampInk += w.at(x, y) != kPaper;
  }
  for (int y = 14; y < 14 + 91; ++y) {
    for (int x = 600; x < 960; ++x) titleInk += w.at(x, y) == kPaper;
  }
  EXPECT_GT(stampInk, 5000);  // the frame picture and the centre picture
  EXPECT_GT(titleInk, 500);   // "VELMORA" above the menu
}

TEST_F(FrontPageRunTest, DownAtTheLastValueBeepsAndKeepsIt) {
  // Pressing A selects the issue, and five Ups reach its first value. Four Downs then walk 2s, 3s,
  // 4s, 8s to 16s. Beeps are compared with that run, not with zero, because Ups at the first value
  // may beep too.
  const auto top = replay("A Up Up Up Up Up Down Down Down Down");
  const auto past = replay("A Up Up Up Up Up Down Down Down Down Down");
  EXPECT_EQ(top.state->cat.valueCode, "16s");
  EXPECT_EQ(past.state->cat.valueCode, "16s");
  EXPECT_EQ(past.state->kit.beeps, top.state->kit.beeps + 1);
}

TEST_F(FrontPageRunTest, ArrowsResetThePrintingsAlsoWhenRefused) {
  for (const char* keys : {"Down", "Up"}) {  // T starts at 2s: Up is refused
    SCOPED_TRACE(keys);
    const auto run = replay(keys);
    EXPECT_EQ(run.state->cat.printingCode, "1");
    EXPECT_EQ(run.state->cat.printingToCode, "1");
  }
}

// A settings file whose first record is issue P at value 2s.
std::string settingsWithP2s() {
  // The settings file holds "3", the quoted issue letter, then one record whose first field is the
  // value. Lines end in CR LF, and the 15 "·" fields are converted to code page 865.
  std::string line = "\"2s\",\"1\",\"2\",\"1\",\"1\",2";
  for (int i = 0; i < 15; ++i) line += ",\"" + cp865("·") + "\"";
  line += ",0,\"\",\"\",0,1,1,0";
  return "3\r\n\"P\"\r\n" + line + "\r\n";
}

// A start from settings keeps P at 2s, but choosing P by key from any issue or value sets 16s.
TEST_F(FrontPageRunTest, PAlwaysShowsSixteenSkilling) {
  testing::ReplayOptions options;
  options.settingsFile = settingsWithP2s();
  const auto start = replay("", options);
  ASSERT_EQ(start.state->cat.issueLetter, "P");
  ASSERT_EQ(start.state->cat.valueCode, "2s");
  for (const char* keys : {"P", "p", "T P", "A Down P"}) {
    SCOPED_TRACE(keys);
    const auto run = replay(keys, options);
    EXPECT_EQ(run.state->cat.issueLetter, "P");
    EXPECT_EQ(run.state->cat.valueCode, "16s");
  }
}

TEST_F(FrontPageRunTest, IssueLettersSelectTheirIssue) {
  struct Case {
    const char* keys;
    const char* issue;
  };
  // R and L are refused, so the start issue T stays. "C T" shows that a later letter replaces an
  // earlier one.
  for (const auto& c : std::vector<Case>{{"C", "C"}, {"a", "A"}, {"V", "V"}, {"m", "M"}, {"C T", "T"},
                                         {"R", "T"}, {"L", "T"}}) {
    SCOPED_TRACE(c.keys);
    const auto run = replay(c.keys);
    EXPECT_EQ(run.state->cat.issueLetter, c.issue);
  }
}

TEST_F(FrontPageRunTest, IgnoredKeysLeaveTheStateAndDoNotBeep) {
  const auto before = replay("");
  // Ignored keys neither reopen the window (windowsOpened stays 1) nor redraw it differently;
  // every pixel matches a run with no keys.
  const auto after = replay("4 F4 F9");
  const State& s = *after.state;
  EXPECT_EQ(s.kit.beeps, 0);
  EXPECT_EQ(s.cat.issueLetter, before.state->cat.issueLetter);
  EXPECT_EQ(s.cat.valueCode, before.state->cat.valueCode);
  EXPECT_EQ(s.cat.printingToCode, before.state->cat.printingToCode);
  EXPECT_EQ(s.kit.windowScale, before.state->kit.windowScale);
  EXPECT_EQ(s.shell.currentScreen, 0);
  EXPECT_EQ(after.windowsOpened, 1);
  EXPECT_EQ(s.kit.window.pixels, before.state->kit.window.pixels);
}

TEST_F(FrontPageRunTest, DigitKeysGiveTheThreeWindowSizes) {
  struct Case {
    const char* keys;
    int width, height;
    int windowsOpened;
  };
  // windowsOpened counts the start window plus one per size change. "2" asks for the start size
  // 960x720 and opens none, while "3 1 2" opens three.
  for (const auto& c : std::vector<Case>{{"1", 640, 480, 2}, {"2", 960, 720, 1}, {"3", 1280, 960, 2},
                                         {"3 1 2", 960, 720, 4}}) {
    SCOPED_TRACE(c.keys);
    const auto run = replay(c.keys);
    EXPECT_EQ(run.state->kit.window.width, c.width);
    EXPECT_EQ(run.state->kit.window.height, c.height);
    EXPECT_EQ(run.windowsOpened, c.windowsOpened);
    EXPECT_EQ(run.state->shell.frontPageDrawn, 1);
  }
}

TEST_F(FrontPageRunTest, InformationPagesReturnToAFullyRedrawnPage) {
  const auto page = replay("");
  // F1 and F2 show the information pages with selector 1 and 2. After Esc the front page is
  // redrawn pixel for pixel as on a fresh start.
  for (const auto& [keys, selector] : std::vector<std::pair<std::string, int>>{{"F1 Esc", 1}, {"F2 Esc", 2}}) {
    SCOPED_TRACE(keys);
    const auto run = replay(keys);
    EXPECT_EQ(run.state->shell.infoPageSelector, selector);
    EXPECT_EQ(run.state->shell.frontPageDrawn, 1);
    EXPECT_EQ(run.state->kit.beeps, 0);
    EXPECT_EQ(run.state->kit.window.pixels, page.state->kit.window.pixels);
  }
}

// A fresh start is on issue T: its own printing view waits for a key with
// the frame setting of the printing on show.
TEST_F(FrontPageRunTest, EnterOpensThePrintingView) {
  // Screen 5 is the printing view. On issue T it stays open with settingCode filled from the
  // printing's frame setting.
  const auto run = replay("Enter");
  EXPECT_EQ(run.state->shell.currentScreen, 5);
  EXPECT_EQ(run.state->shell.screenResult, 0);
  EXPECT_FALSE(run.state->views.settingCode.empty());
}

TEST_F(FrontPageRunTest, EscWritesTheSettingsAndEnds) {
  // Esc after choosing C ends the run, writes VEL501.cfg into the run folder and leaves lastKey
  // empty.
  const auto run = replay("C Esc");
  EXPECT_TRUE(run.state->shell.ended);
  EXPECT_TRUE(std::filesystem::exists(run.folder / "VEL501.cfg"));
  EXPECT_TRUE(run.state->shell.lastKey.empty());
}

}  // namespace
}  // namespace velmora
