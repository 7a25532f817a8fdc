/*
 * Tests the oval- and frame-flaw screen at three levels. First come the text helpers that build
 * frame section names, frame kinds, series heads, printing orders, wandering notes and occurrence
 * lines. Then come key sequences replayed through the program, checked on the resulting State and
 * on counts of coloured pixels. Last, a fixture loads the demo data's plating one position at a
 * time and checks each flaw record against it. Each replay starts afresh, either from typed keys
 * or from a settings file built by settingsFor.
 */
#include "flaws/screens/oval_frame_flaws.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/flaw_record.h"
#include "flaws/position_table.h"
#include "screen/kit.h"
#include "tests/support/box_font_window.h"
#include "tests/support/demo_data.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

using testing::countColour;

// Expected texts with æ or ø are written in UTF-8, while the helpers return code page 865, so
// results are converted before they are compared.
std::string u8(const std::string& cp) { return utf8FromCp865(cp); }

// ===========================================================================
// Frame settings, periods and texts

TEST(OvalFrameFlawTexts, FrameFlawSectionNamesAndLinesByPeriod) {
  // Each case gives a frame flaw, the period passed in, the section name and line expected, and
  // the period the call leaves behind. For example, "28.2" with period "2" names section "58-2"
  // and keeps period "2".
  const struct {
    const char* flaw;
    const char* periodBefore;
    const char* section;
    const char* line;
    const char* periodAfter;
  } cases[] = {
      {"31.4", "1", "61-4", "RF. 31.4    1. periode", "1"},
      {"31.4", "2", "31-4", "RF. 31.4    2. periode", "2"},
      {"28.2", "2", "58-2", "RF. 28.2    2. periode", "2"},
      {"28.2", "", "28-2", "RF. 28.2    1. periode", "1"},  // an empty period counts as the first
      {"5.3", "2", "18-3", "RF. 5.3    2. periode", "2"},
      {"43.1", "2", "73-1", "RF. 43.1    2. periode", "2"},
      {"12.3", "2", "12-3", "RF. 12.3", ""},  // a setting of one period forgets the period
      {"", "1", "", "RF. ", ""},  // no frame flaw: no setting, no period
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flaw) + " period " + c.periodBefore);
    // Both helpers take the period by reference and may rewrite it, so it is reset to the case's
    // value before each call.
    std::string period = c.periodBefore;
    EXPECT_EQ(frameFlawSectionName(c.flaw, period), c.section);
    // With no frame flaw, the period left by frameFlawSectionName is not checked; only
    // frameFlawLine's is.
    if (*c.flaw != '\0') {
      EXPECT_EQ(period, c.periodAfter);
    }
    period = c.periodBefore;
    EXPECT_EQ(frameFlawLine(c.flaw, period), c.line);
    EXPECT_EQ(period, c.periodAfter);
  }
}

TEST(OvalFrameFlawTexts, FrameKindsAndTypes) {
  EXPECT_EQ(u8(frameKindText("U")), "Tyk omvendt ramme");
  EXPECT_EQ(u8(frameKindText("O")), "Omvendt ramme");
  EXPECT_EQ(u8(frameKindText("T")), "Tyk ret ramme");
  EXPECT_EQ(u8(frameKindText(" ")), "Ret ramme");
  EXPECT_EQ(u8(frameKindText("")), "Ret ramme");
  // Only the exact form "3`1" becomes "3h"; "3`12" and other types come back unchanged.
  EXPECT_EQ(frameTypeText("3`1"), "3h");
  EXPECT_EQ(frameTypeText("3`12"), "3`12");
  EXPECT_EQ(frameTypeText("R2"), "R2");
}

