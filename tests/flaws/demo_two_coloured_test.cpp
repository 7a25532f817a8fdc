// The two-coloured issue of the demo data file must hold together across the
// screens that read it: every printing of the catalogue is there with its
// sheet halves, series and oval flaws (each on one position throughout its
// series); the frame setting it names gives the same period whichever screen
// works it out (the reference's sub-number, the first frame flaw, the position
// entry); every frame flaw of a printing lies within its setting's frame count
// and is catalogued by the model; every setting starts afresh or changes a
// state of its own number; the printing order of each setting lists the
// printing in the right period.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "search/value_data.h"
#include "tests/support/demo_data.h"

namespace velmora {
namespace {

using gen::PrintingPlating;
using gen::TwoColouredIssue;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The period a frame-setting reference stands for by its sub-number: the
// setting, and from which sub-number on the second period runs (0: the
// setting itself is of the period given).
struct SubNumberRule {
  int setting;
  int secondFrom;   // sub-number from which the period is 2; 0: fixed period
  int fixedPeriod;  // with secondFrom 0
};
constexpr SubNumberRule kSubNumberRules[] = {{5, 0, 1},  {18, 0, 2}, {28, 1, 0}, {29, 2, 0}, {31, 1, 0},
                                             {39, 1, 0}, {41, 3, 0}, {42, 1, 0}, {43, 7, 0}, {61, 0, 1}};

int periodOfReference(const std::string& reference) {
  const int setting = leadingNumber(reference);
  const auto grave = reference.find('`');
  const int sub = grave == std::string::npos ? 0 : leadingNumber(reference.substr(grave + 1));
  for (const auto& r : kSubNumberRules) {
    if (r.setting == setting) return r.secondFrom == 0 ? r.fixedPeriod : sub >= r.secondFrom ? 2 : 1;
  }
  return setting > 61 ? 2 : 0;
}

// The period the printing view reads from the first two characters of the
// first position's frame flaw.
int periodOfFirstFlaw(const std::string& flaw) {
  static const std::map<std::string, int> kPeriods = {
      {"5.", 1}, {"28", 1}, {"29", 1}, {"61", 1}, {"39", 1}, {"41", 1}, {"42", 1}, {"43", 1},
      {"18", 2}, {"58", 2}, {"59", 2}, {"31", 2}, {"69", 2}, {"71", 2}, {"72", 2}, {"73", 2}};
  const auto at = kPeriods.find(flaw.substr(0, 2));
  return at == kPeriods.end() ? 0 : at->second;
}

class DemoTwoColouredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testing::demoDataBytes().empty()) << "demo data file " << VELMORA_DEMO_DATA;
    s = std::make_unique<State>();
    useDataBytes(s->data, testing::demoDataBytes());
    s->cat.issueLetter = "T";
    const auto series = lookUpSection(s->data.bytes, "TCSERIER");
    ASSERT_TRUE(series);
    s->shell.seriesTableStart = series->start;
  }
  void load(const gen::TwoColouredValue& value, const std::string& code) {
    s->cat.valueCode = value.oval.valueCode;
    s->cat.printingCode = code;
    s->cat.positionText = "A1";
    s->cat.positionNumber = 1;
    loadPositionTable(platingData(*s), s->flaws);
  }
  std::string section(const std::string& name) {
    auto in = openSection(s->data.bytes, name);
    EXPECT_TRUE(in) << name;
    if (!in) return {};
    const auto bytes = in->take(static_cast<std::size_t>(in->remaining()));
    return bytes ? std::string(*bytes) : std::string();
  }
  static std::string name(const gen::TwoColouredValue& value, const PrintingPlating& p) {
    return utf8FromCp865(value.oval.valueCode) + p.code;
  }

  const TwoColouredIssue& issue = gen::demoTwoColoured();
  std::unique_ptr<State> s;
};

