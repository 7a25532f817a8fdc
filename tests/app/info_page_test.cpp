#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/program.h"
#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::buildContainer;
using testing::TestSection;

// A scale-2 font in which every character but the blank is a bar of four ink
// pixels on the baseline row: the first ink pixel of a text row tells where
// the text starts, so "k blanks + #" reveals k.
std::string barFont() {
  std::string font(256 * 48, '\0');
  for (int code = 0; code < 256; ++code) {
    char* g = &font[static_cast<std::size_t>(code) * 48];
    g[3] = 1;      // ascent: the only row is the baseline row
    g[5] = 4;      // width 4 (big-endian, low byte)
    g[7] = 1;      // one row
    g[10] = static_cast<char>(0xF0);
  }
  return font;
}

std::string record(std::string text, std::size_t size = 160) {
  text.resize(size, ' ');
  return text;
}

// Line n of a text: n blanks, then a mark.
std::string numberedText(int lines) {
  std::string text;
  for (int n = 0; n < lines; ++n) text += record(std::string(static_cast<std::size_t>(n), ' ') + "#");
  return text;
}

constexpr Rgb kInk = 0x2F4F4F;  // colour 10
constexpr Rgb kWhite = 0xFFFFFF;

class InfoPageTest : public ::testing::Test {
 protected:
  ~InfoPageTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void load(std::vector<TestSection> sections) {
    sections.push_back({"0a025", barFont()});
    sections.push_back({"0a028", barFont()});
    useDataBytes(s.data, buildContainer(sections));
    s.kit.windowScale = 2;
    setColourTable(s.kit);
    s.kit.window.resize(640, 480, kWhite);
    loadFonts(s.kit, s.data.bytes);
  }
  void locate(const char* name, std::int32_t& start, std::int32_t& end) {
    const auto place = lookUpSection(s.data.bytes, name);
    ASSERT_TRUE(place);
    start = place->start;
    end = place->end;
  }

  // Runs the viewer on a key script; the window as it was at the wait after
  // the last key. False when the viewer returned by itself (Enter or Esc).
  bool run(const std::string& keys) {
    ScriptedPlatform platform(folder, parseKeyScript(keys));
    platform.onOutOfKeys = [&] { shown = s.kit.window; };
    s.kit.platform = &platform;
    bool waiting = false;
    try {
      showInformationPage(s);
    } catch (const ProgramStop&) {
      waiting = true;
    }
    s.kit.platform = nullptr;
    return waiting;
  }

  int firstInk(int pixelRow, int fromX = 0, int toX = 640) const {
    for (int x = fromX; x < toX; ++x) {
      if (shown.at(x, pixelRow) == kInk) return x;
    }
    return -1;
  }
  // The numbered line shown in page row i, or -1 for an empty row.
  int lineInRow(int i) const {
    const int x = firstInk(11 + 12 * i);
    return x < 0 ? -1 : (x - 5) / 3;
  }
  bool whiteIn(int pixelRow, int fromX, int toX) const {
    for (int x = fromX; x < toX; ++x) {
      if (shown.at(x, pixelRow) == kWhite) return true;
    }
    return false;
  }
  bool pgUpMark() const { return whiteIn(473, 540, 590); }
  bool pgDnMark() const { return whiteIn(473, 590, 640); }

  State s;
  Framebuffer shown;
  std::filesystem::path folder = testing::makeTempFolder();
};

