// The type pages of the two-coloured issue on the demo data: oval-type pages
// for every value and frame-type pages for every main group, reached from
// the issue's own screens and drawn with real drawings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "data/gen/common/two_coloured_model.h"
#include "data/gen/common/two_coloured_types.h"
#include "data/gen/common/type_drawings.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "pages/type_pages.h"
#include "screen/kit.h"
#include "search/two_coloured_reader.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

std::string trimmedCode(const std::string& code) { return code.substr(0, code.find(' ')); }

void useTypeTable(State& s) {
  s.cat.issueLetter = "T";
  const auto place = lookUpSection(s.data.bytes, "TTYPER");
  ASSERT_TRUE(place);
  s.shell.typeTableStart = static_cast<std::int32_t>(place->start);
  s.shell.typeTableEnd = static_cast<std::int32_t>(place->end);
}

// The type codes on the pages of `valueField`, from its first record on.
std::vector<std::string> typesOnPages(const State& s, const std::string& valueField) {
  std::vector<std::string> shown;
  int endIndex = 0;
  const auto first = findTypeRecord(s, valueField, 0, endIndex);
  if (!first) return shown;
  int index = *first;
  for (TypeRecord r = readTypeRecord(s, index); !r.end && trimmedCode(r.valueField) == valueField;
       r = readTypeRecord(s, ++index)) {
    EXPECT_EQ(r.page, index - *first + 1) << valueField;
    for (const auto& code : r.typeCodes) {
      if (code != "    ") shown.push_back(trimmedCode(code));
    }
  }
  return shown;
}

bool hasDrawing(const State& s, const std::string& section) {
  const auto found = openSection(s.data.bytes, section);
  return found && readFlawRecord(*found, kFlawDrawingRefill).hasDrawing;
}

// Every oval type a value's printings use is on that value's pages, and every
// frame type the frame-setting loader reads from any setting is on the pages
// of its main group, each with its drawing but one oval type.
TEST(TwoColouredTypePagesDemo, EveryOvalAndFrameTypeIsOnItsPages) {
  const auto result = testing::replay("");
  State& s = *result.state;
  useTypeTable(s);
  const auto& issue = gen::demoTwoColoured();
  int withoutDrawing = 0;
  for (const auto& value : issue.values) {
    SCOPED_TRACE("T" + utf8FromCp865(value.oval.valueCode));
    const auto types = typesOnPages(s, value.oval.valueCode);
    EXPECT_EQ(types, gen::typesInUse(value.oval));
    for (const auto& type : types) withoutDrawing += hasDrawing(s, "T" + value.oval.valueCode + "M" + type) ? 0 : 1;
  }
  EXPECT_EQ(withoutDrawing, 1);

  const auto frames = lookUpSection(s.data.bytes, "TRAMDAT");
  ASSERT_TRUE(frames);
  s.frames.frameDataEnd = frames->end;
  rewindFrameSettings(s.frames, frames->start);
  const FrameSection section{s.data.bytes, frames->start};
  std::map<char, std::set<std::string>> loaded;  // by main group digit
  for (const auto& block : issue.blocks) {
    loadFrameSetting(section, s.frames, block.name);
    ASSERT_EQ(s.frames.loadedSetting, block.name);
    for (int row = 1; row <= 200; ++row) {
      std::string types = s.frames.frameTable[static_cast<std::size_t>(row)][kFrameType];
      for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t slash = types.find('/', at);
        const std::string type = types.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        at = slash == std::string::npos ? slash : slash + 1;
        if (type.empty()) continue;
        const auto digit = type.find_first_of("0123456789");
        ASSERT_NE(digit, std::string::npos) << type;
        loaded[type[digit]].insert(type);
      }
    }
  }
  ASSERT_GE(loaded.size(), 3u);
  for (const auto& [digit, types] : loaded) {
    const std::string group = std::string("R") + digit;
    SCOPED_TRACE(group);
    const auto shown = typesOnPages(s, group);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), types);
    for (const auto& type : shown) EXPECT_TRUE(hasDrawing(s, "TM" + type)) << type;
  }
}

// The drawings leave the description's first, seventh and eighth lines free,
// as the other issues' type drawings do.
TEST(TwoColouredTypePagesDemo, DrawingsKeepClearOfTheirTexts) {
  const auto result = testing::replay("");
  const State& s = *result.state;
  // Drawing rows (one per full-resolution pixel below y 27) that the texts
  // take: line 1 reaches down to y 38, line 7 starts at y 186.
  constexpr int kFirstFreeRow = 2 * (38 - 27), kLastFreeRow = 2 * (186 - 27);
  std::vector<std::string> sections;
  for (const auto& value : gen::demoTwoColoured().values) {
    for (const auto& type : gen::typesInUse(value.oval)) sections.push_back("T" + value.oval.valueCode + "M" + type);
  }
  for (const auto& group : gen::frameTypeGroups(gen::demoTwoColoured())) {
    for (const auto& type : group.types) sections.push_back("TM" + type);
  }
  int checked = 0;
  for (const auto& name : sections) {
    const auto section = openSection(s.data.bytes, name);
    if (!section) continue;
    SCOPED_TRACE(utf8FromCp865(name));
    const FlawRecordFields fields = readFlawRecord(*section, kFlawDrawingRefill);
    ASSERT_TRUE(fields.hasDrawing);
    FlawDrawingLines lines(*section, fields.drawingStart);
    int inked = 0;
    for (int row = 0; row < kFlawDrawingLines; ++row) {
      const auto runs = lines.next();
      ASSERT_TRUE(runs);
      if (runs->empty()) continue;
      ++inked;
      ASSERT_GE(row, kFirstFreeRow);
      ASSERT_LE(row, kLastFreeRow);
    }
    EXPECT_GT(inked, 150);
    ++checked;
  }
  EXPECT_EQ(checked + 1, static_cast<int>(sections.size()));
}