TEST(OvalFrameFlawTexts, SeriesHeadsWithTheirSubPrintings) {
  // Cases give the value, the series number, its first and last printing, and the expected title
  // and sub-printing ranges. Series 0 yields the single-series title. For 8ø the ranges appear
  // although first and last are 0, so they do not come from those two numbers alone.
  const struct {
    const char* value;
    int series, first, last;
    const char* title;
    std::vector<const char*> ranges;
  } cases[] = {
      {"2s", 2, 3, 5, "Ovalserie 2:", {"2s3b-2s5"}},
      {"2s", 1, 1, 3, "Ovalserie 1:", {"2s1-2s3a"}},
      {"20ø", 0, 1, 4, "Kun én ovalserie:", {"20ø1a-20ø4"}},
      {"20ø", 1, 10, 12, "Ovalserie 1:", {"20ø10-20ø12"}},  // printing 10 is not printing 1
      {"4ø", 3, 5, 11, "Ovalserie 3:", {"4ø5-4ø11b"}},
      {"4ø", 4, 12, 21, "Ovalserie 4:", {"4ø12-4ø21b"}},
      {"4ø", 5, 7, 7, "Ovalserie 5:", {"4ø7"}},
      {"4s", 1, 1, 13, "Ovalserie 1:", {"4s1-4s9", "4s12"}},
      {"4s", 2, 1, 13, "Ovalserie 2:", {"4s10-4s11", "4s13"}},
      {"8ø", 3, 0, 0, "Ovalserie 3:", {"8ø13-8ø14", "8ø16-8ø20", "8ø24-8ø30"}},
      {"8ø", 4, 0, 0, "Ovalserie 4:", {"8ø15", "8ø21-23"}},
      {"3s", 1, 0, 0, "Ovalserie 1:", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " series " + std::to_string(c.series));
    const OvalSeriesHead head = ovalSeriesHead(cp865(c.value), c.series, c.first, c.last);
    EXPECT_EQ(u8(head.title), c.title);
    std::vector<std::string> ranges;
    for (const auto& r : head.ranges) ranges.push_back(u8(r));
    EXPECT_EQ(ranges, std::vector<std::string>(c.ranges.begin(), c.ranges.end()));
  }
}

TEST(OvalFrameFlawTexts, PrintingOrderByPeriod) {
  // The record is a label followed by comma-separated items, padded with blanks to 320 characters.
  // The trailing "not used" item appears in no expected list.
  std::string record = "5,2s1,3s1 (del),1. periode:,4s2,2. periode:,4s3,8s1(rest),not used";
  record.resize(320, ' ');
  const struct {
    const char* period;
    std::vector<std::string> items;
  } cases[] = {
      {"1", {"2s1", "3s1 (del)", "1. periode:", "4s2"}},
      {"2", {"2. periode:", "4s3", "8s1(rest)"}},
      {"", {"2s1", "3s1 (del)", "1. periode:", "4s2", "2. periode:", "4s3", "8s1(rest)"}},
  };
  // Period "1" takes the items before the "2. periode:" marker, period "2" takes the marker and
  // what follows, and an empty period takes every item.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("period ") + c.period);
    const PrintingOrder order = printingOrderOf(record, c.period);
    EXPECT_EQ(order.label, "5");
    EXPECT_EQ(order.items, c.items);
  }
  // An item matches a printing followed by a space or a parenthesis, but "8s12" does not match
  // "8s1", so a shared prefix alone is not enough.
  EXPECT_TRUE(printingOrderItemIs("3s1 (del)", "3s1"));
  EXPECT_TRUE(printingOrderItemIs("8s1(rest)", "8s1"));
  EXPECT_FALSE(printingOrderItemIs("8s12", "8s1"));
  EXPECT_TRUE(printingOrderOf(std::string(320, ' '), "1").items.empty());
}

TEST(OvalFrameFlawTexts, WanderingNotes) {
  // "$Q" opens a note, "$R" adds a flaw to before and "$S" adds one to after. The padding blanks
  // do not appear in the results.
  const WanderingNotes a = wanderingNotesOf("$QFlyttet  $R5.3   $R6.1   $S7.2   ");
  EXPECT_EQ(a.before, (std::vector<std::string>{"5.3", "6.1"}));
  EXPECT_EQ(a.after, (std::vector<std::string>{"7.2"}));
  EXPECT_EQ(a.noteQ, "Flyttet");
  EXPECT_EQ(a.noteN, "");
  const WanderingNotes b = wanderingNotesOf("$NB: samme$S43.12 ");
  EXPECT_EQ(b.noteN, "NB: samme");
  EXPECT_EQ(b.after, (std::vector<std::string>{"43.12"}));
  // Only at the very start do "$Q" and "$N" start a note.
  const WanderingNotes c = wanderingNotesOf("$R5.3   $QFlyttet");
  EXPECT_EQ(c.noteQ, "");
  EXPECT_EQ(c.before, (std::vector<std::string>{"5.3"}));
}