TEST_F(InfoPageTest, AHundredLineTextScrollsWithinItsLargestTopLine) {
  load({{"AINFOF1", numberedText(100)}});
  locate("AINFOF1", s.shell.info1Start, s.shell.info1End);
  s.shell.infoPageSelector = 1;
  const struct {
    const char* keys;
    int top;
    bool pgUp, pgDn;
  } cases[] = {
      {"", 0, false, true},
      {"End", 64, true, false},
      {"PgDn", 36, true, true},
      {"PgDn PgDn PgDn", 64, true, false},
      {"End Down", 64, true, false},
      {"End Up", 63, true, true},
      {"End PgUp", 28, true, true},
      {"PgDn PgUp PgUp", 0, false, true},
      {"Up", 0, false, true},
      {"Down Down Home", 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(run(c.keys));
    for (int i = 0; i < 38; ++i) {
      const int line = c.top + i;
      EXPECT_EQ(lineInRow(i), line < 100 ? line : -1) << "row " << i;
    }
    EXPECT_EQ(pgUpMark(), c.pgUp);
    EXPECT_EQ(pgDnMark(), c.pgDn);
  }
}

TEST_F(InfoPageTest, ShortTextsNeverScroll) {
  for (const int lines : {36, 5}) {
    SCOPED_TRACE(lines);
    load({{"AINFOF1", numberedText(lines)}});
    locate("AINFOF1", s.shell.info1Start, s.shell.info1End);
    s.shell.infoPageSelector = 1;
    for (const char* keys : {"", "Down", "End", "PgDn Down"}) {
      SCOPED_TRACE(keys);
      ASSERT_TRUE(run(keys));
      for (int i = 0; i < 38; ++i) EXPECT_EQ(lineInRow(i), i < lines ? i : -1) << "row " << i;
      EXPECT_FALSE(pgUpMark());
      EXPECT_FALSE(pgDnMark());
    }
  }
}

TEST_F(InfoPageTest, LinesAfterTheUpdatesLineAreShownInTwoColumns) {
  // Line n: 11 blanks (the date column), n blanks, a mark. In one piece the
  // mark lands at 5 + 3 (11 + n); in two columns at 75 + 3 n.
  constexpr int kUpdates = 20;
  std::string text;
  for (int n = 0; n < 60; ++n) {
    text += record(n == kUpdates ? "OPDATE" : std::string(11 + static_cast<std::size_t>(n), ' ') + "#");
  }
  load({{"AINFOF1", text}, {"TINFOF2", text}});
  locate("AINFOF1", s.shell.info1Start, s.shell.info1End);
  locate("TINFOF2", s.shell.info2Start, s.shell.info2End);
  const struct {
    int selector;
    const char* keys;
    int top;
  } cases[] = {
      {2, "", 0}, {2, "Down Down Down", 3}, {2, "PgDn", 24}, {2, "End Up Up Down", 23}, {2, "PgDn Home", 0},
      {1, "End", 24},  // the general text is never split
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    s.shell.infoPageSelector = c.selector;
    ASSERT_TRUE(run(c.keys));
    for (int i = 0; i < 38; ++i) {
      const int n = c.top + i;
      if (n >= 60) {
        EXPECT_EQ(firstInk(11 + 12 * i), -1);
        continue;
      }
      const bool twoColumns = c.selector == 2 && n > kUpdates;
      const int expected = n == kUpdates ? 5 : twoColumns ? 75 + 3 * n : 38 + 3 * n;
      EXPECT_EQ(firstInk(11 + 12 * i), expected) << "line " << n;
    }
  }
}

TEST_F(InfoPageTest, OtherKeysBeepAndLeavingRestoresTheWindow) {
  load({{"AINFOF1", numberedText(50)}});
  locate("AINFOF1", s.shell.info1Start, s.shell.info1End);
  s.shell.infoPageSelector = 1;
  fillBox(s.kit, 100, 100, 300, 200, 12);
  const Framebuffer before = s.kit.window;
  for (const char* leave : {"Esc", "Enter"}) {
    SCOPED_TRACE(leave);
    s.kit.beeps = 0;
    s.shell.frontPageDrawn = 1;
    s.shell.lastKey = "x";
    EXPECT_FALSE(run(std::string("x F5 Left PgDn ") + leave));
    EXPECT_EQ(s.kit.beeps, 3);
    EXPECT_EQ(s.shell.frontPageDrawn, 0);
    EXPECT_EQ(s.shell.lastKey, "");
    EXPECT_TRUE(s.kit.window.pixels == before.pixels);
  }
}

// The whole program on a small data file in which issue T has no text of its own.
TEST(InformationPageRun, AnIssueWithoutItsOwnTextShowsAnEmptyPage) {
  const auto folder = testing::makeTempFolder();
  const auto data = buildContainer({{"0a028", barFont()}, {"AINFOF1", numberedText(3)}, {"AINFOF2", numberedText(5)}});
  const struct {
    const char* keys;
    int lines;  // text lines on the page shown last
  } cases[] = {{"F1", 3}, {"A F2", 5}, {"A F2 Esc T F2", 0}, {"A F2 Esc T F1", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto write = [&](const char* name, const std::string& bytes) {
      std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    write("VEL501.DAT", std::string(data.begin(), data.end()));
    write("VEL501.cfg", "2\r\n");  // scale 2, no issue records: the run starts on T
    ScriptedPlatform platform(folder, parseKeyScript(c.keys));
    auto s = std::make_unique<State>();
    Framebuffer shown;
    platform.onOutOfKeys = [&] { shown = s->kit.window; };
    runProgram(*s, platform);
    ASSERT_EQ(shown.width, 640);
    int lines = 0;
    for (int i = 0; i < 37; ++i) {
      const int row = 11 + 12 * i;
      for (int x = 0; x < 640; ++x) {
        if (shown.at(x, row) == kInk) {
          ++lines;
          break;
        }
      }
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// ------------------------------------------------------------------ footers

// Footer record k holds k marks, blank-padded to the full record: its ink is
// 5k - 1 pixels wide, centred on the visible text only.
std::string footerSection() {
  std::string text;
  for (int k = 1; k <= 30; ++k) text += record("    " + std::string(static_cast<std::size_t>(k), '#'));
  return text;
}

class HelpFooterTest : public InfoPageTest {
 protected:
  void SetUp() override {
    load({{"AINFOF0", footerSection()}, {"A4SDAT", "data"}});
    s.cat.issueLetter = "A";
    s.shell.versionLine = "VV";  // two marks: 9 pixels
    s.shell.creditLine = "CCC";  // three marks: 14 pixels
  }
  void draw(FooterKind kind) {
    s.kit.window.resize(640, 480, 0x000000);
    drawHelpFooter(s, kind);
    shown = s.kit.window;
  }
  // Width of the ink in footer line i, and whether it is centred on x.
  int inkWidth(int i, int centreX) const {
    const int row = 406 + 10 * i;
    int left = -1, right = -1;
    for (int x = 0; x < 640; ++x) {
      if (shown.at(x, row) != kInk) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left < 0) return 0;
    const int width = right - left + 1;
    EXPECT_EQ(left, centreX - roundHalfEven(width / 2.0)) << "line " << i;
    return width;
  }
};

int marks(int k) { return 5 * k - 1; }
constexpr int kVersionAndCredit = 5 * 5 - 1 + 4 * 2;  // "VV", four blanks, "CCC"

TEST_F(HelpFooterTest, EachKindShowsItsRecordsCentredOnTheirVisibleText) {
  const struct {
    const char* name;
    FooterKind kind;
    int typesScreenMode;
    const char* sheetNote;
    int centreX;
    std::array<int, 8> widths;
    int clearedX, clearedY;  // a point of the footer area that is cleared
  } cases[] = {
      {"search", FooterKind::Search, 0, "", 320,
       {marks(1), marks(2), marks(3), marks(4), marks(5), marks(6), marks(7), marks(8)}, -1, -1},
      {"printing view", FooterKind::PrintingView, 0, "", 320,
       {marks(9), marks(10), marks(11), marks(12), marks(13), marks(14), marks(15), kVersionAndCredit}, 5, 470},
      {"flaw list", FooterKind::FlawList, 0, "", 320,
       {marks(17), marks(18), marks(19), marks(20), marks(21), marks(22), marks(23), kVersionAndCredit}, 95, 470},
      {"composite, note shown", FooterKind::CompositesAndTypes, 2, " (kun A-ark)", 534,
       {0, 0, 0, marks(28), marks(29), marks(30), 9, 14}, 445, 458},
      {"composite, note two blanks", FooterKind::CompositesAndTypes, 2, "  ", 534,
       {0, 0, 0, 0, 0, 0, 9, 14}, 445, 458},
      {"composite, no note", FooterKind::CompositesAndTypes, 2, "", 534, {0, 0, 0, 0, 0, 0, 9, 14}, 445, 458},
      {"composite, other mode", FooterKind::CompositesAndTypes, 1, " (kun B-ark)", 534,
       {0, 0, 0, 0, 0, 0, 9, 14}, 445, 458},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.shell.typesScreenMode = c.typesScreenMode;
    s.flaws.sheetNote = c.sheetNote;
    draw(c.kind);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(inkWidth(i, c.centreX), c.widths[i]) << "line " << i;
    if (c.clearedX >= 0) {
      EXPECT_EQ(shown.at(c.clearedX, c.clearedY), kWhite);
    } else {
      EXPECT_EQ(shown.at(5, 470), 0x000000u) << "the search screen clears its own footer area";
    }
  }
}

TEST_F(HelpFooterTest, AMissingFooterSectionShowsNoRecordsAndRaisesNoError) {
  s.cat.issueLetter = "V";  // no VINFOF0
  s.shell.errorFlag = 0;
  draw(FooterKind::PrintingView);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(inkWidth(i, 320), 0) << "line " << i;
  EXPECT_EQ(inkWidth(7, 320), kVersionAndCredit);
  EXPECT_EQ(s.shell.errorFlag, 0);
}

TEST_F(HelpFooterTest, AShortFooterSectionIsReadOnlyAsFarAsItGoes) {
  // Two records and a half: records 1 and 2 whole, record 3 cut after its marks.
  std::string text = footerSection().substr(0, 2 * 160 + 10);
  load({{"AINFOF0", text}, {"A4SDAT", "x"}});
  draw(FooterKind::Search);
  EXPECT_EQ(inkWidth(0, 320), marks(1));
  EXPECT_EQ(inkWidth(1, 320), marks(2));
  EXPECT_EQ(inkWidth(2, 320), marks(3));
  for (int i = 3; i < 8; ++i) EXPECT_EQ(inkWidth(i, 320), 0) << "line " << i;
}

}  // namespace
}  // namespace velmora
