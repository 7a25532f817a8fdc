#include "pages/type_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "data/gen/common/plating_model.h"
#include "data/gen/common/type_drawings.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/box_font_window.h"
#include "tests/support/container_builder.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::TestSection;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string number3(int n) {
  const std::string t = std::to_string(n);
  return std::string(3 - t.size(), ' ') + t;
}

// One type-table record: value, page, pages and up to six type codes.
std::string pageRecord(const std::string& value, int page, int pages, const std::vector<std::string>& codes,
                       std::size_t size = kTypeRecordSize) {
  std::string r = padded(cp865(value), 4) + number3(page) + number3(pages) + "  ";
  for (std::size_t k = 0; k < 6; ++k) r += padded(k < codes.size() ? codes[k] : "", 4);
  return padded(r, size);
}

std::string endRecord(std::size_t size = kTypeRecordSize) { return padded("*", size); }

std::string noteRecord(const std::string& value, char row, const std::string& text) {
  return padded(padded(cp865(value), 3) + row + " " + text, kTypeRecordSize);
}

// A type section with a description line and a drawing whose first lines hold
// one run each (all others empty).
std::string typeSection(const std::string& line) {
  std::string drawing;
  for (int i = 0; i < kFlawDrawingLines; ++i) drawing += i < 40 ? std::string("\x02\x0a\x64", 3) : std::string(1, '\0');
  return std::string("R\x1b*d$1") + line + "\x1b*b" + drawing;
}

// The 1864 table used by most tests: 2s one page, 4s two pages, 8s one page.
std::string standardTable() {
  return pageRecord("2s", 1, 1, {"1", "2"}) + pageRecord("4s", 1, 2, {"1", "2", "", "3"}) +
         pageRecord("4s", 2, 2, {"4", "5"}) + pageRecord("8s", 1, 1, {"1"}) + endRecord();
}

class TypePages : public ::testing::Test {
 protected:
  void load(std::vector<TestSection> sections, const std::string& issue = "A", const std::string& value = "4s") {
    s = std::make_unique<State>();
    testing::useBoxFontsWindow(*s, std::move(sections));
    s->cat.issueLetter = issue;
    s->cat.issueTitle = issueTitleOf(issue);
    s->cat.valueCode = cp865(value);
    if (const auto place = lookUpSection(s->data.bytes, issue + "TYPER")) {
      s->shell.typeTableStart = static_cast<std::int32_t>(place->start);
      s->shell.typeTableEnd = static_cast<std::int32_t>(place->end);
    }
    folder = testing::makeTempFolder();
  }
  void loadStandard() { load({{"ATYPER", standardTable()}}); }

  // Opens the screen as a caller does (screenResult 8) and types `keys`;
  // returns whether the screen ended by itself.
  bool run(const std::string& keys, int entry = 5) {
    platform = std::make_unique<ScriptedPlatform>(folder, parseKeyScript(keys));
    s->kit.platform = platform.get();
    s->kit.beeps = 0;
    s->shell.screenResult = kScreenTypePages;
    s->shell.watermarkEntry = entry;
    try {
      showTypePages(*s);
    } catch (const ProgramStop&) {
      return false;
    }
    return true;
  }

  std::string shownTitle() { return utf8FromCp865(typePageTitle(*s, readTypeRecord(*s, s->pages.typeIndex))); }

  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  std::unique_ptr<State> s;
  std::filesystem::path folder;
  std::unique_ptr<ScriptedPlatform> platform;
};

// Pixels of `colour` inside the rectangle (base units at scale 2 = pixels).
int pixelsOf(const State& s, int colour, int x1, int y1, int x2, int y2) {
  const Rgb rgb = colourRgb(s.kit, colour);
  int n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) n += s.kit.window.pixels[static_cast<std::size_t>(y * s.kit.window.width + x)] == rgb;
  }
  return n;
}

// ===========================================================================
// The type table

