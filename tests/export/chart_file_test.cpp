// Chart pages in the program: set-ups, progress, text, file names and writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "export/chart_page.h"
#include "screen/host/std_files.h"
#include "screen/kit.h"
#include "tests/export/chart_test_support.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::decodeBmp;
using testing::TestPlatform;

class ChartFileTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::prepareChartState(s, &platform); }

  // Pixels of one colour inside a window rectangle given in base units.
  long countColour(int colour, int x1, int y1, int x2, int y2) const {
    const Rgb rgb = colourRgb(s.kit, colour);
    long n = 0;
    for (int y = scaled(s.kit, y1); y < scaled(s.kit, y2); ++y) {
      for (int x = scaled(s.kit, x1); x < scaled(s.kit, x2); ++x) n += s.kit.window.at(x, y) == rgb;
    }
    return n;
  }
  std::set<std::string> fileNames() const {
    std::set<std::string> names;
    for (const auto& [name, bytes] : platform.memory.files) names.insert(name);
    return names;
  }

  TestPlatform platform;
  State s;
};

TEST(ChartNameTest, FileNamesAreSafeAndKeepTheSecondOSlash) {
  struct Case {
    std::string chartName;  // UTF-8 here, code page 865 in the program
    std::string fileName;   // UTF-8 on disk
  };
  const Case cases[] = {
      {"#A4s4A", "#A4s4A.BMP"},
      {"#V4ø12", "#V4o12.BMP"},
      {"%I4ø5øC1-2", "%I4o5øC1-2.BMP"},  // only the first "ø" is replaced
      {"#Set17", "#Set17.BMP"},
      {"#../../etc/x", "#______etc_x.BMP"},
      {"#a\\b:c*d?e\"f<g>h|i", "#a_b_c_d_e_f_g_h_i.BMP"},
      {std::string("#A\x01\x1f") + "4", "#A__4.BMP"},
      {"", "_.BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartName);
    EXPECT_EQ(chartFileName(cp865(c.chartName)), c.fileName);
  }
  EXPECT_EQ(chartNameForFile(cp865("#P4ø4ø")), cp865("#P4o4ø"));
}

// The two message lines while a chart is made: where the file goes (the whole
// folder, as the file service names it) and that any picture viewer prints it;
// the file line says "dannes" while the page is drawn and "er dannet" once
// the file is written.
TEST(ChartMessageTest, LinesNameTheFolderAndTheStateOfTheFile) {
  const struct {
    int page;
    const char* line;
  } places[] = {
      {1, "Filen placeres i mappen  ~/.local/share/velmora  og kan udskrives med enhver billedfremviser"},
      {3, " 3 filer placeres i mappen  ~/.local/share/velmora  og kan udskrives enkeltvis med enhver "
          "billedfremviser"},
  };
  for (const auto& p : places) {
    EXPECT_EQ(utf8FromCp865(chartPlaceLine("~/.local/share/velmora", p.page)), p.line) << p.page;
  }
  EXPECT_EQ(utf8FromCp865(chartFileLine(cp865("%M4oC1-2"), false)), "Filen    %M4oC1-2 . BMP    dannes");
  EXPECT_EQ(utf8FromCp865(chartFileLine(cp865("%M4oC1-2"), true)), "Filen    %M4oC1-2 . BMP    er   dannet");
}

TEST(ChartNameTest, FlawChartNames) {
  EXPECT_EQ(flawChartName("A", "4s", 2, 1), "%A4sC2-1");
  EXPECT_EQ(flawChartName("T", cp865("4ø"), 1, 3), cp865("%T4øOF1-3"));
  EXPECT_EQ(chartFileName(flawChartName("M", cp865("4ø"), 1, 12)), "%M4oC1-12.BMP");
}

TEST_F(ChartFileTest, WrittenFileKeepsTheSecondOSlashOfTheChartName) {
  for (const bool sheet : {true, false}) {
    SCOPED_TRACE(sheet);
    platform.memory.files.clear();
    if (sheet) {
      openSheetChartPage(s, cp865("#L4ø4øA"));
    } else {
      openBlankChartPage(s, cp865("%L4ø4øC1-1"), 1);
    }
    EXPECT_EQ(s.chart.chartName, cp865(sheet ? "#L4o4øA" : "%L4o4øC1-1"));
    ASSERT_TRUE(writeChartBmp(s));
    EXPECT_EQ(fileNames(), std::set<std::string>{sheet ? "#L4o4øA.BMP" : "%L4o4øC1-1.BMP"});
  }
}

TEST(ChartHeaderTest, HeaderFieldsAsAViewerReadsThem) {
  const auto header = chartBmpHeader();
  std::vector<std::uint8_t> file(header.begin(), header.end());
  file.resize(3886742, 0xFF);
  const auto bmp = decodeBmp(file);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->fileSize, 3886742u);
  EXPECT_EQ(bmp->imageSize, 3886680u);
  EXPECT_EQ(bmp->width, 4704);
  EXPECT_EQ(bmp->height, 6610);
  EXPECT_FALSE(bmp->topDown);
  EXPECT_EQ(bmp->pixelsPerMetreX, 23622);
  EXPECT_EQ(bmp->pixelsPerMetreY, 23622);
  EXPECT_EQ(bmp->palette[0], 0x000000u);
  EXPECT_EQ(bmp->palette[1], 0xFFFFFFu);
  EXPECT_EQ(bmp->stride, 588);
  const std::vector<std::uint8_t> exact = {
      'B', 'M', 0x96, 0x4E, 0x3B, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 0x60, 0x12, 0, 0, 0xD2, 0x19, 0, 0,
      1,   0,   1,    0,    0,    0, 0, 0, 0x58, 0x4E, 0x3B, 0, 0x46, 0x5C, 0, 0, 0x46, 0x5C, 0, 0,
      2,   0,   0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), exact);
}

