/*
 * Tests the flaw record chain end to end. readFlawRecord finds escape-marked fields in a record's
 * head, and encodeFlawSectionName turns flaw numbers into section names. The writer's records read
 * back field by field, drawFlawPicture paints stored drawing lines at scales 2 to 4, and
 * descriptions are parsed into numbered lines, labels and edge markers. The FlawPictureTest
 * fixture builds an in-memory data file from the test's sections plus three box-font sections,
 * sizes a white window for the scale and sets up flaw 15 of value 4s. Helpers then measure the
 * pixels of one colour as a bounding box, a list of rows or a count per row. Every drawing test
 * must call load first, because the window, fonts and data all come from it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "data/gen/common/flaw_drawings.h"
#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/plating_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "screen/kit.h"
#include "tests/support/box_font.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using gen::FlawRecordPlan;
using testing::buildContainer;
using testing::TestSection;

// A one-byte string holding ESC (0x1b), the first byte of every field marker.
const std::string kEsc(1, '\x1b');
// Builds the three-byte marker ESC, '*', letter that opens a record field. This is why
// drawingStart lies three bytes past the position of field('b').
std::string field(char letter) { return kEsc + "*" + std::string(1, letter); }

// Every printable character is a 4 x 6 box standing on the baseline.
constexpr int kGlyphWidth = 4;
constexpr int kGlyphRows = 6;
// The recordSize argument is passed straight through. Codes start at 33, so a space inks nothing,
// and with a one-pixel gap "AB" is 4 + 1 + 4 = 9 pixels wide.
std::string boxFont(int recordSize) {
  return testing::boxFont(
      {.recordSize = recordSize, .rows = kGlyphRows, .width = [](int) { return kGlyphWidth; }, .firstCode = 33});
}

// Makes an all-clear drawing image, 360 wide and one row per stored drawing line by default. width
// * height is computed as int before the cast.
MonoImage blankImage(int width = 360, int height = kFlawDrawingLines) {
  MonoImage m;
  m.width = width;
  m.height = height;
  m.ink.assign(static_cast<std::size_t>(width * height), 0);
  return m;
}

// Inks row `row` from start to end, both inclusive. There is no bounds check, so callers keep end
// below the width, as the random picture does by clamping to 359.
void inkRun(MonoImage& m, int row, int start, int end) {
  for (int x = start; x <= end; ++x) m.ink[static_cast<std::size_t>(row * m.width + x)] = 1;
}

// Bounding box grown pixel by pixel by find. It starts inverted, so the first pixel folded in sets
// all four edges. Edges are inclusive, so width() is right - left + 1.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  // right only becomes non-negative once a pixel has been found, so it alone tells whether the box
  // is empty.
  bool empty() const { return right < 0; }
  int width() const { return right - left + 1; }
};

// Background colour that load clears the window to, so any other colour found was drawn by the
// code under test.
const Rgb kWhite = 0xFFFFFF;
const Rgb kBlack = 0x010101;     // colour 1
const Rgb kDrawing = 0x500000;   // colour 4, used as the picture colour
const Rgb kMarker = 0x2F4F4F;    // colour 11
const Rgb kGrey = 0x515151;      // colour 8

class FlawPictureTest : public ::testing::Test {
 protected:
  // Sections are taken by value so the three font sections can be appended to the caller's list.
  // The container must be loaded before loadFonts, which reads the fonts from s.data.bytes. The
  // flaw fields set last make the picture code look up "A4s-15", which encodes to "A4s-0F", so
  // tests store their records under that name. Repeated calls in one test replace the data and
  // window, but state fields not set here keep earlier values.
  void load(std::vector<TestSection> sections, int scale = 2) {
    sections.push_back({"0a028", boxFont(48)});
    sections.push_back({"0a042", boxFont(512)});
    sections.push_back({"0a056", boxFont(512)});
    useDataBytes(s.data, buildContainer(sections));
    s.kit.windowScale = scale;
    s.kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), kWhite);
    setColourTable(s.kit);
    loadFonts(s.kit, s.data.bytes);
    s.cat.issueLetter = "A";
    s.cat.valueCode = "4s";
    s.cat.pictureColour = 4;
    s.flaws.flawNumber = "15";
    s.flaws.flawSectionName = "A4s-15";
  }

  // Bounding box of the pixels of one colour inside a pixel rectangle.
  Box find(Rgb colour, int x1 = 0, int y1 = 0, int x2 = 1 << 20, int y2 = 1 << 20) const {
    // Rows and columns are clamped to the window, and x2 and y2 are exclusive. The default
    // arguments therefore cover the whole window.
    Box b;
    const Framebuffer& w = s.kit.window;
    for (int y = std::max(0, y1); y < std::min(w.height, y2); ++y) {
      for (int x = std::max(0, x1); x < std::min(w.width, x2); ++x) {
        if (w.at(x, y) != colour) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }

  // Returns each window row that holds at least one pixel of the colour, in ascending order. The
  // break stops at the first hit, so a row is listed once however much ink it has.
  std::vector<int> inkedRows(Rgb colour) const {
    std::vector<int> rows;
    const Framebuffer& w = s.kit.window;
    for (int y = 0; y < w.height; ++y) {
      for (int x = 0; x < w.width; ++x) {
        if (w.at(x, y) == colour) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }

  int countInRow(Rgb colour, int y) const {
    int n = 0;
    for (int x = 0; x < s.kit.window.width; ++x) n += s.kit.window.at(x, y) == colour;
    return n;
  }

  // Only the inside of the flaw list's picture box (frame lines excluded).
  Box findInBox(Rgb colour) const {
    // The frame's inner rectangle (220, 60)-(418, 272) in base units for left 230, scaled by scale
    // / 2. The +1 skips the left and top frame lines, and the exclusive end skips the right and
    // bottom ones. Example: at scale 2 the search covers x 221..417 and y 61..271. It fits only
    // pictures drawn at left 230.
    const int scale = s.kit.windowScale;
    return find(colour, scale * 220 / 2 + 1, scale * 60 / 2 + 1, scale * 418 / 2, scale * 272 / 2);
  }

  // Stores the description in the state before drawing, because drawFlawDescription takes it from
  // there. It draws only the description, with no frame or picture.
  void describe(const std::string& description, int left = 230, int origin = 61) {
    s.flaws.flawDescription = description;
    drawFlawDescription(s, left, origin);
  }

  // A new fixture is created for each test, so state never carries over between tests. It does
  // carry over between loop iterations inside one test.
  State s;
};

// ---------------------------------------------------------------------------
// Section names

TEST(FlawSectionName, NumberAfterTheDashBecomesTwoCharacters) {
  // Read from the table: the number n becomes two characters h and l with n = 32 * h + l, where l
  // runs from 1 to 32 and digits go 0-9 then A onward. So 32 is "0W", not "10"; 33 is "11"; and
  // 212 is 6 * 32 + 20, "6K". Trailing spaces are dropped, a series digit before the dash stays,
  // and a name without a dash is returned unchanged.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"A4s-12", "A4s-0C"},   {"A4s-32", "A4s-0W"},    {"A4s-33", "A4s-11"},
      {"A4s-100", "A4s-34"},  {"A4s-212", "A4s-6K"},   {"A4s2-15", "A4s2-0F"},
      {"A4s-15   ", "A4s-0F"}, {"A4s-1", "A4s-01"},    {"A4s-64", "A4s-1W"},
      {"AINFOF1", "AINFOF1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encodeFlawSectionName(c.name), c.expected);
  }
}

// A flaw text "2.15" means series 2, flaw 15: the series goes after the value code and the full
// stop becomes the dash.
TEST(FlawSectionName, SeriesFullStopBecomesTheDash) {
  EXPECT_EQ(flawSectionBaseName("A", "4s", "2.15"), "A4s2-15");
  EXPECT_EQ(flawSectionBaseName("A", "4s", "15"), "A4s-15");
  EXPECT_EQ(encodeFlawSectionName(flawSectionBaseName("A", "4s", "2.15")), "A4s2-0F");
}

// ---------------------------------------------------------------------------
// Record fields

TEST_F(FlawPictureTest, FieldsAreFoundInAnyOrderWithinTheHead) {
  // The fields are written in the order m, t, v, d, b, unlike a writer's record, to show the
  // reader looks each one up by its marker. Twenty NULs after the drawing marker clear the
  // ten-byte minimum, so hasDrawing is true.
  const std::string record = "R" + field('m') + "7A" + field('t') + "4s1   A12     " + field('v') +
                             "$Rnote" + field('d') + "$1ab" + field('b') + std::string(20, '\0');
  load({{"A4s-0F", record}});
  const auto section = openSection(s.data.bytes, "A4s-0F");
  ASSERT_TRUE(section);
  const FlawRecordFields f = readFlawRecord(*section);
  EXPECT_EQ(f.orientation, "R");
  EXPECT_EQ(f.typeNumber, "7A");
  EXPECT_EQ(f.occurrenceList, "4s1   A12     ");
  EXPECT_EQ(f.notes, "$Rnote");
  EXPECT_EQ(f.description, "$1ab");
  EXPECT_TRUE(f.hasDrawing);
  // drawingStart is an absolute offset into the data bytes. It is the section start plus the
  // marker's position in the record, plus the three marker bytes.
  EXPECT_EQ(f.drawingStart, section->start() + static_cast<std::int64_t>(record.find(field('b'))) + 3);
}

TEST_F(FlawPictureTest, FieldsBeyondTheHeadAndShortDescriptionsAreIgnored) {
  // The type-number marker straddles byte 560: it is not part of the head.
  std::string record = "R" + field('d') + "$" + field('v') + std::string(550, 'x');
  // Offsets: "R" (1) + ESC*d (3) + "$" (1) + ESC*v (3) + 550 x = 558, so the m marker takes bytes
  // 558 to 560.
  record += field('m') + "12";
  ASSERT_EQ(record.find(field('m')), 558u);
  load({{"A4s-0F", record}});
  const FlawRecordFields f = readFlawRecord(*openSection(s.data.bytes, "A4s-0F"));
  EXPECT_EQ(f.description, "");  // one character only
  EXPECT_EQ(f.typeNumber, "");
  // The notes field keeps exactly the 550 x bytes and stops where the m marker's ESC begins.
  EXPECT_EQ(f.notes.size(), 550u);
  // There is no b marker at all, so even the weaker hasDrawingMarker flag is false.
  EXPECT_FALSE(f.hasDrawingMarker);
}

TEST_F(FlawPictureTest, DrawingNeedsTenBytesAfterItsEscape) {
  for (const int after : {9, 10}) {
    SCOPED_TRACE(after);
    // ESC then `after` bytes: "*", "b" and after - 2 line bytes.
    load({{"A4s-0F", "R" + field('b') + std::string(static_cast<std::size_t>(after - 2), '\0')}});
    const FlawRecordFields f = readFlawRecord(*openSection(s.data.bytes, "A4s-0F"));
    // The marker is seen in both cases; only hasDrawing depends on the number of bytes following
    // it.
    EXPECT_TRUE(f.hasDrawingMarker);
    EXPECT_EQ(f.hasDrawing, after >= 10);
  }
}

// The writer writes every text field before the drawing, so drawing bytes that
// happen to look like a field marker are never read as one.
TEST_F(FlawPictureTest, WriterRecordsReadBackFieldByField) {
  // Lines are (slot, text) pairs, labels are (letter, a, b, text), markers are (code, step), and
  // occurrences are value, printing, half, position and a last empty field.
  FlawRecordPlan plan;
  plan.lines = {{2, "<midt"}, {1, "top"}};
  plan.labels = {{'h', 10, 20, "lbl"}};
  plan.markers = {{"NV", 3}};
  plan.typeNumber = "12";
  plan.occurrences = {{cp865("4ø"), "1", 'A', 12, ""}, {"4s", "12", 0, 57, ""}, {"4s", "3", 'B', 100, ""}};
  MonoImage image = blankImage();
  inkRun(image, 0, 27, 42);    // line bytes 27 42 100 ... read as ESC "*" "d"
  inkRun(image, 0, 100, 120);
  plan.drawing = image;
  load({{"A4s-0F", gen::encodeFlawRecord(plan)}});
  const auto section = openSection(s.data.bytes, "A4s-0F");
  const FlawRecordFields f = readFlawRecord(*section);
  // The writer puts lines in slot order, whatever order the plan lists them in. Then come labels
  // as $letter a,b,text, and then each marker as $P, its code and a two-digit step.
  EXPECT_EQ(f.description, "$1top$2<midt$h10,20,lbl$PNV03");
  EXPECT_EQ(f.typeNumber, "12");
  // Each occurrence takes 14 characters: value and printing padded to 6, then the half letter,
  // then the position padded out. With half 0 no character is written, so "57" starts at column 6.
  // The ø of "4ø" appears as o in the list.
  EXPECT_EQ(f.occurrenceList, "4o1   A12     4s12  57      4s3   B100    ");
  ASSERT_TRUE(f.hasDrawing);

  const auto occurrences = splitOccurrenceList(f.occurrenceList);
  ASSERT_EQ(occurrences.size(), 3u);
  // splitOccurrenceList gives the cp865 ø back even though the list holds an o.
  EXPECT_EQ(occurrences[0].shownValueAndPrinting, cp865("4ø1"));
  EXPECT_EQ(occurrences[0].half, "A");
  EXPECT_EQ(occurrences[0].position, "12");
  EXPECT_EQ(occurrences[1].shownValueAndPrinting, "4s12");
  EXPECT_EQ(occurrences[1].half, "");
  EXPECT_EQ(occurrences[1].position, "57");
  EXPECT_EQ(occurrences[2].half, "B");
  EXPECT_EQ(occurrences[2].position, "100");

  // next() returns one line of segments at a time and an empty optional once all lines are read.
  // Row 0 holds both runs and every other row is empty.
  FlawDrawingLines lines(*section, f.drawingStart);
  const auto first = lines.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (std::vector<PictureSegment>{{27, 42}, {100, 120}}));
  int more = 0;
  while (auto line = lines.next()) {
    EXPECT_TRUE(line->empty());
    ++more;
  }
  EXPECT_EQ(more, kFlawDrawingLines - 1);

  // Without a description the trap bytes in the drawing still read as nothing.
  plan.lines.clear();
  plan.labels.clear();
  plan.markers.clear();
  load({{"A4s-0F", gen::encodeFlawRecord(plan)}});
  EXPECT_EQ(readFlawRecord(*openSection(s.data.bytes, "A4s-0F")).description, "");
}

TEST(FlawRecordWriter, RefusesFieldsBeyondTheHeadUntilOccurrencesAreDropped) {
  FlawRecordPlan plan;
  plan.lines = {{1, "en linje"}};
  plan.drawing = blankImage();
  // Sixty 14-character occurrences push the fields past the head, so the writer refuses the record
  // instead of writing one the reader would misread.
  for (int p = 1; p <= 60; ++p) plan.occurrences.push_back({"4s", std::to_string(p), 'A', p, ""});
  EXPECT_THROW(gen::encodeFlawRecord(plan), std::length_error);
  // fitOccurrences changes the plan in place and returns how many occurrences it removed. The test
  // requires that some go and more than 30 stay.
  const std::size_t dropped = gen::fitOccurrences(plan);
  EXPECT_GT(dropped, 0u);
  EXPECT_GT(plan.occurrences.size(), 30u);
  const std::string record = gen::encodeFlawRecord(plan);
  // A bare State with no fonts or window is enough, because readFlawRecord only needs the data
  // bytes.
  State s;
  useDataBytes(s.data, buildContainer({{"A4s-01", record}}));
  const FlawRecordFields f = readFlawRecord(*openSection(s.data.bytes, "A4s-01"));
  EXPECT_TRUE(f.hasDrawing);
  EXPECT_EQ(splitOccurrenceList(f.occurrenceList).size(), plan.occurrences.size());

  FlawRecordPlan bad;
  bad.lines = {{1, "a$b"}};
  // "$" separates description items, so a line containing one is refused with invalid_argument.
  EXPECT_THROW(gen::encodeFlawRecord(bad), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(FlawPictureTest, ScaleFourDrawsTheStoredImageExactly) {
  MonoImage image = blankImage();
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so the same picture is drawn on every run.
  // It returns the upper bits of the state modulo n.
  const auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int row = 0; row < kFlawDrawingLines; ++row) {
    // Runs start before x 20, are 0 to 11 pixels long and are 2 to 26 pixels apart, which gives
    // many runs of mixed length on every row.
    for (int x = next(20); x < 350; x += 2 + next(25)) {
      const int length = next(12);
      inkRun(image, row, x, std::min(x + length, 359));
      x += length;
    }
  }
  FlawRecordPlan plan;
  plan.drawing = image;
  const std::string record = gen::encodeFlawRecord(plan);
  // Forces the drawing to be far longer than kFlawDrawingRefill, so the reader goes through
  // several refills while drawing.
  ASSERT_GT(record.size(), 4 * kFlawDrawingRefill);  // several refills
  load({{"A4s-0F", record}}, 4);
  drawFlawPicture(s, 230);
  // At scale 4 one stored pixel is one window pixel. The drawing starts at x 2 * (230 + 5) = 470
  // and y 4 * 70 / 2 + 1 = 141, so it can be compared pixel for pixel.
  const int originX = 2 * (230 + 5), firstRow = 4 * 70 / 2 + 1;
  int mismatches = 0;
  for (int row = 0; row < kFlawDrawingLines; ++row) {
    for (int x = 0; x < image.width; ++x) {
      const bool ink = image.ink[static_cast<std::size_t>(row * image.width + x)] != 0;
      mismatches += ink != (s.kit.window.at(originX + x, firstRow + row) == kDrawing);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(find(kDrawing).top, firstRow);
}

TEST_F(FlawPictureTest, RowSelectionDependsOnTheScale) {
  // Odd stored lines (1, 3, ...) ink x 300..310, even ones x 0..10.
  MonoImage image = blankImage();
  // The two halves of each line pair are inked at different x, so the test can tell which of them
  // a scale keeps.
  for (int row = 0; row < kFlawDrawingLines; ++row) {
    if (row % 2 == 0) inkRun(image, row, 300, 310);
    else inkRun(image, row, 0, 10);
  }
  FlawRecordPlan plan;
  plan.drawing = image;
  const struct {
    int scale;
    std::size_t rows;
    bool oddLinesShown;
  } cases[] = {{2, 191, false}, {3, 287, true}, {4, 383, true}};
  // At scale 2 fewer than half the lines appear and never the odd ones. At scales 3 and 4 the odd
  // ones appear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    load({{"A4s-0F", gen::encodeFlawRecord(plan)}}, c.scale);
    drawFlawPicture(s, 230);
    const auto rows = inkedRows(kDrawing);
    EXPECT_EQ(rows.size(), c.rows);
    ASSERT_FALSE(rows.empty());
    // First drawn row: at scale 2 round(70) + 1 = 71, at scale 3 round(105) + 1 = 106, at scale 4
    // 141.
    EXPECT_EQ(rows.front(), static_cast<int>(roundHalfEven(c.scale * 35.0)) + 1);
    // Window x of stored x 300. At scale 2 this is 235 + 150 = 385. At scale 3 it is round(352.5)
    // = 352 (half to even) + 225 = 577. At scale 4 it is 470 + 300 = 770.
    const int oddLineX = static_cast<int>(roundHalfEven(c.scale * 235 / 2.0)) + c.scale * 300 / 4;
    EXPECT_EQ(!find(kDrawing, oddLineX, 0, oddLineX + 1).empty(), c.oddLinesShown);
  }
}

// Pixels drawn for a run of length + 1 stored pixels. Scale 4 maps them one to one. Scales 2 and 3
// shrink them but never to nothing: length 0 at scale 2 is half a pixel and still draws 1, while
// length 7 draws 8 / 2 = 4.
TEST_F(FlawPictureTest, ShortRunsAreWidenedToStayVisible) {
  const struct {
    int scale;
    int length;  // end - start
    int pixels;
  } cases[] = {{2, 0, 1}, {2, 1, 1}, {2, 2, 2}, {2, 3, 2}, {2, 7, 4},
               {3, 0, 1}, {3, 1, 2}, {3, 2, 3}, {3, 3, 3},
               {4, 0, 1}, {4, 1, 2}, {4, 2, 3}, {4, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " length " << c.length);
    MonoImage image = blankImage();
    // Every row carries the same run, so counting one row is enough.
    for (int row = 0; row < kFlawDrawingLines; ++row) inkRun(image, row, 100, 100 + c.length);
    FlawRecordPlan plan;
    plan.drawing = image;
    load({{"A4s-0F", gen::encodeFlawRecord(plan)}}, c.scale);
    drawFlawPicture(s, 230);
    const int firstRow = static_cast<int>(roundHalfEven(c.scale * 35.0)) + 1;
    EXPECT_EQ(countInRow(kDrawing, firstRow), c.pixels);
  }
}

TEST_F(FlawPictureTest, FramePictureOfTheTwoColouredIssueMayBeStoredUpsideDown) {
  MonoImage image = blankImage();
  inkRun(image, 2, 10, 20);  // stored line 3 only
  const struct {
    char orientation;
    int left;
    bool upsideDown;
  } cases[] = {{'U', 357, true}, {'O', 357, true}, {'R', 357, false}, {'U', 104, false}};
  // Only the frame-setting picture at left 357 is flipped, and only for orientation U or O. U at
  // left 104 and R at 357 draw the normal way up.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.orientation << " at " << c.left);
    FlawRecordPlan plan;
    plan.orientation = c.orientation;
    plan.drawing = image;
    // Both names hold the same record, so whichever name the screen's lookup uses finds this
    // drawing.
    load({{"T5-3", gen::encodeFlawRecord(plan)}, {"T4s-03", gen::encodeFlawRecord(plan)}}, 4);
    s.cat.issueLetter = "T";
    s.flaws.flawNumber = "3";
    s.flaws.flawListMode = 2;
    // Frame-list mode 2 at left 357 takes a section name without the issue letter.
    s.flaws.flawSectionName = c.left == 357 ? "5-3" : "4s-3";
    drawFlawPicture(s, c.left);
    const Box ink = find(kDrawing);
    ASSERT_FALSE(ink.empty());
    if (c.upsideDown) {
      // Rows go up from 140 + 384; x mirrored about the middle of the box.
      EXPECT_EQ(ink.top, 524 - 3);
      EXPECT_EQ(ink.left, 716 + 344 - 20);
      EXPECT_EQ(ink.right, 716 + 344 - 10);
    } else {
      EXPECT_EQ(ink.top, 140 + 3);
      EXPECT_EQ(ink.left, 2 * (c.left + 5) + 10);
      EXPECT_EQ(ink.right, 2 * (c.left + 5) + 20);
    }
    EXPECT_EQ(ink.bottom, ink.top);
    // The state records whether the picture was flipped, and at 357 also the orientation letter
    // read from the record.
    EXPECT_EQ(s.flaws.flawUpsideDown, c.upsideDown ? 1 : 0);
    if (c.left == 357) {
      EXPECT_EQ(s.flaws.flawOrientation, std::string(1, c.orientation));
    }
  }
}

TEST_F(FlawPictureTest, UpsideDownFrameRecordPutsItsLinesInMirroredSlots) {
  FlawRecordPlan plan;
  plan.orientation = 'U';
  plan.lines = {{1, "AB"}};
  plan.drawing = blankImage();
  for (const char orientation : {'R', 'U'}) {
    SCOPED_TRACE(orientation);
    plan.orientation = orientation;
    load({{"T5-3", gen::encodeFlawRecord(plan)}}, 2);
    s.cat.issueLetter = "T";
    s.flaws.flawListMode = 2;
    s.flaws.flawSectionName = "5-3";
    drawFlawPicture(s, 357);
    EXPECT_EQ(s.flaws.flawDescription, "1AB");  // the "$" after the marker is skipped
    drawFlawDescription(s, 357, 61);
    // Slot 1 at y 78, slot 9 at y 61 + 4 + 117 + 80 = 262 (base units).
    const Box text = find(kBlack, 348, 62, 545, 271);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.bottom, orientation == 'U' ? 262 : 78);
  }
}

// A drawing that runs off the end of its section draws its complete lines and
// stops; the next section's bytes are never taken for lines.
TEST_F(FlawPictureTest, TruncatedDrawingStopsAtTheSectionEnd) {
  MonoImage image = blankImage();
  for (int row = 0; row < kFlawDrawingLines; ++row) inkRun(image, row, 0, 10);
  FlawRecordPlan plan;
  plan.drawing = image;
  const std::string whole = gen::encodeFlawRecord(plan);
  // Each line of this image holds one run, which is 3 bytes, so the drawing is the last 3 *
  // kFlawDrawingLines bytes of the record.
  const std::size_t drawingStart = whole.size() - 3 * kFlawDrawingLines;
  // 100 complete lines (count 2, start, end), then a count and one of its bytes.
  const std::string cut = whole.substr(0, drawingStart + 3 * 100 + 2);
  // The next section holds a complete drawing. A reader that ran past the cut would pick up more
  // lines and ink more than 100 rows.
  load({{"A4s-0F", cut}, {"A4s-10", whole}}, 4);
  drawFlawPicture(s, 230);
  // At scale 4 each stored line is one window row, so 100 rows means exactly the complete lines
  // were drawn.
  EXPECT_EQ(inkedRows(kDrawing).size(), 100u);
}

TEST_F(FlawPictureTest, MissingRecordsAndRecordsWithoutDrawing) {
  // A record with description, type number and occurrences but no b marker.
  const std::string noDrawing = "R" + field('d') + "$1AB" + field('m') + "7" + field('t') + "4s1   A12     ";
  // Five bytes after the b marker's ESC falls short of the ten needed, so this record has a marker
  // but no drawing.
  const std::string shortDrawing = noDrawing + field('b') + std::string(5, '\0');
  const struct {
    const char* what;
    std::optional<std::string> record;
    int mode;
    bool message;
    int present;
    const char* typeNumber;
    bool occurrences;
  } cases[] = {
      {"missing, position mode", std::nullopt, 0, false, 1, "", false},
      {"missing, C-number mode", std::nullopt, 1, true, 0, "", false},
      {"no drawing, position mode", noDrawing, 0, false, 1, "7", true},
      {"short drawing, position mode", shortDrawing, 0, false, 1, "7", true},
      {"no drawing, C-number mode", noDrawing, 1, true, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Another record is always present, so a missing record is not the same as an empty data file.
    std::vector<TestSection> sections = {{"A4s-01", "R"}};
    if (c.record) sections.push_back({"A4s-0F", *c.record});
    load(sections);
    s.flaws.flawListMode = c.mode;
    // Set beforehand so the test can see that drawing replaces or clears the occurrence list.
    s.flaws.occurrenceList = "stale";
    drawFlawPicture(s, 230);
    // Only a missing record sets error flag 91.
    EXPECT_EQ(s.shell.errorFlag, c.record ? 0 : 91);
    // Position mode counts the section as present even when it is missing; C-number mode reports 0
    // in every case.
    EXPECT_EQ(s.flaws.flawSectionPresent, c.present);
    EXPECT_EQ(s.flaws.flawTypeNumber, c.typeNumber);
    EXPECT_EQ(!s.flaws.occurrenceList.empty(), c.occurrences);
    // Position mode never shows the description of a record without drawing.
    EXPECT_EQ(s.flaws.flawDescription, c.record && c.mode == 1 ? "$1AB" : "");
    EXPECT_TRUE(findInBox(kDrawing).empty());
    const Box message = findInBox(kGrey);
    EXPECT_EQ(!message.empty(), c.message);
    if (c.message) {
      // The grey message inside the box ends on row 140.
      EXPECT_EQ(message.bottom, 140);
    }
    // The frame is always drawn.
    EXPECT_EQ(s.kit.window.at(220, 150), kBlack);
    // At scale 2 with left 230, x 220 is the inner frame line and x 219 the outer one.
    EXPECT_EQ(s.kit.window.at(219, 150), kBlack);
  }
}

// The frame: inner rectangle at (L - 10, 60)-(L + 188, 272); the outer one a
// pixel out on the left and top and two on the right and bottom. The fill
// reaches the inner frame on every side at every scale.
TEST_F(FlawPictureTest, FrameAndFillAtEveryScale) {
  // The fill drawn when positionStatus is "?", the same tint the empty-box test reads.
  const Rgb tint = 0xD1D1D1;
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    load({}, scale);
    s.flaws.flawNumber.clear();
    s.flaws.positionStatus = "?";
    drawFlawPicture(s, 230);
    // Inner frame corners in window pixels. At scale 3 these are 330, 90, 627 and 408.
    const int x1 = scale * 220 / 2, y1 = scale * 60 / 2, x2 = scale * 418 / 2, y2 = scale * 272 / 2;
    const int midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
    const Framebuffer& w = s.kit.window;
    // Across the left and right sides, then down through the top and bottom.
    EXPECT_EQ(w.at(x1 - 2, midY), kWhite);
    // Left side: the outer line at x1 - 1 touches the inner one, so two black pixels sit side by
    // side.
    EXPECT_EQ(w.at(x1 - 1, midY), kBlack);
    EXPECT_EQ(w.at(x1, midY), kBlack);
    EXPECT_EQ(w.at(x1 + 1, midY), tint);
    EXPECT_EQ(w.at(x2 - 1, midY), tint);
    EXPECT_EQ(w.at(x2, midY), kBlack);
    EXPECT_EQ(w.at(x2 + 1, midY), kWhite);
    // Right side: the outer line sits two pixels out, with one white pixel between it and the
    // inner line.
    EXPECT_EQ(w.at(x2 + 2, midY), kBlack);
    EXPECT_EQ(w.at(x2 + 3, midY), kWhite);
    EXPECT_EQ(w.at(midX, y1 - 1), kBlack);
    EXPECT_EQ(w.at(midX, y1 + 1), tint);
    EXPECT_EQ(w.at(midX, y2 - 1), tint);
    EXPECT_EQ(w.at(midX, y2), kBlack);
    EXPECT_EQ(w.at(midX, y2 + 1), kWhite);
    EXPECT_EQ(w.at(midX, y2 + 2), kBlack);
    // Corners are closed.
    EXPECT_EQ(w.at(x2 + 2, y2 + 2), kBlack);
    EXPECT_EQ(w.at(x1 - 1, y2 + 2), kBlack);
    EXPECT_EQ(w.at(x2, y2), kBlack);
    EXPECT_EQ(w.at(x2 - 1, y2 - 1), tint);
  }
}

TEST_F(FlawPictureTest, EmptyFlawNumberDrawsTheEmptyBoxOnly) {
  load({});
  s.flaws.flawNumber.clear();
  // Cleared so a lookup that sets the error flag would show up.
  s.shell.errorFlag = 0;
  s.flaws.positionStatus = "?";
  drawFlawPicture(s, 230);
  EXPECT_EQ(s.shell.errorFlag, 0);  // nothing looked up
  // Checks a point inside the box holds the tint, so the box is still filled although nothing was
  // looked up.
  EXPECT_EQ(s.kit.window.at(320, 150), 0xD1D1D1u);  // uncertain attribution tint
  EXPECT_EQ(s.kit.window.at(220, 60), kBlack);
}

// ---------------------------------------------------------------------------
// Description

TEST(FlawDescription, ItemsLabelsAndMarkersAreSeparated) {
  // Text before the first "$" is skipped. A later item for slot 2 replaces "b". The v label is
  // dropped because its first number is 0. "$PNV03OH1" gives one marker: each group is two code
  // characters plus two step digits, and the three characters left over are not a group.
  const auto items = parseFlawDescription(
      "XY$1a$2b$h10,20,lab$v0,5,zero$2B$o30,40,up$PNV03OH1$3c", DescriptionForm::FlawList);
  EXPECT_EQ(items.lines[1], "a");
  EXPECT_EQ(items.lines[2], "B");  // the later item replaces the earlier
  EXPECT_EQ(items.lines[3], "c");
  ASSERT_EQ(items.labels.size(), 2u);  // the label with a = 0 is dropped
  EXPECT_EQ(items.labels[0].letter, 'h');
  EXPECT_EQ(items.labels[0].a, 10);
  EXPECT_EQ(items.labels[0].b, 20);
  EXPECT_EQ(items.labels[0].text, "lab");
  EXPECT_EQ(items.labels[1].letter, 'o');
  EXPECT_EQ(items.labels[1].text, "up");
  ASSERT_EQ(items.markers.size(), 1u);  // "OH1" is shorter than a group
  EXPECT_EQ(items.markers[0].code, "NV");
  EXPECT_EQ(items.markers[0].step, 3);

  // In the two-coloured form the first item needs no "$", and P markers are not read.
  const auto twoColoured = parseFlawDescription("1a$2b$PNV00", DescriptionForm::TwoColoured);
  EXPECT_EQ(twoColoured.lines[1], "a");
  EXPECT_EQ(twoColoured.lines[2], "b");
  EXPECT_TRUE(twoColoured.markers.empty());

  // In the flaw-list form an item must start with "$", so "1a" fills no slot.
  EXPECT_EQ(parseFlawDescription("1a", DescriptionForm::FlawList).lines[1], "");
  // Leading marks are counted until the first other character: ">" adds 1 and the two "<" take 2
  // from the wide steps (1 - 2 = -1), and "≤" takes 1 from the narrow steps. The trailing ">"
  // stays in the text.
  const ShiftedLine shifted = takeShiftMarks(cp865(">≤<<x>"));
  EXPECT_EQ(shifted.wideSteps, -1);
  EXPECT_EQ(shifted.narrowSteps, -1);
  EXPECT_EQ(shifted.text, "x>");
}

TEST(FlawDescription, MirroredSlotsKeepTheLinesInOrder) {
  const struct {
    std::vector<int> used;
    std::vector<int> mirrored;  // new slot of each used slot, in order
  } cases[] = {
      {{1, 2, 3}, {7, 8, 9}}, {{1}, {9}},    {{3}, {7}},       {{1, 3}, {7, 9}},
      {{2, 3}, {7, 8}},       {{1, 2}, {8, 9}}, {{4, 5}, {5, 6}}, {{8, 9}, {1, 2}},
      {{7, 9}, {1, 3}},       {{5}, {5}},
  };
  for (const auto& c : cases) {
    // Slots are 1 to 9, so index 0 stays empty.
    std::array<std::string, 10> lines;
    for (const int slot : c.used) lines[static_cast<std::size_t>(slot)] = "line " + std::to_string(slot);
    const auto out = mirrorLineSlots(lines);
    for (std::size_t i = 0; i < c.used.size(); ++i) {
      SCOPED_TRACE(c.used[i]);
      EXPECT_EQ(out[static_cast<std::size_t>(c.mirrored[i])], lines[static_cast<std::size_t>(c.used[i])]);
    }
  }
}

TEST_F(FlawPictureTest, LineOneAndAnHLabel) {
  load({});
  describe("$1AB$h10,20,CD");
  // Scale 2: pixels are base units. Line 1 centred at (320, 78): "AB" is 9
  // pixels long.
  const Box all = findInBox(kBlack);
  // A band around slot 1's row, clear of the label's rows.
  const Box first = find(kBlack, 221, 70, 418, 85);
  // 320 - 4 = 316 and 320 + 4 = 324 put the 9-pixel "AB" evenly about the centre.
  EXPECT_EQ(first.left, 316);
  EXPECT_EQ(first.right, 324);
  EXPECT_EQ(first.bottom, 78);
  EXPECT_EQ(first.top, 73);
  // Label anchored at (226 + 17.9 -> 244, 61 + 41 = 102), running right.
  const Box label = find(kBlack, 221, 90, 418, 110);
  EXPECT_EQ(label.left, 244);
  EXPECT_EQ(label.right, 252);
  EXPECT_EQ(label.bottom, 102);
  EXPECT_EQ(all.top, 73);
  EXPECT_EQ(all.bottom, 102);
}

// Label places from damaged records: percentages whose pixel position does
// not fit an int (one of them wraps round to x 100 when cut to 32 bits) must
// neither draw the label somewhere in the window nor overflow the printer.
TEST_F(FlawPictureTest, LabelsFarOutsideTheirBoxAreNotDrawn) {
  // Each value is far beyond the ten-box limit that parseFlawDescription applies. Some are
  // negative, and two are on the y coordinate.
  for (const int scale : {2, 3}) {
    for (const char* description : {"$h2399423000,20,AB", "$h1199711404,20,AB", "$v-1199711404,20,AB",
                                     "$o20,2399423000,AB", "$n-1199711404,20,AB", "$h20,1047527000,AB"}) {
      SCOPED_TRACE(std::string(description) + " at scale " + std::to_string(scale));
      load({}, scale);
      describe(description);
      // describe draws no frame, so any black pixel anywhere would be a misplaced label.
      EXPECT_TRUE(find(kBlack).empty());
    }
  }
}

TEST(FlawDescription, LabelsMoreThanTenBoxesAwayAreDropped) {
  // 1000 and -1000 are at the limit and kept. -1001 and the 20-digit value are dropped, and so is
  // the fractional 1000.5.
  const auto items = parseFlawDescription("$h1000,-1000,kept$h1000.5,5,x$v5,-1001,y$o99999999999999999999,5,z",
                                          DescriptionForm::FlawList);
  ASSERT_EQ(items.labels.size(), 1u);
  EXPECT_EQ(items.labels[0].text, "kept");
}

TEST_F(FlawPictureTest, NumberedLinesAreCentredInTheirSlots) {
  const struct {
    const char* description;
    // Inclusive pixel edges at scale 2.
    Box expected;  // inside the picture box, scale 2
  } cases[] = {
      // Two "<" move line 4 40 units left of the centre: (280, 157).
      {"$4<<AB", {276, 152, 284, 157}},
      // Two items for slot 2: only the later (one glyph) at (320, 91).
      {"$2AAAA$2B", {318, 86, 321, 91}},
      // Text before the first "$" is never shown.
      {"XYZ$1A", {318, 73, 321, 78}},
      // The bottom three slots: 61 + 4 + 13 * 7 + 80 = 236, ">" 20 to the right.
      {"$7>A", {338, 231, 341, 236}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    load({});
    describe(c.description);
    const Box ink = findInBox(kBlack);
    EXPECT_EQ(ink.left, c.expected.left);
    EXPECT_EQ(ink.top, c.expected.top);
    EXPECT_EQ(ink.right, c.expected.right);
    EXPECT_EQ(ink.bottom, c.expected.bottom);
  }
}

TEST_F(FlawPictureTest, EdgeMarkersAreWedgesInTheMargin) {
  // The cp865 Ø, which the marker code accepts like O, in either case.
  const std::string oslash = cp865("Ø");
  const struct {
    std::string description;
    int left;
    std::optional<Box> expected;  // scale 2
  } cases[] = {
      {"$PNV00", 230, Box{292, 262, 351, 267}},
      {"$PNV03", 230, Box{322, 262, 381, 267}},  // k = 3: 30 units to the right
      {"$POV00", 230, Box{292, 68, 351, 72}},
      {"$P" + oslash + "v00", 230, Box{292, 68, 351, 72}},
      {"$1AB$PNV00", 130, Box{192, 262, 251, 267}},  // follows the picture
      {"$PXX00NV0", 230, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    load({});
    describe(c.description, c.left);
    const Box ink = find(kMarker);
    // "XX00" yields no wedge, and the "NV0" after it is a character short of a group.
    if (!c.expected) {
      EXPECT_TRUE(ink.empty());
      continue;
    }
    // Wedges are 60 pixels wide and 5 or 6 rows high. Each step moves a wedge 10 units right, N
    // puts it in the bottom margin and O in the top one.
    EXPECT_EQ(ink.left, c.expected->left);
    EXPECT_EQ(ink.top, c.expected->top);
    EXPECT_EQ(ink.right, c.expected->right);
    EXPECT_EQ(ink.bottom, c.expected->bottom);
  }
}

// The demo catalogue's flaw cards: whatever the seed, a card encodes into a
// record whose drawing the reader finds, and the same seed gives the same card.
TEST(FlawCards, EverySeedGivesARecordTheReaderAccepts) {
  // One face serves all seeds, so the generated text depends only on the card's arguments.
  gen::TextFace face;
  for (std::uint32_t seed = 0; seed < 120; ++seed) {
    SCOPED_TRACE(seed);
    const gen::FlawCard card = gen::makeFlawCard(face, 'A', "16s", seed, "Kendes fra 12 tryk");
    // The writer expects a drawing with exactly one row per stored line.
    ASSERT_EQ(card.drawing.height, kFlawDrawingLines);
    FlawRecordPlan plan;
    plan.lines = card.lines;
    plan.labels = card.labels;
    plan.markers = card.markers;
    plan.drawing = card.drawing;
    plan.typeNumber = "12b";
    for (int p = 1; p <= 12; ++p) plan.occurrences.push_back({"16s", std::to_string(p), 'A', p, ""});
    const std::string record = gen::encodeFlawRecord(plan);
    State s;
    useDataBytes(s.data, buildContainer({{"A4s-01", record}}));
    const FlawRecordFields f = readFlawRecord(*openSection(s.data.bytes, "A4s-01"));
    EXPECT_TRUE(f.hasDrawing);
    const auto items = parseFlawDescription(f.description, DescriptionForm::FlawList);
    // Every label and marker on the card survives the writer and parser; none is dropped as out of
    // range or malformed.
    EXPECT_EQ(items.labels.size(), card.labels.size());
    EXPECT_EQ(items.markers.size(), card.markers.size());
    // Only the drawing of the copy is replaced by a second generation, so equal records show that
    // the same seed draws the same picture.
    EXPECT_EQ(gen::encodeFlawRecord(plan), [&] {
      const gen::FlawCard again = gen::makeFlawCard(face, 'A', "16s", seed, "Kendes fra 12 tryk");
      FlawRecordPlan copy = plan;
      copy.drawing = again.drawing;
      return gen::encodeFlawRecord(copy);
    }());
  }
}

// The demo data file holds a record for most flaw numbers of the plating, found
// under the name the screens look up, with the plating's occurrences.
TEST(DemoFlawRecords, RecordsAgreeWithThePlating) {
  // VELMORA_DEMO_DATA is the path of the built demo data file. The test is skipped when the file
  // cannot be opened.
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  if (!in) GTEST_SKIP() << "no demo data file";
  State s;
  useDataBytes(s.data, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  int flaws = 0, found = 0, drawn = 0;
  for (const auto& value : gen::demoPlating()) {
    for (const auto& flaw : value.flaws) {
      ++flaws;
      // The same name building the screens use: base name from issue, value and flaw text, then
      // the number after the dash encoded.
      const std::string name =
          encodeFlawSectionName(flawSectionBaseName(value.issue, value.valueCode, flaw.text));
      const auto section = openSection(s.data.bytes, name);
      // Flaws without a record are counted but not checked.
      if (!section) continue;
      ++found;
      SCOPED_TRACE(utf8FromCp865(name));
      const FlawRecordFields f = readFlawRecord(*section);
      EXPECT_EQ(f.typeNumber, flaw.type);
      const auto occurrences = splitOccurrenceList(f.occurrenceList);
      ASSERT_FALSE(occurrences.empty());
      // A record may hold fewer occurrences than the plating when some were dropped to fit the
      // head, so the record's list must be a prefix of the plating's by position.
      ASSERT_LE(occurrences.size(), flaw.occurrences.size());
      for (std::size_t i = 0; i < occurrences.size(); ++i) {
        EXPECT_EQ(occurrences[i].position, std::to_string(flaw.occurrences[i].position));
      }
      if (!f.hasDrawing) continue;
      ++drawn;
      FlawDrawingLines lines(*section, f.drawingStart);
      int count = 0;
      while (lines.next()) ++count;
      // A drawing must decode into exactly the full number of lines, with none cut short.
      EXPECT_EQ(count, kFlawDrawingLines);
    }
  }
  ASSERT_GT(flaws, 0);
  EXPECT_LT(found, flaws);  // some flaw numbers have no record
  EXPECT_LT(drawn, found);  // some records have no drawing
  // Integer arithmetic: more than 80 % of all plating flaws, rounded down, must have a drawn
  // record.
  EXPECT_GT(drawn, flaws * 8 / 10);
}

}  // namespace
}  // namespace velmora
