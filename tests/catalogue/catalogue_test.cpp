/*
 * Table-driven tests of the catalogue routines that work on a State's cat member: refreshValue
 * normalises a typed value and looks up its printings, normalisePrinting rewrites a printing code
 * into its canonical form and sets the sheet half, nextPrinting and previousPrinting step through
 * a value's printings, and further routines pick colours, names and position numbers. Most tests
 * build their State through selection, which runs refreshValue the way the screens do on entry.
 * Steps that need an exact starting printing then overwrite printingCode, because the lookup may
 * already have rewritten it. Values are held in the cp865 code page and compared in UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"

namespace velmora {
namespace {

// State with the given issue, value (UTF-8) and printing, looked up as the
// screens do on entry.
State selection(const std::string& issue, const std::string& value, const std::string& printing) {
  State s;
  s.cat.issueLetter = issue;
  // The catalogue holds value codes in cp865, so the UTF-8 test text is converted here and
  // converted back before comparing.
  s.cat.valueCode = cp865(value);
  s.cat.printingCode = printing;
  // The range end starts equal to the printing, so any change to it afterwards comes from
  // refreshValue.
  s.cat.printingToCode = printing;
  // This may rewrite both printing fields, for example T 20ø printing "1" becomes "1a".
  refreshValue(s.cat);
  return s;
}

// The After fields are the expected printingCode, printingToCode and printingCount, with the count
// kept as text. known is the expected valueKnown, 1 or 0.
struct RefreshCase {
  std::string issue, value, printing;
  std::string valueAfter, printingAfter, printingToAfter, count;
  int known;
};

TEST(RefreshValue, NormalisesTheValueAndLooksItUp) {
  // "4O" and "4*" both become "4ø". An unknown value gives printing "0", count "0" and known 0.
  // Out-of-range printings differ in their range end: A 2s "10000" gives "1" to "7", while "0"
  // gives "1" to "1".
  const std::vector<RefreshCase> cases = {
      {"T", "4O", "7", "4ø", "7", "7", "130", 1},
      {"T", "4*", "7", "4ø", "7", "7", "130", 1},
      {"T", "100o", "3", "100ø", "3", "3", "11", 1},
      {"M", "3°", "2", "3ø", "2", "2", "6", 1},
      {"V", "20Ø", "2", "20ø", "2", "2", "39", 1},
      {"A", "4s", "5", "4s", "5", "5", "12", 1},
      {"J", "8s", "1", "8s", "1", "1", "1", 1},
      {"A", "7s", "3", "7s", "0", "0", "0", 0},
      {"T", "2r", "3", "2r", "0", "0", "0", 0},   // R's value is not one of T's
      {"A", "4ø", "3", "4ø", "0", "0", "0", 0},
      {"T", "20ø", "1", "20ø", "1a", "1", "7", 1},  // 20 øre has only 1a and 1b
      {"T", "20ø", "2", "20ø", "2", "2", "7", 1},
      {"V", "20ø", "1", "20ø", "1", "1", "39", 1},
      {"A", "", "1", "", "0", "0", "0", 0},
      // A printing the value never had starts over at its first.
      {"P", "16s", "6", "16s", "1", "3", "3", 1},
      {"A", "2s", "10000", "2s", "1", "7", "7", 1},
      {"A", "2s", "0", "2s", "1", "1", "7", 1},
      {"T", "20ø", "0", "20ø", "1a", "1", "7", 1},
      {"A", "2s", "4b", "2s", "4b", "4b", "7", 1},
      {"A", "4s", "12", "4s", "12", "12", "12", 1},
  };
  for (const auto& c : cases) {
    // Many cases share one loop, so each failure is labelled with its issue, value and printing.
    SCOPED_TRACE(c.issue + c.value + " printing " + c.printing);
    State s = selection(c.issue, c.value, c.printing);
    EXPECT_EQ(utf8FromCp865(s.cat.valueCode), c.valueAfter);
    EXPECT_EQ(s.cat.printingCode, c.printingAfter);
    EXPECT_EQ(s.cat.printingToCode, c.printingToAfter);
    EXPECT_EQ(s.cat.printingCount, c.count);
    EXPECT_EQ(s.cat.valueKnown, c.known);
  }
}

// refreshValue is called directly here, not through selection, to show that it keeps the sheet
// half and both colours.
TEST(RefreshValue, LeavesSheetHalfAndColoursAlone) {
  State s;
  s.cat.issueLetter = "T";
  s.cat.valueCode = "4O";
  s.cat.sheetHalf = 2;
  s.cat.stampColour = 3;
  s.cat.frameColour = 4;
  refreshValue(s.cat);
  EXPECT_EQ(s.cat.sheetHalf, 2);
  EXPECT_EQ(s.cat.stampColour, 3);
  EXPECT_EQ(s.cat.frameColour, 4);
}

// halfBefore and halfAfter are sheetHalf before and after normalisePrinting.
struct NormaliseCase {
  std::string issue, value, printing;
  int halfBefore;
  std::string expected;
  int halfAfter;
};

// normalisePrinting is called without a lookup. For example, A 4s "2" and "3" both give "2-3", " 4
// a" gives "4", and "x" or an empty code gives "0". For T 2s "3b", half 0 becomes 1 but half 2 is
// kept.
TEST(NormalisePrinting, BringsPrintingsIntoCanonicalForm) {
  const std::vector<NormaliseCase> cases = {
      // Issues other than T: the sheet half is never touched.
      {"A", "4s", "2", 2, "2-3", 2},
      {"A", "4s", "3", 0, "2-3", 0},
      {"A", "4s", "2-3", 0, "2-3", 0},
      {"A", "4s", " 4 a", 0, "4", 0},
      {"A", "4s", "8", 0, "8a", 0},
      {"A", "4s", "10b", 0, "10b", 0},
      {"A", "4s", "11b", 0, "11", 0},
      {"A", "2s", "4", 0, "4a", 0},
      {"A", "2s", "4b", 0, "4b", 0},
      {"A", "3s", "3", 0, "3a", 0},
      {"V", "20ø", "14", 0, "14a", 0},
      {"V", "20ø", "14b", 0, "14b", 0},
      {"P", "4s", "2-3", 0, "2", 0},
      {"A", "4s", "x", 0, "0", 0},
      {"A", "4s", "", 0, "0", 0},
      // Issue T: canonical codes and the sheet halves.
      {"T", "2s", "3b", 2, "3b", 2},
      {"T", "2s", "3b", 0, "3b", 1},
      {"T", "2s", "3", 2, "3a", 0},
      {"T", "2s", "5", 2, "5", 2},
      {"T", "3s", "5", 1, "5", 0},
      {"T", "4s", "3", 0, "2-3", 1},
      {"T", "4ø", "97", 2, "96-97", 2},
      {"T", "4ø", "113", 0, "112-113", 1},
      {"T", "4ø", "21", 0, "21a", 1},
      {"T", "8ø", "10", 0, "9b-10", 1},
      {"T", "8ø", "9b-10", 2, "9b-10", 2},
      {"T", "8ø", "33", 0, "33a", 1},
      {"T", "16ø", "33a", 1, "33A", 0},
      {"T", "16ø", "33b", 2, "33B", 0},
      {"T", "16ø", "33", 0, "33A", 0},
      {"T", "20ø", "1", 2, "1a", 0},
      {"T", "20ø", "1b", 2, "1b", 0},
      {"T", "20ø", "2", 2, "2", 2},
      {"T", "20ø", "7", 2, "7", 0},
      {"T", "5ø", "2", 2, "2", 0},
      {"T", "5ø", "3", 2, "3", 2},
      {"T", "50ø", "13", 0, "12-13", 0},
      {"T", "3c", "6", 1, "6a", 0},
      {"T", "10c", "6b", 1, "6b", 0},
      {"T", "48s", "1", 2, "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + c.value + " printing '" + c.printing + "'");
    State s;
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = cp865(c.value);
    s.cat.printingCode = c.printing;
    s.cat.sheetHalf = c.halfBefore;
    normalisePrinting(s.cat);
    EXPECT_EQ(s.cat.printingCode, c.expected);
    EXPECT_EQ(s.cat.sheetHalf, c.halfAfter);
  }
}

// Selects which of nextPrinting and previousPrinting a case calls.
enum class Step { Back, Forward };

struct StepCase {
  std::string issue, value, printing;
  Step step;
  std::string expected;
  std::string printingToAfter;  // "=" : the range end is left as it was ("x")
  // True where the step returns false and the printing stays as it was, the case the screens
  // report with message 7.
  bool message7;
};

TEST(PrintingSteps, SpecialStepsCountingAndTheEnds) {
  const std::vector<StepCase> cases = {
      {"A", "4s", "2-3", Step::Forward, "4", "=", false},
      {"A", "4s", "4", Step::Back, "2-3", "3", false},
      {"A", "4s", "1", Step::Forward, "2-3", "2", false},
      {"A", "4s", "1", Step::Back, "1", "=", true},
      {"A", "4s", "12", Step::Forward, "12", "=", true},
      {"A", "4s", "11", Step::Forward, "12", "12", false},
      {"A", "2s", "4a", Step::Forward, "4b", "=", false},
      {"A", "2s", "4b", Step::Forward, "5", "5", false},
      {"A", "2s", "5", Step::Back, "4b", "=", false},
      {"A", "2s", "3", Step::Forward, "4a", "=", false},
      {"V", "20ø", "14a", Step::Forward, "14b", "=", false},
      {"V", "20ø", "14b", Step::Forward, "15", "15", false},
      {"V", "20ø", "15", Step::Back, "14a", "14", false},  // no special step back to 14b
      {"T", "2s", "2", Step::Forward, "3a", "=", false},
      {"T", "8ø", "9b-10", Step::Forward, "11", "=", false},
      {"T", "8ø", "9b-10", Step::Back, "9a", "=", false},
      {"T", "16ø", "32", Step::Forward, "33A", "=", false},
      {"T", "16ø", "33B", Step::Forward, "33B", "=", true},
      {"T", "4ø", "130", Step::Forward, "130", "=", true},
      {"T", "20ø", "1a", Step::Back, "1a", "=", true},
      {"T", "50ø", "11", Step::Forward, "12-13", "12", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + c.value + " printing " + c.printing +
                 (c.step == Step::Forward ? " forward" : " back"));
    State s = selection(c.issue, c.value, c.printing);
    // Restores the table's printing, since the lookup in selection may have rewritten it, so the
    // step starts exactly from codes such as "9b-10".
    s.cat.printingCode = c.printing;
    // A marker that no real printing has, so the check below can tell whether the step wrote the
    // range end.
    s.cat.printingToCode = "x";
    // Both step routines return true only when they moved to another printing.
    const bool stepped = c.step == Step::Forward ? nextPrinting(s.cat) : previousPrinting(s.cat);
    EXPECT_EQ(s.cat.printingCode, c.expected);
    EXPECT_EQ(s.cat.printingToCode, c.printingToAfter == "=" ? "x" : c.printingToAfter);
    EXPECT_EQ(stepped, !c.message7);
  }
}

TEST(PrintingSteps, MessageSevenQuotesThePrintingCount) {
  State s = selection("A", "4s", "1");
  // This stops the test if the step moved, because the message would then describe the wrong
  // situation.
  ASSERT_FALSE(previousPrinting(s.cat));
  showMessage(s, 7);
  // 12 is the printing count of A 4s, as set by the lookup in selection.
  EXPECT_EQ(s.kit.textToPrint, "Tryk fra 1 til 12");
  EXPECT_EQ(s.kit.textColour, 12);
}

// The sheet half is set by the step itself: 2 to 3a gives half 0 and 3a to 3b gives half 1,
// whatever the half was before.
TEST(PrintingSteps, TwoColouredStepsSetTheSheetHalf) {
  State s = selection("T", "2s", "2");
  s.cat.sheetHalf = 2;
  EXPECT_TRUE(nextPrinting(s.cat));
  EXPECT_EQ(s.cat.printingCode, "3a");
  EXPECT_EQ(s.cat.sheetHalf, 0);
  EXPECT_TRUE(nextPrinting(s.cat));
  EXPECT_EQ(s.cat.printingCode, "3b");
  EXPECT_EQ(s.cat.sheetHalf, 1);
}

// Walking a value's printings forward from the first to the last and back
// again must visit the same printings in reverse order: the special steps of
// both directions and the canonical forms have to agree with one another.
TEST(PrintingSteps, ForwardAndBackWalksAreMirrorImages) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"A", "2s"}, {"A", "3s"}, {"A", "4s"},  {"T", "2s"},  {"T", "4s"}, {"T", "4ø"},
      {"T", "8ø"}, {"T", "16ø"}, {"T", "20ø"}, {"T", "50ø"}, {"T", "3c"}, {"T", "10c"}, {"M", "5ø"}};
  for (const auto& [issue, value] : values) {
    SCOPED_TRACE(issue + value);
    State s = selection(issue, value, "1");
    // Puts printing "1" into canonical form, such as "1a" for T 20ø, so the first forward entry
    // matches where the backward walk stops.
    normalisePrinting(s.cat);
    std::vector<std::string> forward = {s.cat.printingCode};
    bool atEnd = false;
    // The 200-step guard ends a walk that never stops; atEnd is then still false and the assertion
    // fails.
    for (int guard = 0; guard < 200 && !atEnd; ++guard) {
      atEnd = !nextPrinting(s.cat);
      if (!atEnd) forward.push_back(s.cat.printingCode);
    }
    ASSERT_TRUE(atEnd) << "the forward walk never reached the last printing";
    // stoi reads only the leading digits, so "12-13" gives 12 and "33B" gives 33. The last
    // printing's number must equal printingCount.
    EXPECT_EQ(std::to_string(std::stoi(forward.back())), s.cat.printingCount);

    // The backward walk starts from the last printing that the forward walk reached.
    std::vector<std::string> back = {s.cat.printingCode};
    atEnd = false;
    for (int guard = 0; guard < 200 && !atEnd; ++guard) {
      atEnd = !previousPrinting(s.cat);
      if (!atEnd) back.push_back(s.cat.printingCode);
    }
    ASSERT_TRUE(atEnd);
    const std::vector<std::string> reversed(back.rbegin(), back.rend());
    EXPECT_EQ(forward, reversed);
  }
}

// Only printings 2 and 3 of A 4s are exchanged. The joint code "2-3", other printings, other
// values and issue T are left unchanged.
TEST(SwapA4sPrintings, SwapsOnlyPrintingsTwoAndThreeOfA4s) {
  const struct {
    std::string issue, value, printing, expected;
  } cases[] = {{"A", "4s", "3", "2"}, {"A", "4s", "2", "3"}, {"A", "4s", "4", "4"},
               {"A", "4s", "2-3", "2-3"}, {"A", "2s", "3", "3"}, {"T", "4s", "3", "3"}};
  for (const auto& c : cases) {
    State s;
    s.cat.issueLetter = c.issue;
    s.cat.valueCode = c.value;
    s.cat.printingCode = c.printing;
    swapSecondAndThirdPrinting(s.cat);
    EXPECT_EQ(s.cat.printingCode, c.expected) << c.issue << c.value << " " << c.printing;
  }
}

struct ColourCase {
  std::string issue, value, printing;
  int stamp;
};

// setStampColour writes the same colour to stampColour and pictureColour. For M 5ø, 3ø and 10ø the
// colour depends on the printing, for example M 5ø printing 15 gives 2 and printing 16 gives 4.
TEST(StampColour, FromTheCatalogueAndByPrintingForThreeServiceValues) {
  const std::vector<ColourCase> cases = {
      {"M", "5ø", "15", 2},  {"M", "5ø", "16", 4},  {"M", "3ø", "4", 5},  {"M", "3ø", "5", 25},
      {"M", "10ø", "6", 12}, {"M", "10ø", "7", 2},  {"M", "4ø", "21", 9}, {"A", "4s", "1", 12},
      {"A", "3s", "1", 23},  {"P", "16s", "1", 20}, {"I", "100a", "1", 4}, {"A", "7s", "1", 8},
      {"T", "4ø", "1", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue + c.value + " printing " + c.printing);
    State s = selection(c.issue, c.value, c.printing);
    // Overwrites any printing the lookup rewrote, so the colour is chosen for the printing in the
    // table.
    s.cat.printingCode = c.printing;
    setStampColour(s.cat);
    EXPECT_EQ(s.cat.stampColour, c.stamp);
    EXPECT_EQ(s.cat.pictureColour, c.stamp);
  }
}

// A pictureColour of 1 or 2 is replaced by the stamp or the frame colour, and any other value is
// kept. 9ø, which is not in the catalogue, gets 8 for both colours, so selector 1 becomes 8.
TEST(TwoColourColours, StampAndFrameColoursAndThePictureSelector) {
  const struct {
    std::string value;
    int pictureBefore, stamp, frame, pictureAfter;
  } cases[] = {
      {"48s", 1, 5, 6, 5},    // selector 1: the stamp colour
      {"48s", 2, 5, 6, 6},    // selector 2: the frame colour
      {"48s", 7, 5, 6, 7},    // not a selector: left alone
      {"12c", 0, 2, 13, 0},
      {"3ø", 2, 8, 9, 9},
      {"9ø", 1, 8, 8, 8},     // not in the catalogue
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    State s = selection("T", c.value, "1");
    s.cat.pictureColour = c.pictureBefore;
    setTwoColourColours(s.cat);
    EXPECT_EQ(s.cat.stampColour, c.stamp);
    EXPECT_EQ(s.cat.frameColour, c.frame);
    EXPECT_EQ(s.cat.pictureColour, c.pictureAfter);
  }
}

// The units c, s and ø are written out, with "cent" only for 1. The unit letters "a" and "r" are
// kept as typed.
TEST(ValueName, WritesTheUnitOut) {
  const std::pair<std::string, std::string> cases[] = {
      {"1c", "1 cent"},     {"10c", "10 cents"}, {"14c", "14 cents"}, {"4s", "4 skilling"},
      {"16s", "16 skilling"}, {"100ø", "100 øre"}, {"16a", "16a"},    {"4r", "4r"},
  };
  for (const auto& [code, name] : cases) {
    State s;
    s.cat.valueCode = cp865(code);
    EXPECT_EQ(utf8FromCp865(valueName(s.cat.valueCode)), name) << code;
  }
}

// A leading half letter, in either case, adds 0, 100, 200 or 300 for A to D, so "b7" gives 107.
// With no letter the number is used as it is, "" gives 0 and a lone "B" gives 100.
TEST(PositionNumber, HalvesCountInHundreds) {
  const std::pair<std::string, int> cases[] = {
      {"A12", 12}, {"B3", 103}, {"C1", 201}, {"D100", 400}, {"57", 57}, {"b7", 107}, {"", 0}, {"B", 100},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(positionNumberOf(text), number) << text;
}

TEST(IssueTitle, KnownLettersOnly) {
  // The V title contains å, so it is compared in UTF-8. The ASCII title and the empty result for
  // an unknown letter are compared directly.
  EXPECT_EQ(utf8FromCp865(issueTitleOf("V")), " Våbentype");
  EXPECT_EQ(issueTitleOf("A"), " 1864 Udgaven");
  EXPECT_EQ(issueTitleOf("X"), "");
}

}  // namespace
}  // namespace velmora