TEST(OvalFrameFlawTexts, OccurrenceLines) {
  // The stored text is converted to code page 865, and its first entry is taken from
  // splitOccurrenceList with the halves "A" and "B".
  const auto recordOf = [](const std::string& stored) {
    std::string list = cp865(stored);
    return splitOccurrenceList(list, "AB").at(0);
  };
  const struct {
    const char* stored;  // 14 characters as the record holds them
    const char* printing;
    int printingX;
    const char* half;
    const char* position;
    int positionX;
    bool current;
  } cases[] = {
      // value and printing (6), half and position (4), marks (4)
      {"2s1   A12 T   ", "2s1", 10, "A", "12", 52, true},
      {"2s2   B100    ", "2s2", 10, "B", "100", 51, false},
      {"4o96-95   U?  ", "4ø96-97", 2, "", "5", 52, false},
      {"8o9b-1A7      ", "8ø9b-10", 1, "A", "7", 52, false},
      {"8o119 B32     ", "8ø119", 4, "", "91/B32", 41, false},
      {"8o120 A9      ", "8ø120", 4, "", "4/A9", 41, false},
      {"3s1   C5      ", "3s1", 10, "", "C5", 52, false},  // only A and B are halves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string stored = c.stored;
    // Padding to 14 characters makes each stored text exactly one full entry of the list.
    stored.resize(14, ' ');
    // Each line is built for value "2s" printing "1", so only the "2s1" entry is marked current.
    const OvalOccurrenceLine line = ovalOccurrenceLine("2s", "1", recordOf(stored));
    EXPECT_EQ(u8(line.printing), c.printing);
    EXPECT_EQ(line.printingX, c.printingX);
    EXPECT_EQ(line.half, c.half);
    EXPECT_EQ(line.position, c.position);
    EXPECT_EQ(line.positionX, c.positionX);
    EXPECT_EQ(line.current, c.current);
  }
  // The last four characters are the marks; a stored "O" comes back as character 0x19.
  const std::string inverted = "2s1   A12 O*! ";
  const OvalOccurrenceLine line = ovalOccurrenceLine("2s", "1", recordOf(inverted));
  EXPECT_EQ(line.marks, std::string("\x19*! "));  // "O" is the font's upside-down mark
}

// ===========================================================================
// The screen on the demo data

std::string settingsFor(const std::string& value, const std::string& printing, const std::string& position,
                        const std::string& period = "1") {
  // The settings file holds a first line "2", the issue "T", then the value, the printing twice,
  // the position and the period, each quoted, with CRLF line ends.
  return "2\r\n\"T\"\r\n\"" + value + "\",\"" + printing + "\",\"" + printing + "\",\"" + position + "\",\"" + period +
         "\"\r\n";
}

// Each character becomes one replay key followed by a space, so "7.1" gives "7 . 1 ".
std::string keysOf(const std::string& text) {
  std::string keys;
  for (const char c : text) keys += std::string(1, c) + " ";
  return keys;
}

TEST(OvalFrameFlawScreen, F6OfTheTwoColouredIssueOpensIt) {
  // A countColour result above zero means at least one pixel of colour 1 was drawn inside that
  // rectangle.
  const auto run = testing::replay("1 T F6");
  const State& s = *run.state;
  EXPECT_EQ(s.shell.currentScreen, 6);
  EXPECT_EQ(s.flaws.flawListMode, 0);
  EXPECT_EQ(s.cat.valueCode, "2s");
  EXPECT_GT(countColour(s, 1, 99, 22, 287, 56), 0);  // value title and oval flaw
  EXPECT_GT(countColour(s, 1, 358, 22, 534, 39), 0); // frame kind
}

