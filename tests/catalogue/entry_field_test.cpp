#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "flaws/screens/entry_field.h"
#include "screen/host/scripted_platform.h"
#include "screen/kit.h"
#include "tests/support/box_font_window.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

constexpr int kOffset = 120;
constexpr int kBaseline = 305;

class EntryFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::useBoxFontWindow(s); }

  // Opens the field with `current` (UTF-8) and types `keys`; returns the result (UTF-8).
  std::string type(const std::string& openingKey, const std::string& current, const std::string& keys) {
    platform = std::make_unique<ScriptedPlatform>(testing::makeTempFolder(), parseKeyScript(keys));
    s.kit.platform = platform.get();
    s.cat.openingKey = openingKey;
    s.cat.fieldOffset = kOffset;
    s.cat.fieldBaseline = kBaseline;
    s.cat.entryText = cp865(current);
    s.kit.beeps = 0;
    editEntryField(s);
    EXPECT_EQ(platform->keysLeft(), 0u) << "the field ended before the last key";
    return utf8FromCp865(s.cat.entryText);
  }

  State s;
  std::unique_ptr<ScriptedPlatform> platform;
};

struct FieldCase {
  std::string issue;
  int screen;
  std::string openingKey, current, keys;
  std::string expected;
  int cancelled;
  long beeps;
};