TEST_F(DemoTwoColouredTest, TheSeriesFoundForAPrintingCoversAllItsNumbers) {
  EXPECT_EQ(issue.values.size(), 25u) << "the values of the catalogue";
  for (const auto& value : issue.values) {
    s->cat.valueCode = value.oval.valueCode;
    for (const auto& p : value.oval.printings) {
      SCOPED_TRACE(name(value, p));
      // The flaw screens show the range of the record found; a joint printing
      // stands for both its numbers.
      const auto dash = p.code.find('-');
      const int last = dash == std::string::npos ? p.number : leadingNumber(p.code.substr(dash + 1));
      s->cat.printingCode = p.code;
      findSeries(s->data.bytes, s->cat, s->flaws, true);
      EXPECT_LE(s->flaws.seriesFirstPrinting, p.number);
      EXPECT_GE(s->flaws.seriesLastPrinting, last);
    }
  }
}

TEST_F(DemoTwoColouredTest, SixteenOereKeepsTheFlawTheSearchFixesAtPosition94OfPrinting7) {
  for (const auto& value : issue.values) {
    if (utf8FromCp865(value.oval.valueCode) != "16ø") continue;
    load(value, "7");
    s->cat.positionNumber = 94;
    readPositionEntry(s->cat, s->flaws);
    EXPECT_EQ(s->flaws.flawNumber, "1.87");
    return;
  }
  FAIL() << "no 16 øre";
}

// One value per test (loading a printing is the costly part, and the values
// run side by side): every printing's sheet halves and series, its oval flaws
// within their series and each on one position throughout it, the period of
// its frame setting as each screen works it out, and its frame flaws within
// their setting's frame count and catalogued.
class DemoTwoColouredValueTest : public DemoTwoColouredTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DemoTwoColouredValueTest, EveryPrintingReadsAlikeOnEveryScreen) {
  ASSERT_LT(GetParam(), issue.values.size());
  const gen::TwoColouredValue& value = issue.values[GetParam()];
  const std::string counts = section("TRFANTAL");
  ASSERT_EQ(counts.size(), 148u);
  const auto frameCount = [&](int k) {
    const auto lo = static_cast<unsigned char>(counts[static_cast<std::size_t>(2 * k)]);
    const auto hi = static_cast<unsigned char>(counts[static_cast<std::size_t>(2 * k + 1)]);
    return lo | (hi << 8);
  };
  std::set<std::pair<int, int>> catalogued;
  for (const auto& f : issue.frameFlaws) catalogued.insert({f.stored, f.number});
  // Stored setting of a displayed setting and period (the flaw screens' table).
  const auto stored = [](int shown, const std::string& period) {
    static const std::map<int, int> kSecond = {{5, 18}, {28, 58}, {29, 59}, {39, 69}, {41, 71}, {42, 72}, {43, 73}};
    if (shown == 31) return period == "2" ? 31 : 61;
    return period == "2" && kSecond.count(shown) ? kSecond.at(shown) : shown;
  };
  int framesSeen = 0;
  s->cat.valueCode = value.oval.valueCode;
  s->cat.printingCode = "1";
  refreshValue(s->cat);
  ASSERT_EQ(s->cat.valueKnown, 1);
  loadSeriesSizes(s->data.bytes, s->cat, s->flaws);
  std::set<int> numbers;
  std::map<std::string, std::set<int>> rowsOfFlaw;
  for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
    const PrintingPlating& p = value.oval.printings[i];
    SCOPED_TRACE(p.code);
    numbers.insert(p.number);
    if (p.code.find('-') != std::string::npos) numbers.insert(leadingNumber(p.code.substr(p.code.find('-') + 1)));
    // The catalogue's sheet rule and the data's layout agree.
    s->cat.printingCode = p.code;
    s->cat.sheetHalf = 1;
    normalisePrinting(s->cat);
    EXPECT_EQ(s->cat.printingCode, p.code) << "not a canonical printing code";
    load(value, p.code);
    EXPECT_EQ(s->cat.sheetHalf == 0 ? 1 : 2, s->cat.paneCount == 3 ? 1 : s->cat.paneCount);
    // The flaw screens find the printing's series in the catalogue (printing
    // 2s3b shares its number with 3a of the first series: the screens set
    // its series themselves).
    s->cat.printingCode = p.code;
    findSeries(s->data.bytes, s->cat, s->flaws, true);
    if (name(value, p) != "2s3b") {
      EXPECT_EQ(s->flaws.seriesNumber, value.oval.seriesCount == 1 ? 0 : p.series);
    }