TEST(OvalFrameFlawScreen, SettingsWalkedInFrameFlawMode) {
  // Each case types a frame flaw, presses one arrow key, and checks the resulting flaw and message
  // code. Down from 17.1 lands on 19.1, and Down from 51.1 stays put with message 2.
  const struct {
    const char* typed;
    const char* keys;
    const char* frameFlaw;
    int message;
  } cases[] = {
      {"17.1", "Down", "19.1", 0},
      {"19.2", "Up", "17.1", 0},
      {"1.3", "Up", "1.1", 0},
      {"1.1", "Left", "1.1", 0},
      {"51.1", "Down", "51.1", 2},
      {"7.1", "Right", "7.2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.keys);
    // "R" followed by the typed flaw and Enter puts the list into frame-flaw mode 2 before the
    // arrow key is pressed.
    const auto run = testing::replay("1 T F6 R " + keysOf(c.typed) + "Enter " + c.keys);
    const State& s = *run.state;
    EXPECT_EQ(s.flaws.flawListMode, 2);
    EXPECT_EQ(s.flaws.frameFlawNumber, c.frameFlaw);
    EXPECT_EQ(s.cat.messageCode, c.message);
    // After a successful Up or Down, the period is expected to be empty.
    if (std::string(c.keys) == "Down" || std::string(c.keys) == "Up") {
      if (c.message == 0) {
        EXPECT_EQ(s.cat.period, "");
      }
    }
  }
}

TEST(OvalFrameFlawScreen, TypedFrameFlaws) {
  const auto base = testing::replay("1 T F6 R 7 . 1 Enter");
  // The number of flaws in setting 7 is read from the demo data, so the cases follow whatever that
  // data holds.
  const int count = base.state->shell.frameCountTable[7];
  ASSERT_GT(count, 1);
  const struct {
    std::string typed;
    std::string frameFlaw;
    int message;
  } cases[] = {
      {"7." + std::to_string(count), "7." + std::to_string(count), 0},
      {"7." + std::to_string(count + 1), "7.1", 4},
      {"52.1", "7.1", 2},
      {"7.0", "7.1", 0},
      {"3", "7.3", 0},  // a number in the current setting
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto run = testing::replay("1 T F6 R 7 . 1 Enter R " + keysOf(c.typed) + "Enter");
    EXPECT_EQ(run.state->flaws.frameFlawNumber, c.frameFlaw);
    EXPECT_EQ(run.state->cat.messageCode, c.message);
  }
}

TEST(OvalFrameFlawScreen, SettingEighteenIsNotUsed) {
  // Typing 18.1 keeps 7.1 and sets no message code; only a colour-12 text in the status rectangle
  // shows that 18 was refused.
  const auto run = testing::replay("1 T F6 R 7 . 1 Enter R 1 8 . 1 Enter");
  const State& s = *run.state;
  EXPECT_EQ(s.flaws.frameFlawNumber, "7.1");
  EXPECT_EQ(s.cat.messageCode, 0);
  EXPECT_GT(countColour(s, 12, 94, 400, 300, 414), 0);  // "Setting 18 ikke anvendt"
  // The next key takes the text away again.
  const auto after = testing::replay("1 T F6 R 7 . 1 Enter R 1 8 . 1 Enter Right");
  EXPECT_EQ(countColour(*after.state, 12, 94, 400, 300, 414), 0);
}

TEST(OvalFrameFlawScreen, PeriodToggleChoosesTheStoredSetting) {
  // 28.2 of the second period is the record of setting 58.
  const auto run = testing::replay("1 T F6 R 2 8 . 2 Enter P");
  const State& s = *run.state;
  EXPECT_EQ(s.flaws.frameFlawNumber, "28.2");
  EXPECT_EQ(s.cat.period, "2");
  std::string period = s.cat.period;
  // The state's period is copied because frameFlawSectionName may rewrite its argument.
  EXPECT_EQ(frameFlawSectionName(s.flaws.frameFlawNumber, period), "58-2");
  // Leaving for the frame settings hands over the stored setting.
  const auto left = testing::replay("1 T F6 R 2 8 . 2 Enter P F7");
  EXPECT_EQ(left.state->flaws.frameFlawNumber, "58");
}

TEST(OvalFrameFlawScreen, RightOnTheLastPositionIsSilent) {
  testing::ReplayOptions options;
  // The settings file opens position B100 of a two-pane printing, so Right has nowhere to go.
  options.settingsFile = settingsFor("2s", "1", "B100");
  auto run = testing::replay("F6 Right", options);
  ASSERT_EQ(run.state->cat.paneCount, 2);
  EXPECT_EQ(run.state->cat.positionText, "B100");
  EXPECT_EQ(run.state->kit.beeps, 0);
  options.settingsFile = settingsFor("2s", "1", "A1");
  run = testing::replay("F6 Left", options);
  EXPECT_EQ(run.state->cat.positionText, "A1");
  EXPECT_EQ(run.state->kit.beeps, 1);  // the other edges still beep
}

TEST(OvalFrameFlawScreen, PrintingThreeBOfTwoSkillingIsInSeriesTwo) {
  testing::ReplayOptions options;
  // Printing "3b" must fall in series 2, which spans printings 3 to 5. This matches the series
  // head "2s3b-2s5".
  options.settingsFile = settingsFor("2s", "3b", "A1");
  const auto run = testing::replay("F6", options);
  const State& s = *run.state;
  ASSERT_EQ(s.cat.printingCode, "3b");
  EXPECT_EQ(s.flaws.seriesNumber, 2);
  EXPECT_EQ(s.flaws.seriesFirstPrinting, 3);
  EXPECT_EQ(s.flaws.seriesLastPrinting, 5);
}

// ===========================================================================
// The demo data's flaw records against its plating

class DemoOvalFrameFlaws : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture stops at once if the demo data file is empty or absent. Otherwise each test gets
    // a fresh State loaded with the demo bytes and issue "T".
    ASSERT_FALSE(testing::demoDataBytes().empty()) << "demo data file " << VELMORA_DEMO_DATA;
    s = std::make_unique<State>();
    useDataBytes(s->data, testing::demoDataBytes());
    s->cat.issueLetter = "T";
  }
  // Value, printing and position A1 are set before loadPositionTable, which fills the table that
  // readPositionEntry later reads.
  void load(const std::string& value, const std::string& printing) {
    s->cat.valueCode = value;
    s->cat.printingCode = printing;
    s->cat.positionText = "A1";
    s->cat.positionNumber = 1;
    loadPositionTable(platingData(*s), s->flaws);
  }
  // A flaw without a section of its own gives nullopt, and callers skip that flaw.
  std::optional<FlawRecordFields> record(const std::string& name) {
    const auto section = openSection(s->data.bytes, name);
    if (!section) return std::nullopt;
    return readFlawRecord(*section);
  }
  std::unique_ptr<State> s;
};