TEST_F(TypePages, RecordsOfBothSizesAndTheTableEnd) {
  load({{"ATYPER", pageRecord("4s", 2, 3, {"1", "2A", "", "10b"}) + endRecord()},
        {"TTYPER", pageRecord("R2", 1, 1, {"7"}, kTwoColourTypeRecordSize) + endRecord(kTwoColourTypeRecordSize)}});
  TypeRecord r = readTypeRecord(*s, 0);
  ASSERT_FALSE(r.end);
  EXPECT_EQ(r.valueField, "4s  ");
  EXPECT_EQ(r.page, 2);
  EXPECT_EQ(r.pageCount, 3);
  EXPECT_EQ(r.typeCodes[1], "2A  ");
  EXPECT_EQ(r.typeCodes[2], "    ");
  EXPECT_EQ(r.typeCodes[3], "10b ");
  EXPECT_TRUE(readTypeRecord(*s, 1).end);
  EXPECT_TRUE(readTypeRecord(*s, 7).end);  // past the section: no bytes of the next one are read

  load({{"TTYPER", pageRecord("R2", 1, 1, {"7"}, kTwoColourTypeRecordSize) + endRecord(kTwoColourTypeRecordSize)},
        {"ATYPER", standardTable()}},
       "T", "4s");
  r = readTypeRecord(*s, 0);
  EXPECT_EQ(r.valueField, "R2  ");
  EXPECT_EQ(r.typeCodes[0], "7   ");
  EXPECT_EQ(typeSectionName(*s, r, r.typeCodes[0]), "TM7");
  EXPECT_EQ(utf8FromCp865(typePageTitle(*s, r)), "Rammetyper i hovedgruppe 2");
  EXPECT_TRUE(readTypeRecord(*s, 1).end);
}

TEST_F(TypePages, TableWithoutEndRecordEndsAtItsSection) {
  load({{"ATYPER", pageRecord("4s", 1, 1, {"1"}) + "4s    1"}, {"ATYPES", standardTable()}});
  int endIndex = -1;
  EXPECT_FALSE(findTypeRecord(*s, "8s", 0, endIndex));
  EXPECT_EQ(endIndex, 1);  // the cut-off second record is not a record
}

TEST_F(TypePages, TitlesAndPageCounters) {
  load({{"ATYPER", pageRecord("16s", 2, 3, {"1"}) + pageRecord("3s", 0, 0, {}) + endRecord()},
        {"VTYPER", pageRecord("1c", 1, 1, {"1"}) + pageRecord("5c", 1, 1, {"1"}) + endRecord()}});
  EXPECT_EQ(utf8FromCp865(typePageTitle(*s, readTypeRecord(*s, 0))), "Typer på 16 skilling 1864 Udgaven");
  EXPECT_EQ(typePageCounter(*s, readTypeRecord(*s, 0)), "Side 2 af 3");
  EXPECT_EQ(typePageCounter(*s, readTypeRecord(*s, 1)), "( Ingen typer er registreret )");
  load({{"VTYPER", pageRecord("1c", 1, 1, {"1"}) + pageRecord("5c", 1, 1, {"1"}) + endRecord()}}, "V", "5c");
  EXPECT_EQ(utf8FromCp865(typePageTitle(*s, readTypeRecord(*s, 0))), "Typer på 1 cent Våbentype");
  EXPECT_EQ(utf8FromCp865(typePageTitle(*s, readTypeRecord(*s, 1))), "Typer på 5 cents Våbentype");
  EXPECT_EQ(s->cat.valueCode, "5c");  // the title borrows the record's value only for the moment
}

TEST_F(TypePages, NoteLinesOnlyOnTheFirstPageOfTheirValue) {
  std::string table = pageRecord("4s", 1, 2, {"1"}) + pageRecord("4s", 2, 2, {"2"}) + pageRecord("8s", 1, 1, {"1"}) +
                      pageRecord("2s", 1, 1, {"1"});
  for (int i = 4; i < kFirstTypeNoteRecord; ++i) table += endRecord();
  table += noteRecord("4s", 'A', "Forste linje") + noteRecord("2s", 'C', "Anden vaerdi") +
           noteRecord("4s", 'D', "Anden linje   ") + noteRecord("8s", 'A', "8 skilling har ingen noter") + endRecord() +
           noteRecord("4s", 'E', "efter slutningen");
  load({{"ATYPER", table}});
  const auto notes = typeNotes(*s, readTypeRecord(*s, 0));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].y, 48);
  EXPECT_EQ(notes[0].text, "Forste linje");
  EXPECT_EQ(notes[1].y, 84);
  EXPECT_EQ(notes[1].text, "Anden linje");
  EXPECT_TRUE(typeNotes(*s, readTypeRecord(*s, 1)).empty());  // second page
  EXPECT_TRUE(typeNotes(*s, readTypeRecord(*s, 2)).empty());  // 8 skilling carries no notes
  EXPECT_EQ(typeNotes(*s, readTypeRecord(*s, 3)).size(), 1u);
}

