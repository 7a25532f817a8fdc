// The pieces of the printing view that do not need a window: names, texts,
// marks, sheet notes and which printing the view reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "search/value_data.h"
#include "tests/search/value_records.h"
#include "tests/support/container_builder.h"
#include "views/printing_view.h"

namespace velmora {
namespace {

using testing::entry;
using testing::header;
using testing::record;
using testing::valueSection;

TEST(PrintingViewTexts, ValueNameNamesTheUnitOfTheLastCharacter) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"4s", "4 skilling"}, {"16s", "16 skilling"}, {"100ø", "100 øre"}, {"3c", "3 cents"},
      {"1c", "1 cent"},     {"16a", ""},            {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8FromCp865(printingViewValueName(cp865(c.code))), c.name) << c.code;
  }
}

TEST(PrintingViewTexts, PrintingTextPerSheet) {
  const struct {
    const char* issue;
    const char* value;
    const char* printing;
    int panes;
    int sheet;
    const char* text;
  } cases[] = {
      {"A", "2s", "5", 1, 1, "Tryk 5"},  // one sheet: nothing added
      {"A", "2s", "5", 2, 1, "Tryk 5  A-ark"},
      {"A", "2s", "5", 2, 2, "Tryk 5  B-ark"},
      {"A", "2s", "5", 3, 2, "Tryk 5  B-ark"},
      {"A", "4s", "5", 4, 3, "Tryk 5  C-ark"},
      {"A", "4s", "4", 4, 3, "Tryk 4  Supplement 1"},
      {"A", "4s", "6", 4, 4, "Tryk 6  Supplement 2"},
      {"A", "4s", "4", 4, 1, "Tryk 4  A-ark"},
      {"C", "3c", "2", 2, 2, "Tryk 2  plade II"},
      {"C", "3c", "2", 4, 3, "Tryk 2"},  // plate rows add nothing for sheets 3 and 4
      {"P", "4s", "6", 2, 1, "Tryk 6  plade III"},
      {"L", "4s", "5", 2, 2, "Tryk 5  plade VI"},
      {"L", "4s", "7", 2, 2, "Tryk 7  plade VIII"},
      {"L", "8s", "2", 2, 1, "Nytryk 1886"},
      {"P", "16s", "3", 1, 1, "Nytryk \"tryk 3\""},
      {"P", "16s", "3", 2, 1, "Nytryk 1886"},
  };
  for (const auto& c : cases) {
    State s;
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = cp865(c.value);
    s.cat.printingCode = c.printing;
    s.cat.paneCount = c.panes;
    EXPECT_EQ(screenPrintingText(s, c.sheet), c.text)
        << c.issue << c.value << c.printing << " panes " << c.panes << " sheet " << c.sheet;
  }
}

TEST(PrintingViewMarks, EveryStatusOfTheTable) {
  struct Row {
    char status;
    bool shading, frame, star, rightO, bottomO;
  };
  const Row rows[] = {
      {'?', true, false, false, false, false}, {'z', true, false, false, false, false},
      {'o', true, false, false, true, false},  {'p', true, false, false, false, true},
      {'q', true, false, false, true, true},   {'*', false, true, false, false, false},
      {'!', true, true, false, false, false},  {'Z', true, true, false, false, false},
      {'O', true, true, false, true, false},   {'P', true, true, false, false, true},
      {'Q', true, true, false, true, true},    {'n', false, false, true, false, false},
      {'N', true, false, true, false, false},  {'X', false, false, true, false, false},
      {'F', false, true, true, false, false},   {'U', true, false, true, true, false},
      {'V', true, false, true, false, true},   {'W', true, false, true, true, true},
      {' ', false, false, false, false, false}, {'x', false, false, false, false, false},
      {'A', false, false, false, false, false},
  };
  for (const auto& r : rows) {
    const CellMarks m = screenCellMarks(std::string(1, r.status));
    EXPECT_EQ(m.shading, r.shading) << r.status;
    EXPECT_EQ(m.frame, r.frame) << r.status;
    EXPECT_EQ(m.star, r.star) << r.status;
    EXPECT_EQ(m.rightO, r.rightO) << r.status;
    EXPECT_EQ(m.bottomO, r.bottomO) << r.status;
  }
  const CellMarks none = screenCellMarks("");
  EXPECT_FALSE(none.shading || none.frame || none.star || none.rightO || none.bottomO);
}