// Every oval and frame flaw of every position of every printing of the 2
// skilling: its record, where there is one, lists that printing and position.
TEST_F(DemoOvalFrameFlaws, RecordsListEveryPositionThatCarriesTheirFlaw) {
  const auto& issue = gen::demoTwoColoured();
  const gen::TwoColouredValue* value = nullptr;
  for (const auto& v : issue.values) {
    // The last value whose code is "2s" is kept.
    if (v.oval.valueCode == "2s") value = &v;
  }
  ASSERT_NE(value, nullptr);
  int ovalChecked = 0, frameChecked = 0, upsideDown = 0;
  for (const auto& printing : value->oval.printings) {
    SCOPED_TRACE("printing " + printing.code);
    load("2s", printing.code);
    // Two panes mean rows 1 to 100 for A and 101 to 200 for B; otherwise there are 100 rows.
    const int rows = s->cat.paneCount == 2 ? 200 : 100;
    for (int row = 1; row <= rows; ++row) {
      s->cat.positionNumber = row;
      readPositionEntry(s->cat, s->flaws);
      const bool halves = s->cat.paneCount == 2;
      // As the records hold it: value and printing in 6 characters, then
      // the half letter and the position in 3, or the position in 4.
      std::string wanted = "2s" + printing.code;
      // For example, printing "3b" at row 112 of a two-pane printing gives "2s3b  " + "B" + "12 ",
      // which is the 10 characters "2s3b  B12 ". Row 7 of printing "1" on one pane gives "2s1   7
      // ".
      wanted.resize(6, ' ');
      std::string position = std::to_string(halves && row > 100 ? row - 100 : row);
      if (halves) {
        wanted += row > 100 ? "B" : "A";
        position.resize(3, ' ');
      } else {
        position.resize(4, ' ');
      }
      wanted += position;
      const auto lists = [&](const FlawRecordFields& r) {
        // The loop steps through 14-character entries and compares their first 10 characters; a
        // shorter tail is ignored.
        for (std::size_t at = 0; at + 14 <= r.occurrenceList.size(); at += 14) {
          if (r.occurrenceList.compare(at, 10, wanted) == 0) return true;
        }
        return false;
      };
      if (!s->flaws.flawNumber.empty()) {
        const auto r = record(encodeFlawSectionName(flawSectionBaseName("T", "2s", s->flaws.flawNumber)));
        if (r) {
          EXPECT_TRUE(lists(*r)) << "oval flaw " << s->flaws.flawNumber << " at row " << row;
          ++ovalChecked;
        }
      }
      if (!s->flaws.frameFlawNumber.empty()) {
        std::string period = s->cat.period;
        // A copy of the period is passed because the call may rewrite it.
        const auto r = record("T" + frameFlawSectionName(s->flaws.frameFlawNumber, period));
        // A frame flaw that came or went while its setting was in use names
        // that printing first ("$+4ø27", "$-4ø30") and lists only the
        // printings that show it, though the setting holds it for all.
        const bool cameOrWent = r && (r->description.starts_with("$+") || r->description.starts_with("$-"));
        if (r && !cameOrWent) {
          EXPECT_TRUE(lists(*r)) << "frame flaw " << s->flaws.frameFlawNumber << " at row " << row;
          ++frameChecked;
          // Both "U" and "O" count as upside down. The count proves that the loop met inverted
          // frames at all.
          upsideDown += r->orientation == "U" || r->orientation == "O" ? 1 : 0;
        }
      }
    }
  }
  // These guards fail the test if no record was ever checked, so an empty loop cannot pass.
  EXPECT_GT(ovalChecked, 0);
  EXPECT_GT(frameChecked, 0);
  EXPECT_GT(upsideDown, 0);
}