// --- The pages as the program shows them --------------------------------------

// Pixels of `colour` in a rectangle given in base units.
int pixelsOf(const State& s, int colour, int x1, int y1, int x2, int y2) {
  const Rgb rgb = colourRgb(s.kit, colour);
  const auto px = [&](int base) { return s.kit.windowScale * base / 2; };
  int n = 0;
  for (int y = px(y1); y < px(y2); ++y) {
    for (int x = px(x1); x < px(x2); ++x) {
      n += s.kit.window.pixels[static_cast<std::size_t>(y * s.kit.window.width + x)] == rgb;
    }
  }
  return n;
}

constexpr int kCellWidth = 198, kCellHeight = 212, kFirstCellLeft = 32;

// Checks the page on screen: every used cell up to a missing type holds its
// drawing in `colour` and its caption, a missing type shows its note and
// stops the page. Returns how many drawings it saw.
int checkPage(const State& s, int colour) {
  const TypeRecord r = readTypeRecord(s, s.pages.typeIndex);
  EXPECT_FALSE(r.end);
  int drawings = 0;
  bool stopped = false;
  for (int k = 0; k < kTypeSlots; ++k) {
    const int left = kCellWidth * (k % 3) + kFirstCellLeft, top = k < 3 ? 0 : kCellHeight;
    const std::string code = r.typeCodes[static_cast<std::size_t>(k)];
    SCOPED_TRACE("cell " + std::to_string(k) + " " + code);
    const int ink = pixelsOf(s, colour, left + 4, top + 40, left + 184, top + 184);
    const int caption = pixelsOf(s, 1, left + 60, top + 219, left + 120, top + 232);
    if (stopped || code == "    ") {
      EXPECT_EQ(ink, 0);
      EXPECT_EQ(caption, 0);
      continue;
    }
    if (!hasDrawing(s, typeSectionName(s, r, code))) {
      EXPECT_GT(pixelsOf(s, 3, left + 20, top + 130, left + 160, top + 144), 0);  // "( Type ikke fundet )"
      stopped = true;
      continue;
    }
    EXPECT_GT(ink, 1000 * s.kit.windowScale * s.kit.windowScale / 4);
    EXPECT_GT(caption, 0);
    ++drawings;
  }
  return drawings;
}

std::string repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// F8 on every value of the issue opens its oval-type pages; each page holds
// the drawings of its types in the value's colour, and R with a group digit
// opens the frame-type pages, drawn in colour 8.
TEST(TwoColouredTypePagesDemo, F8ShowsTheDrawingsOfEveryValueAndFrameGroup) {
  const auto& issue = gen::demoTwoColoured();
  int drawings = 0;
  for (std::size_t k = 0; k < issue.values.size(); ++k) {
    const std::string value = issue.values[k].oval.valueCode;
    SCOPED_TRACE("T" + utf8FromCp865(value));
    const std::string opened = "T" + repeated("Down", static_cast<int>(k)) + " F8";
    const auto first = testing::replay(opened);
    const int pages = readTypeRecord(*first.state, first.state->pages.typeIndex).pageCount;
    ASSERT_GE(pages, 1);
    for (int page = 0; page < pages; ++page) {
      const auto later = page == 0 ? testing::ReplayResult{} : testing::replay(opened + repeated("PgDn", page));
      const auto& shown = page == 0 ? first : later;
      const State& s = *shown.state;
      ASSERT_EQ(s.cat.valueCode, value);
      ASSERT_EQ(s.shell.currentScreen, kScreenTypePages);
      const TypeRecord r = readTypeRecord(s, s.pages.typeIndex);
      ASSERT_EQ(trimmedCode(r.valueField), value);
      EXPECT_EQ(r.page, page + 1);
      EXPECT_EQ(utf8FromCp865(typePageTitle(*shown.state, r)),
                "Ovaltyper på " + utf8FromCp865(valueName(value)) + " Tofarvet");
      drawings += checkPage(s, catalogueValue("T", value)->colour);
    }
  }
  for (const auto& group : gen::frameTypeGroups(issue)) {
    const std::string digit = std::to_string(group.group);
    SCOPED_TRACE("R" + digit);
    const auto shown = testing::replay("T F8 R " + digit + " Enter");
    const State& s = *shown.state;
    const TypeRecord r = readTypeRecord(s, s.pages.typeIndex);
    ASSERT_EQ(trimmedCode(r.valueField), "R" + digit);
    EXPECT_EQ(utf8FromCp865(typePageTitle(*shown.state, r)), "Rammetyper i hovedgruppe " + digit);
    EXPECT_EQ(checkPage(s, 8), static_cast<int>(group.types.size()));
  }
  EXPECT_GT(drawings, 80);
}

}  // namespace
}  // namespace velmora
