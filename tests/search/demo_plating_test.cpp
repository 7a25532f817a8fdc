// The demo data file's plating must hold together: every value of the plated
// issues has value data whose printings all read, every flaw number used
// exists in the series sizes and belongs to the printing's series, and a flaw
// number stays on its position throughout its series.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "search/value_data.h"
#include "tests/support/demo_data.h"

namespace velmora {
namespace {

struct PlatedIssue {
  const char* issue;
  std::vector<std::string> values;  // UTF-8
};

const std::vector<PlatedIssue> kPlatedIssues = {
    {"C", {"3c", "4c"}},
    {"P", {"2s", "4s", "8s", "16s"}},
    {"L", {"4s", "8s"}},
    {"A", {"2s", "3s", "4s", "8s", "16s"}},
    {"V", {"1ø", "5ø", "10ø", "15ø", "20ø", "24ø", "1c", "2c", "5c", "8c"}},
    {"M", {"2s", "4s", "16s", "1ø", "3ø", "4ø", "5ø", "8ø", "10ø", "15ø", "20ø", "32ø"}},
    {"I", {"2s", "3s", "4s", "8s", "16s", "3a", "4a", "5a", "6a", "10a", "16a", "20a", "25a", "50a", "100a"}},
    {"J", {"4s", "8s", "3a", "4a", "5a", "10a", "16a", "20a", "50a"}},
};

class DemoPlatingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testing::demoDataBytes().empty()) << "demo data file " << VELMORA_DEMO_DATA;
    s = std::make_unique<State>();
    useDataBytes(s->data, testing::demoDataBytes());
  }
  void select(const std::string& issue, const std::string& value) {
    s->cat.issueLetter = issue;
    s->cat.valueCode = cp865(value);
    s->cat.printingCode = "1";
    refreshValue(s->cat);
    ensureValueData(platingData(*s));
  }
  // Series and number of a flaw text; series 0 when the text is malformed.
  std::pair<int, int> seriesAndNumber(const std::string& flaw) const {
    const auto dot = flaw.find('.');
    if (dot == std::string::npos) return {1, leadingNumber(flaw)};
    return {leadingNumber(flaw.substr(0, dot)), leadingNumber(flaw.substr(dot + 1))};
  }
  static std::vector<std::string> states(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return {text};
    return {text.substr(0, slash), text.substr(slash + 1)};
  }

  std::unique_ptr<State> s;
};