    // The period: by the reference's sub-number (setting screens), by the
    // first frame flaw (printing view), by the position entry (flaw screens).
    const gen::FrameBlock& block = gen::frameBlockNamed(issue, value.frames[i].block);
    EXPECT_EQ(trimmed(s->flaws.frameSettingCode), block.name);
    const std::string firstFlaw = trimmed(s->flaws.positionTable[1][1].substr(6, 6));
    s->cat.period.clear();
    s->cat.positionNumber = 1;
    readPositionEntry(s->cat, s->flaws);
    const int byEntry = s->cat.period.empty() ? 0 : leadingNumber(s->cat.period);
    EXPECT_EQ(periodOfReference(value.frames[i].text), block.period) << "reference " << value.frames[i].text;
    EXPECT_EQ(periodOfFirstFlaw(firstFlaw), block.period) << "first frame flaw " << firstFlaw;
    EXPECT_EQ(byEntry, block.period) << "position entry of " << firstFlaw;

    for (int row = 1; row <= 100 * p.paneCount; ++row) {
      s->cat.positionNumber = row;
      readPositionEntry(s->cat, s->flaws);
      if (!s->flaws.flawNumber.empty()) {
        const std::string flaw = s->flaws.flawNumber;
        const auto dot = flaw.find('.');
        const int series = dot == std::string::npos ? 1 : leadingNumber(flaw);
        const int number = leadingNumber(dot == std::string::npos ? flaw : flaw.substr(dot + 1));
        EXPECT_EQ(series, p.series) << "row " << row << " flaw " << flaw;
        EXPECT_TRUE(number >= 1 && number <= s->flaws.seriesSizes[static_cast<std::size_t>(series)])
            << "row " << row << " flaw " << flaw << " beyond the series size";
        rowsOfFlaw[flaw].insert(row);
      }
      const std::string& frame = s->flaws.frameFlawNumber;
      if (frame.empty()) continue;
      const int shown = leadingNumber(frame);
      const int number = leadingNumber(frame.substr(frame.find('.') + 1));
      // The frame count of the flaw screens: the displayed setting's entry,
      // the second period's own entry for 39, 41, 42 and 43, the first
      // period's for 31.
      const bool ownEntry = (shown == 31 && s->cat.period == "1") ||
                            (s->cat.period == "2" && (shown == 39 || shown == 41 || shown == 42 || shown == 43));
      EXPECT_LE(number, frameCount(ownEntry ? shown + 30 : shown)) << "row " << row << " frame flaw " << frame;
      EXPECT_TRUE(catalogued.count({stored(shown, s->cat.period), number})) << "row " << row << " frame flaw " << frame;
      ++framesSeen;
    }
  }
  EXPECT_EQ(std::to_string(*numbers.rbegin()), s->cat.printingCount);
  EXPECT_EQ(static_cast<int>(numbers.size()), *numbers.rbegin()) << "a printing number is missing";
  // An oval flaw stays with its cliché, and the cliché on its position.
  for (const auto& [flaw, rows] : rowsOfFlaw) EXPECT_EQ(rows.size(), 1u) << "oval flaw " << flaw << " moves";
  EXPECT_GT(framesSeen, 0) << "no frame flaw on any printing";
}

// Test names in plain letters: "4oe" for 4 øre.
std::string valueTestName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = utf8FromCp865(gen::demoTwoColoured().values[info.param].oval.valueCode);
  const auto at = name.find("ø");
  if (at != std::string::npos) name.replace(at, std::string("ø").size(), "oe");
  return "T" + name;
}

INSTANTIATE_TEST_SUITE_P(Values, DemoTwoColouredValueTest, ::testing::Range<std::size_t>(0, 25), valueTestName);