TEST(PrintingViewCells, TypeAndCNumberLines) {
  EXPECT_EQ(cellTypeText("?5  "), "5");
  EXPECT_EQ(cellTypeText("5/7"), "5/7");
  EXPECT_EQ(cellTypeText("?"), "");

  State s;
  s.cat.issueLetter = "A";
  s.cat.paneCount = 2;
  const struct {
    const char* flaw;
    const char* shown;
  } cases[] = {
      {"12.345", ".345"},    // longer than 5 with a point: from the point on
      {"1.234 ", "1.234"},   // 5 characters after trimming: whole
      {"123456", "123456"},  // long but no point
      {"2.15", "2.15"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cellFlawText(s, c.flaw), c.shown) << c.flaw;

  // The plate issues on two-half sheets show plate-position codes in plate
  // notation; a series code as the plate of its series (as the flaw list does).
  s.cat.issueLetter = "L";
  s.cat.valueCode = "4s";
  const struct {
    const char* flaw;
    const char* shown;
  } plateCases[] = {
      {"212", "II·12"}, {"1.212 ", "II·12"}, {"2.112", "III·12"}, {"4.300", "VIII·100"},
  };
  for (const auto& c : plateCases) EXPECT_EQ(utf8FromCp865(cellFlawText(s, c.flaw)), c.shown) << c.flaw;
  s.cat.paneCount = 1;
  EXPECT_EQ(cellFlawText(s, "212"), "212");
}

// --- Sheet notes ---------------------------------------------------------------

std::string noteRecord(const std::string& text) {
  std::string r = cp865(text);
  r.resize(160, ' ');
  return r;
}

TEST(PrintingViewSheetNotes, FromThePaneRecordsOfThePrintingsGroup) {
  std::string dau;
  for (const char* t : {"T1", "I general", "I general", "IHelark: fuldt ark", "I?Helark: rekonstrueret",
                        "IBlokke af fire", "Ikun par og blokstykker", "T2", "I a", "I b", "Ienkeltmærker",
                        "X ikke en note", "I?Helark", "I"}) {
    dau += noteRecord(t);
  }
  dau += noteRecord("T5");  // a group cut short by the end of the section
  dau += noteRecord("I a");
  State s;
  useDataBytes(s.data, testing::buildContainer({{"A4SDAU", dau}, {"A2SDAT", valueSection({})}}));
  s.cat.issueLetter = "A";
  s.cat.valueCode = "4s";
  const struct {
    const char* printing;
    int sheet;
    const char* note;
  } cases[] = {
      {"1", 1, "Helark kendes"},
      {"1", 0, "Helark kendes"},         // the only sheet of a one-sheet printing
      {"1", 2, "Helark kendes"},         // a leading "?" is ignored
      {"1", 3, "Blokke kendes"},
      {"1", 4, "Blokke kendes"},         // "blok" in lower case too
      {"2", 1, "(Helark kendes ikke)"},
      {"2", 2, "(Helark kendes ikke)"},  // not an "I" record
      {"2", 3, "(Helark kendes ikke)"},  // "Helark" without the colon
      {"3", 1, "(Helark kendes ikke)"},  // no group for the printing
      {"5", 1, "(Helark kendes ikke)"},  // the section ends first
  };
  for (const auto& c : cases) {
    s.cat.printingCode = c.printing;
    EXPECT_EQ(sheetNoteText(s, c.sheet), c.note) << "printing " << c.printing << " sheet " << c.sheet;
  }
  s.cat.valueCode = "2s";  // no DAU section at all
  s.cat.printingCode = "1";
  EXPECT_EQ(sheetNoteText(s, 1), "(Helark kendes ikke)");
}

// --- Which printing the view reads ------------------------------------------------

class ViewedPrintingTest : public ::testing::Test {
 protected:
  void load(const std::string& issue, const std::string& value, const std::vector<std::string>& records) {
    s = State{};
    useDataBytes(s.data, testing::buildContainer({{issue + value + "DAT", valueSection(records)}}));
    s.cat.issueLetter = issue;
    s.cat.valueCode = cp865(value);
  }
  std::string typeAt(int row) const { return s.search.printingTable[static_cast<std::size_t>(row)].type; }
  void show(const std::string& printing) {
    s.cat.printingCode = printing;
    loadViewedPrinting(s);
  }
  State s;
};

TEST_F(ViewedPrintingTest, SubPrintingStoredAfterItsTwinIsReadToTheEnd) {
  load("A", "4s",
       {header("7"), record("F2"), record("X0"), entry("A1", "7", ""), header("8a"), record("X0"), entry("A1", "8a", ""),
        header("8b"), record("X0"), entry("A1", "8b", ""), header("9"), record("X0"), entry("A1", "9", "")});
  show("8a");
  EXPECT_EQ(typeAt(1), "8a");
  show("8b");
  EXPECT_EQ(typeAt(1), "8b");
  show("9");
  EXPECT_EQ(typeAt(1), "9");
}

TEST_F(ViewedPrintingTest, PrintingBuiltOnEarlierOnesStopsAtItsOwnBlocks) {
  // 4 skilling of 1854, printing 3: stored as changes to printings 1 and 2.
  // When the data hold it in one block, the printings after it stay unread.
  load("P", "4s",
       {header("1"), record("F2"), record("X0"), entry("A1", "1", ""), entry("A2", "1", ""), entry("A3", "1", ""),
        header("2"), entry("A2", "2", ""), header("3"), entry("A3", "3", ""), header("4"), record("X0"),
        entry("A1", "4", ""), header("5"), record("X0"), entry("A1", "5", "")});
  show("3");
  EXPECT_EQ(typeAt(1), "1");
  EXPECT_EQ(typeAt(2), "2");
  EXPECT_EQ(typeAt(3), "3");

  // Held in three blocks under the same number, all three are applied.
  load("P", "4s",
       {header("1"), record("F2"), record("X0"), entry("A1", "1", ""), header("2"), entry("A2", "2", ""),
        header("3"), entry("A3", "3", ""), header("3"), entry("A4", "3", ""), header("3"), entry("A5", "3", ""),
        header("4"), record("X0"), entry("A1", "4", "")});
  show("3");
  EXPECT_EQ(typeAt(1), "1");
  EXPECT_EQ(typeAt(5), "3");
}

TEST_F(ViewedPrintingTest, NothingOfAnEarlierReadShowsWhenThePrintingIsMissing) {
  load("A", "2s", {header("1"), record("F2"), record("X0"), entry("A1", "1", ""), entry("B100", "1", "")});
  show("1");
  ASSERT_EQ(typeAt(200), "1");
  show("6");  // not in the data
  EXPECT_EQ(typeAt(1), "");
  EXPECT_EQ(typeAt(200), "");

  // A printing missing between two others: the next one is not shown for it.
  load("A", "2s", {header("1"), record("F2"), record("X0"), entry("A1", "1", ""), header("3"), record("X0"),
                   entry("A1", "3", ""), header("4"), record("X0"), entry("A1", "4", "")});
  show("2");
  EXPECT_EQ(typeAt(1), "");
  show("3");
  EXPECT_EQ(typeAt(1), "3");

  show("1");
  s.cat.valueCode = "3s";  // a value without data
  show("1");
  EXPECT_EQ(typeAt(1), "");
}

TEST_F(ViewedPrintingTest, APrintingBeyondTheDataEndsTheReading) {
  // The reader reports the end of the data as printing 9999 on every call
  // after it; no wanted printing, however large, keeps it reading.
  for (const char* printing : {"3", "9999", "10000", "2147483647"}) {
    SCOPED_TRACE(printing);
    load("A", "2s", {header("1"), record("F2"), record("X0"), entry("A1", "1", ""), header("2"), entry("A1", "2", "")});
    show(printing);
    EXPECT_EQ(typeAt(1), "");
  }
}

}  // namespace
}  // namespace velmora
