/*
 * Tests for the search engine. Each test builds a small container of value records with the test
 * helpers, loads it into a `State`, runs `runSearch` for a mode and a printing range, and checks
 * the found count, the numbered result lines and what the result list draws. `SearchTest` owns a
 * `PresentingPlatform` and the `State`. Its constructor ties the kit to that window and sets every
 * criterion to the unrestricted "·", so `load` must come before `search` in every test.
 * `PresentingPlatform` copies the legend and status rows at each picture, so the progress a search
 * shows while reading can be checked after it returns.
 */
#include "search/search_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "screen/platform.h"
#include "search/screens/result_list.h"
#include "search/value_data.h"
#include "tests/search/recording_platform.h"
#include "tests/search/value_records.h"
#include "tests/support/fakes.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::entry;
using testing::RecordingPlatform;
using testing::fit;
using testing::header;
using testing::record;
using testing::valueSection;

// A result line from its parts, as the list lays it out.
std::string line(const std::string& head, const std::string& type1, const std::string& types,
                 const std::string& flaw1, const std::string& flaws) {
  // Right-aligns a piece in `w` columns. The five pieces take 15, 3, 9, 4 and 13 columns: the head
  // with printing and position, then the first type, the further types, the first flaw and the
  // further flaws.
  const auto right = [](const std::string& t, std::size_t w) { return std::string(w - t.size(), ' ') + t; };
  return fit(cp865(head), 15) + right(type1, 3) + fit(types, 9) + right(flaw1, 4) + fit(flaws, 13);
}

// The list always ends with this line: "***" and 52 blanks, 55 columns. Unused rows past it are 55
// blanks.
std::string closingLine() { return "***" + std::string(52, ' '); }

// What a recorded row of the search screen shows, without trailing blanks.
std::string shownText(const ShownRow& row) {
  std::string text;
  for (const auto& cell : row.cells) text += cell.character;
  // When every cell is blank, `find_last_not_of` gives npos, npos + 1 wraps to 0, and the whole
  // text is erased, giving "".
  return text.erase(text.find_last_not_of(' ') + 1);
}

// A window that notes what the legend and count rows show at every picture
// it is given.
class PresentingPlatform : public testing::TestPlatform {
 public:
  // The base is called first so that the `TestPlatform` counters such as `presents` still advance.
  // The rows are read after it, so they are the ones this picture carries.
  void present(const Framebuffer& image) override {
    TestPlatform::present(image);
    legends.push_back(shownText(search->shown.legend));
    statuses.push_back(shownText(search->shown.status));
  }
  // Must be set before any picture is presented, because `present` reads through it; the fixture
  // sets it in its constructor.
  const SearchState* search = nullptr;
  std::vector<std::string> legends;
  std::vector<std::string> statuses;
  bool presented(const std::vector<std::string>& rows, const std::string& text) const {
    return std::find(rows.begin(), rows.end(), text) != rows.end();
  }
};