// ===========================================================================
// Entry, paging and leaving

TEST_F(TypePages, ValueWithoutRecordBeepsAndContinuesWithTheScreenResult) {
  loadStandard();
  s->cat.valueCode = "3s";
  s->pages.typeIndex = 2;
  fillBox(s->kit, 10, 10, 50, 50, 12);
  const Framebuffer before = s->kit.window;
  EXPECT_TRUE(run("Esc"));
  EXPECT_EQ(s->kit.beeps, 1);
  EXPECT_EQ(s->shell.screenResult, 0);  // the caller's 8: the front page
  EXPECT_EQ(s->pages.typeIndex, 0);
  EXPECT_EQ(s->pages.lastTypeIndex, 3);
  EXPECT_EQ(platform->keysLeft(), 1u);  // no key was read
  EXPECT_EQ(s->kit.window.pixels, before.pixels);
}

// The next visit for the same value searches from the record shown last, so
// after paging on to a later value the value is not found until the index is
// reset; a visit for another value starts at the first record.
TEST_F(TypePages, SearchStartsAtTheRecordShownLastForTheSameValue) {
  loadStandard();
  EXPECT_TRUE(run("PgDn PgDn Esc"));
  EXPECT_EQ(s->pages.typeIndex, 3);
  EXPECT_TRUE(run(""));  // 4 skilling lies before the 8 skilling shown last
  EXPECT_EQ(s->kit.beeps, 1);
  EXPECT_EQ(s->pages.typeIndex, 0);
  EXPECT_FALSE(run(""));  // ... which reset the index
  EXPECT_EQ(s->pages.typeIndex, 1);
  EXPECT_EQ(s->kit.beeps, 0);

  EXPECT_TRUE(run("PgDn PgDn Esc"));
  s->cat.valueCode = "2s";  // chosen on another screen
  EXPECT_FALSE(run(""));
  EXPECT_EQ(s->pages.typeIndex, 0);
  EXPECT_EQ(s->kit.beeps, 0);
}

struct PagingCase {
  const char* keys;
  int index;
  int lastIndex;
  long beeps;
  const char* title;
};