TEST_F(EntryFieldTest, KeysOfBothVariants) {
  const std::vector<FieldCase> cases = {
      // Values: letters become the code's lower-case units.
      {"A", 6, "V", "4s", "1 6 s Enter", "16s", 0, 0},
      {"A", 6, "V", "4s", "1 6 S Enter", "16s", 0, 0},
      {"A", 6, "V", "4s", "4 O Enter", "4ø", 0, 0},
      {"A", 6, "V", "4s", "4 o Enter", "4ø", 0, 0},
      {"A", 6, "V", "4s", "4 ø Enter", "4ø", 0, 0},
      {"A", 6, "V", "4s", "4 Ø Enter", "4ø", 0, 0},
      {"A", 6, "V", "4s", "4 ° Enter", "4ø", 0, 0},
      {"A", 6, "V", "4s", "3 c Enter", "3c", 0, 0},
      {"A", 6, "V", "4s", "c 3 Enter", "3", 0, 1},           // "c" cannot start a value
      {"A", 6, "V", "4s", "Enter", "4s", 0, 0},              // nothing typed: the current value
      {"A", 6, "V", "4s", "1 6 Esc", "4s", 1, 0},            // cancelled: the current value
      {"A", 6, "V", "4s", "1 Backspace Backspace 8 s Enter", "8s", 0, 0},
      {"A", 6, "V", "4s", "x F3 Up 4 Enter", "4", 0, 3},
      {"A", 6, "V", "4s", ". 4 Enter", "4", 0, 1},           // separators only in C-number fields
      {"A", 6, "V", "4s", "I 4 V Enter", "4", 0, 0},         // Roman numerals ignored outside C, P, L
      // The unit letters of the Iceland issues ("a") and the square issue ("r").
      {"I", 6, "V", "4s", "1 6 A Enter", "16a", 0, 0},
      {"J", 6, "V", "4s", "3 a Enter", "3a", 0, 0},
      {"I", 6, "V", "4s", "A 3 Enter", "3", 0, 1},           // a unit letter only after the digits
      {"A", 6, "V", "4s", "1 6 A Enter", "16", 0, 1},        // no aurar in the 1864 issue
      {"I", 6, "T", "1", "3 A Enter", "3a", 0, 0},           // in the printing field still a sub-printing
      {"R", 6, "V", "4s", "4 R Enter", "4r", 0, 0},
      {"A", 6, "V", "4s", "4 R Enter", "4", 0, 1},
      // C-numbers: plate codes for the square issues, series.number for the others.
      {"L", 6, "C", "212", "I I . 1 2 Enter", "II-12", 0, 0},
      {"P", 6, "C", "", "I V ; 3 Enter", "IV-3", 0, 0},
      {"R", 6, "C", "", "I 1 _ 2 Enter", "1-2", 0, 0},       // R: dash, but no Roman numerals
      {"A", 6, "C", "1.1", "2 . 1 5 Enter", "2.15", 0, 0},
      {"A", 6, "O", "1.1", "2 : 1 Enter", "2.1", 0, 0},
      // Printings and positions.
      {"A", 6, "T", "1", "8 A Enter", "8a", 0, 0},
      {"A", 6, "T", "1", "8 b Enter", "8b", 0, 0},
      {"A", 6, "T", "1", "2 D Enter", "2d", 0, 0},
      {"A", 6, "B", "A1", "1 2 Enter", "B12", 0, 0},         // the opening key is the half letter
      {"A", 6, "A", "A1", "Backspace B 7 Enter", "B7", 0, 0},
      {"A", 6, "P", "A1", "B 1 2 Enter", "B12", 0, 0},
      {"A", 6, "P", "A1", "1 B Enter", "1", 0, 1},           // a half letter only comes first
      {"A", 6, "P", "A1", "1 C Enter", "1c", 0, 0},
      {"A", 6, "S", "1", "A Enter", "1", 0, 1},
      // The two-coloured variant.
      {"T", 6, "V", "4s", "4 O Enter", "4ø", 0, 0},
      {"T", 6, "V", "4s", "C Enter", "c", 0, 0},             // "c" in every field
      {"T", 6, "V", "4s", "I V D 5 Enter", "5", 0, 3},
      {"T", 6, "O", "1.1", "2 . 1 5 Enter", "2.15", 0, 0},
      {"T", 6, "R", "5.1", "5 , 3 Enter", "5.3", 0, 0},
      {"T", 6, "C", "1.1", "2 . 1 Enter", "21", 0, 1},
      {"T", 6, "C", "212", "Enter", "212", 0, 0},
      {"T", 6, "T", "1", "1 A Enter", "1a", 0, 0},
      {"T", 6, "T", "1", "1 D Enter", "1", 0, 1},
      {"T", 6, "P", "A1", "B 7 Enter", "B7", 0, 0},
      {"T", 6, "P", "A1", "7 B Enter", "7", 0, 1},
      {"T", 8, "V", "4s", "R 2 Enter", "R2", 0, 0},          // frame-type pages on the watermark screen
      {"T", 8, "V", "4s", "1 R 4 Enter", "R4", 0, 0},
      {"T", 6, "V", "4s", "R 2 Enter", "2", 0, 0},           // elsewhere R is ignored silently
      {"T", 8, "T", "1", "R 2 Enter", "2", 0, 0},
      {"A", 8, "V", "4s", "R 2 Enter", "2", 0, 1},           // not in the other issues' field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + " field " + c.openingKey + " keys \"" + c.keys + "\"");
    s.cat.issueLetter = c.issue;
    s.shell.currentScreen = c.screen;
    s.cat.paneCount = 1;
    EXPECT_EQ(type(c.openingKey, c.current, c.keys), c.expected);
    EXPECT_EQ(s.cat.entryCancelled, c.cancelled);
    EXPECT_EQ(s.kit.beeps, c.beeps);
  }
}

TEST_F(EntryFieldTest, CancelledAfterATypedTextStillGivesTheCurrentValue) {
  s.cat.issueLetter = "A";
  EXPECT_EQ(type("T", "4", "7 Esc"), "4");
  EXPECT_EQ(s.cat.entryCancelled, 1);
  EXPECT_EQ(type("T", "4", "7 Enter"), "7");
  EXPECT_EQ(s.cat.entryCancelled, 0);  // reset by the next opening
}