class SearchTest : public ::testing::Test {
 protected:
  SearchTest() {
    s.kit.windowScale = 2;
    setColourTable(s.kit);
    s.kit.window.resize(640, 480, 0);
    s.kit.platform = &platform;
    // Links the recorder to this state's search. Without it, the first progress picture during
    // `runSearch` would dereference null.
    platform.search = &s.search;
    s.search.searchMode = 1;
    for (auto* criteria : {&s.search.posCriteria, &s.search.typeCriteria, &s.search.flawCriteria}) {
      // With "·" a criterion limits nothing. With these defaults the first test finds all 400
      // positions, and a printing with no entries still lists its 100 empty positions.
      criteria->fill(cp865("·"));
    }
  }
  void load(const std::vector<std::string>& records, const std::string& issue = "A", const std::string& value = "2s") {
    std::string upper = cp865(value);
    // The cast to unsigned char keeps `toupper` defined for bytes from 0x80 up, which cp865 text
    // such as "ø" contains. Issue "A" with value "2s" gives the section name "A2SDAT".
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Replaces any earlier data, so a test can call `load` again to start over with other records.
    useDataBytes(s.data, testing::buildContainer({{issue + upper + "DAT", valueSection(records)}}));
    s.cat.issueLetter = issue;
    // The value code is kept in cp865, as the result lines print it ("5ø6").
    s.cat.valueCode = cp865(value);
  }
  // Printing codes are text, so joint blocks such as "2-3" and out-of-range numbers such as
  // "2147483647" can be passed as they are.
  void search(int mode, const std::string& from = "1", const std::string& to = "1") {
    s.search.searchMode = mode;
    s.cat.printingCode = from;
    s.cat.printingToCode = to;
    runSearch(s);
  }
  // Position texts (columns 9-15, trimmed) of the found lines.
  std::set<std::string> positions() const {
    std::set<std::string> found;
    for (int i = 1; i <= s.search.foundCount; ++i) {
      // Columns 9-15 skip the pane letter in column 8. "2s1    C5" gives "5", so A5 and C5 fall
      // together in the set, and an uncertain position gives ".1".
      std::string p(s.search.resultLines[i].substr(8, 7));
      p.erase(p.find_last_not_of(' ') + 1);
      found.insert(p);
    }
    return found;
  }
  // A printing of `panes` panes whose every position has type "1".
  static std::vector<std::string> fullPrinting(const std::string& code, int panes) {
    // The layout record "F<panes>" comes first, then "X0". With one pane positions are plain
    // numbers 1-100; with more they carry the letters A-D, so `panes` may be at most 4. Two panes
    // give 200 entries of type "1" with no flaw.
    std::vector<std::string> r = {header(code), record("F" + std::to_string(panes)), record("X0")};
    const char* letters = "ABCD";
    for (int p = 0; p < panes; ++p) {
      for (int n = 1; n <= 100; ++n) {
        r.push_back(entry(panes == 1 ? std::to_string(n) : std::string(1, letters[p]) + std::to_string(n), "1", ""));
      }
    }
    return r;
  }
  // Declared before `s`, so the window that `s.kit.platform` points at outlives the state.
  PresentingPlatform platform;
  State s;
};