TEST_F(TypePages, PagingRunsAcrossValuesAndStopsAtTheEnd) {
  const std::vector<PagingCase> cases = {
      {"", 1, kAssumedLastTypeIndex, 0, "Typer på 4 skilling 1864 Udgaven"},
      {"PgDn", 2, kAssumedLastTypeIndex, 0, "Typer på 4 skilling 1864 Udgaven"},
      {"PgDn Down", 3, kAssumedLastTypeIndex, 0, "Typer på 8 skilling 1864 Udgaven"},
      {"PgDn PgDn Right", 3, 3, 1, "Typer på 8 skilling 1864 Udgaven"},  // the end record
      {"PgDn PgDn PgDn PgDn", 3, 3, 2, "Typer på 8 skilling 1864 Udgaven"},
      {"PgUp", 0, kAssumedLastTypeIndex, 0, "Typer på 2 skilling 1864 Udgaven"},
      {"PgUp Left Up", 0, kAssumedLastTypeIndex, 2, "Typer på 2 skilling 1864 Udgaven"},
      {"End", 3, 3, 1, "Typer på 8 skilling 1864 Udgaven"},  // End before the end is known
      {"End Home", 0, 3, 1, "Typer på 2 skilling 1864 Udgaven"},
      {"K x", 1, kAssumedLastTypeIndex, 1, "Typer på 4 skilling 1864 Udgaven"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    loadStandard();
    EXPECT_FALSE(run(c.keys));
    EXPECT_EQ(s->pages.typeIndex, c.index);
    EXPECT_EQ(s->pages.lastTypeIndex, c.lastIndex);
    EXPECT_EQ(s->kit.beeps, c.beeps);
    EXPECT_EQ(shownTitle(), c.title);
  }
}

struct EntryCase {
  const char* keys;
  int index;
  int lastIndex;
  long beeps;
};

TEST_F(TypePages, NewValueIsLookedForFromTheStart) {
  const std::vector<EntryCase> cases = {
      {"V 8 S Enter", 3, kAssumedLastTypeIndex, 0},
      {"PgDn PgDn V 2 S Enter", 0, kAssumedLastTypeIndex, 0},
      {"V 3 S Enter", 0, 3, 1},               // no 3 skilling: the end is met
      {"PgDn V Esc", 1, kAssumedLastTypeIndex, 0},  // cancelled: the preset finds the value's first page
      {"V Enter", 1, kAssumedLastTypeIndex, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    loadStandard();
    EXPECT_FALSE(run(c.keys));
    EXPECT_EQ(s->pages.typeIndex, c.index);
    EXPECT_EQ(s->pages.lastTypeIndex, c.lastIndex);
    EXPECT_EQ(s->kit.beeps, c.beeps);
    EXPECT_EQ(s->cat.valueCode, "4s");  // the catalogue's value is not changed
  }
}

// The two-coloured issue asks for a frame-type group with R (the group digit)
// or with V (the field's R key starts the text as "R"). A group named already,
// as the preset of a frame-type page is, is looked for as it stands.
TEST_F(TypePages, FrameTypeGroupsAreAskedForWithRAndV) {
  const std::size_t size = kTwoColourTypeRecordSize;
  const std::string table = pageRecord("4s", 1, 1, {"1"}, size) + pageRecord("8s", 1, 1, {"1"}, size) +
                            pageRecord("R2", 1, 1, {"2A"}, size) + pageRecord("R4", 1, 1, {"R4"}, size) +
                            endRecord(size);
  const std::vector<EntryCase> cases = {
      {"R 4 Enter", 3, kAssumedLastTypeIndex, 0},
      {"V R 4 Enter", 3, kAssumedLastTypeIndex, 0},
      {"V 8 S Enter R 2 Enter", 2, kAssumedLastTypeIndex, 0},
      {"PgDn PgDn R Esc", 2, kAssumedLastTypeIndex, 0},    // cancelled on a frame-type page: its group
      {"PgDn PgDn PgDn R Enter", 3, kAssumedLastTypeIndex, 0},
      {"R 5 Enter", 0, 3, 1},                              // no such group: the end is met
      {"R Enter", 0, 3, 1},                                // a value is no group
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load({{"TTYPER", table}}, "T", "4s");
    EXPECT_FALSE(run(c.keys));
    EXPECT_EQ(s->pages.typeIndex, c.index);
    EXPECT_EQ(s->pages.lastTypeIndex, c.lastIndex);
    EXPECT_EQ(s->kit.beeps, c.beeps);
  }
  load({{"ATYPER", standardTable()}});
  EXPECT_FALSE(run("R"));  // other issues have no frame types
  EXPECT_EQ(s->kit.beeps, 1);
}

struct LeaveCase {
  const char* keys;
  int entry;
  int result;
};

TEST_F(TypePages, KeysThatLeaveRestoreTheCallersImage) {
  const std::vector<LeaveCase> cases = {
      {"Esc", 1, 1}, {"Esc", 3, 3}, {"Esc", 5, 5}, {"Esc", 6, 6}, {"Esc", 7, 7},
      {"PgDn Enter", 6, 0},  // Enter keeps the caller's 8: the front page
      {"F3", 6, 3}, {"F5", 6, 5}, {"F6", 5, 6}, {"F7", 5, 7},
      {"W Esc", 3, 3}, {"W Esc", 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " from " + std::to_string(c.entry));
    loadStandard();
    fillBox(s->kit, 100, 100, 300, 200, 9);
    const Framebuffer before = s->kit.window;
    EXPECT_TRUE(run(c.keys, c.entry));
    EXPECT_EQ(s->shell.screenResult, c.result);
    EXPECT_EQ(s->shell.currentScreen, kScreenTypePages);
    EXPECT_EQ(s->kit.window.pixels, before.pixels);
    EXPECT_EQ(s->pages.watermarkShown, 0);
  }
}

TEST_F(TypePages, WatermarkPageReactsOnlyToEsc) {
  loadStandard();
  EXPECT_FALSE(run("PgDn W PgDn Home V 8 Enter F3 F5 Enter K W x"));
  EXPECT_EQ(s->pages.watermarkShown, 1);
  EXPECT_EQ(s->pages.typeIndex, 2);
  EXPECT_EQ(s->kit.beeps, 0);
  EXPECT_EQ(s->shell.screenResult, kScreenTypePages);
  EXPECT_TRUE(run("W F8 Esc", 6));
  EXPECT_EQ(s->shell.screenResult, 6);
}

// ===========================================================================
// The page

TEST_F(TypePages, CellsShowTheirDrawingsAndCaptions) {
  // 4 skilling (colour 12): type 2 has no section, type 3 lies in the second row.
  load({{"ATYPER", standardTable()}, {"A4SM1", typeSection("Een")}, {"A4SM3", typeSection("Tre")}});
  EXPECT_FALSE(run(""));
  const int stamp = 12;
  // Drawing rows start just below y 27 (T = 0) and y 239 (T = 212); runs at 10..100 units.
  EXPECT_GT(pixelsOf(*s, stamp, 40, 28, 90, 50), 0);          // cell 0
  EXPECT_EQ(pixelsOf(*s, stamp, 222, 24, 418, 234), 0);       // cell 1: no section
  EXPECT_EQ(pixelsOf(*s, stamp, 420, 24, 616, 234), 0);       // cell 2: blank code
  EXPECT_GT(pixelsOf(*s, stamp, 40, 240, 90, 262), 0);        // cell 3, second row
  // The caption "M." + code sits at y 229 (+212) in every used cell, ink colour 1.
  for (const auto& cell : {std::pair{23, 0}, std::pair{221, 0}, std::pair{23, 212}}) {
    EXPECT_GT(pixelsOf(*s, 1, cell.first + 80, 220 + cell.second, cell.first + 140, 230 + cell.second), 0);
  }
  EXPECT_EQ(pixelsOf(*s, 1, 500, 220, 560, 230), 0);  // the blank slot has no caption
}

TEST_F(TypePages, PageZeroLeavesEveryCellEmpty) {
  load({{"ATYPER", pageRecord("4s", 0, 0, {}) + endRecord()}, {"A4SM1", typeSection("Een")}});
  EXPECT_FALSE(run(""));
  for (const int top : {24, 236}) {
    for (const int left : {24, 222, 420}) {
      EXPECT_EQ(pixelsOf(*s, 15, left, top, left + 196, top + 210), 196 * 210) << left << "," << top;
    }
  }
  EXPECT_EQ(typePageCounter(*s, readTypeRecord(*s, 0)), "( Ingen typer er registreret )");
}

TEST_F(TypePages, TwoColouredPageStopsAtAMissingType) {
  const std::size_t size = kTwoColourTypeRecordSize;
  load({{"TTYPER", pageRecord("4s", 1, 1, {"1", "2", "3"}, size) + endRecord(size)},
        {"T4SM1", typeSection("Een")},
        {"T4SM3", typeSection("Tre")}},
       "T", "4s");
  EXPECT_FALSE(run(""));
  const int stamp = 12;
  EXPECT_GT(pixelsOf(*s, stamp, 40, 28, 90, 50), 0);
  EXPECT_GT(pixelsOf(*s, 3, 222, 120, 418, 145), 0);      // "( Type ikke fundet )"
  EXPECT_EQ(pixelsOf(*s, stamp, 420, 24, 616, 234), 0);   // type 3 is not drawn
  EXPECT_EQ(pixelsOf(*s, 1, 500, 220, 560, 230), 0);
}

// ===========================================================================
// Demo data

// Every type the demo plating uses is on its value's pages, in order, except
// for the value left without registered types.
TEST(TypePagesDemo, EveryTypeInUseIsOnItsValuesPages) {
  const auto result = testing::replay("");
  State& s = *result.state;
  int withoutTypes = 0, withDrawing = 0, withoutDrawing = 0;
  for (const char* issue : {"C", "P", "L", "A", "V", "M", "I", "J"}) {
    s.cat.issueLetter = issue;
    const auto place = lookUpSection(s.data.bytes, std::string(issue) + "TYPER");
    ASSERT_TRUE(place) << issue;
    s.shell.typeTableStart = static_cast<std::int32_t>(place->start);
    s.shell.typeTableEnd = static_cast<std::int32_t>(place->end);
    for (const auto& value : gen::demoPlating()) {
      if (value.issue != issue) continue;
      SCOPED_TRACE(issue + utf8FromCp865(value.valueCode));
      int endIndex = 0;
      const auto first = findTypeRecord(s, value.valueCode, 0, endIndex);
      ASSERT_TRUE(first);
      std::vector<std::string> shown;
      TypeRecord r = readTypeRecord(s, *first);
      if (r.page == 0) {
        ++withoutTypes;
        continue;
      }
      for (int index = *first; !r.end && r.valueField == padded(value.valueCode, 4); r = readTypeRecord(s, ++index)) {
        EXPECT_EQ(r.page, index - *first + 1);
        for (const auto& code : r.typeCodes) {
          if (code == "    ") continue;
          shown.push_back(code.substr(0, code.find(' ')));
          (openSection(s.data.bytes, typeSectionName(s, r, code)) ? withDrawing : withoutDrawing)++;
        }
      }
      EXPECT_EQ(shown, gen::typesInUse(value));
    }
  }
  EXPECT_EQ(withoutTypes, 1);
  EXPECT_GT(withoutDrawing, 0);
  EXPECT_LT(withoutDrawing * 10, withDrawing);
  EXPECT_TRUE(lookUpSection(s.data.bytes, "VELVM"));
}

// The demo drawings leave their texts free: a type drawing keeps clear of the
// description's first line above it and of its seventh and eighth lines
// below, and the watermark drawing ends above its captions.
TEST(TypePagesDemo, DrawingsKeepClearOfTheirTexts) {
  const auto result = testing::replay("");
  State& s = *result.state;
  // Rows of the drawing (one per full-resolution pixel below y 27) that the
  // texts take: slot 1 reaches down to y 38, slot 7 starts at y 186.
  constexpr int kFirstFreeRow = 2 * (38 - 27), kLastFreeRow = 2 * (186 - 27);
  int checked = 0;
  for (const auto& value : gen::demoPlating()) {
    for (const auto& type : gen::typesInUse(value)) {
      const auto section = openSection(s.data.bytes, value.issue + value.valueCode + "M" + type);
      if (!section) continue;
      SCOPED_TRACE(value.issue + utf8FromCp865(value.valueCode) + " M." + type);
      const FlawRecordFields fields = readFlawRecord(*section, kFlawDrawingRefill);
      ASSERT_TRUE(fields.hasDrawing);
      FlawDrawingLines lines(*section, fields.drawingStart);
      for (int row = 0; row < kFlawDrawingLines; ++row) {
        const auto runs = lines.next();
        ASSERT_TRUE(runs);
        if (!runs->empty()) {
          ASSERT_GE(row, kFirstFreeRow);
          ASSERT_LE(row, kLastFreeRow);
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);

  s.kit.windowScale = 4;
  s.kit.window.resize(windowWidthFor(4), windowHeightFor(4), colourRgb(s.kit, 15));
  loadFonts(s.kit, s.data.bytes);
  s.cat.issueLetter = "A";
  drawWatermarkPage(s);
  // The drawing is there, and none of it lies between the captions' top
  // (base y 365) and the Esc line.
  EXPECT_GT(pixelsOf(s, 1, 0, 100, 1280, 700), 10000);
  EXPECT_EQ(pixelsOf(s, 1, 0, 2 * 365, 1280, 2 * 445), 0);
}

// From each screen that opens it, Esc comes back to that screen as it was.
// The front page draws itself completely after any screen, so it is compared
// with its look after another screen (0: the front page keeps no screen code).
TEST(TypePagesDemo, EscReturnsToTheScreenItWasOpenedFrom) {
  const char* const kTypes1864 = "Typer på 4 skilling 1864 Udgaven";
  const char* const kOvalTypes = "Ovaltyper på 4 skilling Tofarvet";
  const struct {
    const char* keys;
    const char* reference;
    int screen;
    const char* title;
  } cases[] = {{"A Down Down", "A Down Down F5 Esc", 0, kTypes1864},
               {"A Down Down F3", "A Down Down F3", 1, kTypes1864},
               {"A Down Down F5", "A Down Down F5", 5, kTypes1864},
               {"A Down Down F6", "A Down Down F6", 6, kTypes1864},
               {"A Down Down F7", "A Down Down F7", 7, kTypes1864},
               {"T Down Down", "T Down Down F5 Esc", 0, kOvalTypes},
               {"T Down Down F3", "T Down Down F3", 1, kOvalTypes},
               {"T Down Down F5", "T Down Down F5", 5, kOvalTypes},
               {"T Down Down F6", "T Down Down F6", 6, kOvalTypes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto before = testing::replay(c.reference);
    const auto opened = testing::replay(std::string(c.keys) + " F8");
    EXPECT_EQ(opened.state->shell.currentScreen, kScreenTypePages);
    EXPECT_EQ(utf8FromCp865(typePageTitle(*opened.state, readTypeRecord(*opened.state, opened.state->pages.typeIndex))),
              c.title);
    const auto back = testing::replay(std::string(c.keys) + " F8 Esc");
    if (c.screen != 0) {
      EXPECT_EQ(back.state->shell.currentScreen, c.screen);
    }
    EXPECT_EQ(back.state->kit.window.pixels, before.state->kit.window.pixels);
  }
}

}  // namespace
}  // namespace velmora