TEST_F(ChartFileTest, FooterDateComesFromTheFileService) {
  EXPECT_EQ(chartDateText(s), "05. 03. 2024");  // the test double's today
}

TEST_F(ChartFileTest, WrittenChartDecodesWithThePaintedFrameInPlace) {
  const auto folder = testing::makeTempFolder();
  StdFileService disk(folder);
  platform.fileService = &disk;
  openBlankChartPage(s, cp865("%A4øC1-1"), 1);
  // A frame 3 pixels thick around (1000, 2000) - (1200, 2300), and a text.
  for (int k = 0; k < 3; ++k) {
    paintRun(s, 1000, 1200, 2000 + k);
    paintRun(s, 1000, 1200, 2300 - k);
    paintColumn(s, 1000 + k, 2000, 2300);
    paintColumn(s, 1200 - k, 2000, 2300);
  }
  s.kit.textToPrint = "A";
  s.kit.textFont = s.kit.font90;
  s.kit.textColour = kWorkFileColourLarge;
  s.kit.textX = 1100;
  s.kit.textY = 2150;
  s.kit.textDirection = 1;
  printText(s.kit);
  ASSERT_TRUE(writeChartBmp(s));
  closeChartPage(s);

  std::ifstream in(folder / "%A4oC1-1.BMP", std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto bmp = decodeBmp(file);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(file.size(), bmp->fileSize);
  // Page (x, y) is BMP column x + 48, row y - 1 from the top.
  const auto black = [&](int x, int y) { return bmp->black(x + 48, y - 1); };
  for (int x = 995; x <= 1205; ++x) {
    const bool inFrame = x >= 1000 && x <= 1200;
    EXPECT_EQ(black(x, 1999), false);
    EXPECT_EQ(black(x, 2000), inFrame) << x;
    EXPECT_EQ(black(x, 2300), inFrame) << x;
    EXPECT_EQ(black(x, 2301), false);
    EXPECT_EQ(black(x, 2100), x >= 1000 && (x <= 1002 || x >= 1198) && x <= 1200) << x;
  }
  // The 5 x 3 box glyph: columns 1100 ... 1104, rows 2148 ... 2150.
  for (int y = 2146; y <= 2152; ++y) {
    for (int x = 1098; x <= 1106; ++x) {
      EXPECT_EQ(black(x, y), x >= 1100 && x <= 1104 && y >= 2148 && y <= 2150) << x << "," << y;
    }
  }
  // Only the chart itself is left in the folder: no work file, no temporary.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"%A4oC1-1.BMP"});
  std::filesystem::remove_all(folder);
}

// Whatever else lies in the folder is not the program's: a refused write
// removes nothing, and a written chart replaces only its own file.
TEST_F(ChartFileTest, WritingTouchesNothingButTheChartItself) {
  namespace fs = std::filesystem;
  const auto folder = testing::makeTempFolder();
  StdFileService disk(folder);
  platform.fileService = &disk;
  const auto namesIn = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  };
  // Names a temporary file beside the chart might be given, as a folder and as a file.
  fs::create_directory(folder / "#A2s1A.BMP.tmp");
  std::ofstream(folder / "#A2s1A.tmp") << "keep";
  std::ofstream(folder / "#A2s1A.BMP~") << "keep";
  const std::set<std::string> foreign = namesIn();

  // A folder where the chart should go: the write fails and leaves everything as it was.
  fs::create_directory(folder / "#A2s1A.BMP");
  openSheetChartPage(s, "#A2s1A");
  EXPECT_FALSE(writeChartBmp(s));
  closeChartPage(s);
  std::set<std::string> expected = foreign;
  expected.insert("#A2s1A.BMP");
  EXPECT_EQ(namesIn(), expected);
  EXPECT_TRUE(fs::is_directory(folder / "#A2s1A.BMP"));
  EXPECT_TRUE(fs::is_directory(folder / "#A2s1A.BMP.tmp"));

  // Once the way is free the chart is written, and nothing else is left behind.
  fs::remove(folder / "#A2s1A.BMP");
  openSheetChartPage(s, "#A2s1A");
  EXPECT_TRUE(writeChartBmp(s));
  closeChartPage(s);
  EXPECT_EQ(namesIn(), expected);
  EXPECT_EQ(fs::file_size(folder / "#A2s1A.BMP"), kChartBmpFileBytes);
  EXPECT_TRUE(fs::is_directory(folder / "#A2s1A.BMP.tmp"));
  std::ifstream kept(folder / "#A2s1A.tmp");
  std::string word;
  kept >> word;
  EXPECT_EQ(word, "keep");
  fs::remove_all(folder);
}

