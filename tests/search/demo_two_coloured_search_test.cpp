// The search of the two-coloured issue reads the demo data's frames exactly as
// the flaw screens do: for every printing of every value the frame table that
// the search's loader builds (reading the printings in order, or starting at
// the printing itself) holds the frame entries that the position table gives.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/state/state.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "search/screens/two_coloured_data.h"
#include "search/screens/two_coloured_search.h"
#include "search/value_data.h"
#include "tests/support/demo_data.h"

namespace velmora {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class DemoTwoColouredSearchTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testing::demoDataBytes().empty()) << "demo data file " << VELMORA_DEMO_DATA;
    search = std::make_unique<State>();
    flaws = std::make_unique<State>();
    for (State* st : {search.get(), flaws.get()}) {
      useDataBytes(st->data, testing::demoDataBytes());
      st->cat.issueLetter = "T";
    }
    const auto frames = lookUpSection(search->data.bytes, "TRAMDAT");
    ASSERT_TRUE(frames);
    search->shell.frameDataStart = frames->start;
    search->frames.frameDataEnd = frames->end;
    rewindFrameSettings(*search);
  }
  // Reads the value's data from the start up to the printing; false when the
  // data ended first.
  bool readTo(const std::string& value, const std::string& printing, bool fromStart) {
    State& s = *search;
    s.cat.valueCode = value;
    s.cat.printingCode = printing;
    if (fromStart) {
      ensureValueData(platingData(s));
      rewindValueData(platingData(s));
      int first = std::max(1, leadingNumber(printing));
      int last = first;
      startTwoColouredPrintingFor(s, first, last);
      s.cat.printingCode = printing;
    }
    while (true) {
      readTwoColouredPrinting(s);
      if (s.search.dataEnded) return false;
      if (s.search.loadedPrintingText == printing) return true;
    }
  }
  // Compares the frames of the printing with the position table's column 1.
  void expectSameFrames(const std::string& value, const std::string& printing) {
    State& f = *flaws;
    f.cat.valueCode = value;
    f.cat.printingCode = printing;
    f.cat.positionText = "A1";
    f.cat.positionNumber = 1;
    loadPositionTable(platingData(f), f.flaws);
    const int rows = f.cat.paneCount == 2 ? 200 : 100;
    for (int row = 1; row <= rows; ++row) {
      const std::string entry = f.flaws.positionTable[row][1] + std::string(12, ' ');
      const FrameRow& frame = search->frames.frameTable[static_cast<std::size_t>(row)];
      const std::string kind = entry[0] == 'O' || entry[0] == '\x19' ? "O" : entry[0] == ' ' ? "R" : entry.substr(0, 1);
      ASSERT_EQ(searchedFrameKind(frame[kFrameKind]), kind) << "row " << row;
      // The position table keeps the stored type ("3`1"); the search the listed one ("3h").
      std::string type = trimmed(entry.substr(2, 4));
      const auto accent = type.find('`');
      if (type == "3`1") {
        type = "3h";
      } else if (accent != std::string::npos && accent + 1 < type.size()) {
        type.erase(accent, 1);
      }
      // A frame with two states holds both; the position table one of them.
      const std::string& both = frame[kFrameType];
      const auto slash = both.find('/');
      if (slash == std::string::npos) {
        ASSERT_EQ(both, type) << "row " << row;
      } else {
        ASSERT_TRUE(both.substr(0, slash) == type || both.substr(slash + 1) == type) << both << " row " << row;
      }
      ASSERT_EQ(frame[kFrameFlaw], entry.substr(6, 6)) << "row " << row;
    }
  }

  const gen::TwoColouredIssue& issue = gen::demoTwoColoured();
  std::unique_ptr<State> search;
  std::unique_ptr<State> flaws;
};

// One value per test, so that the values run side by side.
TEST_P(DemoTwoColouredSearchTest, FramesAgreeWithThePositionTableWhereverTheSearchStarts) {
  ASSERT_LT(GetParam(), issue.values.size());
  const auto& value = issue.values[GetParam()];
  const std::string& code = value.oval.valueCode;
  SCOPED_TRACE(utf8FromCp865(code));
  bool first = true;
  for (const auto& p : value.oval.printings) {
    SCOPED_TRACE(p.code);
    ASSERT_TRUE(readTo(code, p.code, first));
    first = false;
    expectSameFrames(code, p.code);
  }
  // A search that starts at a later printing finds the same frames.
  for (std::size_t i = 3; i < value.oval.printings.size(); i += 5) {
    const std::string& printing = value.oval.printings[i].code;
    SCOPED_TRACE("from " + printing);
    ASSERT_TRUE(readTo(code, printing, true));
    expectSameFrames(code, printing);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryValue, DemoTwoColouredSearchTest,
                         ::testing::Range(std::size_t{0}, gen::demoTwoColoured().values.size()));

}  // namespace
}  // namespace velmora