// A position whose frame is a thick inverted one names its kind and shows
// its frame drawing upside down; a few frame records carry wandering notes.
TEST_F(DemoOvalFrameFlaws, AnInvertedFrameIsDrawnUpsideDown) {
  const auto& issue = gen::demoTwoColoured();
  for (const auto& value : issue.values) {
    for (const auto& printing : value.oval.printings) {
      // Only two-pane printings are searched, which is why 200 rows are walked.
      if (printing.paneCount != 2) continue;
      load(value.oval.valueCode, printing.code);
      for (int row = 1; row <= 200; ++row) {
        s->cat.positionNumber = row;
        readPositionEntry(s->cat, s->flaws);
        // A position is skipped unless its frame is "U", it has a frame flaw, and the record read
        // next has a drawing and is itself "U".
        if (s->flaws.frameOrientation != "U" || s->flaws.frameFlawNumber.empty()) continue;
        std::string period = s->cat.period;
        const auto r = record("T" + frameFlawSectionName(s->flaws.frameFlawNumber, period));
        if (!r || !r->hasDrawing || r->orientation != "U") continue;
        SCOPED_TRACE(u8(value.oval.valueCode) + printing.code + " row " + std::to_string(row));
        // For example, row 137 becomes "B37" and row 5 becomes "A5".
        const std::string position = (row > 100 ? "B" : "A") + std::to_string(row > 100 ? row - 100 : row);
        testing::ReplayOptions options;
        options.settingsFile = settingsFor(value.oval.valueCode, printing.code, position, s->cat.period);  // code page 865, as the file holds it
        const auto run = testing::replay("F6", options);
        const State& shown = *run.state;
        EXPECT_EQ(shown.flaws.frameOrientation, "U");
        EXPECT_EQ(shown.flaws.flawUpsideDown, 1);
        EXPECT_GT(countColour(shown, 1, 358, 22, 534, 39), 0);
        EXPECT_EQ(u8(frameKindText(shown.flaws.frameOrientation)), "Tyk omvendt ramme");
        // The first matching position is enough, so the test ends there; reaching the FAIL below
        // means none was found.
        return;
      }
    }
  }
  FAIL() << "no thick inverted frame with an upside-down drawing in the demo data";
}

}  // namespace
}  // namespace velmora
