#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "screen/kit.h"
#include "tests/support/box_font_window.h"

namespace velmora {
namespace {

struct TextCase {
  const char* what;
  int code;
  std::function<void(State&)> setUp;
  MessageQuote quote;
  std::string expected;  // UTF-8
};

TEST(MessageText, TextsAndTheNumbersTheyQuote) {
  const std::vector<TextCase> cases = {
      {"many series", 1, [](State& s) { s.flaws.seriesCount = 12; }, {}, "Serie nr. fra 1 til 12"},
      {"one series", 1, [](State& s) { s.flaws.seriesCount = 1; }, {}, "Kun én serie"},
      {"T 4 øre has no series 4", 1,
       [](State& s) {
         s.cat.issueLetter = "T";
         s.cat.valueCode = cp865("4ø");
         s.flaws.seriesCount = 1;
       },
       {}, "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {"settings", 2, [](State& s) { s.shell.frameSettingCount = 51; }, {},
       "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {"size of the given series", 3, [](State& s) { s.flaws.seriesSizes[2] = 40; }, {.series = 2},
       "Løbe nr. fra 1 til 40"},
      {"size of the current series", 3,
       [](State& s) {
         s.flaws.seriesSizes[3] = 17;
         s.flaws.seriesNumber = 3;
       },
       {}, "Løbe nr. fra 1 til 17"},
      // The catalogue numbers the only series of a value as 0: its size is entry 1.
      {"size of the one series of a value", 3,
       [](State& s) {
         s.flaws.seriesCount = 1;
         s.flaws.seriesSizes[1] = 42;
         s.flaws.seriesNumber = 0;
       },
       {}, "Løbe nr. fra 1 til 42"},
      {"series outside the size table", 3, [](State& s) { s.flaws.seriesNumber = 25; }, {},
       "Løbe nr. fra 1 til 0"},
      {"frame count of a setting", 4, [](State& s) { s.shell.frameCountTable[12] = 9; },
       {.frameSetting = 12}, "Løbe nr. fra 1 til 9"},
      {"setting 31 in period 1", 4,
       [](State& s) {
         s.shell.frameCountTable[31] = 10;
         s.shell.frameCountTable[61] = 20;
         s.cat.period = "1";
       },
       {.frameSetting = 31}, "Løbe nr. fra 1 til 20"},
      {"setting 31 in period 2", 4,
       [](State& s) {
         s.shell.frameCountTable[31] = 10;
         s.shell.frameCountTable[61] = 20;
         s.cat.period = "2";
       },
       {.frameSetting = 31}, "Løbe nr. fra 1 til 10"},
      {"setting 42 in period 2", 4,
       [](State& s) {
         s.shell.frameCountTable[42] = 5;
         s.shell.frameCountTable[72] = 8;
         s.cat.period = "2";
       },
       {.frameSetting = 42}, "Løbe nr. fra 1 til 8"},
      {"setting 42 in period 1", 4,
       [](State& s) {
         s.shell.frameCountTable[42] = 5;
         s.shell.frameCountTable[72] = 8;
         s.cat.period = "1";
       },
       {.frameSetting = 42}, "Løbe nr. fra 1 til 5"},
      {"setting outside the table", 4, [](State&) {}, {.frameSetting = 400}, "Løbe nr. fra 1 til 0"},
      {"composite group", 5, [](State&) {}, {.firstNumber = 15, .lastNumber = 24}, "Løbe nr. fra 15 til 24"},
      {"no value", 6, [](State&) {}, {}, "Værdi findes ikke"},
      {"printings", 7, [](State& s) { s.cat.printingCount = "12"; }, {}, "Tryk fra 1 til 12"},
      {"positions", 8, [](State&) {}, {}, "Pos. (A/B)1 til (A/B)100"},
      {"composite", 9, [](State&) {}, {}, "Samlekliché ikke fundet"},
      {"code 0", 0, [](State&) {}, {}, ""},
      {"code 10", 10, [](State&) {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.cat.issueLetter = "A";
    s.cat.valueCode = "4s";
    c.setUp(s);
    EXPECT_EQ(utf8FromCp865(messageText(s, c.code, c.quote)), c.expected);
  }
}

class ShowMessageTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::useBoxFontWindow(s); }
  Rgb pixel(int baseX, int baseY) const { return s.kit.window.at(scaled(s.kit, baseX), scaled(s.kit, baseY)); }
  State s;
};

TEST_F(ShowMessageTest, PlacedByTheCurrentScreenInRed) {
  const struct {
    int screen, x, y;
  } places[] = {{5, 14, 415}, {6, 95, 365}, {7, 421, 415}, {1, 300, 200}, {8, 300, 200}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.screen);
    testing::useBoxFontWindow(s);
    s.shell.currentScreen = p.screen;
    s.kit.textX = 300;  // where the caller left the text position
    s.kit.textY = 200;
    s.kit.textDirection = 2;
    s.kit.textColour = 1;
    showMessage(s, 6);
    EXPECT_EQ(s.cat.messageCode, 6);
    EXPECT_EQ(utf8FromCp865(s.kit.textToPrint), "Værdi findes ikke");
    EXPECT_EQ(s.kit.textX, p.x);
    EXPECT_EQ(s.kit.textY, p.y);
    EXPECT_EQ(s.kit.textFont, s.kit.font28);
    EXPECT_EQ(s.kit.textColour, 12);
    EXPECT_EQ(s.kit.letterSpacing, 1);
    EXPECT_EQ(s.kit.spaceWidth, 3);
    EXPECT_EQ(s.kit.textDirection, 1);
    // Left-aligned: the first glyph's ink starts at the anchor and sits on the baseline.
    EXPECT_EQ(pixel(p.x, p.y), colourRgb(s.kit, 12));
    EXPECT_EQ(s.kit.window.at(scaled(s.kit, p.x) - 1, scaled(s.kit, p.y)), colourRgb(s.kit, 15));
    EXPECT_EQ(s.kit.window.at(scaled(s.kit, p.x), scaled(s.kit, p.y) + 1), colourRgb(s.kit, 15));
  }
}

TEST_F(ShowMessageTest, UnknownCodeDrawsNothing) {
  s.shell.currentScreen = 6;
  const Framebuffer before = s.kit.window;
  showMessage(s, 12);
  EXPECT_EQ(s.kit.window.pixels, before.pixels);
  EXPECT_EQ(s.cat.messageCode, 0);
}

struct EntryCase {
  std::string issue, entry;
  bool accepted;
  std::string valueAfter, flawAfter, entryAfter, printingAfter;
};

TEST(ValidateValueEntry, AcceptsCataloguedValuesAndFallsBackOtherwise) {
  const std::vector<EntryCase> cases = {
      {"A", "7s", false, "4s", "2.15", "4s", "1"},
      {"A", "4s", true, "4s", "1.1", "4s", "1"},
      {"A", "3s", true, "3s", "1", "3s", "1"},
      {"M", "4ø", true, "4ø", "1.1", "4ø", "1"},
      {"M", "5ø", true, "5ø", "1", "5ø", "1"},
      {"C", "3c", true, "3c", "1.1", "3c", "1"},
      {"T", "4ø", true, "4ø", "1.1", "4ø", "1"},
      {"T", "5ø", true, "5ø", "1", "5ø", "1"},
      {"T", "20ø", true, "20ø", "1", "20ø", "1a"},
      {"T", "4O", false, "4s", "2.15", "4s", "1"},   // the field delivers "ø" already
      {"T", "T4ø", false, "4s", "2.15", "4s", "1"},  // T is looked up by the value alone
      {"R", "4r", false, "4s", "2.15", "4s", "1"},   // known to the catalogue, not offered
      {"J", "4s", false, "4s", "2.15", "4s", "1"},
      {"J", "3a", true, "3a", "1", "3a", "1"},
      {"A", "", false, "4s", "2.15", "4s", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + " " + c.entry);
    State s;
    s.shell.currentScreen = 6;
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = "4s";
    s.cat.printingCode = "5";
    s.cat.previousValue = "4s";
    s.cat.previousFlawNumber = "2.15";
    s.cat.entryText = cp865(c.entry);
    s.flaws.flawNumber = "7";
    s.flaws.drawnValue = "4s";
    s.flaws.drawnFlawNumber = "2.15";
    s.flaws.drawnPrinting = "5";
    EXPECT_EQ(validateValueEntry(s), c.accepted);
    EXPECT_EQ(utf8FromCp865(s.cat.valueCode), c.valueAfter);
    EXPECT_EQ(s.flaws.flawNumber, c.flawAfter);
    EXPECT_EQ(utf8FromCp865(s.cat.entryText), c.entryAfter);
    EXPECT_EQ(s.cat.printingCode, c.printingAfter);
    EXPECT_EQ(s.cat.messageCode, c.accepted ? 0 : 6);
    if (!c.accepted) {
      // The flaw list's message place; the two-coloured issue's flaw screen
      // has no free menu row and uses the first footer row.
      EXPECT_EQ(s.kit.textX, 95);
      EXPECT_EQ(s.kit.textY, c.issue == "T" ? 410 : 365);
    }
    EXPECT_TRUE(s.flaws.drawnValue.empty());
    EXPECT_TRUE(s.flaws.drawnFlawNumber.empty());
    EXPECT_TRUE(s.flaws.drawnPrinting.empty());
  }
}

TEST(PlateNotation, PlatePositionCodesOfTheSquareIssues) {
  const struct {
    std::string issue;
    int paneCount;
    std::string text, expected;
  } cases[] = {
      {"L", 2, "212", "II·12"},  {"L", 2, "200", "I·100"},   {"L", 2, "101", "I·1"},
      {"L", 2, "810", "VIII·10"}, {"L", 2, "105", "I·5"},    {"C", 2, "300", "II·100"},
      {"P", 2, "399", "III·99"}, {"R", 2, "912", "9·12"},    {"P", 2, "100", "0·100"},
      {"L", 1, "212", "212"},    {"L", 3, "212", "212"},     {"A", 2, "212", "212"},
      {"T", 2, "212", "212"},    {"L", 2, "", ""},           {"L", 2, "00", "00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + std::to_string(c.paneCount) + " " + c.text);
    State s;
    s.cat.issueLetter = c.issue;
    s.cat.paneCount = c.paneCount;
    EXPECT_EQ(utf8FromCp865(toPlateNotation(s.cat, c.text)), c.expected);
  }
}

// The values with several flaw series write series.code, the code counting the
// plates within the series (series s: plates 2s-1 and 2s).
TEST(PlateNotation, SeriesCodesNameThePlatesOfTheirSeries) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"212", "II·12"},      {"105", "I·5"},           // no series part: the plain notation
      {"1.212", "II·12"},    {"1.108", "I·8"},         // series 1: plates I and II
      {"2.112", "III·12"},   {"2.200", "III·100"},     // series 2: plates III and IV
      {"2.300", "IV·100"},   {"3.212", "VI·12"},
      {"4.205", "VIII·5"},   {"4.300", "VIII·100"},
      {"5.112", "5.112"},    {"4.312", "4.312"},       // beyond plate VIII
      {"2.912", "2.912"},    {"x.112", "x.112"},       // no plate digit / no series number
      {".112", ".112"},      {"2.", "2."},
      {"123.112", "123.112"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8FromCp865(cNumberPlateNotation(c.text)), c.expected);
  }
}