TEST_F(ChartFileTest, TextIntoThePageWithWorkFileColour) {
  s.chart.page.open();
  s.kit.workFile = &s.chart.page;
  s.kit.textFont = s.kit.font90;
  s.kit.textColour = kWorkFileColour;  // 512-byte glyph records at scale 3
  s.kit.textY = 200;
  s.kit.letterSpacing = 2;
  s.kit.spaceWidth = 4;
  s.kit.textDirection = 1;
  s.kit.textX = 100;
  s.kit.textToPrint = "A B";
  const Framebuffer windowBefore = s.kit.window;
  printText(s.kit);
  const auto inkRow = [&](int y) {
    std::string r;
    for (int x = 98; x <= 118; ++x) r += s.chart.page.ink(x, y) ? '1' : '0';
    return r;
  };
  // Unscaled page pixels: "A" at 100 ... 104, pen 107, blank 4 wide, "B" at 111 ... 115.
  EXPECT_EQ(inkRow(197), std::string(21, '0'));
  for (int y = 198; y <= 200; ++y) EXPECT_EQ(inkRow(y), "001111100000011111000") << y;
  EXPECT_EQ(inkRow(201), std::string(21, '0'));
  EXPECT_TRUE(s.kit.window.pixels == windowBefore.pixels);

  s.chart.page.open();
  s.kit.textHalfTone = true;
  s.kit.textToPrint = "A";
  printText(s.kit);
  EXPECT_EQ(inkRow(198), "001010100000000000000");
  EXPECT_EQ(inkRow(199), "000101000000000000000");
}

