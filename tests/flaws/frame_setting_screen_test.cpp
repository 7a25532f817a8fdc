// The two-coloured issue's frame settings and oval composite clichés: the
// rules of the screen, the screen run through the whole program on the demo
// data, and the demo data's drawing groups.
#include "flaws/screens/frame_setting_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "data/gen/common/two_coloured_composites.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/flaw_record.h"
#include "screen/kit.h"
#include "tests/support/demo_data.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

// ===========================================================================
// Rules

struct ReferenceCase {
  // The reference as written, with a backquote before any sub-number, and the stored setting and
  // period it should give. An empty period means the setting has none.
  const char* reference;
  int stored;
  const char* period;
};

TEST(FrameSettingRules, TheSubNumberOfAReferenceTellsThePeriod) {
  // The sub-number's meaning depends on the setting. 28`1 moves to 58 in period 2, while 41`2
  // stays 41 in period 1 and only 41`3 becomes 71. For 31 it runs the other way: plain 31 is
  // stored as 61 in period 1. A reference with a letter gives the number alone, and an empty one
  // gives 2.
  const std::vector<ReferenceCase> cases = {
      {"28`1", 58, "2"}, {"28", 28, "1"},  {"29`1", 29, "1"}, {"29`2", 59, "2"}, {"31", 61, "1"},
      {"31`1", 31, "2"}, {"61", 61, "1"},  {"39`1", 69, "2"}, {"41`2", 41, "1"}, {"41`3", 71, "2"},
      {"42`1", 72, "2"}, {"43`6", 43, "1"}, {"43`7", 73, "2"}, {"73", 73, "2"},   {"5B", 5, "1"},
      {"18", 18, "2"},   {"12A", 12, ""},  {"7B", 7, ""},     {"", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const StoredSetting got = storedSettingOfReference(splitFrameReference(c.reference));
    EXPECT_EQ(got.stored, c.stored);
    EXPECT_EQ(got.period, c.period);
  }
}

TEST(FrameSettingRules, StoredAndDisplayedSettingsAndTheirPeriods) {
  struct Case {
    int stored;
    int shown;
    const char* period;
    int other;
  };
  // Each row gives the stored setting, the number shown for it, its period and the stored number
  // of the other period, or 0 when there is none. Example: stored 58 shows as 28 in period 2, and
  // its other period is 28; 18 shows as 5.
  const std::vector<Case> cases = {
      {5, 5, "1", 18},   {18, 5, "2", 5},   {28, 28, "1", 58}, {58, 28, "2", 28}, {31, 31, "2", 61},
      {61, 31, "1", 31}, {43, 43, "1", 73}, {73, 43, "2", 43}, {12, 12, "", 0},   {51, 51, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(displayedFrameSetting(c.stored), c.shown);
    EXPECT_EQ(framePeriodOfStored(c.stored), c.period);
    EXPECT_EQ(otherPeriodSetting(c.stored), c.other);
  }
}

TEST(FrameSettingRules, PartSheetPrintingsShowOnePane) {
  PartSheet sheet;
  // Pane B of 2s printing 3b starts at drawing 15; lastIndex 0 leaves the range open to the end of
  // the group.
  ASSERT_TRUE(partSheetOf("2s", "3b", sheet));
  EXPECT_EQ(sheet.firstIndex, 15);
  EXPECT_EQ(sheet.lastIndex, 0);
  EXPECT_EQ(sheet.note, " (kun B-ark)");
  // Pane A of 3ø printing 4 covers drawings 1 to 13.
  ASSERT_TRUE(partSheetOf(cp865("3ø"), "4", sheet));
  EXPECT_EQ(sheet.firstIndex, 1);
  EXPECT_EQ(sheet.lastIndex, 13);
  EXPECT_EQ(sheet.note, " (kun A-ark)");
  // Printings that are not on a part sheet make partSheetOf return false.
  EXPECT_FALSE(partSheetOf(cp865("3ø"), "3", sheet));
  EXPECT_FALSE(partSheetOf("2s", "3a", sheet));
}

TEST(FrameSettingRules, SectionNamesAndLabels) {
  // The 100 øre's drawings carry no series, whatever the series.
  for (const int series : {1, 2, 7}) {
    // The series argument is ignored for 100ø: every series names the same sections.
    EXPECT_EQ(ovalCompositeSectionName(cp865("100ø"), series, 2), cp865("TF100ø-2"));
    // The group name spells the ø as O, so it is not the cp865 section name.
    EXPECT_EQ(ovalCompositeGroupName(cp865("100ø"), series), "TF100O-1");
  }
  // Normalising the first section's name gives the group name back.
  const SectionKey folded = normaliseSectionName(ovalCompositeSectionName(cp865("100ø"), 1, 1));
  EXPECT_EQ(folded.group + folded.section, ovalCompositeGroupName(cp865("100ø"), 1));
  // A drawing number becomes one character after the dash: 12 is C, 15 is F.
  EXPECT_EQ(ovalCompositeSectionName(cp865("4ø"), 5, 12), cp865("TF4ø5-C"));
  EXPECT_EQ(ovalCompositeGroupName(cp865("4ø"), 5), cp865("TF4ø5-1"));
  EXPECT_EQ(frameSettingSectionName(58, 15), "TF58-F");

  struct LabelCase {
    const char* value;
    int series;
    int n;
    const char* label;
  };
  // Each row gives the value, series, drawing number and expected label. Some numbers share a
  // label (7c drawings 3 and 4 both give "3", and 5 and 9 both give "4"), and 2s series 2 and 8ø
  // give none.
  const std::vector<LabelCase> labels = {
      {"2s", 3, 5, "5"}, {"2s", 2, 5, ""}, {"4s", 1, 3, "3"}, {"7c", 1, 2, "2"}, {"7c", 1, 3, "3"},
      {"7c", 1, 4, "3"}, {"7c", 1, 5, "4"}, {"7c", 1, 9, "4"}, {"8ø", 2, 1, ""},
  };
  for (const auto& c : labels) {
    EXPECT_EQ(ovalCompositeLabel(cp865(c.value), c.series, c.n), c.label) << c.value << " " << c.series << " " << c.n;
  }
}

// ===========================================================================
// The screen on the demo data

// Settings that open the front page on issue T with `value` and `printing`.
std::string settingsFor(const std::string& value, const std::string& printing, int typesScreenMode = 1) {
  // A value line for issue T: value, the printing twice, fixed fields, then fifteen "·" fields.
  // The types-screen mode comes near the end, followed by three fixed numbers. The value goes
  // through cp865 so a ø is one byte.
  std::string line = "\"" + cp865(value) + "\",\"" + printing + "\",\"" + printing + "\",\"1\",\"1\",2";
  for (int i = 0; i < 15; ++i) line += ",\"" + cp865("·") + "\"";
  line += ",0,\"\",\"\"," + std::to_string(typesScreenMode) + ",1,1,0";
  // The file uses CRLF line ends, with an issue count line and the issue letter ahead of the value
  // line.
  return "2\r\n\"T\"\r\n" + line + "\r\n";
}

// Starts a replay from those settings with types-screen mode 1 and feeds it the keys.
testing::ReplayResult run(const std::string& value, const std::string& printing, const std::string& keys) {
  testing::ReplayOptions options;
  options.settingsFile = settingsFor(value, printing);
  return testing::replay(keys, options);
}

// The window's pixels in a box of base units.
std::vector<Rgb> windowArea(const State& s, int x1, int y1, int x2, int y2) {
  // Corners are in base units and pass through scaled(), so the comparison works at any scale. The
  // ends are exclusive and pixels come row by row.
  std::vector<Rgb> out;
  for (int y = scaled(s.kit, y1); y < scaled(s.kit, y2); ++y) {
    for (int x = scaled(s.kit, x1); x < scaled(s.kit, x2); ++x) out.push_back(s.kit.window.at(x, y));
  }
  return out;
}

// The same box with only `text` printed into it, left-aligned at (x, y).
std::vector<Rgb> textArea(const State& shown, const std::string& text, int x, int y, const TextLook& look, int x1,
                          int y1, int x2, int y2) {
  // Works on a heap copy so the shown state is left untouched.
  auto s = std::make_unique<State>(shown);
  // Clears the box to colour 15 before printing, so the result holds only the text. Any other ink
  // on the screen then makes the comparison fail.
  fillBox(s->kit, scaled(s->kit, x1), scaled(s->kit, y1), scaled(s->kit, x2), scaled(s->kit, y2), 15);
  // Printing at the same point with the same look as the screen means equal pixels show the screen
  // printed exactly this text there.
  printTextAt(s->kit, text, x, y, look);
  return windowArea(*s, x1, y1, x2, y2);
}

bool messageReads(const State& s, const std::string& utf8) {
  const TextLook look{s.kit.font28, 12, 1, 3, 1};
  // The message line's box, with the text printed at x 421 on baseline 415.
  return windowArea(s, 421, 405, 638, 421) == textArea(s, cp865(utf8), 421, 415, look, 421, 405, 638, 421);
}

bool titleLineReads(const State& s, const std::string& utf8) {
  // The title line's box, with the text printed at x 421 on baseline 130.
  const TextLook look{s.kit.font28, 1, 2, 4, 1};
  return windowArea(s, 421, 120, 639, 134) == textArea(s, cp865(utf8), 421, 130, look, 421, 120, 639, 134);
}

TEST(FrameSettingScreen, ReopensInTheModeUsedLast) {
  // Opening F7 on issue T and pressing R switches the types screen to mode 2. After Esc, F7
  // returns in that mode.
  const auto frames = testing::replay("T F7 R Esc F7");
  EXPECT_EQ(frames.state->shell.currentScreen, 7);
  EXPECT_EQ(frames.state->shell.typesScreenMode, 2);
  EXPECT_EQ(frames.state->composite.compositeMode, 2);
  // The remembered setting group is the reference the screen showed, so reopening returns to it.
  EXPECT_EQ(frames.state->shell.lastSettingGroup, frames.state->composite.settingReference);

  // O returns to mode 1, the ovals, and the group of 2s series 1 is remembered.
  const auto ovals = testing::replay("T F7 R O Esc F7");
  EXPECT_EQ(ovals.state->shell.typesScreenMode, 1);
  EXPECT_GT(ovals.state->composite.compositeCount, 0);
  EXPECT_EQ(ovals.state->shell.lastCompositeGroup, cp865("TF2s1-1"));
}

TEST(FrameSettingScreen, PaneBPrintingStartsAtItsFirstDrawing) {
  // Printing 3b enters at drawing 15, its pane's first. The count covers the whole group, so it is
  // larger.
  const auto entered = run("2s", "3b", "F7 R");
  const State& s = *entered.state;
  EXPECT_EQ(s.shell.settingIndex, 15);
  EXPECT_EQ(s.composite.firstIndex, 15);
  EXPECT_EQ(s.flaws.sheetNote, " (kun B-ark)");
  EXPECT_GT(s.composite.compositeCount, 15);
  EXPECT_TRUE(titleLineReads(s, "Rammesetting " + std::to_string(splitFrameReference(s.composite.settingReference).setting) +
                                    " (kun B-ark)"));

  // Home goes to the pane's first drawing, so Left from there has nowhere to go. It stays at 15
  // and shows the range message.
  const auto left = run("2s", "3b", "F7 R Right Home Left");
  EXPECT_EQ(left.state->shell.settingIndex, 15);
  EXPECT_EQ(left.state->cat.messageCode, 5);
  EXPECT_TRUE(messageReads(*left.state, "Løbe nr. fra 15 til " + std::to_string(left.state->composite.compositeCount)));
  EXPECT_EQ(left.state->shell.screenResult, 0);
}

TEST(FrameSettingScreen, PaneAPrintingStopsAtItsLastDrawing) {
  // End and then Right stay at 13, pane A's last drawing, although the group may hold more.
  const auto end = run("3ø", "4", "F7 R End Right");
  const State& s = *end.state;
  EXPECT_EQ(s.composite.compositeCount, 13);
  EXPECT_EQ(s.shell.settingIndex, 13);
  EXPECT_EQ(s.cat.messageCode, 5);
  EXPECT_TRUE(messageReads(s, "Løbe nr. fra 1 til 13"));
  EXPECT_EQ(s.flaws.sheetNote, " (kun A-ark)");

  // Another setting is shown whole, without the note.
  const auto down = run("3ø", "4", "F7 R Down End");
  // A setting that is not the printing's own shows all its drawings, and the note becomes two
  // spaces.
  EXPECT_EQ(down.state->flaws.sheetNote, "  ");
  EXPECT_EQ(down.state->composite.firstIndex, 1);
  EXPECT_EQ(down.state->shell.settingIndex, down.state->composite.compositeCount);
  EXPECT_FALSE(titleLineReads(*down.state, "Rammesetting 16 (kun A-ark)"));
  EXPECT_TRUE(titleLineReads(*down.state, "Rammesetting 16"));
}

TEST(FrameSettingScreen, PeriodKeyShowsTheSecondPeriodUnderTheSameNumber) {
  // Typing 28 and pressing P moves to stored 58 in period 2. The index goes back to 1, and the
  // title keeps the shown number 28.
  const auto p = testing::replay("T F7 R S 2 8 Enter P");
  const State& s = *p.state;
  EXPECT_EQ(s.composite.compositeSeries, 58);
  EXPECT_EQ(s.cat.period, "2");
  EXPECT_EQ(s.shell.settingIndex, 1);
  EXPECT_TRUE(titleLineReads(s, "Rammesetting 28"));
  // Checks the period caption in its own box.
  const TextLook look{s.kit.font28, 1, 2, 3, 1};
  EXPECT_TRUE(windowArea(s, 436, 160, 496, 174) == textArea(s, "2. periode", 436, 170, look, 436, 160, 496, 174));

  // A second P returns to stored 28 in period 1.
  const auto back = testing::replay("T F7 R S 2 8 Enter P P");
  EXPECT_EQ(back.state->composite.compositeSeries, 28);
  EXPECT_EQ(back.state->cat.period, "1");
  // Leaving gives the period of the entry back.
  const auto left = testing::replay("T F7 R S 2 8 Enter P Esc");
  // The period of the state on entry is restored when the screen is left.
  EXPECT_EQ(left.state->cat.period, "1");
}

TEST(FrameSettingScreen, SettingEighteenIsNotASettingOfItsOwn) {
  // Typing 18 is refused with message 2, and the setting stays at 17.
  const auto typed = testing::replay("T F7 R S 1 7 Enter S 1 8 Enter");
  EXPECT_EQ(typed.state->composite.compositeSeries, 17);
  EXPECT_EQ(typed.state->cat.messageCode, 2);
  EXPECT_TRUE(messageReads(*typed.state, "Setting nr. fra 1 til 17 og fra 19 til 51"));

  // Down from 17 skips 18, and Up from 19 skips it back.
  const auto down = testing::replay("T F7 R S 1 7 Enter Down");
  EXPECT_EQ(down.state->composite.compositeSeries, 19);
  const auto up = testing::replay("T F7 R S 1 9 Enter Up");
  EXPECT_EQ(up.state->composite.compositeSeries, 17);
  // 51 is the last setting, so Down stays there with the range message.
  const auto last = testing::replay("T F7 R S 5 1 Enter Down");
  EXPECT_EQ(last.state->composite.compositeSeries, 51);
  EXPECT_EQ(last.state->cat.messageCode, 2);
}

TEST(FrameSettingScreen, OvalSeriesKeys) {
  // The 4 øre has no series 4: the steps pass it by and the field refuses it.
  const auto down = run("4ø", "1", "F7 Down Down Down");
  // Three steps down from series 1 pass 2 and 3 and skip 4, ending at 5.
  EXPECT_EQ(down.state->composite.compositeSeries, 5);
  EXPECT_EQ(down.state->shell.lastCompositeGroup, cp865("TF4ø5-1"));
  // Typing the missing series 4 is refused with message 1 and leaves series 1.
  const auto typed = run("4ø", "1", "F7 S 4 Enter");
  EXPECT_EQ(typed.state->composite.compositeSeries, 1);
  EXPECT_EQ(typed.state->cat.messageCode, 1);

  // The 100 øre's drawings are numbered without a series.
  const auto hundred = run("100ø", "1", "F7 End");
  // The 100ø group name spells ø as O, as in the rules test.
  EXPECT_EQ(hundred.state->shell.lastCompositeGroup, "TF100O-1");
  EXPECT_GT(hundred.state->composite.compositeCount, 1);
  // The last drawing's section named with the count as a single character must exist. Together
  // with messageCode 0, this shows End landed on a real drawing.
  const std::string last = cp865("TF100ø-") + std::string(1, static_cast<char>('0' + hundred.state->composite.compositeCount));
  EXPECT_TRUE(openSection(hundred.state->data.bytes, last).has_value());
  EXPECT_EQ(hundred.state->cat.messageCode, 0);  // no "not found"
}

TEST(FrameSettingScreen, ValueKeyOpensTheOvalsOfTheNewValue) {
  // Choosing a new value switches back to the ovals, mode 1, on series 1 of that value.
  const auto v = testing::replay("T F7 R V 8 ø Enter");
  EXPECT_EQ(v.state->cat.valueCode, cp865("8ø"));
  EXPECT_EQ(v.state->shell.typesScreenMode, 1);
  EXPECT_EQ(v.state->shell.lastCompositeGroup, cp865("TF8ø1-1"));
  // A value that is refused leaves the value and the frame-setting mode as they were.
  const auto refused = testing::replay("T F7 R V 9 ø Enter");
  EXPECT_EQ(refused.state->cat.valueCode, "2s");
  EXPECT_EQ(refused.state->cat.messageCode, 6);
  EXPECT_EQ(refused.state->shell.typesScreenMode, 2);
}

// The setting of a printing is read as the search's reader reads the value
// data: printings that share a number, or stand after a later one, are read
// one further.
TEST(FrameSettingScreen, FrameReferenceOfThePrinting) {
  // The expected reference comes from the demo model's frame at the same index as the printing.
  const auto& issue = gen::demoTwoColoured();
  struct Case {
    const char* value;
    const char* printing;
  };
  // These printings share a number, carry letters or ranges, or sit on part sheets, so each has a
  // chance to be read one too far.
  for (const auto& c : std::vector<Case>{{"2s", "3a"}, {"2s", "3b"}, {"4s", "12"}, {"4s", "13"}, {"4ø", "11b"},
                                         {"8ø", "9b-10"}, {"16ø", "33B"}, {"3ø", "4"}, {"8ø", "121"}}) {
    SCOPED_TRACE(std::string(c.value) + c.printing);
    std::string expected;
    for (const auto& value : issue.values) {
      if (value.oval.valueCode != cp865(c.value)) continue;
      for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
        if (value.oval.printings[i].code == c.printing) expected = value.frames[i].text;
      }
    }
    ASSERT_FALSE(expected.empty());
    // R opens the frame setting, whose reference must equal the model's text for that printing.
    const auto r = run(c.value, c.printing, "F7 R");
    EXPECT_EQ(r.state->composite.settingReference, expected);
    EXPECT_EQ(r.state->cat.printingCode, c.printing);
  }
}

// ===========================================================================
// The demo data

TEST(FrameSettingDemoData, GroupsAreCompleteAndFitThePartSheetPrintings) {
  // A heap State holding the demo data file's bytes.
  auto s = std::make_unique<State>();
  useDataBytes(s->data, testing::demoDataBytes());
  const auto& issue = gen::demoTwoColoured();

  const auto countOf = [&](const std::string& group) {
    const auto section = openSection(s->data.bytes, group);
    // The first byte of a section, read unsigned, is its group's drawing count. A missing or empty
    // section counts as 0.
    return section && section->remaining() > 0 ? static_cast<unsigned char>(section->slice(section->start(), 1)[0]) : 0;
  };
  // Checks a whole group from its first section's count. Each drawing 1..count must exist and
  // repeat the same count. Each must hold exactly kCompositeDrawingLines lines after that byte,
  // read with 480 as the third argument. No drawing count + 1 may exist.
  const auto checkGroup = [&](const std::string& group, const auto& nameOf) {
    const int count = countOf(group);
    ASSERT_GT(count, 0) << utf8FromCp865(group);
    // Drawings are numbered from 1, and the group's own name is drawing 1.
    for (int n = 1; n <= count; ++n) {
      const auto section = openSection(s->data.bytes, nameOf(n));
      ASSERT_TRUE(section.has_value()) << utf8FromCp865(nameOf(n));
      EXPECT_EQ(countOf(nameOf(n)), count);
      FlawDrawingLines lines(*section, section->start() + 1, 480);
      for (int line = 0; line < kCompositeDrawingLines; ++line) ASSERT_TRUE(lines.next().has_value());
      // One more next() must come back empty, so no group has extra lines.
      EXPECT_FALSE(lines.next().has_value());
    }
    EXPECT_FALSE(openSection(s->data.bytes, nameOf(count + 1)).has_value());
  };

  // Every stored setting the frame data holds.
  for (const auto& split : gen::frameSettingSplits(issue)) {
    // frameSettingSplits lists every stored setting the model holds, including both periods of a
    // shared number.
    SCOPED_TRACE(split.stored);
    checkGroup(frameSettingSectionName(split.stored, 1), [&](int n) { return frameSettingSectionName(split.stored, n); });
  }
  // Every oval series of the values with more than one.
  int ovalGroups = 0;
  // Values with a single series have no oval group, so they are skipped.
  for (const auto& value : issue.values) {
    if (value.oval.seriesCount < 2) continue;
    // Each series is checked once, however many printings use it.
    std::set<int> series;
    for (const auto& p : value.oval.printings) series.insert(p.series);
    for (const int k : series) {
      checkGroup(ovalCompositeGroupName(value.oval.valueCode, k),
                 [&](int n) { return ovalCompositeSectionName(value.oval.valueCode, k, n); });
      ++ovalGroups;
    }
  }
  // More than 20 groups shows that the loop found real data.
  EXPECT_GT(ovalGroups, 20);

  // A part-sheet printing finds its pane's drawings in the group it opens on
  // and in the one R shows.
  for (const auto& value : issue.values) {
    // For every part-sheet printing, its pane is checked in the group of the setting named in its
    // reference and in the group of the stored setting R shows.
    for (std::size_t i = 0; i < value.oval.printings.size(); ++i) {
      PartSheet sheet;
      if (!partSheetOf(value.oval.valueCode, value.oval.printings[i].code, sheet)) continue;
      const FrameReferenceParts reference = splitFrameReference(value.frames[i].text);
      for (const int stored : {reference.setting, storedSettingOfReference(reference).stored}) {
        SCOPED_TRACE(utf8FromCp865(value.oval.valueCode) + value.oval.printings[i].code + " in " + std::to_string(stored));
        const int count = countOf(frameSettingSectionName(stored, 1));
        // Pane A ends at lastIndex, so the group must hold more drawings for pane B.
        if (sheet.lastIndex > 0) {
          EXPECT_GT(count, sheet.lastIndex);  // pane B follows
        } else {
          // Pane B is open at the end, so the group only needs to reach its first drawing.
          EXPECT_GE(count, sheet.firstIndex);
        }
        // A one-sheet printing was printed from the pane whose drawings it shows.
        if (value.oval.printings[i].paneCount == 1) EXPECT_EQ(value.frames[i].paneB, sheet.lastIndex == 0);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