TEST_F(EntryFieldTest, DrawsTheBoxAroundTheField) {
  s.cat.issueLetter = "A";
  type("V", "4s", "Enter");
  const int left = scaled(s.kit, kOffset + 154), top = scaled(s.kit, kBaseline - 12);
  const int right = scaled(s.kit, kOffset + 200), bottom = scaled(s.kit, kBaseline + 5);
  const Rgb line = colourRgb(s.kit, 8), paper = colourRgb(s.kit, 15);
  for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom},
                             {(left + right) / 2, top}, {right, (top + bottom) / 2}}) {
    EXPECT_EQ(s.kit.window.at(x, y), line) << x << "," << y;
  }
  EXPECT_EQ(s.kit.window.at(right + 1, top), paper);
  EXPECT_EQ(s.kit.window.at(left, bottom + 1), paper);
  EXPECT_EQ(s.kit.window.at(left - 1, top), paper);
}

// The prompt ends at offset + 150; where its ink starts tells which text was drawn.
TEST_F(EntryFieldTest, PromptShowsPlateNotationOnlyForSquareIssueCNumbersOnTwoHalves) {
  const struct {
    std::string issue, value;
    int paneCount;
    std::string openingKey, current, shown;
  } cases[] = {
      {"L", "4s", 2, "C", "212", "{ II·12 } :"},
      {"C", "3c", 2, "O", "300", "{ II·100 } :"},
      // A series part names the plates 2s - 1 and 2s, as the flaw list shows them.
      {"L", "4s", 2, "C", "2.112", "{ III·12 } :"},
      {"L", "4s", 2, "C", "1.212", "{ II·12 } :"},
      {"P", "8s", 2, "C", "2.15", "{ 2.15 } :"},  // not a plate-position code
      {"L", "4s", 1, "C", "212", "{ 212 } :"},
      {"L", "4s", 2, "V", "212", "{ 212 } :"},
      {"A", "4s", 2, "C", "212", "{ 212 } :"},
      {"T", "4s", 2, "C", "212", "{ 212 } :"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + " " + c.openingKey + " " + c.shown);
    testing::useBoxFontWindow(s);
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = c.value;
    s.cat.paneCount = c.paneCount;
    type(c.openingKey, c.current, "Enter");

    s.kit.textFont = s.kit.font28;
    s.kit.textColour = 1;
    s.kit.letterSpacing = 1;
    s.kit.spaceWidth = 3;
    const int end = scaled(s.kit, kOffset + 150);
    const int expectedStart = end - measureText(s.kit, cp865(c.shown)) + 1;
    const int row = scaled(s.kit, kBaseline);
    int firstInk = -1;
    for (int x = 0; x <= end && firstInk < 0; ++x) {
      if (s.kit.window.at(x, row) == colourRgb(s.kit, 1)) firstInk = x;
    }
    EXPECT_EQ(firstInk, expectedStart);
    EXPECT_EQ(s.kit.window.at(end, row), colourRgb(s.kit, 1));
    EXPECT_EQ(s.kit.window.at(end + 1, row), colourRgb(s.kit, 15));
  }
}

// After every key the text area is blanked and the working text drawn again
// from offset + 161, so a removed character disappears from the field.
TEST_F(EntryFieldTest, WorkingTextIsRedrawnAfterEveryKey) {
  const struct {
    std::string keys, shown;
  } cases[] = {{"4 s Enter", "4s"}, {"4 s Backspace Enter", "4"}, {"4 s x Enter", "4s"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testing::useBoxFontWindow(s);
    s.cat.issueLetter = "A";
    type("V", "4s", c.keys);

    s.kit.textFont = s.kit.font28;
    s.kit.textColour = 1;
    s.kit.letterSpacing = 1;
    s.kit.spaceWidth = 2;
    const int start = scaled(s.kit, kOffset + 161);
    const int row = scaled(s.kit, kBaseline);
    int firstInk = -1, lastInk = -1;
    for (int x = scaled(s.kit, kOffset + 154) + 1; x < scaled(s.kit, kOffset + 200); ++x) {
      if (s.kit.window.at(x, row) != colourRgb(s.kit, 1)) continue;
      if (firstInk < 0) firstInk = x;
      lastInk = x;
    }
    EXPECT_EQ(firstInk, start);
    EXPECT_EQ(lastInk, start + measureText(s.kit, c.shown) - 1);
  }
}

}  // namespace
}  // namespace velmora