TEST_F(ChartFileTest, SheetPageCarriesTheGridAndShowsTheMessages) {
  openSheetChartPage(s, "#A4s4A");
  EXPECT_EQ(s.chart.progressCounter, 1);
  EXPECT_EQ(s.kit.workFile, &s.chart.page);
  EXPECT_GT(countColour(2, 0, 355, 640, 406), 0);  // the two lines and the progress value
  EXPECT_GE(platform.presents, 2);

  // The grid's row pattern as the chart format spells it out, character by character.
  std::string pattern = "00" + std::string(5, '1') + std::string(455, '0') + "11";
  for (int i = 0; i < 3; ++i) pattern += std::string(456, '0') + "11";
  pattern += std::string(453, '0') + "1111111" + std::string(453, '0') + "11";
  for (int i = 0; i < 3; ++i) pattern += std::string(456, '0') + "11";
  pattern += std::string(455, '0') + "11111" + std::string(9, '0');
  pattern.resize(4704, '0');
  std::set<int> lineRows;
  for (int y = 128; y <= 132; ++y) lineRows.insert(y);
  for (int y = 6228; y <= 6232; ++y) lineRows.insert(y);
  for (int y = 3177; y <= 3183; ++y) lineRows.insert(y);
  for (int k = 1; k <= 4; ++k) {
    for (int y : {610 * k + 130, 610 * k + 131, 610 * k + 3180, 610 * k + 3181}) lineRows.insert(y);
  }
  for (int y = 0; y <= kChartHeight; ++y) {
    const bool gridRow = y >= 131 && y <= 6230;
    const bool lineRow = lineRows.count(y) > 0;
    for (int x = 0; x < kChartWidth; ++x) {
      const bool expected = (gridRow && pattern[x] == '1') || (lineRow && x >= 3 && x <= 4587);
      ASSERT_EQ(s.chart.page.ink(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(ChartFileTest, PrintingChartEndsAtOneHundredPercent) {
  // The steps a printing chart makes: set-up, driver, ten grid rows, driver,
  // conversion, clean-up.
  openSheetChartPage(s, "#C3c1");
  progressStep(s);
  for (int r = 0; r < 10; ++r) progressStep(s);
  progressStep(s);
  const long presentsBefore = platform.presents;
  ASSERT_TRUE(writeChartBmp(s));
  // The window is shown as the work runs (86 steps), and once more when the file is written.
  EXPECT_EQ(platform.presents - presentsBefore, 87);
  closeChartPage(s);
  progressStep(s);
  EXPECT_EQ(s.chart.progressCounter, 100);
  EXPECT_EQ(s.kit.textToPrint, " 100 %");
  EXPECT_FALSE(s.chart.page.isOpen());
  EXPECT_EQ(s.kit.workFile, nullptr);
  EXPECT_EQ(fileNames(), std::set<std::string>{"#C3c1.BMP"});
  EXPECT_EQ(platform.memory.files["#C3c1.BMP"].size(), 3886742u);

  // The combined two-coloured chart steps every 86th row instead.
  openSheetChartPage(s, "#Vel4o1A");
  s.chart.combinedChart = true;
  const int before = s.chart.progressCounter;
  ASSERT_TRUE(writeChartBmp(s));
  EXPECT_EQ(s.chart.progressCounter - before, 76);
}

// With a clock, the percentage in between is drawn no more than once per
// screen frame, while its first and last values always show.
TEST_F(ChartFileTest, ProgressIsPacedByTheScreenFrame) {
  struct Case {
    std::int64_t millisecondsPerReading;
    const char* shownAfterSetUp;  // the set-up steps from 0 to 1
    long presentsWhileWriting;    // 86 steps and the file's message
  };
  const Case cases[] = {
      {0, " 0 %", 1}, {kFrameMilliseconds, " 1 %", 87}, {kFrameMilliseconds / 4, " 0 %", 1 + 86 / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.millisecondsPerReading);
    platform.clock = 1000;
    platform.clockStep = c.millisecondsPerReading;
    openSheetChartPage(s, "#C3c1");
    EXPECT_EQ(s.kit.textToPrint, c.shownAfterSetUp);
    for (int i = 0; i < 12; ++i) progressStep(s);
    const long presentsBefore = platform.presents;
    ASSERT_TRUE(writeChartBmp(s));
    EXPECT_EQ(platform.presents - presentsBefore, c.presentsWhileWriting);
    closeChartPage(s);
    progressStep(s);
    EXPECT_EQ(s.chart.progressCounter, 100);
    EXPECT_EQ(s.kit.textToPrint, " 100 %");  // the end always shows
  }
}

TEST_F(ChartFileTest, FlawChartPagesCountFromZeroAndNegativeValuesShowNoBlank) {
  s.chart.progressCounter = 41;
  openBlankChartPage(s, "%A4sC1-1", 1);
  EXPECT_EQ(s.chart.progressCounter, 0);
  EXPECT_EQ(s.kit.textToPrint, " 0 %");
  s.chart.progressCounter = -2;
  progressStep(s);
  EXPECT_EQ(s.kit.textToPrint, "-1 %");
  s.chart.progressCounter = 32767;
  progressStep(s);  // a 16-bit counter
  EXPECT_EQ(s.chart.progressCounter, -32768);
}

TEST_F(ChartFileTest, FailedWriteLeavesNoFileAndSaysSoUntilTheNextKey) {
  struct Case {
    const char* what;
    bool failWrites;
    bool failRenames;
    bool noPlatform;
  };
  const Case cases[] = {
      {"disk full", true, false, false},
      {"rename refused", false, true, false},
      {"no file service", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.memory.files = {{"#A4s1.BMP", {'o', 'l', 'd'}}};
    platform.memory.failWritesHalfWay = c.failWrites;
    platform.memory.failRenames = c.failRenames;
    openSheetChartPage(s, "#A4s1");
    if (c.noPlatform) s.kit.platform = nullptr;
    EXPECT_GT(countColour(2, 0, 355, 640, 406), 0);
    EXPECT_FALSE(writeChartBmp(s));
    EXPECT_EQ(s.shell.errorFlag, 1);
    EXPECT_EQ(s.chart.failedFile, "#A4s1.BMP");
    // The earlier chart of that name is untouched and no temporary is left.
    EXPECT_EQ(fileNames(), std::set<std::string>{"#A4s1.BMP"});
    EXPECT_EQ(platform.memory.files["#A4s1.BMP"], (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // The page messages and the progress value gave way to the failure message ...
    EXPECT_EQ(countColour(2, 0, 355, 640, 406), 0);
    EXPECT_GT(countColour(12, 0, 355, 640, 406), 0);
    // ... which the remaining steps of the driver leave standing.
    const Framebuffer shown = s.kit.window;
    closeChartPage(s);
    progressStep(s);
    EXPECT_TRUE(s.kit.window.pixels == shown.pixels);
    s.kit.platform = &platform;
  }
}

TEST_F(ChartFileTest, FailureOnOnePageOfAFlawChartStaysUntilTheChartEnds) {
  platform.memory.failWritesHalfWay = true;
  openBlankChartPage(s, "%A4sC1-1", 1);
  EXPECT_FALSE(writeChartBmp(s));
  const Framebuffer shown = s.kit.window;
  platform.memory.failWritesHalfWay = false;
  openBlankChartPage(s, "%A4sC1-2", 2);
  EXPECT_TRUE(writeChartBmp(s));
  progressStep(s);
  EXPECT_TRUE(s.kit.window.pixels == shown.pixels);
  EXPECT_EQ(s.chart.failedFile, "%A4sC1-1.BMP");
  EXPECT_EQ(fileNames(), std::set<std::string>{"%A4sC1-2.BMP"});

  // The next chart starts with its own messages again.
  openBlankChartPage(s, "%A4sC2-1", 1);
  EXPECT_TRUE(s.chart.failedFile.empty());
  EXPECT_EQ(countColour(12, 0, 355, 640, 406), 0);
  EXPECT_GT(countColour(2, 0, 355, 640, 406), 0);
}

}  // namespace
}  // namespace velmora