TEST_F(DemoPlatingTest, EveryPrintingOfEveryPlatedValueReadsAndUsesKnownFlawNumbers) {
  for (const auto& issue : kPlatedIssues) {
    s->shell.errorFlag = 0;
    EXPECT_TRUE(openSection(s->data.bytes, std::string(issue.issue) + "CSERIER")) << issue.issue;
    EXPECT_TRUE(openSection(s->data.bytes, std::string(issue.issue) + "HELARK")) << issue.issue;
    for (const auto& value : issue.values) {
      SCOPED_TRACE(std::string(issue.issue) + value);
      select(issue.issue, value);
      ASSERT_EQ(s->cat.valueKnown, 1);
      ASSERT_GT(s->search.valueDataEnd, s->search.valueDataStart) << "no value data";
      loadSeriesSizes(s->data.bytes, s->cat, s->flaws);
      ASSERT_GE(s->flaws.seriesCount, 1);
      const int count = s->flaws.seriesCount;
      const bool plainFirstSeries = std::string(issue.issue) + value == "M4ø";

      // Read every printing in file order, as a search over the whole range does.
      std::vector<std::string> codes;
      std::set<int> numbers;
      std::map<std::string, std::set<int>> flawPositions;  // flaw -> positions within the pane
      rewindValueData(platingData(*s));
      startPrintingFor(platingData(*s), 1);
      while (readPrinting(platingData(*s)) != kDataEndPrinting) {
        const std::string code = s->search.loadedPrintingText;
        codes.push_back(code);
        // A joint printing such as "2-3" stands for both printings.
        const auto dash = code.find('-');
        const int last = dash == std::string::npos ? s->search.loadedPrintingNo : leadingNumber(code.substr(dash + 1));
        for (int n = s->search.loadedPrintingNo; n <= last; ++n) numbers.insert(n);
        s->cat.printingCode = code;
        findSeries(s->data.bytes, s->cat, s->flaws);
        EXPECT_TRUE(s->flaws.seriesFirstPrinting <= s->search.loadedPrintingNo &&
                    s->search.loadedPrintingNo <= s->flaws.seriesLastPrinting)
            << "printing " << code << " is in no series";
        // The catalogue numbers the only series of a value 0 ("Kun én serie").
        if (count == 1) EXPECT_EQ(s->flaws.seriesNumber, 0) << code;
        else EXPECT_GE(s->flaws.seriesNumber, 1) << code;
        const int rows = 100 * s->cat.paneCount;
        for (int row = 1; row <= kPaneRows + s->search.extraCount; ++row) {
          if (row > rows && row <= kPaneRows) continue;
          for (const auto& flaw : states(s->search.printingTable[row].flaw)) {
            if (flaw.empty()) continue;
            const auto [series, number] = seriesAndNumber(flaw);
            const bool hasPart = flaw.find('.') != std::string::npos;
            EXPECT_EQ(hasPart, count > 1 && !(plainFirstSeries && series == 1)) << code << " flaw " << flaw;
            ASSERT_TRUE(series >= 1 && series <= count) << code << " flaw " << flaw;
            EXPECT_TRUE(number >= 1 && number <= s->flaws.seriesSizes[series]) << code << " flaw " << flaw;
            EXPECT_EQ(series, count > 1 ? s->flaws.seriesNumber : 1) << code << " flaw " << flaw;
            if (row <= kPaneRows) flawPositions[flaw].insert((row - 1) % 100 + 1);
          }
        }
      }
      for (const auto& [flaw, positions] : flawPositions) {
        EXPECT_EQ(positions.size(), 1u) << "flaw " << flaw << " moves within its series";
      }
      ASSERT_FALSE(numbers.empty());
      EXPECT_EQ(*numbers.begin(), 1);
      EXPECT_EQ(std::to_string(*numbers.rbegin()), s->cat.printingCount);
      EXPECT_EQ(static_cast<int>(numbers.size()), *numbers.rbegin()) << "a printing number is missing";

      // Each printing on its own, through both readers.
      for (const auto& code : codes) {
        s->cat.printingCode = code;
        readUpToPrinting(platingData(*s), code);
        EXPECT_EQ(s->search.loadedPrintingText, code);
        loadPositionTable(platingData(*s), s->flaws);
        for (int row = 1; row <= 100 * s->cat.paneCount; ++row) {
          s->cat.positionNumber = row;
          readPositionEntry(s->cat, s->flaws);
          // The flaw list shows the flaw a position carries: its first
          // state's, or its second's when the first has none.
          const auto searchStates = states(s->search.printingTable[row].flaw);
          const std::string carried = searchStates.front().empty() ? searchStates.back() : searchStates.front();
          EXPECT_EQ(s->flaws.flawNumber, carried) << code << " row " << row;
        }
        s->shell.currentScreen = 5;
        EXPECT_GE(printingInformationLines(s->data.bytes, s->cat, s->shell.currentScreen == kScreenFlawList).size(), 3u) << code;
      }
    }
  }
}

TEST_F(DemoPlatingTest, SpecialPrintingCodesAreRealPrintings) {
  const struct {
    const char* issue;
    const char* value;
    std::vector<std::string> codes;
  } cases[] = {{"A", "2s", {"4a", "4b"}}, {"A", "3s", {"3a", "3b"}}, {"A", "4s", {"2-3", "8a", "8b", "10a", "10b"}},
               {"V", "20ø", {"14a", "14b"}}};
  for (const auto& c : cases) {
    select(c.issue, c.value);
    for (const auto& code : c.codes) {
      readUpToPrinting(platingData(*s), code);
      EXPECT_EQ(s->search.loadedPrintingText, code) << c.issue << c.value;
    }
  }
  // The 1864 4 skilling's fourth printing has four sheets and seven information lines.
  select("A", "4s");
  s->cat.printingCode = "4";
  loadPositionTable(platingData(*s), s->flaws);
  EXPECT_EQ(s->cat.paneCount, 4);
  s->shell.currentScreen = 5;
  EXPECT_EQ(printingInformationLines(s->data.bytes, s->cat, s->shell.currentScreen == kScreenFlawList).size(), 7u);
  s->shell.currentScreen = 6;
  EXPECT_EQ(printingInformationLines(s->data.bytes, s->cat, s->shell.currentScreen == kScreenFlawList).size(), 6u);
}

}  // namespace
}  // namespace velmora