// A setting's frames must not depend on where the loader starts: a loader
// that skips the settings before the wanted one and a loader that applies
// them all read the same frames only when every setting starts afresh and
// lists every position, and only its later states ("28`1") change the state
// before them. A reference to pane B (copied over pane A) must name a setting
// that starts afresh, for the position table reads pane B's records onto pane
// A's rows as they come.
TEST_F(DemoTwoColouredTest, EverySettingStartsAfreshOrChangesTheStateOfItsOwnNumber) {
  const std::string data = section("TRAMDAT");
  ASSERT_EQ(data.size() % 18, 0u);
  struct Block {
    std::string name;
    bool fresh = false;
    std::set<std::string> positions;
  };
  std::vector<Block> blocks;
  for (std::size_t at = 0; at < data.size(); at += 18) {
    const std::string line = decodeInverted(data.substr(at, 18));
    if (line[0] == 'E') blocks.push_back({trimmed(line.substr(1)), false, {}});
    if (blocks.empty()) continue;
    if (line.compare(0, 2, "X0") == 0 && blocks.back().positions.empty()) blocks.back().fresh = true;
    if (line[0] == 'A' || line[0] == 'B') blocks.back().positions.insert(trimmed(line.substr(0, 4)));
  }
  ASSERT_FALSE(blocks.empty());
  std::map<std::string, bool> freshByName;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    SCOPED_TRACE(b.name);
    freshByName[b.name] = b.fresh;
    if (b.name.find('`') == std::string::npos) {
      EXPECT_TRUE(b.fresh) << "does not start afresh";
      EXPECT_EQ(b.positions.size(), 200u) << "does not list every position";
    } else {
      ASSERT_GT(i, 0u);
      EXPECT_FALSE(b.fresh);
      EXPECT_EQ(leadingNumber(blocks[i - 1].name), leadingNumber(b.name)) << "follows another setting";
    }
  }
  for (int k = 1; k <= 51; ++k) {
    if (k != 18) {
      EXPECT_TRUE(freshByName.count(std::to_string(k))) << "no setting " << k;
    }
  }
  for (const int k : {18, 58, 59, 61, 69, 71, 72, 73}) EXPECT_TRUE(freshByName.count(std::to_string(k))) << k;
  for (const auto& value : issue.values) {
    for (std::size_t i = 0; i < value.frames.size(); ++i) {
      const std::string& reference = value.frames[i].text;
      const std::string name = reference.back() == 'A' || reference.back() == 'B' ? reference.substr(0, reference.size() - 1) : reference;
      ASSERT_TRUE(freshByName.count(name)) << "T" << utf8FromCp865(value.oval.valueCode) << " names " << reference;
      if (reference.back() == 'B') {
        EXPECT_TRUE(freshByName.at(name)) << reference;
      }
    }
  }
}

TEST_F(DemoTwoColouredTest, PrintingOrderAndTitlesListEveryPrintingUnderItsSettingAndPeriod) {
  const std::string order = section("TTRYK");
  const std::string titles = section("TSERIER");
  ASSERT_EQ(order.size(), 73u * 320u);
  ASSERT_EQ(titles.size(), 73u * 24u);
  const auto itemsOf = [&](int k) {
    std::vector<std::string> items;
    std::string item;
    for (const char c : order.substr(static_cast<std::size_t>(k - 1) * 320, 320)) {
      if (c != ',') {
        item += c;
        continue;
      }
      items.push_back(item);
      item.clear();
    }
    return items;  // the text after the last comma is not an item
  };
  for (const auto& value : issue.values) {
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      const PrintingPlating& p = value.oval.printings[i];
      SCOPED_TRACE(name(value, p));
      const gen::FrameBlock& block = gen::frameBlockNamed(issue, value.frames[i].block);
      const auto items = itemsOf(block.shown);
      ASSERT_FALSE(items.empty());
      EXPECT_EQ(items[0], std::to_string(block.shown)) << "label";
      int period = 0;
      int found = -1;
      for (const auto& item : items) {
        if (item == "1. periode:") period = 1;
        if (item == "2. periode:") period = 2;
        if (item.substr(0, item.find('(')) == value.oval.valueCode + p.code) found = period;
      }
      EXPECT_EQ(found, block.period) << "listed in the wrong period or not at all";
      EXPECT_FALSE(trimmed(titles.substr(static_cast<std::size_t>(block.shown - 1) * 24, 24)).empty()) << "no title";
    }
  }
}

}  // namespace
}  // namespace velmora