TEST_F(SearchTest, AnySingleStampListsEveryPositionOfBothPanes) {
  auto records = fullPrinting("1", 2);
  for (const auto& r : fullPrinting("2", 2)) records.push_back(r);
  load(records);
  search(1, "1", "2");
  // 2 printings × 2 panes × 100 positions = 400 found. The list has one more line, the closing
  // line, at 401. Result lines are numbered from 1.
  EXPECT_EQ(s.search.foundCount, 400);
  EXPECT_EQ(s.search.listLineCount, 401);
  EXPECT_EQ(s.search.resultLines[1], line("2s1    A1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[100], line("2s1    A100", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[101], line("2s1    B1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[200], line("2s1    B100", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[201], line("2s2    A1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[401], closingLine());
  // A row past the closing line is blank, which shows that nothing else was written there.
  EXPECT_EQ(s.search.resultLines[402], std::string(55, ' '));
  EXPECT_EQ(s.search.searching, 0);
  EXPECT_EQ(s.search.lastSearchMode, 1);
}

TEST_F(SearchTest, TwoStatesAreListedOnceForEachState) {
  load({header("1"), record("F1"), entry("1", "7", ""), entry("1", "5", "12", ' ', '<'), entry("2", "3", "1.234"),
        entry("3", "4", "12345"), header("2")});
  search(1);
  ASSERT_EQ(s.search.foundCount, 101);
  EXPECT_EQ(s.search.resultLines[1], line("2s1     1", "5", "", "12", ""));
  // Flaw "1.234" is listed as ".234" and "12345" as "345", as `shortenedFlaw` does in the test
  // further down.
  EXPECT_EQ(s.search.resultLines[2], line("2s1     2", "3", "", ".234", ""));
  EXPECT_EQ(s.search.resultLines[3], line("2s1     3", "4", "", "345", ""));
  EXPECT_EQ(s.search.resultLines[101], line("2s1>    1", "7", "", "", ""));
  // The table keeps the state of the last pass.
  EXPECT_EQ(s.search.printingTable[1].type, "7");
  EXPECT_EQ(s.search.printingTable[1].secondType, "7");
}

TEST_F(SearchTest, SecondStateIsListedOnEverySheet) {
  const struct {
    const char* layout;
    const char* record;  // position field of the two-state record
    const char* shown;   // pane letter and position as listed
  } cases[] = {{"F1", "7", " 7"}, {"F2", "B7", "B7"}, {"F4", "C5", "C5"}, {"F4", "D100", "D100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    load({header("1"), record(c.layout), record("X0"), entry(c.record, "7", ""), entry(c.record, "5", "12", ' ', '<'),
          header("2")});
    s.search.typeCriteria[0] = "*";
    search(1);
    ASSERT_EQ(s.search.foundCount, 2);
    EXPECT_EQ(s.search.resultLines[1], line(std::string("2s1    ") + c.shown, "5", "", "12", ""));
    EXPECT_EQ(s.search.resultLines[2], line(std::string("2s1>   ") + c.shown, "7", "", "", ""));
  }
}

TEST_F(SearchTest, TypeCriteriaAndUnknownTypes) {
  load({header("1"), record("F1"), entry("1", "", "", '?'), entry("2", "3", ""), entry("3", "3A", ""),
        entry("4", "12", ""), entry("5", "1", ""), entry("6", "1A", ""), entry("7", "1b", ""), entry("8", "1a", ""),
        header("2")});
  std::set<std::string> emptyTypes;
  // Positions 9-100 have no record and so have an empty type.
  for (int p = 9; p <= 100; ++p) emptyTypes.insert(std::to_string(p));
  const auto with = [](std::set<std::string> a, std::initializer_list<const char*> more) {
    for (const char* m : more) a.insert(m);
    return a;
  };
  const struct {
    const char* criterion;
    int includeUnknown;
    std::set<std::string> positions;
  } cases[] = {
      {"3", 0, {"2", "3"}},
      {"3", 1, {".1", "2", "3"}},
      {"3 ", 0, {"2"}},
      {"1", 0, {"5", "6", "7", "8"}},
      {"1A", 0, {"6", "8"}},
      {"12", 0, {"4"}},
      {"*", 0, {"2", "3", "4", "5", "6", "7", "8"}},
      {"*", 1, {".1", "2", "3", "4", "5", "6", "7", "8"}},
      {"÷", 0, emptyTypes},
      {"÷", 1, with(emptyTypes, {".1"})},
  };
  for (const auto& c : cases) {
    s.search.typeCriteria[0] = cp865(c.criterion);
    s.search.includeUnknown = c.includeUnknown;
    search(1);
    EXPECT_EQ(positions(), c.positions) << c.criterion << " incl " << c.includeUnknown;
  }
}

TEST_F(SearchTest, FlawCriteria) {
  load({header("1"), record("F4"), entry("A5", "1", "2.15"), entry("C5", "1", "2.15"), entry("A6", "1", "7"),
        header("2")});
  const struct {
    const char* flaw;
    const char* column;
    std::set<std::string> positions;
  } cases[] = {
      {"2.15", "·", {"5"}},  // "5" twice: A5 and C5 give the same text
      {"*", "·", {"5", "6"}},
      {"*", "5", {"5"}},     // past position 200 "*" needs the any-column criterion
      {"7", "·", {"6"}},
      {"2.1", "·", {}},
  };
  for (const auto& c : cases) {
    s.search.flawCriteria[0] = cp865(c.flaw);
    s.search.posCriteria[0] = cp865(c.column);
    search(1);
    EXPECT_EQ(positions(), c.positions) << c.flaw << " / " << c.column;
  }
  s.search.flawCriteria[0] = "*";
  s.search.posCriteria[0] = cp865("·");
  search(1);
  // "*" with an unrestricted column finds A5, A6 and C5, and C5 is listed last.
  ASSERT_EQ(s.search.foundCount, 3);
  EXPECT_EQ(s.search.resultLines[3], line("2s1    C5", "1", "", "2.15", ""));
  s.search.flawCriteria[0] = cp865("÷");
  search(1);
  // "÷" takes the positions with no flaw: 400 - 3 = 397.
  EXPECT_EQ(s.search.foundCount, 397);
}

TEST_F(SearchTest, PairsAndStripsKeepToOneRowAndSkipUncertainStarts) {
  auto records = fullPrinting("1", 2);
  // Records added after the full printing: A1 marked 'o', A2 with type 2 and flaw 3, A15 uncertain
  // ('?'), and an extra position "+R1".
  records.push_back(entry("A1", "1", "", 'o'));
  records.push_back(entry("A2", "2", "3"));
  records.push_back(entry("A15", "1", "", '?'));
  records.push_back(entry("+R1", "1", ""));
  records.push_back(header("2"));
  load(records);

  search(2);
  EXPECT_EQ(s.search.foundCount, 179);  // 180 starts not ending in 0, less A15
  for (int i = 1; i <= s.search.foundCount; ++i) {
    const std::string& l = s.search.resultLines[i];
    // No pair or strip starts at an extra "+" position.
    EXPECT_NE(l.substr(7, 1), "+") << l;
    const std::string pos = l.substr(8, l.find('-') - 8);
    // No start stands in column 10, where the pair would run past the row.
    EXPECT_NE(pos.back(), '0') << l;
  }
  EXPECT_EQ(s.search.resultLines[1], line("2s1     .1-.2", "1", "-2", "", "-3"));
  EXPECT_EQ(s.search.resultLines[2], line("2s1    A2-3", "2", "-1", "3", "-"));

  search(3);
  EXPECT_EQ(s.search.foundCount, 158);  // 160 starts not ending in 9 or 0, less 14 and 15
  // A strip lists the first type, then the types of the next two positions as "-2  -1", and their
  // flaws in the same way.
  EXPECT_EQ(s.search.resultLines[1], line("2s1     1-3", "1", "-2  -1", "", "-3   -"));
  const auto listedAt = [&](const std::string& position) {
    for (int i = 1; i <= s.search.foundCount; ++i) {
      if (s.search.resultLines[i].substr(7, 8) == fit(position, 8)) return true;
    }
    return false;
  };
  // A14-16 is dropped because it holds the uncertain A15 in the middle; B14-16 on the other pane
  // is still listed.
  EXPECT_FALSE(listedAt("A14-16"));
  EXPECT_TRUE(listedAt("A13-15"));
  EXPECT_TRUE(listedAt("B14-16"));

  search(1);
  EXPECT_EQ(s.search.foundCount, 201);  // the extra position only in the single search
  EXPECT_EQ(s.search.resultLines[201], line("2s1    +", "1", "", "", ""));
}

TEST_F(SearchTest, TopAndBottomRowOnFourPanes) {
  auto records = fullPrinting("1", 4);
  records.push_back(entry("+R1", "1", ""));
  records.push_back(header("2"));
  load(records);
  const struct {
    const char* column;
    int found;
  } cases[] = {{"ø", 20}, {"n", 221}, {"7", 40}, {"0", 40}, {"·", 401}};
  for (const auto& c : cases) {
    s.search.posCriteria[0] = cp865(c.column);
    search(1);
    EXPECT_EQ(s.search.foundCount, c.found) << c.column;
  }
  s.search.posCriteria[0] = "n";
  search(1);
  EXPECT_EQ(s.search.resultLines[11], line("2s1    B91", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[21], line("2s1    C1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[211], line("2s1    D91", "1", "", "", ""));
}

TEST_F(SearchTest, SupplementSheetsOfTheFourSkillingHaveNoLetter) {
  auto records = fullPrinting("4", 4);
  records.push_back(header("5"));
  load(records, "A", "4s");
  s.search.posCriteria[0] = "1";
  search(1, "4", "4");
  ASSERT_EQ(s.search.foundCount, 40);
  EXPECT_EQ(s.search.resultLines[21], line("4s4     1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[11], line("4s4    B1", "1", "", "", ""));
}

TEST_F(SearchTest, ColumnOnlyPositionShowsItsLastDigit) {
  load({header("1"), record("F2"), entry("A57", "3", "8", 'o'), entry("B57", "3", "8", 'q'), entry("B58", "3", "8"),
        header("2")});
  s.search.flawCriteria[0] = "8";
  search(1);
  ASSERT_EQ(s.search.foundCount, 3);
  // A57 marked 'o' and B57 marked 'q' are both shown as ".7", with no pane and only the last digit
  // of the column. B58 is shown in full.
  EXPECT_EQ(s.search.resultLines[1], line("2s1     .7", "3", "", "8", ""));
  EXPECT_EQ(s.search.resultLines[2], line("2s1     .7", "3", "", "8", ""));
  EXPECT_EQ(s.search.resultLines[3], line("2s1    B58", "3", "", "8", ""));
}

TEST_F(SearchTest, ChangedPrintingIsSearchedFromItsBase) {
  // Service 5 øre: printings 5-16 are stored as changes to printing 4.
  load({header("1"), record("F1"), record("X0"), entry("9", "9", ""), header("4"), record("F1"), record("X0"),
        entry("1", "4", ""), header("5"), entry("2", "5", ""), header("6"), entry("3", "6", ""), header("7")},
       "M", "5ø");
  s.search.typeCriteria[0] = "*";
  search(1, "6", "6");
  EXPECT_EQ(positions(), (std::set<std::string>{"1", "2", "3"}));
  EXPECT_EQ(s.search.resultLines[1], line("5ø6     1", "4", "", "", ""));
}

TEST_F(SearchTest, NothingToFindGivesTheClosingLineOnly) {
  load({header("1"), record("F2"), entry("A1", "1", ""), header("2")});
  search(1, "5", "7");  // a range the data do not reach
  EXPECT_EQ(s.search.foundCount, 0);
  // With nothing found, the closing line alone makes a list of one line.
  EXPECT_EQ(s.search.listLineCount, 1);
  EXPECT_EQ(s.search.resultLines[1], closingLine());
  drawResultList(s);
  EXPECT_TRUE(platform.shows(200, 384, " Ingen fundet "));

  // No "A8SDAT" section exists; the search still ends with the closing line and finds nothing.
  s.cat.valueCode = "8s";  // no value data at all
  search(1);
  EXPECT_EQ(s.search.foundCount, 0);
  EXPECT_EQ(s.search.resultLines[1], closingLine());
}

TEST_F(SearchTest, ARangeBeyondTheDataEndsWithTheData) {
  // Once the data have ended the reader gives printing 9999 on every call;
  // a range reaching that far must neither search it nor read on for ever.
  load({header("1"), record("F1"), record("X0"), entry("5", "2", ""), header("2"), record("F1"), entry("6", "2", "")});
  s.search.typeCriteria[0] = "2";
  // 9999 is the printing the reader gives after the end. Each range up to INT_MAX must stop at the
  // data, and none may list or loop on that printing.
  for (const char* to : {"2", "9999", "10000", "2147483647"}) {
    SCOPED_TRACE(to);
    search(1, "1", to);
    EXPECT_EQ(positions(), (std::set<std::string>{"5", "6"}));
    EXPECT_EQ(s.search.foundCount, 3);  // position 5 stays in printing 2
  }
  // A range that starts past the data finds nothing.
  search(1, "10000", "10000");
  EXPECT_EQ(s.search.foundCount, 0);
}

TEST_F(SearchTest, TheJointPrintingOfTheFourSkillingIsFoundFromEitherOfItsPrintings) {
  // Printings 2 and 3 of the 1864 4 skilling are stored as one block "2-3".
  load({header("1"), record("F2"), record("X0"), entry("A1", "1", ""), header("2-3"), record("X0"),
        entry("A1", "23", ""), header("4"), record("X0"), entry("A1", "4", "")},
       "A", "4s");
  s.search.typeCriteria[0] = "*";
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> printings;
  } cases[] = {
      {"2", "2", {"4s2-3"}}, {"3", "3", {"4s2-3"}}, {"3", "2", {"4s2-3"}}, {"2-3", "2-3", {"4s2-3"}},
      {"3", "4", {"4s2-3", "4s4"}}, {"1", "3", {"4s1", "4s2-3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    search(1, c.from, c.to);
    std::vector<std::string> printings;
    for (int i = 1; i <= s.search.foundCount; ++i) {
      std::string p = s.search.resultLines[i].substr(0, 7);
      printings.push_back(p.erase(p.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(printings, c.printings);
  }
}

TEST_F(SearchTest, PlateValuesListAndFindTheirPlatesApart) {
  // The 1854 4 skilling numbers its flaws series + plate code; series 2 was
  // printed from plates III and IV, so "2.111" is III·11 and "1.111" I·11.
  load({header("1"), record("F2"), record("X0"), entry("A1", "1", "1.111"), entry("A2", "1", "1.200"),
        entry("B3", "1", "1.212"), header("4"), record("F2"), record("X0"), entry("A1", "1", "2.111"),
        entry("A2", "1", "2.200"), header("5")},
       "P", "4s");
  search(1, "1", "4");
  ASSERT_EQ(s.search.foundCount, 400);
  EXPECT_EQ(s.search.resultLines[1], line("4s1    A1", "1", "", "111", ""));
  EXPECT_EQ(s.search.resultLines[2], line("4s1    A2", "1", "", "200", ""));
  EXPECT_EQ(s.search.resultLines[103], line("4s1    B3", "1", "", "212", ""));
  // The series-2 flaw "2.111" is listed by plate as "311", and "2.200" as "400".
  EXPECT_EQ(s.search.resultLines[201], line("4s4    A1", "1", "", "311", ""));
  EXPECT_EQ(s.search.resultLines[202], line("4s4    A2", "1", "", "400", ""));

  const struct {
    const char* criterion;
    std::vector<std::string> found;  // printing and position
  } cases[] = {
      {"III-11", {"4s4 A1"}}, {"311", {"4s4 A1"}}, {"2.111", {"4s4 A1"}},
      {"I-11", {"4s1 A1"}},   {"111", {"4s1 A1"}}, {"1.111", {"4s1 A1"}},
      {"I-100", {"4s1 A2"}},  {"200", {"4s1 A2"}}, {"III-100", {"4s4 A2"}}, {"400", {"4s4 A2"}},
      {"II-12", {"4s1 B3"}},  {"212", {"4s1 B3"}},
      {"IV-11", {}},          {"III-", {}},        {"11", {}},           {"III-101", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criterion);
    s.search.flawCriteria[0] = c.criterion;
    search(1, "1", "4");
    std::vector<std::string> found;
    for (int i = 1; i <= s.search.foundCount; ++i) {
      const std::string& l = s.search.resultLines[i];
      found.push_back(l.substr(0, 3) + " " + l.substr(7, 2));
    }
    EXPECT_EQ(found, c.found);
  }

  // Another value keeps its flaw numbers as they are stored.
  load({header("1"), record("F2"), entry("A1", "1", "2.111"), header("2")}, "A", "2s");
  s.search.flawCriteria[0] = cp865("·");
  search(1);
  EXPECT_EQ(s.search.resultLines[1], line("2s1    A1", "1", "", ".111", ""));
  s.search.flawCriteria[0] = "311";
  search(1);
  EXPECT_EQ(s.search.foundCount, 0);
}

TEST_F(SearchTest, ShortenedFlawNumbers) {
  const struct {
    const char* flaw;
    const char* shown;
  } cases[] = {{"1.234", ".234"}, {"12345", "345"}, {"1234", "1234"}, {"2.15", "2.15"}, {"12.34", ".34"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(shortenedFlaw(c.flaw), c.shown) << c.flaw;
}

TEST_F(SearchTest, StatusLineAndPaging) {
  load({header("1"), record("F1"), header("2")});
  search(1);  // 100 empty positions
  ASSERT_EQ(s.search.foundCount, 100);
  const struct {
    int top;
    bool pgUp;
    bool pgDn;
  } cases[] = {{0, false, true}, {1, true, true}, {101 - 23, true, false}};
  for (const auto& c : cases) {
    platform.texts.clear();
    s.search.listTop = c.top;
    drawResultList(s);
    EXPECT_EQ(platform.shows(312, 384, "PgUp "), c.pgUp) << c.top;
    EXPECT_EQ(platform.shows(448, 384, "PgDn "), c.pgDn) << c.top;
    EXPECT_TRUE(platform.shows(200, 384, " 100 "));
    EXPECT_TRUE(platform.shows(544, 384, "Del "));
  }

  load({header("1"), record("F1"), entry("1", "", "", 'o'), header("2")});
  s.search.flawCriteria[0] = cp865("÷");
  s.search.posCriteria[0] = "1";
  // Column "1" of one pane is positions 1, 11, ..., 91: ten lines, all within one page.
  search(1);  // ten lines: no paging
  platform.texts.clear();
  s.search.lineTone[2] = 0;
  drawResultList(s);
  EXPECT_FALSE(platform.shows(448, 384, "PgDn "));
  EXPECT_TRUE(platform.shows(200, 384, " 10 "));
  // Line 1 has the unknown type "?": its type piece is drawn in colour 2.
  const auto typePiece = platform.at(208 + 15 * 8, 16);
  ASSERT_EQ(typePiece.size(), 1u);
  EXPECT_EQ(typePiece[0].colour, colourRgb(s.kit, 2));
  const auto toned = platform.at(208, 32);
  ASSERT_EQ(toned.size(), 1u);
  EXPECT_EQ(toned[0].colour, colourRgb(s.kit, 3));

  platform.texts.clear();
  // A count of -1 marks an emptied list; the status row is then not drawn.
  s.search.foundCount = -1;  // an emptied list has an empty status line
  drawResultList(s);
  EXPECT_TRUE(platform.at(200, 384).empty());
}

// Drawn again, the list draws only the rows that changed; once the window
// has been cleared, all of them.
TEST_F(SearchTest, RefreshDrawsOnlyTheRowsThatChanged) {
  load({header("1"), record("F1"), header("2")});
  search(1);  // 100 lines
  drawResultList(s);
  // Collects the y of every text drawn since the last call and clears the record, so each check
  // sees only the latest refresh.
  const auto rowsDrawn = [&] {
    std::set<int> ys;
    for (const auto& t : platform.texts) ys.insert(t.y);
    platform.texts.clear();
    return ys;
  };
  rowsDrawn();
  refreshResultList(s);
  EXPECT_EQ(rowsDrawn(), std::set<int>{});
  s.search.lineTone[3] = 0;  // visible line 3 stands on text row 4
  refreshResultList(s);
  EXPECT_EQ(rowsDrawn(), std::set<int>{48});
  s.search.listTop = 50;  // another page: every line and the page keys change
  refreshResultList(s);
  // Changing `listTop` changes all 23 visible lines and the page keys, 24 rows in all.
  EXPECT_EQ(rowsDrawn().size(), 24u);
  refreshResultList(s);
  EXPECT_EQ(rowsDrawn(), std::set<int>{});
  // Clearing the window makes the next refresh redraw all 24 rows even though no line changed.
  clearWindow(s.kit);
  refreshResultList(s);
  EXPECT_EQ(rowsDrawn().size(), 24u);
}

TEST_F(SearchTest, PagingNoteAppearsFromTheTwentyFourthFoundLine) {
  const struct {
    int found;
    int top;
    bool pgDn;
  } cases[] = {{23, 0, false}, {24, 0, true}, {24, 1, true}, {24, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.found) + " from " + std::to_string(c.top));
    std::vector<std::string> records = {header("1"), record("F1")};
    for (int p = 1; p <= c.found; ++p) records.push_back(entry(std::to_string(p), "1", ""));
    records.push_back(header("2"));
    load(records);
    s.search.typeCriteria[0] = "1";
    search(1);
    ASSERT_EQ(s.search.foundCount, c.found);
    s.search.listTop = c.top;
    platform.texts.clear();
    drawResultList(s);
    EXPECT_EQ(platform.shows(448, 384, "PgDn "), c.pgDn);
    EXPECT_EQ(platform.shows(312, 384, "PgUp "), c.top > 0);
  }
}

TEST_F(SearchTest, ProgressIsShownWhileReading) {
  load({header("1"), record("F1"), header("2"), header("3")});
  search(1, "1", "2");
  EXPECT_TRUE(platform.presented(platform.legends, cp865("> Søger 2s1 <")));
  // While printing 3 is read to find the end of the range, the legend shows "> Søger" with no
  // printing.
  EXPECT_TRUE(platform.presented(platform.legends, cp865("> Søger")));  // printing 3 is past the range
  EXPECT_TRUE(platform.presented(platform.statuses, cp865(" Søger  0 fundet")));
  // After the search the Enter legend is back.
  EXPECT_EQ(shownText(s.search.shown.legend), cp865("<Enter> Søg"));
  EXPECT_GT(platform.presents, 0);
}

// With a clock, progress is drawn at most once a frame: never when the whole
// search takes less than a frame, at every printing when each takes longer.
// The Enter legend comes back in the large font either way.
// A shorter list after a longer one: nothing of the old list is left above
// the closing line, and no line keeps its tone.
TEST_F(SearchTest, ShorterListLeavesNothingOfTheLongerOneBefore) {
  auto records = fullPrinting("1", 2);
  for (const auto& r : fullPrinting("2", 2)) records.push_back(r);
  load(records);
  search(1, "1", "2");
  ASSERT_EQ(s.search.listLineCount, 401);
  // Tones set to 0 on lines of the long list, and `linesInUse` kept at least 300, so the shorter
  // search must clear that far.
  for (const int i : {3, 30, 300}) s.search.lineTone[static_cast<std::size_t>(i)] = 0;
  s.search.linesInUse = std::max(s.search.linesInUse, 300);
  search(1, "2", "2");
  ASSERT_EQ(s.search.foundCount, 200);
  EXPECT_EQ(s.search.resultLines[1], line("2s2    A1", "1", "", "", ""));
  EXPECT_EQ(s.search.resultLines[201], closingLine());
  for (int i = 202; i <= 402; ++i) ASSERT_EQ(s.search.resultLines[static_cast<std::size_t>(i)], std::string(55, ' ')) << i;
  for (const int i : {3, 30, 300}) EXPECT_EQ(s.search.lineTone[static_cast<std::size_t>(i)], 1) << i;
}

TEST_F(SearchTest, ProgressIsPacedByThePlatformClock) {
  struct Case {
    std::int64_t millisecondsPerReading;
    bool progressShown;
  };
  // The clock advances by `clockStep` at each reading. At 0 or 1 ms no frame time passes, so
  // nothing is presented; a full frame per reading shows each printing.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{kFrameMilliseconds, true}}) {
    SCOPED_TRACE(c.millisecondsPerReading);
    clearWindow(s.kit);  // each case on a fresh window
    platform.texts.clear();
    platform.legends.clear();
    platform.presents = 0;
    platform.clock = 1000;
    platform.clockStep = c.millisecondsPerReading;
    load({header("1"), record("F1"), header("2"), header("3")});
    search(1, "1", "2");
    EXPECT_EQ(platform.presented(platform.legends, cp865("> Søger 2s1 <")), c.progressShown);
    EXPECT_EQ(platform.presented(platform.legends, cp865("> Søger 2s2 <")), c.progressShown);
    EXPECT_EQ(platform.presents > 0, c.progressShown);
    EXPECT_EQ(shownText(s.search.shown.legend), cp865("<Enter> Søg"));
    const auto legend = platform.at(16, 208);
    ASSERT_FALSE(legend.empty());
    for (const auto& text : platform.texts) {
      // Every text drawn on the legend row (y 208), during or after the search, must use the large
      // font.
      if (text.y == 208) EXPECT_EQ(text.font, SystemFont::Large) << text.text;
    }
  }
}

TEST_F(SearchTest, ListStopsAtItsCapacityAndSaysSo) {
  // 66 printings of 400 positions would give 26400 lines.
  auto records = fullPrinting("1", 4);
  // The bare headers 2-66 list the same 400 positions as printing 1, as the count for 64 printings
  // shows.
  for (int p = 2; p <= 66; ++p) records.push_back(header(std::to_string(p)));
  load(records);
  search(1, "1", "66");
  EXPECT_TRUE(s.search.listCut);
  // The list keeps its last slot for the closing line, so a cut list holds capacity - 1 found
  // lines.
  EXPECT_EQ(s.search.foundCount, kResultLineCapacity - 1);
  EXPECT_EQ(s.search.listLineCount, kResultLineCapacity);
  EXPECT_EQ(s.search.resultLines[kResultLineCapacity], closingLine());
  platform.texts.clear();
  drawResultList(s);
  const auto count = platform.at(200, 384);
  ASSERT_FALSE(count.empty());
  // The count shows the found lines with "+" in colour 12 when the list was cut.
  EXPECT_EQ(count[0].text, " 25999+ ");
  EXPECT_EQ(count[0].colour, colourRgb(s.kit, 12));

  // 64 × 400 = 25600 lines fit, so the list is not cut.
  search(1, "1", "64");  // 25600 lines fit
  EXPECT_FALSE(s.search.listCut);
  EXPECT_EQ(s.search.foundCount, 25600);
}

}  // namespace
}  // namespace velmora