// Where the plate notation applies, a plate value's series code reads as its
// plate and position, not as the series digit taken for a plate. The series
// of the other values are no plates.
TEST(PlateNotation, SeriesCodesOnTheSheetsOfThePlateIssues) {
  const struct {
    std::string issue, value;
    int paneCount;
    std::string text, expected;
  } cases[] = {
      {"L", "4s", 2, "2.112", "III·12"}, {"P", "4s", 2, "1.212", "II·12"}, {"L", "4s", 2, "4.203", "VIII·3"},
      {"L", "4s", 1, "2.112", "2.112"},  {"A", "4s", 2, "2.112", "2.112"}, {"P", "8s", 2, "2.115", "2.115"},
      {"P", "8s", 2, "215", "II·15"},  // without series part: the plain notation, whatever the value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + c.value + std::to_string(c.paneCount) + " " + c.text);
    State s;
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = c.value;
    s.cat.paneCount = c.paneCount;
    EXPECT_EQ(utf8FromCp865(toPlateNotation(s.cat, c.text)), c.expected);
  }
}

// One number per plate and position over the whole value, the same plate as
// the notation names: the list shows it, and the search matches on it.
TEST(PlateNotation, PlateCodesOverTheWholeValue) {
  const struct {
    const char* text;
    std::optional<int> stored;  // as a stored C-number
    std::optional<int> typed;   // as typed into a criterion
  } cases[] = {
      {"2.111", 311, 311}, {"1.212", 212, 212}, {"1.200", 200, 200}, {"4.300", 900, 900},
      {"212", 212, 212},   {"900", 900, 900},   {"II-12", std::nullopt, 212},
      {"III-100", std::nullopt, 400}, {"VIII-100", std::nullopt, 900}, {"I-1", std::nullopt, 101},
      {"1.301", 301, 301},                    // III·1, as the notation reads it
      {"2.300", 500, 500},                    // IV·100
      {"5.101", std::nullopt, std::nullopt},  // there is no plate IX
      {"901", std::nullopt, std::nullopt},    {"100", std::nullopt, std::nullopt},
      {"1.15", std::nullopt, std::nullopt},   {"2.", std::nullopt, std::nullopt},
      {"IX-1", std::nullopt, std::nullopt},   {"II-0", std::nullopt, std::nullopt},
      {"II-101", std::nullopt, std::nullopt}, {"II-", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(valuePlateCode(c.text), c.stored);
    EXPECT_EQ(typedPlateCode(c.text), c.typed);
    // A code reads back as the plate the notation gives the stored number.
    if (c.stored) EXPECT_EQ(plateNotation(std::to_string(*c.stored)), cNumberPlateNotation(c.text));
  }
  for (const char* start : {"I", "V", "VII", "VIII", "IV-", "II-1", "III-100"}) EXPECT_TRUE(startsPlateEntry(start)) << start;
  for (const char* other : {"", "X", "IIII", "IX", "II1", "-1", "II-1000", "II-1.", "2.1"}) EXPECT_FALSE(startsPlateEntry(other)) << other;
}

TEST(PlateNotation, TheMiddleDotIsOneCodePageByte) {
  EXPECT_EQ(plateNotation("212"), std::string("II\xFA" "12"));
}

}  // namespace
}  // namespace velmora
